#pragma once
#include <QString>

namespace tavorin {

// The six sections of the invoice window by their number (panSezione01..panSezione06).
enum class InvoiceSection {
    Issuer = 1,    // 01 DITTA EMITTENTE
    Customer = 2,  // 02 DATI CLIENTE
    Goods = 3,     // 03 BENI E SERVIZI
    Summary = 4,   // 04 RIEPILOGO IMPORTI
    Xml = 5,       // 05 CREAZIONE XML
    OtherData = 6, // 06 ALTRI DATI
};

// The first failing check of a validation: the warning to show, the section that holds the field,
// the goods page (1..5, or 0 when the field is not a goods line) and the control to focus.
struct CheckFailure {
    QString message;
    InvoiceSection section = InvoiceSection::Issuer;
    int goodsPage = 0;
    QString focus;
    bool operator==(const CheckFailure&) const = default;
};

} // namespace tavorin
