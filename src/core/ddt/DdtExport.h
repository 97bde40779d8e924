#pragma once
#include <QStringList>
#include <vector>

#include "core/storage/RecordArchive.h"
#include "core/ddt/DdtArchive.h"

namespace tavorin {

// The cells of every document of the archive, in file order. A document gives the export grid 25
// cells after its row number: number, date, "surname name", company, telephone, street, "town
// province", tax code, appearance, notes, packages, destination, payment, price, advance, balance,
// carrier, reason, references, weight, carriage, carried by, persons on board, start and delivery.
// Every field trimmed; the two joined cells put exactly one blank between their fields, also when
// either is empty. A record that cannot be read is passed over, so every row is a whole document.
// When the archive cannot be read, the failure comes back with the rows read before it; a cut is
// met as `cut` chooses.
ArchiveRows DdtExportRows(CutTail cut, const QString& path = DdtArchivePath());

} // namespace tavorin
