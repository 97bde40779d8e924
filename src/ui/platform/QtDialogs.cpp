/*
 * Shows the program's message boxes, input prompt, file choosers, print dialog and print preview
 * with Qt's own dialogs. Each is built on the stack, owned by the window active at that moment,
 * and run modally, so a call returns only once the user has answered. Cancelling comes back as a
 * value the caller can test: the second button's answer, no value, an empty path or false.
 */
#include "ui/platform/QtPlatform.h"

#include "ui/platform/ErrorBoundary.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

namespace tavorin {

namespace {

// Null when none of the application's windows is active; the dialog then has no parent.
QWidget* owner() { return QApplication::activeWindow(); }

struct KindLook {
    QMessageBox::Icon icon;
    const char* caption;
};

KindLook lookOf(Dialogs::Kind kind)
{
    switch (kind) {
    case Dialogs::Kind::Warning:
        return {QMessageBox::Warning, "Attenzione"};
    case Dialogs::Kind::Error:
        return {QMessageBox::Critical, "Errore"};
    case Dialogs::Kind::Information:
        return {QMessageBox::Information, "Informazione"};
    case Dialogs::Kind::Confirmation:
        return {QMessageBox::Question, "Conferma"};
    }
    // Reached only by a value outside the enumeration.
    return {QMessageBox::NoIcon, ""};
}

QString applicationCaption() { return QStringLiteral("Tavorin"); }

} // namespace

// Turns each line break, whichever way it is written, into one LF. Two equal characters in a row
// are two breaks, so a blank line survives: CR LF CR LF becomes LF LF, and LF LF stays as it is.
QString DisplayLineBreaks(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            out.append(c);
            continue;
        }
        out.append(QLatin1Char('\n'));
        // A CR LF or LF CR pair is one break.
        if (i + 1 < text.size()) {
            const QChar next = text.at(i + 1);
            if ((next == QLatin1Char('\r') || next == QLatin1Char('\n')) && next != c)
                ++i;
        }
    }
    return out;
}

// Returns Yes or No for a YesNo box, Ok or Cancel otherwise. Whatever isn't a click on the first
// button counts as the second, so dismissing the box never confirms anything.
Dialogs::Answer QtDialogs::box(Kind kind, const QString& text, Buttons buttons)
{
    const KindLook look = lookOf(kind);
    QMessageBox box(look.icon, QString::fromUtf8(look.caption), DisplayLineBreaks(text), QMessageBox::NoButton,
                    owner());
    // Otherwise Qt would guess the format, and text that looks like HTML would be shown as markup.
    box.setTextFormat(Qt::PlainText);
    const bool yesNo = buttons == Buttons::YesNo;
    QPushButton* first = box.addButton(yesNo ? QStringLiteral("Sì") : QStringLiteral("OK"),
                                       yesNo ? QMessageBox::YesRole : QMessageBox::AcceptRole);
    QPushButton* second = box.addButton(yesNo ? QStringLiteral("No") : QStringLiteral("Annulla"),
                                        yesNo ? QMessageBox::NoRole : QMessageBox::RejectRole);
    box.setDefaultButton(first);
    // Esc and the close box act as No or Annulla.
    box.setEscapeButton(second);
    box.exec();
    const bool firstPressed = box.clickedButton() == first;
    if (yesNo)
        return firstPressed ? Answer::Yes : Answer::No;
    return firstPressed ? Answer::Ok : Answer::Cancel;
}

void QtDialogs::message(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, applicationCaption(), DisplayLineBreaks(text), QMessageBox::NoButton,
                    owner());
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    // The one button also serves as the escape button, so Esc closes the box too.
    box.setEscapeButton(ok);
    box.exec();
}

// An accepted empty text is returned as an empty string, distinct from the missing value that
// means cancelled.
std::optional<QString> QtDialogs::input(const QString& caption, const QString& prompt, const QString& initial)
{
    QInputDialog dialog(owner());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Annulla"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

namespace {
// Shared by opening and saving, which differ only in mode: opening demands an existing file,
// saving takes a new name too. Returns the first selected path, or an empty string when cancelled.
QString runFileDialog(const Dialogs::FileOptions& options, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(owner(), options.title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!options.filters.isEmpty())
        dialog.setNameFilters(options.filters);
    dialog.setDefaultSuffix(options.defaultSuffix);
    // Qt's option is the negative of ours, hence the inversion.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.confirmOverwrite);
    if (!options.fileName.isEmpty())
        dialog.selectFile(options.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
} // namespace

QString QtDialogs::openFile(const FileOptions& options)
{
    return runFileDialog(options, QFileDialog::AcceptOpen);
}

QString QtDialogs::saveFile(const FileOptions& options)
{
    return runFileDialog(options, QFileDialog::AcceptSave);
}

// True only when the user accepted the dialog, which leaves the chosen settings in the caller's
// printer; the printing itself is up to the caller. With no printer installed it says so and
// returns false without opening the dialog.
bool QtDialogs::print(QPrinter& printer)
{
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        QMessageBox box(QMessageBox::Warning, applicationCaption(),
                        QStringLiteral("Nessuna stampante installata."), QMessageBox::NoButton, owner());
        box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.exec();
        return false;
    }
    QPrintDialog dialog(&printer, owner());
    return dialog.exec() == QDialog::Accepted;
}

// The dialog asks for the pages through paintRequested, possibly more than once, so the callback
// must be able to paint them afresh each time. Capturing it by reference works because the dialog
// ends before this method returns.
void QtDialogs::preview(QPrinter& printer, const PaintPages& paint)
{
    QPrintPreviewDialog dialog(&printer, owner());
    GuardedConnection(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&paint](QPrinter* target) { paint(*target); });
    // Qt opens it small, at a zoom too low to read: most of the screen, each page as wide as the view.
    if (const QScreen* screen = dialog.screen()) {
        const QRect available = screen->availableGeometry();
        // On a free area of 1920 x 1080 this gives 1728 x 972.
        dialog.resize(available.size() * 9 / 10);
        // Centres the dialog by matching the two midpoints; in the same example its corner lands
        // at (96, 54). It must follow the resize, whose new size it uses.
        dialog.move(available.center() - dialog.rect().center());
    }
    // Through the dialog's own command, so that its toolbar shows the zoom in force.
    if (auto* fitWidth = dialog.findChild<QAction*>(QStringLiteral("fitWidthAction")))
        fitWidth->trigger();
    else if (auto* view = dialog.findChild<QPrintPreviewWidget*>())
        view->setZoomMode(QPrintPreviewWidget::FitToWidth);
    dialog.exec();
}

} // namespace tavorin
