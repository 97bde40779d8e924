#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/common/FormTexts.h"
#include "core/app/ListRules.h"
#include "core/ddt/DdtArchive.h"
#include "core/ddt/DdtRecord.h"

namespace tavorin {

// The list line of a stored transport document: "N. " + number (10), "  Data: " + date (10),
// two blanks + reason (34), "  Cliente: " + "surname name" (30), "  CF: " + tax code (16),
// "  Tel. " + the telephone, neither filled nor cut. Fields trimmed; columns filled or cut.
QString DdtListLine(const Record& record);

// The ten filters of the document search, as control names, in Enter order; each is looked for
// in the field of the same name without "txt".
const QStringList& DdtSearchFilters();

// The lines of the stored documents that match the filters (texts as typed, in filter order);
// none when the archive cannot be read. Each line keeps its record. A cut is met as `cut` chooses,
// here and in ReadDdtAt.
ArchiveLines SearchDdts(const QStringList& filters, CutTail cut, const QString& path = DdtArchivePath());

// The stored document a picked line stands for, with its 1-based position, read whole before
// anything is written.
struct DdtOfLine {
    DdtRecord record;
    qint64 position = 0;
};
struct DdtLookup {
    ArchiveReadOutcome read;        // a failure: the archive could not be read
    std::optional<DdtOfLine> found; // none when it no longer holds the position
};
DdtLookup ReadDdtAt(qint64 position, CutTail cut, const QString& path = DdtArchivePath());

// The goods lines column by column and the three totals of a stored document, as the invoice
// takes them over: every rate before any nature code, line total or total.
std::vector<FormWrite> DdtGoodsWrites(const DdtRecord& record);

} // namespace tavorin
