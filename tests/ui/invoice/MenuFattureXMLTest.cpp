/*
 * Drives the invoice menu through its controls and checks which window is visible afterwards and
 * what route the menu remembers. The fixture registers real target windows under the names the
 * menu's routes lead to, then shows the menu, so each test starts from an active menu with the
 * main menu hidden behind it. Leaving for another window hides the menu, while the VAT rates and
 * the help open as modal windows over it and leave it visible.
 */
#include "InvoiceWindowsFixture.h"

#include "core/app/Manual.h"

#include "ui/invoice/AliquoteIva.h"
#include "ui/invoice/FattureXML.h"
#include "ui/invoice/MenuFattureXML.h"
#include "ui/invoice/MenuRiepCosti.h"
#include "ui/invoice/Statistiche.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace tavorin;
using tavorin::testing::InvoiceWindowsTest;
using tavorin::testing::type;

namespace {

class InvoiceMenu : public InvoiceWindowsTest {
protected:
    void SetUp() override
    {
        InvoiceWindowsTest::SetUp();
        // The registry is given the addresses of fixture members, so these names must be taken out
        // again in TearDown, which runs before the members are destroyed.
        WindowRegistry::add(QStringLiteral("frmFattureXML"), &invoices);
        WindowRegistry::add(QStringLiteral("frmMenuRiepCosti"), &incomePeriod);
        WindowRegistry::add(QStringLiteral("frmStatistiche"), &chart);
        menu.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
    }
    void TearDown() override
    {
        WindowRegistry::remove(QStringLiteral("frmFattureXML"));
        WindowRegistry::remove(QStringLiteral("frmMenuRiepCosti"));
        WindowRegistry::remove(QStringLiteral("frmStatistiche"));
        InvoiceWindowsTest::TearDown();
    }
    // The route is kept as text in the menu's memory control: "avvio" on showing, "fatture" once
    // btnFatture is pressed.
    QString route() const { return menu.memory()->text(); }
    // Buttons are clicked through their own click(); the other widgets get a real left click at
    // their centre. A control that is not found ends only this helper, and the calling test runs
    // on with the failure recorded.
    void press(const char* control)
    {
        auto* widget = menu.findChild<QWidget*>(QString::fromLatin1(control));
        ASSERT_NE(widget, nullptr) << control;
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->click();
        else
            QTest::mouseClick(widget, Qt::LeftButton);
    }

    TfrmFattureXML invoices;
    TfrmMenuRiepCosti incomePeriod;
    TfrmStatistiche chart;
    TfrmMenuFattureXML menu;
};

struct RouteCase {
    const char* control;
    const char* windowShown; // the one window visible afterwards
};

class InvoiceMenuRoutes : public InvoiceMenu, public ::testing::WithParamInterface<RouteCase> {};

} // namespace

TEST_P(InvoiceMenuRoutes, LeaveForTheChosenWindowOrTheMainMenu)
{
    press(GetParam().control);
    EXPECT_FALSE(menu.isVisible());
    // Each window must be visible exactly when its name is the expected one, so a second window
    // left open fails too. For imgEsci the name is frmAvvio: the three invoice windows must be
    // hidden and the main menu shown.
    const QLatin1String shown(GetParam().windowShown);
    EXPECT_EQ(invoices.isVisible(), shown == QLatin1String("frmFattureXML"));
    EXPECT_EQ(incomePeriod.isVisible(), shown == QLatin1String("frmMenuRiepCosti"));
    EXPECT_EQ(chart.isVisible(), shown == QLatin1String("frmStatistiche"));
    EXPECT_EQ(mainMenu.window.isVisible(), shown == QLatin1String("frmAvvio"));
}

INSTANTIATE_TEST_SUITE_P(Controls, InvoiceMenuRoutes, ::testing::Values(
    RouteCase{"btnFatture", "frmFattureXML"},
    RouteCase{"btnRiepilogo", "frmMenuRiepCosti"},
    RouteCase{"lnkStatistiche", "frmStatistiche"},
    RouteCase{"imgStatistiche", "frmStatistiche"},
    RouteCase{"imgEsci", "frmAvvio"}));

TEST_F(InvoiceMenu, OpensTheInvoiceWindowMaximised)
{
    EXPECT_EQ(menu.windowTitle(), QStringLiteral(" Tavorin - Gestione Fatture XML"));
    EXPECT_TRUE(menu.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(route(), QStringLiteral("avvio"));
    press("btnFatture");
    EXPECT_EQ(route(), QStringLiteral("fatture"));
    EXPECT_TRUE(invoices.isVisible());
    EXPECT_TRUE(invoices.windowState() & Qt::WindowMaximized);
}

TEST_F(InvoiceMenu, TheTitleBarCloseReturnsToTheMainMenu)
{
    menu.close();
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(mainMenu.window.isVisible());
    EXPECT_FALSE(invoices.isVisible());
}

TEST_F(InvoiceMenu, EveryShowingStartsWithTheWayBackToTheMainMenu)
{
    press("btnFatture");
    invoices.close();
    EXPECT_TRUE(mainMenu.window.isVisible());
    // Hidden by hand, so that finding it visible at the end proves that the second close brought
    // it back.
    mainMenu.window.hide();
    menu.show();
    EXPECT_EQ(route(), QStringLiteral("avvio"));
    menu.close();
    EXPECT_TRUE(mainMenu.window.isVisible());
    // Catches a leftover "fatture" route from the first showing, which would lead back to the
    // invoices.
    EXPECT_FALSE(invoices.isVisible());
}

TEST_F(InvoiceMenu, TheVatRateLinkOpensTheRatesOverTheMenu)
{
    // Stays empty if no modal window comes up or it is of another type, since the assertion inside
    // the callback leaves only the callback; the title check then fails.
    QString opened;
    tavorin::testing::WhileModal([this] { press("lnkWeb"); },
                                 [&](QWidget* modal) {
                                     ASSERT_NE(qobject_cast<TfrmAliquoteIva*>(modal), nullptr);
                                     opened = modal->windowTitle();
                                 });
    EXPECT_EQ(opened, QStringLiteral(" Impostazione aliquote IVA"));
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(route(), QStringLiteral("avvio"));
    // Merely opening the rates and leaving them must not create the settings file.
    EXPECT_FALSE(QFile::exists(settingsPath()));
}

TEST_F(InvoiceMenu, TheHelpShowsTheInvoiceChaptersOfTheManual)
{
    QString title;
    QString text;
    tavorin::testing::WhileModal([this] { press("imgGuida"); },
                                 [&](QWidget* help) {
                                     title = help->findChild<QLabel*>(QStringLiteral("lblTitolo"))->text();
                                     text = help->findChild<QPlainTextEdit*>(QStringLiteral("txtGuida"))->toPlainText();
                                 });
    EXPECT_EQ(title, QStringLiteral("Applicazione Gestione Fatture XML."));
    // The text edit gives its lines back ending in \n alone, so the manual's \r\n is converted
    // before comparing.
    EXPECT_EQ(text, HelpText(ManualParagraphs(49, 85)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Paragraphs 49 to 85, both included, are 37, with 36 blank lines between them. This number
    // does not come from the manual's own functions, so it also catches a range that both sides of
    // the comparison above would get wrong alike.
    EXPECT_EQ(text.count(QStringLiteral("\n\n")), 36);
    EXPECT_TRUE(menu.isVisible());
}
