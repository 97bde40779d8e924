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
#include <variant>
#include <vector>

namespace tavorin::testing {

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

    const std::vector<Shown>& shown() const { return m_shown; }
    // The texts of the boxes and plain messages, in order.
    QStringList texts() const;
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
    std::vector<Shown> m_shown;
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
