#pragma once
#include <QStringList>

namespace tavorin {

class DdtRecord;

// The 25 cells a stored transport document gives the export grid after its row number: number,
// date, "surname name", company, telephone, street, "town province", tax code, appearance, notes,
// packages, destination, payment, price, advance, balance, carrier, reason, references, weight,
// carriage, carried by, persons on board, start and delivery. Every field trimmed; the two joined
// cells put exactly one blank between their fields, also when either is empty.
QStringList DdtExportCells(const DdtRecord& record);

} // namespace tavorin
