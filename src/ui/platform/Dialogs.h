#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QPrinter;

namespace tavorin {

// The program's modal boxes and dialogs. Windows reach them through platform::dialogs();
// nothing else in the program opens a message box, a file dialog, the print dialog or the
// print preview. Every call is modal, parented to the active window, and returns when the user
// has answered.
class Dialogs {
public:
    enum class Kind { Warning, Error, Information, Confirmation };
    enum class Buttons { OkCancel, YesNo };
    enum class Answer { Ok, Cancel, Yes, No };

    struct FileOptions {
        QString title;
        QStringList filters;   // name filters as QFileDialog takes them ("File XML (*.xml)")
        QString defaultSuffix; // added to a name typed without one ("xml")
        QString fileName;      // the proposed name or path
        bool confirmOverwrite = true; // save dialog: ask before replacing an existing file
    };

    // Draws the pages of a document onto a printer (for the preview).
    using PaintPages = std::function<void(QPrinter&)>;

    virtual ~Dialogs() = default;

    // A message box with its icon and two buttons; returns the button pressed.
    virtual Answer box(Kind kind, const QString& text, Buttons buttons) = 0;
    // A plain message: the text and OK, no icon.
    virtual void message(const QString& text) = 0;
    // The one-line input prompt; empty when cancelled.
    virtual std::optional<QString> input(const QString& caption, const QString& prompt,
                                         const QString& initial) = 0;
    // The open and save file dialogs; the chosen path, or an empty text when cancelled.
    virtual QString openFile(const FileOptions& options) = 0;
    virtual QString saveFile(const FileOptions& options) = 0;
    // The print dialog on `printer` (printer, copies, pages): true when confirmed. With no printer
    // installed it shows the warning "Nessuna stampante installata." instead and returns false.
    virtual bool print(QPrinter& printer) = 0;
    // The print preview of a document; the user may print from it.
    virtual void preview(QPrinter& printer, const PaintPages& paint) = 0;

    // The boxes by kind: warnings, errors and information come with OK and Cancel (the answer is
    // mostly ignored), questions with Yes and No.
    Answer warning(const QString& text) { return box(Kind::Warning, text, Buttons::OkCancel); }
    Answer error(const QString& text) { return box(Kind::Error, text, Buttons::OkCancel); }
    Answer information(const QString& text) { return box(Kind::Information, text, Buttons::OkCancel); }
    // A question: true unless the answer is No.
    bool ask(const QString& text) { return box(Kind::Confirmation, text, Buttons::YesNo) != Answer::No; }
};

} // namespace tavorin
