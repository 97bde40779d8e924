#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/invoice/InvoiceArchive.h"

namespace tavorin {

// The export of the invoices issued within a date interval ("Riepilogo_Fatture.xls"): the checks
// of the interval and the rows of the listing.

// Why an interval cannot be listed: the text, whether it comes in a warning box (otherwise a
// plain message), and the date edit that takes the focus ("txtDataInizio", "txtDataFine", or
// none: the focus stays where it is).
struct IntervalFailure {
    QString text;
    bool warning = false;
    QString focus;
    bool operator==(const IntervalFailure&) const = default;
};

// The first failing check of the interval, in order: each text is ten characters long, each is a
// date that exists, the start is not after the end.
std::optional<IntervalFailure> CheckExportInterval(const QString& start, const QString& end);

// The 25 cells of an invoice's row, after the row number: the trimmed fields of the record as the
// export's columns take them, the transport document as "DDT n. <number> del <date>".
QStringList InvoiceExportCells(const InvoiceTexts& invoice);

// The invoices of the archive whose issue date lies within [from, to] (both included), in file
// order, as their cells. Empty (no value) when the archive holds no invoice or cannot be opened:
// the listing shown stays as it is; what the read met tells the second from the first, for a
// window that must not let a listing of another interval pass for this one's. A record that cannot
// be read, or whose date cannot be read, is passed over; a cut is met as `cut` chooses.
ArchiveResult<std::vector<QStringList>> ListInvoicesForExport(const QDate& from, const QDate& to, CutTail cut,
                                                              const QString& path = InvoiceArchivePath());

} // namespace tavorin
