/*
 * Drives windows through saving, closing, exporting and importing, and works out from the recorded
 * dialogs and the state of the windows whether the clerk was told of success, of failure or of
 * nothing. The pressing functions share one pattern: note how many dialogs were shown, queue the
 * answers, act, drop the answers left over, and judge only the dialogs added since. The scenario
 * functions wrap these in a WriteScenario, a folder with a prepare step and a run step, which is
 * handed to the fault and power-cut runners. Prepare must come before each run, since it opens the
 * window that run acts on. The scenarios hold the dialog recorder by reference, so it must outlive
 * them.
 */
#include "support/ui/FaultInjection.h"

#include "support/ui/PlatformDoubles.h"

#include "core/common/DataFolder.h"
#include "ui/widgets/FormControls.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "ui/widgets/LineEdit.h"
#include "ui/widgets/ListBox.h"
#include "ui/windows/ArticleImportWindow.h"
#include "ui/windows/SettingsFailures.h"

#include <QLabel>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <set>
#include <vector>

namespace tavorin::testing {

// Only the beginning of each text is compared, so a message may go on with details such as a path
// or an error. Dialogs before `from` belong to earlier steps and are not looked at. Success and
// failure told together fail the test and count as nothing told.
Told ToldBy(const RecordingDialogs& dialogs, size_t from, const QStringList& success, const QStringList& failure)
{
    const auto& shown = dialogs.shown();
    const auto begins = [](const QString& text, const QStringList& with) {
        for (const QString& w : with)
            if (text.startsWith(w))
                return true;
        return false;
    };
    bool succeeded = false;
    bool failed = false;
    for (size_t i = from; i < shown.size(); ++i) {
        succeeded = succeeded || begins(shown[i].text, success);
        failed = failed || begins(shown[i].text, failure);
    }
    if (succeeded && failed) {
        ADD_FAILURE() << "the clerk was told both success and failure";
        return Told::Nothing;
    }
    return succeeded ? Told::Success : failed ? Told::Failure : Told::Nothing;
}

// For actions that show no dialog when they succeed. A failure text decides first; after that any
// other box or message means the outcome is unclear, and with neither shown `completed` alone
// decides. ToldBy gets an empty success list, so it can answer only failure or nothing.
Told ToldSilently(const RecordingDialogs& dialogs, size_t from, const QStringList& failure, bool completed)
{
    if (ToldBy(dialogs, from, {}, failure) == Told::Failure)
        return Told::Failure;
    const auto& shown = dialogs.shown();
    for (size_t i = from; i < shown.size(); ++i)
        if (shown[i].what == RecordingDialogs::What::Box || shown[i].what == RecordingDialogs::What::Message)
            return Told::Nothing; // something else was said: neither silence nor the failure
    return completed ? Told::Success : Told::Nothing;
}

Told Press(RecordingDialogs& dialogs, QAbstractButton* button, std::initializer_list<Dialogs::Answer> answers,
           const QStringList& success, const QStringList& failure)
{
    const size_t from = dialogs.shown().size();
    for (Dialogs::Answer a : answers)
        dialogs.answer(a);
    // EXPECT and not ASSERT, since ASSERT returns without a value and this function must return
    // one; the check below keeps a missing button from being clicked.
    EXPECT_NE(button, nullptr);
    if (button)
        button->click();
    // An answer that no dialog took would otherwise be given to the first dialog of a later step.
    dialogs.dropAnswers();
    return ToldBy(dialogs, from, success, failure);
}

// Runs `act`, which should either close the window without a word or report a failed write, and
// checks the dialogs and the window against the outcome. One answer is queued in advance, and
// whether it was used shows if a question was put. The queue must therefore be empty on entry.
Told ClosesSilently(RecordingDialogs& dialogs, QWidget* window, const std::function<void()>& act, bool closeAnyway)
{
    const size_t from = dialogs.shown().size();
    dialogs.answer(closeAnyway ? Dialogs::Answer::Yes : Dialogs::Answer::No);
    act();
    // Has to be read before dropAnswers(), which would make the queue empty in every case.
    const bool asked = dialogs.unusedAnswers() == 0;
    dialogs.dropAnswers(); // a write that succeeded asks nothing
    // A window that is gone stands for completion: hidden and silent is success, still open and
    // silent is nothing told.
    const Told told = ToldSilently(dialogs, from, messages::FileError, !window->isVisible());
    // Tested ahead of the ordinary failure, because ToldSilently reports both as Told::Failure and
    // only the last dialog's text tells them apart.
    if (told == Told::Failure && dialogs.shown().back().text.startsWith(messages::Unconfirmed)) {
        // Written and in force, only its folder's flush failed: told once, never asked about as
        // not saved, and the window goes as the clerk wanted (writing it again would change nothing).
        const RecordingDialogs::Shown& last = dialogs.shown().back();
        EXPECT_TRUE(!asked && last.buttons != Dialogs::Buttons::YesNo)
            << "a write that went in was asked about as not saved: " << last.text.toStdString();
        EXPECT_FALSE(window->isVisible()) << "a write that went in kept the window open";
    } else if (told == Told::Failure) {
        const RecordingDialogs::Shown& last = dialogs.shown().back();
        // One box must carry both the reason, at its beginning, and the question, at its end; two
        // separate boxes would not pass.
        EXPECT_TRUE(asked && last.what == RecordingDialogs::What::Box && last.buttons == Dialogs::Buttons::YesNo
                    && last.text.startsWith(messages::FileError.front())
                    && last.text.endsWith(CloseWithoutSavingQuestion()))
            << "a failed write must tell why and ask whether to close: " << last.text.toStdString();
        if (closeAnyway)
            EXPECT_FALSE(window->isVisible()) << "\"Sì\" did not close the window: the clerk is trapped";
        else
            EXPECT_TRUE(window->isVisible()) << "\"No\" closed the window: what the clerk typed is lost";
    } else {
        EXPECT_FALSE(asked) << "the clerk was asked to close without saving after a write that did not fail";
    }
    return told;
}

// Leaves the import window ready for LowerStock: searched, with one article clicked and a quantity
// typed. The ASSERTs leave only this function, so a caller goes on after a failure here.
void ChooseArticleToImport(ArticleImportWindow* import, const QString& tag, const QString& code, const QString& quantity)
{
    import->memory()->setText(tag);
    import->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(import));
    import->searchButton()->click();
    ListBox* list = import->list();
    // indexOf() matches the pattern against the whole line, hence the ".*" after the code. The
    // code is escaped so that a dot in it stands for itself. The first line that begins with the
    // code wins: "A1" would also take a line of "A10" listed above it.
    const int row = list->lines().indexOf(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(code) + QStringLiteral(".*")));
    ASSERT_GE(row, 0) << code.toStdString();
    // visualItemRect() gives viewport coordinates, so the click is sent to the viewport and not to
    // the list.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(row)).center());
    import->quantity()->setText(quantity);
}

