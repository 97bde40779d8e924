// A settings file that is there but cannot be read, as the clerk meets it in the invoice window
// and its settings windows: told at once, naming the file; no number or rate made up in its place;
// and a window whose settings cannot be written asks whether to close without them.
#include "InvoiceWindowTestSupport.h"

#include "core/storage/FileErrors.h"
#include "support/core/LockHeldElsewhere.h"
#include "support/ui/FaultInjection.h"
#include "support/ui/GoodsLineRates.h"
#include "support/ui/Stations.h"
#include "ui/invoice/AliquoteIva.h"
#include "ui/invoice/NumerazioneXML.h"
#include "ui/widgets/ComboEdit.h"
#include "ui/widgets/GoodsLineGrid.h"
#include "ui/widgets/LineEdit.h"
#include "ui/windows/SettingsFailures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <cerrno>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>
#include <unistd.h>

using namespace tavorin;
using tavorin::testing::InvoiceWindowOnFixedDay;
using tavorin::testing::InvoiceWindowTest;
using Answer = tavorin::Dialogs::Answer;
using What = tavorin::testing::RecordingDialogs::What;

namespace {

const QByteArray kSettings = "[Ditta Emittente]\r\nDenominazione Ditta=Rossi Srl\r\n"
                             "[Aliquote IVA]\r\nAliquota 1=22,00\r\nAliquota 2=10,00\r\nAliquota 3=4,00\r\n"
                             "[Numerazione Fatture]\r\nInizio=500\r\n";

// How the file is made unreadable: through the file seam, or for real, as a folder where the file
// should be.
enum class Unreadable { ThroughTheSeam, AFolderInItsPlace };

struct UnreadableCase {
    const char* name;
    Unreadable how;
    int error; // the reason the clerk reads
};

class UnreadableSettings : public InvoiceWindowOnFixedDay, public ::testing::WithParamInterface<UnreadableCase> {
protected:
    void SetUp() override
    {
        InvoiceWindowOnFixedDay::SetUp();
        if (GetParam().how == Unreadable::AFolderInItsPlace) {
            ASSERT_TRUE(QDir().mkdir(settingsPath()));
        } else {
            writeSettings(kSettings);
            m_seam = std::make_unique<tavorin::testing::UnreadableFile>(QStringLiteral("Zerorudezavi_Vadavirezov_A2D.ini"));
        }
    }
    void TearDown() override
    {
        m_seam.reset();
        InvoiceWindowOnFixedDay::TearDown();
    }
    QString readError() const
    {
        return QStringLiteral("Impossibile leggere il file \"%1\": %2.").arg(settingsPath(), FileErrorReason(GetParam().error));
    }
    QStringList told(size_t from) const
    {
        QStringList texts;
        for (size_t i = from; i < platform.dialogs.shown().size(); ++i)
            texts << platform.dialogs.shown()[i].text;
        return texts;
    }
    // The file as it was laid out: never rewritten while it cannot be read.
    void expectSettingsUntouched() const
    {
        m_seam.reset();
        if (GetParam().how == Unreadable::AFolderInItsPlace) {
            EXPECT_TRUE(QFileInfo(settingsPath()).isDir());
        } else {
            QFile f(settingsPath());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), kSettings);
        }
    }

    mutable std::unique_ptr<tavorin::testing::UnreadableFile> m_seam;
};

} // namespace

TEST_P(UnreadableSettings, TheInvoiceWindowTellsItAtOnceProposesNoNumberAndClosesWhenTheClerkSaysSo)
{
    open();
    EXPECT_EQ(told(0), QStringList{readError()}) << "the window must tell the file it could not read as it opens";
    EXPECT_EQ(platform.dialogs.shown().at(0).what, What::Message);
    EXPECT_EQ(text("txtDenominazioneDitta"), QString());
    for (const char* rate : {"memIva01", "memIva02", "memIva03"})
        EXPECT_EQ(text(QString::fromLatin1(rate)), QString()) << rate << ": a default rate offered for the real one";

    // "Nuovo": the same error, and no number from the first-start "1" while the real start is unreadable.
    click(QStringLiteral("cmdNuovo"));
    EXPECT_EQ(told(1), QStringList{readError()});
    EXPECT_EQ(text("txtNumero"), QString());
    EXPECT_EQ(text("lblInizio"), QString());

    // "Esci": the failed write is told with the question; "No" keeps the window and what was typed.
    window->header("txtTelefonoDitta")->setText(QStringLiteral("0922654321"));
    platform.dialogs.answer(Answer::No);
    click(QStringLiteral("cmdEsci"));
    ASSERT_EQ(platform.dialogs.shown().size(), 3u);
    const auto& asked = platform.dialogs.shown().back();
    EXPECT_EQ(asked.buttons, Dialogs::Buttons::YesNo);
    EXPECT_EQ(asked.text, readError() + QStringLiteral("\n\n") + CloseWithoutSavingQuestion());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(text("txtTelefonoDitta"), QStringLiteral("0922654321"));

    // "Sì" closes without the settings, back to the main menu.
    platform.dialogs.answer(Answer::Yes);
    click(QStringLiteral("cmdEsci"));
    EXPECT_EQ(platform.dialogs.shown().size(), 4u);
    EXPECT_FALSE(window->isVisible()) << "the clerk is trapped in the window";
    EXPECT_TRUE(mainMenu.window.isVisible());
    expectSettingsUntouched();
}

