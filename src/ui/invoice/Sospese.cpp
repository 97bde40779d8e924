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
    const std::optional<QStringList> lines = UnpaidInvoiceLines();
    addArchiveLines(lines.value_or(QStringList()), lines.has_value());
}

void TfrmSospese::pickLine(const std::optional<QString>& line)
{
    try {
        if (line)
            LoadInvoiceOfLine(*line);
    } catch (...) {
    }
    close();
}

} // namespace tavorin