// The window closes whether the import worked or not, so its closing tells nothing. Success is
// read from `filled`, which looks whether the document's line received the article, and a failure
// message together with a filled line fails the test.
Told LowerStock(RecordingDialogs& dialogs, ArticleImportWindow* import, const std::function<bool()>& filled)
{
    const size_t from = dialogs.shown().size();
    dialogs.answer(Dialogs::Answer::Ok);
    import->findChild<QPushButton*>(QStringLiteral("btnAggiorna"))->click();
    dialogs.dropAnswers();
    EXPECT_FALSE(import->isVisible()) << "the window closes after the import, done or failed";
    const bool written = filled();
    if (ToldBy(dialogs, from, {}, messages::ArchiveError) == Told::Failure) {
        EXPECT_EQ(dialogs.shown().back().what, RecordingDialogs::What::Message);
        EXPECT_FALSE(written) << "a failed import filled the line";
        return Told::Failure;
    }
    return written ? Told::Success : Told::Nothing;
}

Told PressExport(RecordingDialogs& dialogs, QWidget* exportWindow)
{
    const size_t from = dialogs.shown().size();
    dialogs.answer(Dialogs::Answer::Yes); // export now
    dialogs.answer(Dialogs::Answer::No);  // do not open it
    QAbstractButton* button = exportWindow->findChild<QAbstractButton*>(QStringLiteral("cmdEsporta"));
    EXPECT_NE(button, nullptr) << "the export window has no cmdEsporta";
    if (button)
        button->click();
    // If the export fails before the second question is put, the second answer is still queued
    // here.
    dialogs.dropAnswers();
    return ToldBy(dialogs, from, messages::Exported, messages::ExportFailed);
}

// --- The shared scenarios -------------------------------------------------------------------------

