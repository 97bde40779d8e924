/*
 * Fills a list window with the unpaid invoices and, when a line is picked, passes that line's
 * position to the invoice loader.
 */
#include "ui/invoice/Sospese.h"

#include "core/invoice/InvoiceLists.h"
#include "ui/invoice/InvoiceLoader.h"

namespace tavorin {

namespace {

ListWindow::Options unpaidOptions()
{
    ListWindow::Options o = ListWindow::Options::Loading(QStringLiteral("TfrmSospese"), QStringLiteral("Riepilogo fatture non saldate"));
    o.order = ListBox::Order::AsAdded;
    o.banner = QStringLiteral("Fatture non saldate");
    return o;
}

} // namespace

TfrmSospese::TfrmSospese(QWidget* parent)
    : ListWindow(unpaidOptions(), parent)
{
    setWindowTitle(QStringLiteral(" Riepilogo fatture non saldate"));
    setFixedSize(862, 560);
}

void TfrmSospese::fillList()
{
    addArchiveLines(UnpaidInvoiceLines(CutTail::SetAside));
}

// The optional goes to pickAndClose untouched; the loader's lambda receives a plain ListLine, so
// it has no empty case to handle.
void TfrmSospese::pickLine(const std::optional<ListLine>& line)
{
    // An invoice that cannot be read any more loads nothing, in silence.
    pickAndClose(line, [](const ListLine& picked) { LoadInvoiceAt(picked.position); });
}

} // namespace tavorin
