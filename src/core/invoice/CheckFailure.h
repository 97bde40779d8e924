#pragma once
#include <QString>

namespace tavorin {

// The sections of the invoice window, in their order on screen.
enum class InvoiceSection {
    Document = 1,     // 01 document data
    Issuer = 2,       // 02 issuing company
    Customer = 3,     // 03 customer
    Goods = 4,        // 04 goods lines
    Summary = 5,      // 05 VAT summary
    Transmission = 6, // 06 XML file and transmission data
};

// The first failing check of a validation: the warning to show, the section that holds the field,
// the goods page (1..5, or 0 when the field is not a goods line) and the control to focus.
struct CheckFailure {
    QString message;
    InvoiceSection section = InvoiceSection::Document;
    int goodsPage = 0;
    QString focus;
    bool operator==(const CheckFailure&) const = default;
};

} // namespace tavorin