TEST_P(UnreadableSettings, TheVatRateWindowTellsItAndShowsNoDefaultsForTheRealRates)
{
    TfrmAliquoteIva rates;
    rates.show();
    EXPECT_EQ(told(0), QStringList{readError()});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rates.rate(i)->text(), QString()) << i;
    rates.rate(0)->setText(QStringLiteral("22,00"));
    rates.rate(1)->setText(QStringLiteral("10,00"));
    rates.rate(2)->setText(QStringLiteral("4,00"));
    platform.dialogs.answer(Answer::No);
    rates.findChild<QPushButton*>(QStringLiteral("btnApplica"))->click();
    EXPECT_TRUE(rates.isVisible());
    EXPECT_EQ(rates.rate(2)->text(), QStringLiteral("4,00"));
    platform.dialogs.answer(Answer::Yes);
    rates.findChild<QPushButton*>(QStringLiteral("btnApplica"))->click();
    EXPECT_FALSE(rates.isVisible());
    EXPECT_EQ(told(1).size(), 2);
    expectSettingsUntouched();
}

TEST_P(UnreadableSettings, TheNumberingWindowTellsItAndShowsNoStartOfItsOwn)
{
    TfrmNumerazioneXML numbering;
    numbering.memory()->setText(QStringLiteral("fatture"));
    numbering.show();
    EXPECT_EQ(told(0), QStringList{readError()});
    EXPECT_EQ(numbering.start()->text(), QString()) << "the first-start 1 shown for the real start";
    // Nothing typed: nothing to write, so the window closes without a failure to tell.
    numbering.findChild<QPushButton*>(QStringLiteral("btnApplica"))->click();
    EXPECT_FALSE(numbering.isVisible());
    expectSettingsUntouched();
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableSettings,
                         ::testing::Values(UnreadableCase{"ThroughTheSeam", Unreadable::ThroughTheSeam, EACCES},
                                           UnreadableCase{"AFolderInItsPlace", Unreadable::AFolderInItsPlace, EISDIR}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Readable at the opening, unreadable at "Nuovo".

namespace {

class NewAfterAGoodOpening : public InvoiceWindowOnFixedDay, public ::testing::WithParamInterface<UnreadableCase> {};

} // namespace

// A "Nuovo" that cannot read the file tells it, proposes no number, and keeps the rates of the
// last reading that could: a read that failed gives no rate, so it takes none away either.
TEST_P(NewAfterAGoodOpening, TellsItAndKeepsTheRatesOfTheLastReadingThatCould)
{
    writeSettings(kSettings);
    open();
    ASSERT_TRUE(platform.dialogs.shown().empty()) << platform.dialogs.texts().join(QLatin1Char('|')).toStdString();
    const QStringList rates{"22,00", "10,00", "4,00"};
    const std::vector<QStringList> offered(GoodsLineGrid::LineCount, rates);
    ASSERT_EQ(tavorin::testing::OfferedRateLists(*window->goods()), offered);

    std::unique_ptr<tavorin::testing::UnreadableFile> seam;
    if (GetParam().how == Unreadable::AFolderInItsPlace) {
        ASSERT_TRUE(QFile::remove(settingsPath()));
        ASSERT_TRUE(QDir().mkdir(settingsPath()));
    } else {
        seam = std::make_unique<tavorin::testing::UnreadableFile>(QStringLiteral("Zerorudezavi_Vadavirezov_A2D.ini"));
    }
    click(QStringLiteral("cmdNuovo"));
    seam.reset();

    ASSERT_EQ(platform.dialogs.shown().size(), 1u) << platform.dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(platform.dialogs.shown().front().text,
              QStringLiteral("Impossibile leggere il file \"%1\": %2.").arg(settingsPath(), FileErrorReason(GetParam().error)));
    EXPECT_EQ(text("txtNumero"), QString());
    EXPECT_EQ(QStringList({text("memIva01"), text("memIva02"), text("memIva03")}), rates);
    EXPECT_EQ(tavorin::testing::OfferedRateLists(*window->goods()), offered);
}

INSTANTIATE_TEST_SUITE_P(Files, NewAfterAGoodOpening,
                         ::testing::Values(UnreadableCase{"ThroughTheSeam", Unreadable::ThroughTheSeam, EACCES},
                                           UnreadableCase{"AFolderInItsPlace", Unreadable::AFolderInItsPlace, EISDIR}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Unreadable at the opening, readable again at "Nuovo".

namespace {

// How the opening met the file: unreadable through the seam, a folder in its place, or held by
// another workstation longer than a reader waits.
enum class Unread { ThroughTheSeam, AFolderInItsPlace, HeldElsewhere };

struct MendCase {
    const char* name;
    Unread how;
};

class NewAfterAFailedOpening : public InvoiceWindowOnFixedDay, public ::testing::WithParamInterface<MendCase> {
protected:
    // Opens the window while the file cannot be read as the case says, then gives it back whole.
    void openWithoutTheFile()
    {
        const Unread how = GetParam().how;
        if (how == Unread::AFolderInItsPlace) {
            ASSERT_TRUE(QDir().mkdir(settingsPath()));
            open();
            ASSERT_TRUE(QDir().rmdir(settingsPath()));
            writeSettings(kSettings);
        } else if (how == Unread::ThroughTheSeam) {
            writeSettings(kSettings);
            tavorin::testing::UnreadableFile unreadable(QStringLiteral("Zerorudezavi_Vadavirezov_A2D.ini"));
            open();
        } else {
            writeSettings(kSettings);
            tavorin::testing::LockHeldElsewhere other(settingsPath(), tavorin::testing::PastThePatience{});
            ASSERT_TRUE(other.held());
            open();
            other.letGo();
        }
    }
};

} // namespace

TEST_P(NewAfterAFailedOpening, TakesTheIssuerAndEveryLinesRatesFromTheFileGivenBack)
{
    if (GetParam().how == Unread::HeldElsewhere && !tavorin::testing::AnothersLockStopsReads())
        GTEST_SKIP() << "on a share without SMB's rules the opening reads the held file at once";
    ASSERT_NO_FATAL_FAILURE(openWithoutTheFile());
    ASSERT_EQ(platform.dialogs.shown().size(), 1u) << "the opening tells the file it could not read";
    EXPECT_TRUE(platform.dialogs.shown().front().text.contains(settingsPath()));
    EXPECT_EQ(text("txtDenominazioneDitta"), QString());
    EXPECT_EQ(tavorin::testing::OfferedRateLists(*window->goods()), std::vector<QStringList>(GoodsLineGrid::LineCount, {"", "", ""}))
        << "an opening that could not read the file offers no rate of its own";

    click(QStringLiteral("cmdNuovo"));
    EXPECT_EQ(platform.dialogs.shown().size(), 1u) << "nothing more to tell";
    EXPECT_EQ(text("txtDenominazioneDitta"), QStringLiteral("Rossi Srl"));
    EXPECT_EQ(text("txtNumero"), QStringLiteral("00500"));
    EXPECT_EQ(QStringList({text("memIva01"), text("memIva02"), text("memIva03")}),
              QStringList({"22,00", "10,00", "4,00"}));
    EXPECT_EQ(tavorin::testing::OfferedRateLists(*window->goods()),
              std::vector<QStringList>(GoodsLineGrid::LineCount, {"22,00", "10,00", "4,00"}));

    // The values taken count from the file: a close with nothing changed writes nothing.
    click(QStringLiteral("cmdEsci"));
    EXPECT_FALSE(window->isVisible());
    QFile f(settingsPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), kSettings);
}

INSTANTIATE_TEST_SUITE_P(Openings, NewAfterAFailedOpening,
                         ::testing::Values(MendCase{.name = "ThroughTheSeam", .how = Unread::ThroughTheSeam},
                                           MendCase{.name = "AFolderInItsPlace", .how = Unread::AFolderInItsPlace},
                                           MendCase{.name = "HeldElsewhere", .how = Unread::HeldElsewhere}),
                         [](const auto& info) { return std::string(info.param.name); });

// A value of the file not of its kind, which an opening that could not read it never told, is told
// by the first "Nuovo" that reads it, once; the rate it leaves out is offered by no line.
TEST_F(InvoiceWindowOnFixedDay, AValueNotOfItsKindIsToldOnceByTheFirstNewThatReadsTheFile)
{
    writeSettings("[Ditta Emittente]\r\nDenominazione Ditta=Rossi Srl\r\n"
                  "[Aliquote IVA]\r\nAliquota 1=22,00\r\nAliquota 2=dieci\r\nAliquota 3=4,00\r\n");
    {
        tavorin::testing::UnreadableFile unreadable(QStringLiteral("Zerorudezavi_Vadavirezov_A2D.ini"));
        open();
    }
    ASSERT_EQ(platform.dialogs.shown().size(), 1u);
    platform.dialogs.answer(Answer::Ok);
    click(QStringLiteral("cmdNuovo"));
    ASSERT_EQ(platform.dialogs.shown().size(), 2u) << "the rate not of its kind is told";
    EXPECT_TRUE(platform.dialogs.shown().back().text.contains(QStringLiteral("\"Aliquota 2\" = \"dieci\"")));
    EXPECT_EQ(tavorin::testing::OfferedRateLists(*window->goods()), std::vector<QStringList>(GoodsLineGrid::LineCount, {"22,00", "", "4,00"}));
    click(QStringLiteral("cmdNuovo"));
    EXPECT_EQ(platform.dialogs.shown().size(), 2u) << "told once";
}

// --- Unreadable at the opening, readable again when the clerk applies.

namespace {

// What the clerk does in a settings window that showed no value of the file's: `keys` typed into
// the fields in turn (each as the keyboard types it, the field then left with Tab; none: the field
// only passed through), then "Applica e chiudi" pressed with the mouse, so that the focused field's
// exit rule runs as it does for the clerk. The file then holds the settings as laid out with
// `changes` made, each "key=old" becoming "key=new".
struct ApplyCase {
    const char* name;
    bool numbering; // else the VAT rates
    std::vector<std::pair<int, const char*>> keys; // field (0..2, the rate; 0, the start), keys
    std::vector<std::pair<const char*, const char*>> changes;
    bool equalRates = false; // two rates typed alike: told, the window left open, nothing written
};
void PrintTo(const ApplyCase& c, std::ostream* os) { *os << c.name; }

class ReadableAgainAtApply : public InvoiceWindowOnFixedDay, public ::testing::WithParamInterface<ApplyCase> {};

} // namespace

TEST_P(ReadableAgainAtApply, OnlyWhatTheClerkTypedIsWritten)
{
    const ApplyCase& c = GetParam();
    writeSettings(kSettings);
    std::unique_ptr<ModalWindow> settingsWindow;
    std::vector<LineEdit*> fields;
    if (c.numbering) {
        auto numbering = std::make_unique<TfrmNumerazioneXML>();
        numbering->memory()->setText(QStringLiteral("fatture"));
        fields = {numbering->start()};
        settingsWindow = std::move(numbering);
    } else {
        auto rates = std::make_unique<TfrmAliquoteIva>();
        fields = {rates->rate(0), rates->rate(1), rates->rate(2)};
        settingsWindow = std::move(rates);
    }
    {
        tavorin::testing::UnreadableFile unreadable(QStringLiteral("Zerorudezavi_Vadavirezov_A2D.ini"));
        settingsWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(settingsWindow.get()));
    }
    ASSERT_EQ(platform.dialogs.shown().size(), 1u) << "the unreadable file is told as the window opens";
    for (LineEdit* field : fields)
        EXPECT_EQ(field->text(), QString()) << "a value shown that the file could not give";
    for (const auto& [field, keys] : c.keys) {
        fields.at(size_t(field))->setFocus(Qt::TabFocusReason);
        tavorin::testing::type(fields.at(size_t(field)), QString::fromLatin1(keys));
        QTest::keyClick(fields.at(size_t(field)), Qt::Key_Tab);
    }
    if (c.equalRates)
        platform.dialogs.answer(Answer::Ok);
    QTest::mouseClick(settingsWindow->findChild<QPushButton*>(QStringLiteral("btnApplica")), Qt::LeftButton);
    if (c.equalRates) {
        EXPECT_TRUE(settingsWindow->isVisible());
        ASSERT_EQ(platform.dialogs.shown().size(), 2u) << "the equal rates are told";
        EXPECT_TRUE(platform.dialogs.shown().back().text.contains(QStringLiteral("7,00 %")));
    } else {
        EXPECT_FALSE(settingsWindow->isVisible());
        EXPECT_EQ(platform.dialogs.shown().size(), 1u) << "nothing more to tell";
    }
    QByteArray expected = kSettings;
    for (const auto& [from, to] : c.changes)
        expected.replace(from, to);
    QFile f(settingsPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ReadableAgainAtApply,
    ::testing::Values(
        // One rate typed: the two left blank are neither equal to each other nor the defaults.
        ApplyCase{"OneRate", false, {{0, "7"}}, {{"Aliquota 1=22,00", "Aliquota 1=7,00"}}},
        ApplyCase{"TheLastRate", false, {{2, "8"}}, {{"Aliquota 3=4,00", "Aliquota 3=8,00"}}},
        // Fields the clerk only passed through take no "0,00" of their exit rule.
        ApplyCase{"RatesPassedThrough", false, {{0, ""}, {1, ""}, {2, ""}}, {}},
        ApplyCase{"OneRateTypedTheOthersPassed", false, {{1, ""}, {0, "7"}, {2, ""}}, {{"Aliquota 1=22,00", "Aliquota 1=7,00"}}},
        // Two rates typed alike: told, and nothing written; the one never shown is not compared.
        ApplyCase{"TwoRatesAlike", false, {{0, "7"}, {1, "7"}}, {}, true},
        ApplyCase{"TwoRatesAlikeOverOthers", false, {{1, "7"}, {2, "7"}}, {}, true},
        // The start: left blank, the exit rule's "1" stands for nothing the clerk typed.
        ApplyCase{"StartUntouched", true, {}, {}},
        ApplyCase{"StartPassedThrough", true, {{0, ""}}, {}},
        ApplyCase{"StartTyped", true, {{0, "600"}}, {{"Inizio=500", "Inizio=600"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- For real: a file of mode 600 of another account, read by this program run as `nobody`.

namespace {

const char* const kFolderVariable = "TAVORIN_FOLDER_OF_ANOTHER_ACCOUNT";

using SettingsOfAnotherAccount = InvoiceWindowTest;

} // namespace

// Run only by the test below, as another user, on a folder it laid out.
TEST_F(SettingsOfAnotherAccount, AsThatUserTheInvoiceWindowTellsItAndCloses)
{
    const QString folder = qEnvironmentVariable(kFolderVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "run by TheOwnersSettingsOfMode600AreToldToAnotherUser";
    DataFolder::set(folder);
    open();
    const QString error = QStringLiteral("Impossibile leggere il file \"%1\": %2.").arg(settingsPath(), FileErrorReason(EACCES));
    EXPECT_EQ(platform.dialogs.texts(), QStringList{error});
    click(QStringLiteral("cmdNuovo"));
    EXPECT_EQ(text("txtNumero"), QString());
    click(QStringLiteral("cmdEsci")); // untouched: nothing to write, so no failure to tell
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(platform.dialogs.texts().size(), 2);
}

TEST_F(SettingsOfAnotherAccount, TheOwnersSettingsOfMode600AreToldToAnotherUser)
{
    if (!qEnvironmentVariableIsEmpty(kFolderVariable))
        GTEST_SKIP();
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (geteuid() != 0 || setpriv.isEmpty())
        GTEST_SKIP() << "only root can lay out another account's file here";
    QTemporaryDir folder;
    QTemporaryDir scratch;
    ASSERT_TRUE(folder.isValid() && scratch.isValid());
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                             | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                             | QFileDevice::ReadOther | QFileDevice::ExeOther);
    QFile::setPermissions(scratch.path(), QFileDevice::Permissions(0x7777));
    const QString settings = folder.filePath(QStringLiteral("Zerorudezavi_Vadavirezov_A2D.ini"));
    {
        QFile f(settings);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kSettings);
    }
    ASSERT_TRUE(QFile::setPermissions(settings, QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    const QString program = QCoreApplication::applicationFilePath();
    QProcess probe;
    probe.start(setpriv, {"--reuid=65534", "--regid=65534", "--clear-groups", "test", "-x", program});
    probe.waitForFinished();
    if (probe.exitCode() != 0)
        GTEST_SKIP() << "the test program cannot be run by another user here";

    QProcess child;
    QProcessEnvironment env = tavorin::testing::ChildTestEnvironment();
    env.insert(QString::fromLatin1(kFolderVariable), folder.path());
    env.insert(QStringLiteral("TMPDIR"), scratch.path());
    env.insert(QStringLiteral("HOME"), scratch.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), scratch.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(setpriv, {"--reuid=65534", "--regid=65534", "--clear-groups", program,
                          "--gtest_filter=SettingsOfAnotherAccount.AsThatUserTheInvoiceWindowTellsItAndCloses"});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    EXPECT_FALSE(output.contains("SKIPPED")) << output.toStdString();
    QFile f(settings);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), kSettings) << "a file that could not be read was rewritten";
}
