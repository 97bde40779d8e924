#pragma once
#include <QString>

#include "core/app/DocumentNumbering.h"

namespace tavorin {

// Where the numbering start of the invoices is kept in the settings file.
inline constexpr const char* InvoiceNumberingSection = "Numerazione Fatture";
inline constexpr const char* InvoiceNumberingKey = "Inizio";

// An invoice number as shown: at least five digits with leading zeros, never cut (42 gives
// "00042", 100000 stays "100000").
QString InvoiceNumberText(qint64 number);
// The characters the record keeps of an invoice number.
int InvoiceNumberWidth();

// Reads the start from the settings file and counts the archive (creating it empty when missing;
// an existing archive that cannot be opened is never replaced; a cut one is met as `cut` chooses).
// Writes nothing else.
NewDocumentNumber ProposeInvoiceNumber(const QString& settingsPath, const QString& archivePath, CutTail cut);
// The same on the files in the data folder.
NewDocumentNumber ProposeInvoiceNumber(CutTail cut);

} // namespace tavorin
