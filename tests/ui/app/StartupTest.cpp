/*
 * Checks the state the program is in once it has started: which leftover files are gone, which
 * window is visible, and which window instances the registry holds. The fixture has the program
 * running before a test body begins, so the clean-up test lays its files and then starts a second
 * one. The other tests look at the running program as they find it, taking windows by their global
 * names. The parameterised test at the end opens each listed dialog through its public function
 * and compares the new window with the instance made at start-up.
 */
#include "AppFixture.h"
#include "support/ui/FaultInjection.h"

#include "ui/dialogs/AllegaCartella.h"
#include "ui/dialogs/Calendario.h"
#include "ui/dialogs/Carta.h"
#include "ui/dialogs/CodFisc.h"
#include "ui/dialogs/Iban.h"
#include "ui/dialogs/PartitaIVA.h"
#include "ui/windows/Guida.h"
#include "ui/windows/Logo.h"

#include <QDir>
#include <QScreen>
#include <QSet>

using namespace tavorin;
using namespace tavorin::testing;

namespace {

using StartUp = StartedProgram;

TEST_F(StartUp, RemovesTheTemporaryFilesThatKilledWritesLeftInTheDataFolder)
{
    // The age is in seconds, so 2 * 3600 stands for a file last written two hours ago.
    const auto lay = [this](const char* name, qint64 age) { LayOldFile(folder.filePath(QLatin1String(name)), "x", age); };
    lay(".Clienti.xls.4242-0-0.tmp", 2 * 3600);                     // a write killed two hours ago
    lay(".Zerorudezavi_Vadavirezov_A2D.ini.77-3-1.tmp", 2 * 3600);
    lay(".IT01234567890_00001.xml.9-1-0.tmp", 2 * 3600);            // an invoice's file saved there
    lay(".IT01234567890_00001.pdf.9-1-0.tmp", 2 * 3600);            // not an invoice's file
    lay(".Clienti.xls.4243-0-0.tmp", 60);                           // another workstation writing now
    lay(".appunti.tmp", 2 * 3600);                                  // not a name of the program's
    lay(".Appunti.docx.4242-0-0.tmp", 2 * 3600);                    // a file of the clerk's in that shape
    lay(".Preventivo.xls.4242-0-0.tmp", 2 * 3600);                  // an export's shape, but the clerk's name
    lay("Clienti.xls.4242-0-0.tmp", 2 * 3600);
    // The running program has to be destroyed first. An assignment alone would build the new
    // TavorinApp while the old one still existed.
    program.reset();
    program = std::make_unique<TavorinApp>();
    // Names with a leading dot count as hidden on Unix, so without QDir::Hidden the list would
    // miss nearly all the files laid here.
    QStringList left = QDir(folder.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden);
    // This sort is case-sensitive, which puts ".Preventivo" before ".appunti"; the expected list
    // is written in that order.
    left.sort();
    // Of the nine files laid, three go: the old .xls, .ini and .xml ones. The list is compared
    // whole, so a file removed by mistake fails the test as surely as one left behind.
    EXPECT_EQ(left, QStringList({".Appunti.docx.4242-0-0.tmp", ".Clienti.xls.4243-0-0.tmp", ".IT01234567890_00001.pdf.9-1-0.tmp",
                                 ".Preventivo.xls.4242-0-0.tmp", ".appunti.tmp", "Clienti.xls.4242-0-0.tmp"}))
        << left.join(QStringLiteral(", ")).toStdString();
}

TEST_F(StartUp, ShowsTheLoginWindowAloneCentredWithTheFocusInTheEntry)
{
    QWidget* login = window("frmPassword");
    EXPECT_EQ(visibleWindows(), QStringList({"frmPassword"}));
    EXPECT_EQ(login->windowTitle(), QStringLiteral(" Tavorin - Autenticazione"));
    EXPECT_EQ(program->mainWindow(), login);
    const QRect screen = login->screen()->availableGeometry();
    // Centres are whole pixels, so rounding may put them one apart. The sum of both offsets is
    // tested: (1,0) passes, (1,1) does not.
    EXPECT_LE((login->frameGeometry().center() - screen.center()).manhattanLength(), 1);
    EXPECT_EQ(QApplication::focusWidget(), control("frmPassword", "txtPassword"));
    EXPECT_TRUE(control("frmPassword", "effPassword")->isVisible());
}

TEST_F(StartUp, FilesOneInstanceOfEachBuiltWindowClassUnderItsNameInTableOrder)
{
    QStringList expected;
    // Takes every line of the table, built or not, so a name listed twice leaves the set smaller
    // than the table.
    QSet<QString> names;
    for (const StartupWindow& line : StartupTable()) {
        names.insert(QString::fromLatin1(line.name));
        // Only lines with a create function are expected in the registry, in the order the table
        // gives them.
        if (line.create)
            expected.append(QString::fromLatin1(line.name));
    }
    EXPECT_EQ(StartupTable().size(), 65u);
    EXPECT_EQ(names.size(), 65) << "a window class is listed twice";
    EXPECT_EQ(WindowRegistry::names(), expected);
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(expected.first(), QStringLiteral("frmPassword"));
    for (const QString& name : expected) {
        QWidget* w = WindowRegistry::find(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        // frmX holds the instance of TfrmX.
        EXPECT_EQ(QString::fromLatin1(w->metaObject()->className()), QStringLiteral("tavorin::T") + name)
            << name.toStdString();
    }
}

// The dialogs are opened as new instances owned by their caller; the start-up instance stays
// hidden and stays the one its global name refers to.
// `owner` is the window that opens it: the attachments read their caller's labels, which only a
// card has.
struct DialogCase {
    const char* global;
    // A plain function pointer, so the lambdas in the cases below cannot capture anything; the
    // owner reaches them as the argument.
    void (*open)(QWidget* owner);
    const char* owner = "frmPassword";
};

// GoogleTest finds this by argument-dependent lookup and prints the window name for a failing case
// instead of the struct's raw bytes.
void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.global; }

class DialogInstance : public StartedProgram, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(DialogInstance, IsANewWindowAndLeavesTheGlobalInstanceAlone)
{
    const DialogCase& c = GetParam();
    // A QPointer turns null if the widget is destroyed, so the checks after the dialog closes
    // would notice a lost start-up instance.
    QPointer<QWidget> startup = window(c.global);
    ASSERT_NE(startup, nullptr);
    QWidget* owner = window(c.owner);
    ASSERT_NE(owner, nullptr) << c.owner;
    QPointer<QWidget> opened;
    // The first function opens the dialog and the second runs while it is modal, so the checks on
    // the open window belong in the second.
    WhileModal([&] { c.open(owner); }, [&](QWidget* modal) {
        opened = modal;
        EXPECT_NE(modal, startup.data());
        EXPECT_STREQ(modal->metaObject()->className(), startup->metaObject()->className());
        EXPECT_EQ(modal->parentWidget(), owner);
        EXPECT_FALSE(startup->isVisible());
    });
    EXPECT_TRUE(opened.isNull()) << "the dialog is freed when it closes";
    EXPECT_EQ(window(c.global), startup.data());
    EXPECT_FALSE(startup->isVisible());
}

// The last argument names each case after its window, as in ".../frmIban", so the global names
// must be unique and hold only characters GoogleTest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(Cases, DialogInstance, ::testing::Values(
    DialogCase{"frmCodFisc", [](QWidget* o) { ShowTaxCodeCheck(o, QString()); }},
    DialogCase{"frmPartitaIva", [](QWidget* o) { ShowPartitaIvaCheck(o, QString()); }},
    DialogCase{"frmIban", [](QWidget* o) { ShowIbanCheck(o, QString()); }},
    DialogCase{"frmCarta", [](QWidget* o) { ShowCardCheck(o, QString()); }},
    DialogCase{"frmCalendario", [](QWidget* o) { ShowDatePicker(o, QStringLiteral("ddt_data")); }},
    DialogCase{"frmAllegaCartella", [](QWidget* o) { ShowAttachmentDialog(o, QStringLiteral("clienti")); }, "frmClienti"},
    DialogCase{"frmLogo", [](QWidget* o) { ShowLogoWindow(o); }},
    DialogCase{"frmGuida", [](QWidget* o) { OpenHelpWindow(o, QStringLiteral("Titolo"), QStringLiteral("Testo")); }}),
    [](const auto& info) { return std::string(info.param.global); });

} // namespace
