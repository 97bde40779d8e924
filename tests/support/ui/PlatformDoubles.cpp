/*
 * Stands in for the modal dialogs and sounds of the platform and reads printed PDFs back for
 * checking. Each dialog call first records what it was shown; boxes, inputs, file dialogs and
 * prints then take their reply from the front of one shared script queue, so a test must queue
 * replies in the order the dialogs will come. Printing and previewing redirect the printer into a
 * PDF file. The PDF helpers run the poppler command line tools on such a file and turn their
 * output into text, words in millimetres or an image, which the two Expect functions compare with
 * the layout or an expected order.
 */
#include "support/ui/PlatformDoubles.h"

#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

namespace tavorin::testing {

namespace {
const char* kindName(Dialogs::Kind kind)
{
    switch (kind) {
    case Dialogs::Kind::Warning: return "warning";
    case Dialogs::Kind::Error: return "error";
    case Dialogs::Kind::Information: return "information";
    case Dialogs::Kind::Confirmation: return "confirmation";
    }
    return "?";
}
} // namespace

// Takes the front entry if it holds a T. An empty script or an entry of another type records a
// test failure and yields nullopt, which each caller turns into its own cancelling reply, so the
// code under test goes on without blocking.
template <typename T>
std::optional<T> RecordingDialogs::next(const char* what)
{
    if (m_script.empty()) {
        ADD_FAILURE() << "unscripted " << what;
        return std::nullopt;
    }
    // The reason is copied out first because `failure` points into the entry that pop_front
    // destroys. Popping before the throw lets the next dialog go on with the rest of the script.
    if (const Failure* failure = std::get_if<Failure>(&m_script.front())) {
        const std::string reason = failure->what;
        m_script.pop_front();
        throw std::runtime_error(reason);
    }
    // The mismatched entry stays at the front: a later dialog of its type can still take it,
    // otherwise it counts among the unused answers.
    if (!std::holds_alternative<T>(m_script.front())) {
        ADD_FAILURE() << "the script has another answer where a " << what << " came";
        return std::nullopt;
    }
    std::optional<T> value(std::in_place, std::get<T>(std::move(m_script.front())));
    m_script.pop_front();
    return value;
}

// Called from the ShownList template in the header. Reading back() of an empty list arrives here
// with `at` -1 and `size` 0.
void ShownOutside(qsizetype at, qsizetype size)
{
    ADD_FAILURE() << "the test reads entry " << at << " of what was shown, which holds " << size
                  << (size == 1 ? " entry" : " entries");
}

// Input prompts, file titles and print jobs are left out, so positions here can differ from those
// in shown().
ShownList<QStringList> RecordingDialogs::texts() const
{
    QStringList all;
    for (const Shown& s : m_shown) {
        if (s.what == What::Box || s.what == What::Message)
            all.append(s.text);
    }
    return all;
}

Dialogs::Answer RecordingDialogs::box(Kind kind, const QString& text, Buttons buttons)
{
    // Recorded before the script is consulted, so a box that then throws through failWith still
    // appears in shown().
    m_shown.push_back({What::Box, kind, buttons, text, 0, {}});
    const std::string what = std::string(kindName(kind)) + " box \"" + text.toStdString() + "\"";
    const std::optional<Answer> answer = next<Answer>(what.c_str());
    if (!answer)
        return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    // A wrong button, such as Ok for a Yes/No box, fails the test but is still returned as
    // scripted.
    const bool fits = buttons == Buttons::YesNo ? (*answer == Answer::Yes || *answer == Answer::No)
                                                : (*answer == Answer::Ok || *answer == Answer::Cancel);
    EXPECT_TRUE(fits) << "scripted answer is not a button of the box \"" << text.toStdString() << "\"";
    return *answer;
}

void RecordingDialogs::message(const QString& text)
{
    // OK is the only way out: nothing to script.
    m_shown.push_back({What::Message, Kind::Information, Buttons::OkCancel, text, 0, {}});
}

std::optional<QString> RecordingDialogs::input(const QString& caption, const QString& prompt, const QString&)
{
    m_shown.push_back({What::Input, Kind::Information, Buttons::OkCancel, prompt, 0, {}});
    const std::string what = "input prompt \"" + caption.toStdString() + "\"";
    const std::optional<InputAnswer> answer = next<InputAnswer>(what.c_str());
    // nullopt comes back both for a scripted cancel, where the answer's own text is empty of a
    // value, and for a missing answer.
    return answer ? answer->text : std::nullopt;
}

QString RecordingDialogs::file(What what, const FileOptions& options)
{
    m_shown.push_back({what, Kind::Information, Buttons::OkCancel, options.title, 0, options});
    const std::optional<FileAnswer> answer = next<FileAnswer>("file dialog");
    return answer ? answer->path : QString();
}

QString RecordingDialogs::openFile(const FileOptions& options) { return file(What::OpenFile, options); }

QString RecordingDialogs::saveFile(const FileOptions& options) { return file(What::SaveFile, options); }

bool RecordingDialogs::print(QPrinter& printer)
{
    m_shown.push_back({What::Print, Kind::Information, Buttons::OkCancel, printer.docName(), printer.copyCount(), {}});
    const std::optional<PrintAnswer> answer = next<PrintAnswer>("print dialog");
    if (!answer || answer->pdfPath.isEmpty())
        return false;
    // The format is set explicitly so that the output is PDF whatever suffix the path has.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(answer->pdfPath);
    return true;
}

// Takes nothing from the script. Without a preview file the pages are never painted; with one,
// each preview writes to that same path until it is changed.
void RecordingDialogs::preview(QPrinter& printer, const PaintPages& paint)
{
    m_shown.push_back({What::Preview, Kind::Information, Buttons::OkCancel, printer.docName(), 0, {}});
    if (m_previewFile.isEmpty())
        return;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_previewFile);
    paint(printer);
}

