#pragma once
#include <QString>

namespace tavorin {

// Where the invoices sub-menu goes when it closes. The sub-menu keeps the choice as a tag in its
// hidden label lblMemory; every showing starts with the way back to the main menu.
enum class InvoiceMenuRoute {
    MainMenu,      // "avvio"
    Invoices,      // "fatture"
    IncomeSummary, // "riepilogo"
    RevenueChart,  // "statistiche"
};

QString InvoiceMenuRouteTag(InvoiceMenuRoute route);
// The tag trimmed and compared with letter case; a tag that names no route leads back to the
// main menu, so closing the sub-menu always shows a window.
InvoiceMenuRoute InvoiceMenuRouteOf(const QString& tag);

} // namespace tavorin
