#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/app/CallerTags.h"
#include "core/common/FormTexts.h"
#include "core/app/ListRules.h"
#include "core/storage/RecordArchive.h"
#include "core/customers/CustomerRecord.h"

namespace tavorin {

// The list line of a customer in the search, the picker and the list of customers to contact
// again: the name (surname, a blank, first name) in 30 characters, "  Tel. " and the preferred
// telephone in 16, "  C.F. " and the tax code in 16, "  Città: " and the town of residence in
// 28, two blanks and a last text neither filled nor cut: the notes in the search, the pending
// questions in the list to contact again.
QString CustomerListLine(const Record& customer);
QString RecontactListLine(const Record& customer);

// The ten filters of the customer search in their order (txtCognome, txtDitta, ...) and the record
// field each one is looked for in.
QStringList CustomerSearchFilterControls();
QStringList CustomerSearchFields();

// The list lines of the customers the filters admit (the search rule), in file order; none when
// the file cannot be opened or read. A missing file is created empty. Each line keeps its record.
// Every read of the customers meets a cut archive as `cut` chooses.
ArchiveLines SearchCustomers(const QStringList& filters, CutTail cut, const QString& path = CustomerArchivePath());
// The list lines of the customers flagged "Da ricontattare", in file order; the lines read before
// a failure otherwise.
ArchiveLines RecontactLines(CutTail cut, const QString& path = CustomerArchivePath());

// The export grid: a customer's cells, columns 1 to 25, and the cells of every customer of the
// file in file order (those read before a failure, which comes back with them; none for an empty
// file).
QStringList CustomerExportCells(const Record& customer);
ArchiveRows CustomerExportRows(CutTail cut, const QString& path = CustomerArchivePath());

// The stored customer a picked line stands for, with its 1-based position: none when the file
// cannot be read (`read` says why) or no longer holds the position.
struct ChosenCustomer {
    CustomerRecord record;
    qint64 position = 0;
};
struct CustomerLookup {
    ArchiveReadOutcome read;
    std::optional<ChosenCustomer> customer;
};
CustomerLookup ReadCustomerAt(qint64 position, CutTail cut, const QString& path = CustomerArchivePath());

// What the customer picker writes into the window of a caller other than the customer window, in
// the order written: every value trimmed (the diary's contact name is the surname, a blank and
// the first name, not trimmed again).
std::vector<FormWrite> CustomerPickWrites(CustomerPickTarget target, const Record& customer);

} // namespace tavorin