bool RecordingSound::load(const QString& path)
{
    events.append(QStringLiteral("load ") + path);
    // A failed load is logged too, and clears the loaded state left by an earlier success; a
    // directory does not count as a file.
    m_loaded = QFileInfo(path).isFile();
    return m_loaded;
}

PlatformDoubles::PlatformDoubles()
    : m_previousDialogs(platform::setDialogs(&dialogs))
    , m_previousShell(platform::setShell(&shell))
    , m_previousSound(platform::setSound(&sound))
{
}

// The previous services go back in before the doubles are destroyed, so the platform is not left
// pointing at dead members.
PlatformDoubles::~PlatformDoubles()
{
    platform::setDialogs(m_previousDialogs);
    platform::setShell(m_previousShell);
    platform::setSound(m_previousSound);
    EXPECT_EQ(dialogs.unusedAnswers(), 0u) << "scripted answers left unused";
}

QString PdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // False when the tool cannot be started or runs past 30 seconds, so a missing tool shows up as
    // a test failure with an empty text.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << path.toStdString();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString PdfInfoField(const QString& path, const QString& field)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdfinfo failed on " << path.toStdString();
        return QString();
    }
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    // The field name is escaped and matched at a line start: for "Pages", the line "Pages:   3"
    // gives "3". Skipping only spaces and tabs keeps an empty field from capturing the line below
    // it; an absent field gives an empty string.
    const QRegularExpression pattern(QStringLiteral("^%1:[ \\t]*(.*)$").arg(QRegularExpression::escape(field)),
                                     QRegularExpression::MultilineOption);
    return pattern.match(info).captured(1).trimmed();
}

int PdfPageCount(const QString& path)
{
    bool ok = false;
    const int pages = PdfInfoField(path, QStringLiteral("Pages")).toInt(&ok);
    // An absent or non-numeric field gives -1, distinct from a count of 0.
    return ok ? pages : -1;
}

