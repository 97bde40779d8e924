/*
 * Checks the layer between the program and the desktop: message boxes, the guard around failing
 * code, addresses handed to the desktop, font matching and the alert sound. Most tests first build
 * a PlatformDoubles, after which platform::dialogs() and platform::shell() lead to recorders;
 * answers must be queued before the call that uses them, and the recordings are compared
 * afterwards. The tests of the Qt classes show real windows instead, so they queue a zero timer
 * before the blocking call to inspect and close the window from inside it.
 */
#include "support/core/QtPrinters.h"
#include "support/ui/PlatformDoubles.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"
#include "ui/platform/QtPlatform.h"
#include "ui/platform/Shell.h"

#include "core/common/Numbers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPrinter>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QScreen>
#include <QTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QFont>
#include <QFontInfo>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace tavorin;
using tavorin::testing::PlatformDoubles;
using tavorin::testing::RecordingDialogs;

namespace {

// The breaks run LF CR, the reverse of the usual pair, so a recorder that normalised them would
// fail the UTF-16 comparison below.
const QString AccessText = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
    "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");

TEST(DialogsDouble, RecordsKindTextAndButtonsAndAnswersFromTheScript)
{
    PlatformDoubles doubles;
    // Answers are used up in the order they are queued: Ok goes to error(), No to ask(). message()
    // needs none, and input() takes its reply from answerInput().
    doubles.dialogs.answer(Dialogs::Answer::Ok);
    doubles.dialogs.answer(Dialogs::Answer::No);
    doubles.dialogs.answerInput(QStringLiteral("3"));

    Dialogs& d = platform::dialogs();
    EXPECT_EQ(d.error(AccessText), Dialogs::Answer::Ok);
    EXPECT_FALSE(d.ask(QStringLiteral("Si vuole aprire il file?")));
    d.message(QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
    EXPECT_EQ(d.input(QStringLiteral("Numero copie da stampare"), QStringLiteral("Copie:"), QStringLiteral("1")),
              QStringLiteral("3"));

    const auto& shown = doubles.dialogs.shown();
    // Fatal on a wrong count, because the checks below index up to shown[3].
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].kind, Dialogs::Kind::Error);
    EXPECT_EQ(shown[0].buttons, Dialogs::Buttons::OkCancel);
    EXPECT_EQ(shown[0].text.toStdU16String(), AccessText.toStdU16String()); // LF CR LF CR kept
    EXPECT_EQ(shown[1].kind, Dialogs::Kind::Confirmation);
    EXPECT_EQ(shown[1].buttons, Dialogs::Buttons::YesNo);
    EXPECT_EQ(shown[2].what, RecordingDialogs::What::Message);
    EXPECT_EQ(shown[3].what, RecordingDialogs::What::Input);
    // Four calls were recorded but only three texts, so texts() is not a full count of what was
    // shown; use shown() for that.
    EXPECT_EQ(doubles.dialogs.texts().size(), 3);
}

TEST(DialogsDouble, AnUnscriptedModalBoxFailsAndAnswersCancelOrNo)
{
    PlatformDoubles doubles;
    // Starts as Ok so that the Cancel expected below can only come from the call.
    // EXPECT_NONFATAL_FAILURE passes when the statement raises one non-fatal failure containing
    // the given text.
    Dialogs::Answer answer = Dialogs::Answer::Ok;
    EXPECT_NONFATAL_FAILURE(answer = platform::dialogs().warning(QStringLiteral("Attenzione: x")), "unscripted");
    EXPECT_EQ(answer, Dialogs::Answer::Cancel);
    EXPECT_NONFATAL_FAILURE(answer = platform::dialogs().box(Dialogs::Kind::Confirmation, QStringLiteral("?"),
                                                              Dialogs::Buttons::YesNo),
                            "unscripted");
    // The fallback follows the buttons: a Yes/No box has no Cancel to give, so the refusal is No.
    EXPECT_EQ(answer, Dialogs::Answer::No);
    QString path = QStringLiteral("x");
    EXPECT_NONFATAL_FAILURE(path = platform::dialogs().saveFile({}), "unscripted");
    EXPECT_TRUE(path.isEmpty());
}

