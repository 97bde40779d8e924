// The shell's two writes on a full disk, with an I/O error and in a read-only folder: the logo
// over an old Logo.bmp and the password change in unins000.dll. Every file call fails in turn; the
// old file stays byte for byte or the new one is whole, and the clerk is told which.
#include "AppFixture.h"

#include "support/ui/FaultInjection.h"
#include "ui/windows/Logo.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace tavorin;
using namespace tavorin::testing;

namespace {

const QStringList kPasswordChanged = {QStringLiteral("Modifica della password completata con successo.")};
// A new password file put in place whose folder could not be flushed is told as written but not
// confirmed: on the disk it may still be the old one.
const QStringList kPasswordChangeError = {
    QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica della password."),
    messages::Unconfirmed};

class AppWriteFaults : public StartedProgram {
protected:
    void TearDown() override
    {
        logo.reset();
        StartedProgram::TearDown();
    }
    // The folder as the shop has it: the installed password file and an old logo.
    void layFolder()
    {
        QDir dir(folder.path());
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
            dir.remove(name);
        ASSERT_TRUE(QFile::copy(QStringLiteral(TAVORIN_STAGING_DIR "/unins000.dll"), passwordFile()));
        QFile::setPermissions(passwordFile(), QFile::ReadOwner | QFile::WriteOwner);
        QImage old(30, 20, QImage::Format_RGB32);
        old.fill(Qt::red);
        ASSERT_TRUE(old.save(folder.filePath(QStringLiteral("Logo.bmp")), "BMP"));
    }

    QWidget owner;
    std::unique_ptr<TfrmLogo> logo;
};

// "Applica" says nothing when the logo is stored: the window closing without a failure is the
// success the clerk sees; a failure is told and leaves the window open to try again.
TEST_F(AppWriteFaults, TheLogoReplacesTheOldOneWholeOrLeavesIt)
{
    RunWithEveryFault(WriteScenario{folder.path(),
                                    [this] {
                                        layFolder();
                                        doubles.dialogs.dropAnswers();
                                        logo = std::make_unique<TfrmLogo>(&owner);
                                        logo->show();
                                        logo->btnCancLogo->click();
                                    },
                                    [this] {
                                        // A failure asks whether to close without the logo: "No".
                                        const Told told = ClosesSilently(doubles.dialogs, logo.get(),
                                                                         [this] { logo->btnApplica->click(); });
                                        logo.reset();
                                        return told;
                                    }});
}

TEST_F(AppWriteFaults, TheNewPasswordIsStoredWholeOrTheOldOneStays)
{
    RunWithEveryFault(WriteScenario{
        folder.path(),
        [this] {
            layFolder();
            doubles.dialogs.dropAnswers();
            // The change window afresh, from the login window, with its three fields typed.
            if (window("frmCambiaPassword")->isVisible())
                QTest::mouseClick(control("frmCambiaPassword", "cmdEsci"), Qt::LeftButton);
            QTest::mouseClick(control("frmPassword", "btnCambiaPassword"), Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitForWindowActive(window("frmCambiaPassword")));
            for (const char* name : {"txtPasswordOld", "txtPasswordNew", "txtConferma"})
                control<QLineEdit>("frmCambiaPassword", name)->clear();
            type(control("frmCambiaPassword", "txtPasswordOld"), QStringLiteral("prugnolavorosa"));
            type(control("frmCambiaPassword", "txtPasswordNew"), QStringLiteral("segreta1"));
            type(control("frmCambiaPassword", "txtConferma"), QStringLiteral("segreta1"));
        },
        [this] {
            const size_t from = doubles.dialogs.shown().size();
            QTest::mouseClick(control("frmCambiaPassword", "cmdOK"), Qt::LeftButton);
            const Told told = ToldBy(doubles.dialogs, from, kPasswordChanged, kPasswordChangeError);
            // A failed change keeps the window; one written but unconfirmed is in force, and the
            // window goes back to the login that asks for it.
            if (told == Told::Failure) {
                const bool unconfirmed = doubles.dialogs.texts().constLast().startsWith(messages::Unconfirmed);
                EXPECT_EQ(window("frmCambiaPassword")->isVisible(), !unconfirmed);
            }
            return told;
        }});
}

} // namespace
