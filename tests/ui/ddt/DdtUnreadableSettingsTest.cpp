// The transport-document window over a settings file that is there but cannot be read: told at
// once, no number proposed from a guessed start, and a window that can always be closed.
#include "DdtWindowTest.h"

#include "core/storage/FileErrors.h"
#include "support/core/LockHeldElsewhere.h"
#include "support/ui/FaultInjection.h"
#include "support/ui/GoodsLineRates.h"
#include "ui/widgets/ComboEdit.h"
#include "ui/widgets/GoodsLineGrid.h"
#include "ui/windows/SettingsFailures.h"

#include <QDir>
#include <QFile>
#include <string>
#include <vector>
#include <cerrno>

using namespace tavorin;
using tavorin::testing::DdtWindow;
using Answer = tavorin::Dialogs::Answer;

namespace {

QString ReadError(const QString& path, int error)
{
    return QStringLiteral("Impossibile leggere il file \"%1\": %2.").arg(path, FileErrorReason(error));
}

using DdtUnreadableSettings = DdtWindow;

} // namespace

// The numbering start lives in Impostazioni.ini: while it cannot be read, "Nuovo" clears the
// window, tells why and proposes no number (not the first-start 1 plus the stored documents).
TEST_F(DdtUnreadableSettings, ANumberingFileThatCannotBeReadIsToldAndNoNumberProposed)
{
    writeFile(QStringLiteral("Impostazioni.ini"), "[Numerazione DDT]\r\nInizio=500\r\n");
    open();
    setText(QStringLiteral("txtCognome"), QStringLiteral("Bianchi"));
    {
        tavorin::testing::UnreadableFile unreadable(QStringLiteral("Impostazioni.ini"));
        click(QStringLiteral("cmdNuovo"));
    }
    EXPECT_EQ(platform.dialogs.texts(),
              QStringList{ReadError(DataFolder::file(QStringLiteral("Impostazioni.ini")), EACCES)});
    EXPECT_EQ(text(QStringLiteral("txtNumero")), QString());
    EXPECT_EQ(text(QStringLiteral("txtData")), QString());
    EXPECT_EQ(text(QStringLiteral("txtCognome")), QString()) << "the window is cleared for the new document";

    click(QStringLiteral("cmdNuovo")); // readable again: numbered from its real start
    EXPECT_EQ(text(QStringLiteral("txtNumero")), QStringLiteral("500"));
}

// The seller and the rates come from the shared settings file: a folder in its place is told as
// the window opens; "Esci" then asks, "No" keeps the window with the typed seller, "Sì" closes.
TEST_F(DdtUnreadableSettings, ASettingsFileThatCannotBeReadIsToldAndTheWindowStillCloses)
{
    ASSERT_TRUE(QDir().mkdir(settingsPath()));
    open();
    const QString error = ReadError(settingsPath(), EISDIR);
    EXPECT_EQ(platform.dialogs.texts(), QStringList{error});
    for (const char* rate : {"memIva01", "memIva02", "memIva03"})
        EXPECT_EQ(text(QString::fromLatin1(rate)), QString()) << rate;

    setText(QStringLiteral("txtVenditore"), QStringLiteral("Rossi Srl"));
    platform.dialogs.answer(Answer::No);
    click(QStringLiteral("cmdEsci"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(text(QStringLiteral("txtVenditore")), QStringLiteral("Rossi Srl"));
    EXPECT_EQ(platform.dialogs.texts().value(1), error + QStringLiteral("\n\n") + CloseWithoutSavingQuestion());

    platform.dialogs.answer(Answer::Yes);
    click(QStringLiteral("cmdEsci"));
    EXPECT_FALSE(window->isVisible()) << "the clerk is trapped in the window";
    EXPECT_TRUE(mainMenu.window.isVisible());
    EXPECT_TRUE(QFileInfo(settingsPath()).isDir());
}

// An opening that could not read the shared settings file (a folder in its place, or held by another
// workstation longer than a reader waits) is mended by the next "Nuovo" once the file is back: the
// seller, and every goods line's list of rates.
namespace {

enum class Unread { AFolderInItsPlace, HeldElsewhere };

struct MendCase {
    const char* name;
    Unread how;
};

const QByteArray kSellerAndRates = "[Dati Venditore]\r\nVenditore=Ditta Bianchi\r\nIndirizzo=Via Roma 1\r\n"
                                   "[Aliquote IVA]\r\nAliquota 1=21,00\r\nAliquota 2=10,00\r\nAliquota 3=5,00\r\n";

class DdtNewAfterAFailedOpening : public DdtWindow, public ::testing::WithParamInterface<MendCase> {};

} // namespace

TEST_P(DdtNewAfterAFailedOpening, TakesTheSellerAndEveryLinesRatesFromTheFileGivenBack)
{
    if (GetParam().how == Unread::HeldElsewhere) {
        if (!tavorin::testing::AnothersLockStopsReads())
            GTEST_SKIP() << "on a share without SMB's rules the opening reads the held file at once";
        writeSettings(kSellerAndRates);
        tavorin::testing::LockHeldElsewhere other(settingsPath(), tavorin::testing::PastThePatience{});
        ASSERT_TRUE(other.held());
        open();
        other.letGo();
    } else {
        ASSERT_TRUE(QDir().mkdir(settingsPath()));
        open();
        ASSERT_TRUE(QDir().rmdir(settingsPath()));
        writeSettings(kSellerAndRates);
    }
    ASSERT_EQ(platform.dialogs.texts().size(), 1) << "the opening tells the file it could not read";
    EXPECT_EQ(text(QStringLiteral("txtVenditore")), QString());
    EXPECT_EQ(tavorin::testing::OfferedRateLists(*window->goods()), std::vector<QStringList>(GoodsLineGrid::LineCount, {"", "", ""}));

    click(QStringLiteral("cmdNuovo"));
    EXPECT_EQ(platform.dialogs.texts().size(), 1) << "nothing more to tell";
    EXPECT_EQ(text(QStringLiteral("txtVenditore")), QStringLiteral("Ditta Bianchi"));
    EXPECT_EQ(text(QStringLiteral("txtIndirizzoVen")), QStringLiteral("Via Roma 1"));
    EXPECT_EQ(tavorin::testing::OfferedRateLists(*window->goods()),
              std::vector<QStringList>(GoodsLineGrid::LineCount, {"21,00", "10,00", "5,00"}));

    click(QStringLiteral("cmdEsci")); // nothing changed: nothing written
    EXPECT_FALSE(window->isVisible());
    QFile f(settingsPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), kSellerAndRates);
}

INSTANTIATE_TEST_SUITE_P(Openings, DdtNewAfterAFailedOpening,
                         ::testing::Values(MendCase{.name = "AFolderInItsPlace", .how = Unread::AFolderInItsPlace},
                                           MendCase{.name = "HeldElsewhere", .how = Unread::HeldElsewhere}),
                         [](const auto& info) { return std::string(info.param.name); });
