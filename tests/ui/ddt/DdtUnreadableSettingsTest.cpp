// The transport-document window over a settings file that is there but cannot be read: told at
// once, no number proposed from a guessed start, and a window that can always be closed.
#include "DdtWindowTest.h"

#include "core/common/FileErrors.h"
#include "support/ui/FaultInjection.h"
#include "ui/windows/SettingsFailures.h"

#include <QDir>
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
