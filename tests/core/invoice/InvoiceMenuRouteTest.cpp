/*
 * Checks how menu tags lead to routes and back, and the order of the invoice section tabs.
 */
#include "core/invoice/InvoiceMenuRoute.h"
#include "core/invoice/InvoiceSections.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace tavorin;

struct RouteCase {
    const char* tag;
    InvoiceMenuRoute route;
};

class MenuRoute : public testing::TestWithParam<RouteCase> {};

TEST_P(MenuRoute, FollowsTheTrimmedTagWithItsCase)
{
    EXPECT_EQ(InvoiceMenuRouteOf(QString::fromLatin1(GetParam().tag)), GetParam().route);
}

// Blanks and tabs around a tag are dropped, but its case counts: " fatture \t" leads to the
// invoices, while "Fatture" falls back to the main menu, as an empty tag does.
INSTANTIATE_TEST_SUITE_P(Tags, MenuRoute, testing::Values(
    RouteCase{"avvio", InvoiceMenuRoute::MainMenu},
    RouteCase{"fatture", InvoiceMenuRoute::Invoices},
    RouteCase{" fatture \t", InvoiceMenuRoute::Invoices},
    RouteCase{"riepilogo", InvoiceMenuRoute::IncomeSummary},
    RouteCase{"statistiche", InvoiceMenuRoute::RevenueChart},
    RouteCase{"Fatture", InvoiceMenuRoute::MainMenu},
    RouteCase{"", InvoiceMenuRoute::MainMenu}));

TEST(MenuRoute, EveryRouteHasATagThatLeadsBackToIt)
{
    // The routes are listed by hand, so a new route has to be added here to be covered.
    for (InvoiceMenuRoute r : {InvoiceMenuRoute::MainMenu, InvoiceMenuRoute::Invoices,
                               InvoiceMenuRoute::IncomeSummary, InvoiceMenuRoute::RevenueChart})
        EXPECT_EQ(InvoiceMenuRouteOf(InvoiceMenuRouteTag(r)), r);
}

TEST(SectionTabs, StandLeftToRightWithTheOtherDataFourth)
{
    QStringList order;
    for (const InvoiceSectionTab& tab : InvoiceSectionTabs())
        order << SectionSuffix(tab.section);
    // Suffixes name sections, not places: 06 stands fourth, ahead of 04 and 05.
    EXPECT_EQ(order, QStringList({"01", "02", "03", "06", "04", "05"}));
    EXPECT_EQ(QString::fromUtf16(InvoiceSectionTabOf(InvoiceSection::Xml).focus), QStringLiteral("btnControlloDati"));
}
