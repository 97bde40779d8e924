/*
 * Translates the routes of the invoices sub-menu to their tags and back through one table, so both
 * directions stay in step.
 */
#include "core/invoice/InvoiceMenuRoute.h"

#include "core/common/Text.h"

namespace tavorin {

namespace {
struct Entry {
    InvoiceMenuRoute route;
    const char* tag;
};
constexpr Entry kRoutes[] = {
    {InvoiceMenuRoute::MainMenu, "avvio"},
    {InvoiceMenuRoute::Invoices, "fatture"},
    {InvoiceMenuRoute::IncomeSummary, "riepilogo"},
    {InvoiceMenuRoute::RevenueChart, "statistiche"},
};
} // namespace

QString InvoiceMenuRouteTag(InvoiceMenuRoute route)
{
    for (const Entry& e : kRoutes)
        if (e.route == route)
            return QString::fromLatin1(e.tag);
    // Reached only by a value without a row. The main menu has to stay first in the table for this
    // to agree with the fallback of InvoiceMenuRouteOf.
    return QString::fromLatin1(kRoutes[0].tag);
}

InvoiceMenuRoute InvoiceMenuRouteOf(const QString& tag)
{
    const QString trimmed = Trim(tag);
    for (const Entry& e : kRoutes)
        if (trimmed == QLatin1String(e.tag))
            return e.route;
    return InvoiceMenuRoute::MainMenu;
}

} // namespace tavorin
