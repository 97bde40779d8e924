// From the main menu to the invoice window and back, with the program started as main() starts it.
#include "ui/app/AppFixture.h"

#include "core/storage/IniFile.h"
#include "support/core/SettingsFileValues.h"

#include <QAbstractButton>
#include <QLineEdit>

using namespace tavorin;
using namespace tavorin::testing;

namespace {

// The helpers look widgets up by window name and object name on each call, so one test can follow
// the program from window to window. The text helper reads line edits of frmFattureXML alone.
class InvoiceRoad : public StartedProgram {
protected:
    static void click(const char* windowName, const char* name) { control<QAbstractButton>(windowName, name)->click(); }
    static QString text(const char* name) { return control<QLineEdit>("frmFattureXML", name)->text(); }
    QString settings() const { return folder.filePath(QStringLiteral("Zerorudezavi_Vadavirezov_A2D.ini")); }
};

} // namespace

TEST_F(InvoiceRoad, MainMenuSubMenuInvoiceWindowAndBackToTheMainMenu)
{
    // The company name goes into the settings file before the login, so the invoice window opened
    // later has it to show.
    WriteSettingValue(settings(), QStringLiteral("Ditta Emittente"), QStringLiteral("Denominazione Ditta"),
                              QStringLiteral("Rossi Srl"));
    logIn(QStringLiteral("prugnolavorosa"));
    ASSERT_EQ(visibleWindows(), QStringList({"frmAvvio"}));

    click("frmAvvio", "imgFattureXML");
    // Comparing the whole list of visible windows also proves that the window just left is hidden.
    EXPECT_EQ(visibleWindows(), QStringList({"frmMenuFattureXML"}));
    EXPECT_TRUE(window("frmMenuFattureXML")->windowState() & Qt::WindowMaximized);

    click("frmMenuFattureXML", "btnFatture");
    EXPECT_EQ(visibleWindows(), QStringList({"frmFattureXML"}));
    QWidget* invoices = window("frmFattureXML");
    EXPECT_TRUE(invoices->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(text("txtDenominazioneDitta"), QStringLiteral("Rossi Srl"));
    EXPECT_EQ(text("txtTipoDocumento"), QStringLiteral("TD01 - Fattura"));
    EXPECT_EQ(text("txtDivisa"), QStringLiteral("EUR - Euro"));
    EXPECT_EQ(text("txtRegimeFiscaleDitta"), QStringLiteral("RF01 - Regime Ordinario"));
    EXPECT_EQ(text("txtPaeseCliente"), QStringLiteral("IT - Italia"));
    // The list fields above open with defaults, but number and date stay empty because no new
    // invoice has been started.
    EXPECT_EQ(text("txtNumero"), QString());
    EXPECT_EQ(text("txtData"), QString());
    EXPECT_TRUE(control("frmFattureXML", "panSezione01")->isVisible());

    // Nothing is saved by a button here: closing the window must itself write the town to the
    // settings, accented letter included.
    control<QLineEdit>("frmFattureXML", "txtComuneDitta")->setText(QStringLiteral("Forlì"));
    invoices->close();
    // Closing leads straight to the main menu, not to the submenu the window was opened from.
    EXPECT_EQ(visibleWindows(), QStringList({"frmAvvio"}));
    EXPECT_EQ(IniFile(settings()).read(QStringLiteral("Ditta Emittente"), QStringLiteral("Comune Sede")),
              QStringLiteral("Forlì"));
    EXPECT_EQ(endings, 0);
}
