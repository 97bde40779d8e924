#pragma once
#include <QStringList>
#include <vector>

#include "core/ddt/DdtArchive.h"

namespace tavorin {

class DdtRecord;

// The 25 cells a stored transport document gives the export grid after its row number: number,
// date, "surname name", company, telephone, street, "town province", tax code, appearance, notes,
// packages, destination, payment, price, advance, balance, carrier, reason, references, weight,
// carriage, carried by, persons on board, start and delivery. Every field trimmed; the two joined
// cells put exactly one blank between their fields, also when either is empty.
QStringList DdtExportCells(const DdtRecord& record);

// The cells of every document of the archive, in file order; a record that cannot be read is
// passed over, so every row is a whole document. Empty when the archive cannot be read.
std::vector<QStringList> DdtExportRows(const QString& path = DdtArchivePath());

} // namespace tavorin