TEST(ErrorBoundary, GuardedReportsTheErrorAsAPlainMessageAndGoesOn)
{
    PlatformDoubles doubles;
    // The second comma makes the conversion throw; guarded() turns that into a message and returns
    // false. No answer is queued, which works only because a plain message needs none.
    EXPECT_FALSE(guarded([] { TextToNumber(QStringLiteral("1,2,3")); }));
    EXPECT_FALSE(guarded([] { throw std::runtime_error("Operazione non riuscita."); }));
    EXPECT_TRUE(guarded([] {}));
    // Two texts for three calls: the one that succeeds adds nothing.
    EXPECT_EQ(doubles.dialogs.texts(),
              QStringList({"'1,2,3' non è un numero valido.", "Operazione non riuscita."}));
    EXPECT_EQ(doubles.dialogs.shown().front().what, RecordingDialogs::What::Message);
}

// Throws from event(), the function Qt's delivery calls, so the exception leaves the handler and
// enters the dispatch code. Other event types keep their normal handling.
class Throwing : public QObject {
protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("Errore nel gestore");
        return QObject::event(e);
    }
};

TEST(ErrorBoundary, TheApplicationReportsWhatEscapesAnEventHandler)
{
    PlatformDoubles doubles;
    Throwing target;
    QEvent event(QEvent::User);
    // Delivery is synchronous and there is no guarded() here, so the running application object
    // has to catch the exception in its own dispatch before this call returns.
    QCoreApplication::sendEvent(&target, &event);
    // The thrown text has no full stop and the shown one has. A text that already ends in one,
    // such as "Operazione non riuscita." above, does not get a second.
    EXPECT_EQ(doubles.dialogs.texts(), QStringList({"Errore nel gestore."}));
}

struct UrlCase {
    const char* text;
    const char* url; // fully encoded
};

// Googletest finds this through the argument's namespace, so it must stay beside UrlCase. Without
// it a failing case would be listed as raw bytes.
void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.text; }

class ShellUrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(ShellUrlTest, BuildsTheAddressTheDesktopOpens)
{
    const QUrl url = UrlForShellText(QString::fromUtf8(GetParam().text));
    // The default string form of a QUrl shows spaces decoded; the fully encoded one keeps %20, so
    // the comparison sees the encoding too.
    EXPECT_EQ(url.toString(QUrl::FullyEncoded).toStdString(), GetParam().url);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShellUrlTest, ::testing::Values(
    UrlCase{"https://ivaservizi.agenziaentrate.gov.it/portale/", "https://ivaservizi.agenziaentrate.gov.it/portale/"},
    UrlCase{"\"mailto:info@example.it?subject=Software Tavorin&body=Salve, desidererei avere le seguenti "
            "informazioni sul software in oggetto:\"",
            "mailto:info@example.it?subject=Software%20Tavorin&body=Salve,%20desidererei%20avere%20le%20seguenti"
            "%20informazioni%20sul%20software%20in%20oggetto:"},
    UrlCase{"\"/home/negozio/Tavorin 2/Guida.pdf\"", "file:///home/negozio/Tavorin%202/Guida.pdf"},
    UrlCase{"/opt/tavorin/Clienti.xls", "file:///opt/tavorin/Clienti.xls"}));

TEST(ShellDouble, RecordsTheTextAsPassed)
{
    PlatformDoubles doubles;
    platform::shell().open(QStringLiteral("\"/tmp/a b.pdf\""));
    // The quotes are still there: the double records the text before any conversion to an address.
    EXPECT_EQ(doubles.shell.opened, QStringList({"\"/tmp/a b.pdf\""}));
}

TEST(Fonts, LayoutFamiliesResolveToInstalledOnes)
{
    for (const platform::FontSubstitution& s : platform::FontSubstitutions) {
        // QFont repeats the family asked for, while QFontInfo tells which one was matched, so this
        // depends on the fonts installed where the tests run.
        const QFontInfo info(QFont(QString::fromLatin1(s.family), 12));
        EXPECT_EQ(info.family(), QString::fromLatin1(s.installed)) << s.family;
    }
    EXPECT_TRUE(QFontInfo(QFont(QStringLiteral("Courier New"), 8)).fixedPitch());
}

} // namespace

