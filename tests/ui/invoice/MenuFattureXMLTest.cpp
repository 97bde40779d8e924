#include "InvoiceWindowsFixture.h"

#include "ui/invoice/AliquoteIva.h"
#include "ui/invoice/FattureXML.h"
#include "ui/invoice/MenuFattureXML.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace tavorin;
using tavorin::testing::InvoiceWindowsTest;

namespace {

class InvoiceMenu : public InvoiceWindowsTest {
protected:
    void SetUp() override
    {
        InvoiceWindowsTest::SetUp();
        WindowRegistry::add(QStringLiteral("frmFattureXML"), &invoices);
        menu.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
    }
    void TearDown() override
    {
        WindowRegistry::remove(QStringLiteral("frmFattureXML"));
        InvoiceWindowsTest::TearDown();
    }
    QString route() const { return menu.memory()->text(); }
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
    TfrmMenuFattureXML menu;
};

struct RouteCase {
    const char* control;
    const char* windowShown; // "frmAvvio" or "frmFattureXML"
};

class InvoiceMenuRoutes : public InvoiceMenu, public ::testing::WithParamInterface<RouteCase> {};

} // namespace

TEST_P(InvoiceMenuRoutes, LeaveForTheChosenWindowOrTheMainMenu)
{
    press(GetParam().control);
    EXPECT_FALSE(menu.isVisible());
    const bool toInvoices = QLatin1String(GetParam().windowShown) == QLatin1String("frmFattureXML");
    EXPECT_EQ(invoices.isVisible(), toInvoices);
    EXPECT_EQ(mainMenu.isVisible(), !toInvoices);
}

// The income summary and the revenue chart are not on this build yet: their routes lead back to
// the main menu until their windows exist.
INSTANTIATE_TEST_SUITE_P(Controls, InvoiceMenuRoutes, ::testing::Values(
    RouteCase{"btnFatture", "frmFattureXML"},
    RouteCase{"btnRiepilogo", "frmAvvio"},
    RouteCase{"lnkStatistiche", "frmAvvio"},
    RouteCase{"imgStatistiche", "frmAvvio"},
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
    EXPECT_TRUE(mainMenu.isVisible());
    EXPECT_FALSE(invoices.isVisible());
}

TEST_F(InvoiceMenu, EveryShowingStartsWithTheWayBackToTheMainMenu)
{
    press("btnFatture");
    invoices.close();
    EXPECT_TRUE(mainMenu.isVisible());
    mainMenu.hide();
    menu.show();
    EXPECT_EQ(route(), QStringLiteral("avvio"));
    menu.close();
    EXPECT_TRUE(mainMenu.isVisible());
    EXPECT_FALSE(invoices.isVisible());
}

TEST_F(InvoiceMenu, TheVatRateLinkOpensTheRatesOverTheMenu)
{
    QString opened;
    QTimer::singleShot(0, [&] {
        auto* rates = qobject_cast<TfrmAliquoteIva*>(QApplication::activeModalWidget());
        ASSERT_NE(rates, nullptr);
        opened = rates->windowTitle();
        rates->findChild<QPushButton*>(QStringLiteral("btnAnnulla"))->click();
    });
    press("lnkWeb");
    EXPECT_EQ(opened, QStringLiteral(" Impostazione aliquote IVA"));
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(route(), QStringLiteral("avvio"));
}
