#pragma once
// Recording doubles of the platform services. A test installs them with PlatformDoubles; every
// box, dialog, shell open and sound is recorded, and the modal ones answer from a script. A modal
// dialog without a scripted answer fails the test and answers Cancel/No instead of blocking.
#include "ui/platform/Platform.h"
#include "ui/platform/Report.h"

#include <QtGlobal>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tavorin::testing {

// What the doubles were shown, as a test reads it by place: a place the list does not hold (no box
// came, or fewer than the test expected) fails the test naming it and reads as an empty entry,
// instead of reading past the list's end and ending the test program.
// Fails the test: it read the entry `at` of a list of `size` things shown.
void ShownOutside(qsizetype at, qsizetype size);

template <typename List>
class ShownList : public List {
public:
    using Entry = typename List::value_type;
    using List::List;
    ShownList(List list)
        : List(std::move(list))
    {
    }
    const Entry& operator[](qsizetype at) const { return entry(at); }
    const Entry& at(qsizetype at) const { return entry(at); }
    const Entry& front() const { return entry(0); }
    const Entry& back() const { return entry(qsizetype(this->size()) - 1); }
    const Entry& first() const { return entry(0); }
    const Entry& last() const { return entry(qsizetype(this->size()) - 1); }
    const Entry& constFirst() const { return entry(0); }
    const Entry& constLast() const { return entry(qsizetype(this->size()) - 1); }

private:
    const Entry& entry(qsizetype at) const
    {
        if (at >= 0 && at < qsizetype(this->size()))
            return List::operator[](at);
        ShownOutside(at, qsizetype(this->size()));
        static const Entry none{};
        return none;
    }
};

class RecordingDialogs : public Dialogs {
public:
    enum class What { Box, Message, Input, OpenFile, SaveFile, Print, Preview };
    struct Shown {
        What what;
        Kind kind = Kind::Information; // boxes only
        Buttons buttons = Buttons::OkCancel;
        QString text;                  // box and message text, input prompt, file title, print job
        int copies = 0;                // print: the copies asked of the printer
        FileOptions file;              // file dialogs: what the dialog was given
    };

    // The script, consumed in order.
    void answer(Answer answer) { m_script.emplace_back(answer); }
    void answerInput(std::optional<QString> text) { m_script.emplace_back(InputAnswer{std::move(text)}); }
    void answerFile(const QString& path) { m_script.emplace_back(FileAnswer{path}); } // empty: cancelled
    // The next print dialog is confirmed and prints into a PDF file at `path`, or is cancelled.
    void printTo(const QString& path) { m_script.emplace_back(PrintAnswer{path}); }
    void cancelPrint() { m_script.emplace_back(PrintAnswer{QString()}); }
    // The next modal dialog (box, input, file or print dialog) fails instead of answering: it
    // throws std::runtime_error with `what`, as a dialog of the platform that breaks down would.
    void failWith(const std::string& what) { m_script.emplace_back(Failure{what}); }
    // Previews are drawn into this PDF file (none: not drawn).
    void setPreviewFile(const QString& path) { m_previewFile = path; }

    const ShownList<std::vector<Shown>>& shown() const { return m_shown; }
    // The texts of the boxes and plain messages, in order.
    ShownList<QStringList> texts() const;
    size_t unusedAnswers() const { return m_script.size(); }
    // Forgets the answers left, for a test that runs one scenario many times, each ending its own way.
    void dropAnswers() { m_script.clear(); }

    Answer box(Kind kind, const QString& text, Buttons buttons) override;
    void message(const QString& text) override;
    std::optional<QString> input(const QString& caption, const QString& prompt, const QString& initial) override;
    QString openFile(const FileOptions& options) override;
    QString saveFile(const FileOptions& options) override;
    bool print(QPrinter& printer) override;
    void preview(QPrinter& printer, const PaintPages& paint) override;

private:
    struct InputAnswer {
        std::optional<QString> text;
    };
    struct FileAnswer {
        QString path;
    };
    struct PrintAnswer {
        QString pdfPath;
    };
    struct Failure {
        std::string what;
    };
    using Scripted = std::variant<Answer, InputAnswer, FileAnswer, PrintAnswer, Failure>;

    template <typename T>
    std::optional<T> next(const char* what);
    QString file(What what, const FileOptions& options);

    std::deque<Scripted> m_script;
    ShownList<std::vector<Shown>> m_shown;
    QString m_previewFile;
};

class RecordingShell : public Shell {
public:
    void open(const QString& text) override { opened.append(text); }
    QStringList opened; // the texts as passed
};

class RecordingSound : public AlertSound {
public:
    bool load(const QString& path) override;
    bool isLoaded() const override { return m_loaded; }
    void play() override { events.append(QStringLiteral("play")); }
    void stop() override { events.append(QStringLiteral("stop")); }
    QStringList events; // "load <path>", "play", "stop"

private:
    bool m_loaded = false;
};

// Installs the three doubles for the life of the guard; at its end, scripted answers left unused
// fail the test.
class PlatformDoubles {
public:
    PlatformDoubles();
    ~PlatformDoubles();
    Q_DISABLE_COPY(PlatformDoubles)

    RecordingDialogs dialogs;
    RecordingShell shell;
    RecordingSound sound;

private:
    Dialogs* m_previousDialogs;
    Shell* m_previousShell;
    AlertSound* m_previousSound;
};

// Installs `dialogs` in place of the ones in force (the test's recording doubles) while it lives;
// the ones it found are in force again once it goes, whatever the test's outcome.
class DialogsInstalled {
public:
    explicit DialogsInstalled(Dialogs* dialogs)
        : m_before(platform::setDialogs(dialogs))
    {
    }
    ~DialogsInstalled() { remove(); }
    Q_DISABLE_COPY(DialogsInstalled)
    // Puts the dialogs it found back before it goes.
    void remove()
    {
        if (m_installed)
            platform::setDialogs(m_before);
        m_installed = false;
    }

private:
    Dialogs* m_before;
    bool m_installed = true;
};

// The text of a PDF file as pdftotext reads it (layout kept).
QString PdfText(const QString& path);
// A field of what pdfinfo tells about a PDF file ("Title", "Pages"); the page count as a number.
QString PdfInfoField(const QString& path, const QString& field);
int PdfPageCount(const QString& path);
// The first page of a PDF file as pdftoppm draws it at `dpi` dots per inch (null when it fails).
QImage PdfPageImage(const QString& path, int dpi);
// The words of a PDF file as pdftotext places them: the 0-based page and the box the word's glyphs
// take, in millimetres from the paper's top-left corner.
struct PdfWord {
    int page = 0;
    QString text;
    QRectF box;
};
std::vector<PdfWord> PdfWords(const QString& path);
// Each text printed whole inside the frame of its object: the text object of `layout` (the report
// the PDF at `path` was printed from) that holds it, blanks folded, is found, and every
// blank-separated piece of the text must be a word of the PDF whose box lies within the rectangle
// the object takes on its sheet. So a text cut at its frame, or one that spills out of it, fails.
void ExpectPrintedInsideTheirObjects(const QString& path, const report::Report& layout, const QStringList& texts);
// Runs of blanks folded into one: the PDF places words, pdftotext guesses the blanks between them.
QString FoldBlanks(const QString& text);
// Each line must appear in `text` after the one before it (blanks folded on both sides).
void ExpectInOrder(const QString& text, const QStringList& lines);

} // namespace tavorin::testing