QImage PdfPageImage(const QString& path, int dpi)
{
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    QProcess process;
    process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                               QStringLiteral("-r"), QString::number(dpi), path, stem});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftoppm failed on " << path.toStdString();
        return QImage();
    }
    // With -singlefile the tool adds just ".png" to the stem, no page number. The image is loaded
    // into memory here, before the temporary directory is removed.
    return QImage(stem + QStringLiteral(".png"));
}

std::vector<PdfWord> PdfWords(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext -bbox failed on " << path.toStdString();
        return {};
    }
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    const QRegularExpression tag(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    // PDF points are 1/72 inch: a word starting at 144 points lies at 50.8 mm.
    const double mmPerPoint = 25.4 / 72;
    std::vector<PdfWord> words;
    // Each page tag advances this before its words are read, so the first page is 0.
    int page = -1;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0) == QLatin1String("<page ")) {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        // The ampersand is decoded last, so that "&amp;lt;" becomes "&lt;" and is not decoded a
        // second time into "<".
        text.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                         QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
        words.push_back({page, text,
                         QRectF(box.topLeft() * mmPerPoint, box.bottomRight() * mmPerPoint)});
    }
    return words;
}

void ExpectPrintedInsideTheirObjects(const QString& path, const report::Report& layout, const QStringList& texts)
{
    const std::vector<PdfWord> words = PdfWords(path);
    const report::PreparedReport prepared = layout.prepare();
    // A glyph box may touch its frame's edge by a rounding.
    constexpr double tolerance = 0.05;
    for (const QString& text : texts) {
        std::optional<std::pair<int, QRectF>> frame;
        for (size_t p = 0; p < prepared.pages.size() && !frame; ++p) {
            for (const report::PlacedObject& placed : prepared.pages[p].objects) {
                // Wrapped lines are joined by a blank, so the text is found however the layout
                // broke it. With duplicates, the first object in page order supplies the frame.
                if (placed.object->kind() == report::ObjectKind::Text
                    && FoldBlanks(placed.lines.join(QLatin1Char(' '))).trimmed() == FoldBlanks(text).trimmed()) {
                    frame = std::make_pair(int(p), placed.rect.adjusted(-tolerance, -tolerance, tolerance, tolerance));
                    break;
                }
            }
        }
        if (!frame) {
            ADD_FAILURE() << "no text object of the layout holds \"" << text.toStdString() << '"';
            continue;
        }
        for (const QString& piece : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // The word must equal the piece exactly, so a clipped word does not match.
            // Horizontally the whole box must fit; vertically its centre is enough, as a glyph box
            // can be taller than the frame.
            const bool inside = std::any_of(words.cbegin(), words.cend(), [&](const PdfWord& w) {
                return w.page == frame->first && w.text == piece && frame->second.left() <= w.box.left()
                       && w.box.right() <= frame->second.right() && frame->second.top() <= w.box.center().y()
                       && w.box.center().y() <= frame->second.bottom();
            });
            EXPECT_TRUE(inside) << '"' << piece.toStdString() << "\" of \"" << text.toStdString()
                                << "\" is not printed whole inside its frame";
        }
    }
}

// Line breaks are kept, and blanks at the ends shrink to one without being trimmed.
QString FoldBlanks(const QString& text)
{
    return QString(text).replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

void ExpectInOrder(const QString& text, const QStringList& lines)
{
    const QString folded = FoldBlanks(text);
    qsizetype at = -1;
    for (const QString& l : lines) {
        const QString line = FoldBlanks(l);
        // The search resumes one character after the previous match began, so a line listed twice
        // needs a second occurrence. A miss returns -1, which is never greater than `at`, and the
        // assertion then leaves this function.
        const qsizetype found = folded.indexOf(line, at + 1);
        ASSERT_GT(found, at) << line.toStdString() << " missing or out of order in:\n" << folded.toStdString();
        at = found;
    }
}

} // namespace tavorin::testing