namespace {

// A missing control, or a null window, fails the test and gives null; qobject_cast passes that
// null on, and Press and Type both cope with it.
QWidget* Named(QWidget* window, const QString& name)
{
    QWidget* found = window ? window->findChild<QWidget*>(name) : nullptr;
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

void Type(QWidget* window, const QString& field, const QString& value)
{
    QWidget* control = Named(window, field);
    EXPECT_TRUE(control && SetTextOf(control, value)) << field.toStdString() << " takes no text";
}

} // namespace

// The folder is laid before the window opens, so the window starts from the laid files and not
// from what the last try left. Answers still queued from before are dropped first, or a dialog
// during opening could take one.
void OpenRecord(RecordingDialogs& dialogs, const RecordWindow& card)
{
    dialogs.dropAnswers();
    LayFolder(card.folder, card.files);
    card.open();
    for (const auto& [field, value] : card.fields)
        Type(card.window(), QLatin1String(field), QString::fromUtf8(value));
}

// An empty position saves a new record, a number such as "2" the stored record at that place. The
// card is captured by value because both steps run after this function has returned.
WriteScenario RecordSaveScenario(RecordingDialogs& dialogs, const RecordWindow& card, const QString& position)
{
    return {card.folder,
            [&dialogs, card, position] {
                OpenRecord(dialogs, card);
                // Typed after the card's own fields, so this position replaces one that they may
                // have set.
                Type(card.window(), QStringLiteral("lblPosizione"), position);
            },
            [&dialogs, card] {
                auto* save = qobject_cast<QAbstractButton*>(Named(card.window(), QStringLiteral("cmdSalva")));
                const Told told = Press(dialogs, save, {Dialogs::Answer::Ok}, card.saved, messages::ArchiveError);
                // The box's kind is compared only after a failure, when the last dialog shown is
                // expected to be the archive error.
                if (told == Told::Failure) {
                    EXPECT_EQ(dialogs.shown().back().kind, card.failureBox) << "the window's archive error box changed its kind";
                }
                return told;
            }};
}

void NewRecordIsAppendedWholeOrNotAtAll(RecordingDialogs& dialogs, const RecordWindow& card)
{
    RunWithEveryFault(RecordSaveScenario(dialogs, card, QString()));
}

void StoredRecordIsRewrittenWholeOrLeftAsItWas(RecordingDialogs& dialogs, const RecordWindow& card)
{
    RunWithEveryFault(RecordSaveScenario(dialogs, card, QStringLiteral("2")));
}

void SavedRecordIsOnTheDiskBeforeItIsConfirmed(RecordingDialogs& dialogs, const RecordWindow& card)
{
    for (const QString& position : {QString(), QStringLiteral("2")}) {
        // Names the case in the failure output, since both go through the same checks.
        SCOPED_TRACE(position.isEmpty() ? "a new record" : "a stored record");
        SurvivesAPowerCut(RecordSaveScenario(dialogs, card, position), card.file);
    }
}

// Takes the folder and the prepare step of a new record's save and replaces only the run step, so
// the PDF is made from a card that is filled in but not saved. Failures are looked for among the
// file errors here, not the archive errors that saving uses.
WriteScenario CardPdfScenario(RecordingDialogs& dialogs, const RecordWindow& card)
{
    WriteScenario pdf = RecordSaveScenario(dialogs, card, QString());
    pdf.run = [&dialogs, card] {
        auto* button = qobject_cast<QAbstractButton*>(Named(card.window(), QStringLiteral("cmdPDF")));
        return Press(dialogs, button, {Dialogs::Answer::No}, messages::PdfDone, messages::FileError);
    };
    pdf.normalize = WithWholePdfs;
    return pdf;
}

// Types one more value after the card is filled, then closes the window with that value unsaved.
// With `closeAnyway` false a failed write must leave the window open, and the field must still
// hold the value.
WriteScenario WindowCloseScenario(RecordingDialogs& dialogs, const RecordWindow& card, const QString& field,
                                  const QString& value, bool closeAnyway)
{
    return {card.folder,
            [&dialogs, card, field, value] {
                OpenRecord(dialogs, card);
                Type(card.window(), field, value);
            },
            [&dialogs, card, field, value, closeAnyway] {
                QWidget* window = card.window();
                const Told told = ClosesSilently(dialogs, window, [window] { window->close(); }, closeAnyway);
                if (window->isVisible()) {
                    // A field that is missing or gives no text compares as empty, so it fails here
                    // unless the typed value was empty too.
                    EXPECT_EQ(TextOf(Named(window, field)).value_or(QString()).toStdString(), value.toStdString())
                        << "the window kept open lost what was typed";
                }
                return told;
            }};
}

namespace {

// A scenario on a window made afresh by each prepare and kept until the next.
WriteScenario OnAWindow(const QString& folder, WindowMaker open, std::function<Told(std::unique_ptr<QWidget>&)> press)
{
    // Prepare and run share this holder, so copies of either still reach the same window. On the
    // next prepare the new window is made first, and the old one is destroyed when it is assigned.
    auto window = std::make_shared<std::unique_ptr<QWidget>>();
    return {folder,
            [window, open = std::move(open)] {
                *window = open();
                (*window)->show();
            },
            [window, press = std::move(press)] { return press(*window); }};
}

} // namespace

WriteScenario ExportScenario(RecordingDialogs& dialogs, const QString& folder, WindowMaker open)
{
    return OnAWindow(folder, std::move(open), [&dialogs](std::unique_ptr<QWidget>& exporter) {
        const Told told = PressExport(dialogs, exporter.get());
        // Destroys the window at the end of the run instead of leaving it until the next prepare.
        // The outcome has already been taken from the dialogs.
        exporter.reset();
        return told;
    });
}

void ExportsReplaceTheOldWorkbooksWholeOrLeaveThem(RecordingDialogs& dialogs, const RecordWindow& card)
{
    // Without this a card that lists no exports would pass, as the loop would have nothing to do.
    EXPECT_FALSE(card.exports.empty());
    for (const NamedWindow& exporter : card.exports) {
        SCOPED_TRACE(exporter.name);
        // OnAWindow's prepare step does no more than open and show a window, so the folder is laid
        // inside the opener. That way each try starts again from the card's old files.
        RunWithEveryFault(ExportScenario(dialogs, card.folder, [card, open = exporter.open] {
            LayFolder(card.folder, card.files);
            return open();
        }));
    }
}

// The click on btnApplica is the act that ClosesSilently judges, so a successful apply has to
// close the window; one that stays open in silence counts as nothing told.
WriteScenario SettingsScenario(RecordingDialogs& dialogs, const QString& folder, WindowMaker open, bool closeAnyway)
{
    return OnAWindow(folder, std::move(open), [&dialogs, closeAnyway](std::unique_ptr<QWidget>& settings) {
        QWidget* window = settings.get();
        return ClosesSilently(dialogs, window, [window] {
            auto* apply = qobject_cast<QAbstractButton*>(Named(window, QStringLiteral("btnApplica")));
            if (apply)
                apply->click();
        }, closeAnyway);
    });
}

WriteScenario NumberingScenario(RecordingDialogs& dialogs, const QString& folder,
                                std::function<std::unique_ptr<NumberingWindow>()> open, const QString& memory,
                                const QString& start, bool closeAnyway)
{
    // The fields are filled inside the opener, so each newly made window gets them before the run
    // step clicks apply.
    return SettingsScenario(dialogs, folder, [open = std::move(open), memory, start] {
        std::unique_ptr<NumberingWindow> numbering = open();
        numbering->memory()->setText(memory);
        numbering->show();
        numbering->start()->setText(start);
        return numbering;
    }, closeAnyway);
}

// The document window is the caller's and stays open through all the tries, while the import
// window is made anew each time. What one try leaves in the document must therefore be cleared by
// the next prepare.
WriteScenario StockImportScenario(RecordingDialogs& dialogs, const StockImport& import)
{
    auto window = std::make_shared<std::unique_ptr<ArticleImportWindow>>();
    // The line number completes both names: line "3" gives the field "txtDescBene3" and the tag
    // "linea3".
    const QString description = QStringLiteral("txtDescBene") + import.line;
    return {DataFolder::path(),
            [&dialogs, import, window, description] {
                // Emptied and given its article file before the import window opens, so each try
                // finds the full stock again.
                EmptyFolder(DataFolder::path());
                WriteArticleFile(DataFolder::file(QStringLiteral("Magazzino.pro")), ArticleFileBytes(import.articles));
                // Each try imports into a new document: the stock the last try took is owed to a
                // folder laid afresh, so it is not put back ("No").
                if (auto* renew = import.owner()->findChild<QAbstractButton*>(QStringLiteral("cmdNuovo"))) {
                    dialogs.answer(Dialogs::Answer::No);
                    renew->click();
                }
                // The run step takes the article's description in this field as proof of the
                // import, so text left by the last try would pass for success.
                Type(import.owner(), description, QString());
                // Clears the "No" in case the new document asked nothing; LowerStock's own answer
                // must be first in the queue.
                dialogs.dropAnswers();
                *window = import.open(import.owner());
                ChooseArticleToImport(window->get(), QStringLiteral("linea") + import.line, import.code, import.quantity);
            },
            [&dialogs, import, window, description] {
                return LowerStock(dialogs, window->get(), [&] {
                    return TextOf(Named(import.owner(), description)) == import.description;
                });
            }};
}

} // namespace tavorin::testing