namespace {

TEST(QtDialogs, ShowsEveryKindOfLineBreakAsOne)
{
    // The breaks must be read in pairs: LF CR, LF CR gives two. Taking CR LF first would leave LF,
    // CR LF, CR and give three.
    EXPECT_EQ(DisplayLineBreaks(QStringLiteral("a.\n\r\n\rB")), QStringLiteral("a.\n\nB"));
    EXPECT_EQ(DisplayLineBreaks(QStringLiteral("a.\r\n\r\nB")), QStringLiteral("a.\n\nB"));
    EXPECT_EQ(DisplayLineBreaks(QStringLiteral("a\rb\nc\n\nd")), QStringLiteral("a\nb\nc\n\nd"));
}

// Without a printer the print dialog is not opened: the clerk is told so, and nothing is printed.
TEST(QtDialogs, PrintingWithNoPrinterInstalledSaysSoAndPrintsNothing)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    QString shown;
    // print() blocks while its box is open, so the click has to be queued beforehand and runs in
    // the box's own event loop. If no box is up, the text stays empty and the last check fails.
    QTimer::singleShot(0, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->buttons().value(0)->click();
        }
    });
    QtDialogs dialogs;
    QPrinter printer;
    EXPECT_FALSE(dialogs.print(printer));
    EXPECT_EQ(shown, QStringLiteral("Nessuna stampante installata."));
}

// The preview opens over most of the screen, its pages zoomed to the view's width, so a page reads.
TEST(QtDialogs, ThePreviewOpensLargeWithThePageAsWideAsTheView)
{
    QSize size;
    QSize available;
    // Stays empty when no preview widget is found, so the comparison fails instead of matching
    // some default mode.
    std::optional<QPrintPreviewWidget::ZoomMode> zoom;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        // Sizes are copied while the dialog is still open, since it need not outlive preview().
        size = dialog->size();
        available = dialog->screen()->availableGeometry().size();
        if (auto* view = dialog->findChild<QPrintPreviewWidget*>())
            zoom = view->zoomMode();
        dialog->close();
    });
    QtDialogs dialogs;
    QPrinter printer;
    // PDF output lets the preview work on a machine without a printer.
    printer.setOutputFormat(QPrinter::PdfFormat);
    int painted = 0;
    dialogs.preview(printer, [&painted](QPrinter&) { ++painted; });
    // Integer arithmetic: a screen 1920 wide asks for at least 1536. If no dialog was found both
    // sizes keep QSize's -1, and -1 * 8 / 10 is 0, so the lower bounds fail.
    EXPECT_GE(size.width(), available.width() * 8 / 10);
    EXPECT_GE(size.height(), available.height() * 8 / 10);
    EXPECT_LE(size.width(), available.width());
    EXPECT_LE(size.height(), available.height());
    EXPECT_EQ(zoom, QPrintPreviewWidget::FitToWidth);
    // A preview may lay its pages out more than once, so only the minimum is fixed.
    EXPECT_GE(painted, 1);
}

TEST(QtAlertSound, AMissingFileLoadsNoMedium)
{
    QTemporaryDir dir;
    QFile sound(dir.filePath(QStringLiteral("Avviso.mp3")));
    // Creates an empty file. load() accepts it below, so a true result does not mean that the
    // content can be played.
    ASSERT_TRUE(sound.open(QIODevice::WriteOnly));
    sound.close();
    QtAlertSound player;
    EXPECT_FALSE(player.load(dir.filePath(QStringLiteral("Mancante.mp3"))));
    EXPECT_FALSE(player.isLoaded());
    player.play(); // nothing to play: no effect
    // A failed load leaves the player usable: the same object then takes a file that exists.
    EXPECT_TRUE(player.load(sound.fileName()));
    player.stop();
}

} // namespace
