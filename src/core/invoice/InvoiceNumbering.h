#pragma once
#include <QString>

namespace tavorin {

// Where the numbering start of the invoices is kept in the settings file.
inline constexpr const char* InvoiceNumberingSection = "Numerazione Fatture";
inline constexpr const char* InvoiceNumberingKey = "Inizio";

// An invoice number as shown: at least five digits with leading zeros, never cut (42 gives
// "00042", 100000 stays "100000").
QString InvoiceNumberText(qint64 number);

// The number and date proposed for a new invoice: the numbering start plus the number of stored
// invoices, and today.
struct NewInvoiceNumber {
    enum class Outcome {
        Proposed,      // reset the window, then write `number` and `date`
        ArchiveFailed, // the archive could not be opened or counted: the window keeps everything
        StartInvalid,  // the start is not a whole number: reset the window, leave number and date empty
    };
    Outcome outcome = Outcome::ArchiveFailed;
    QString start;  // the numbering start as used (lblInizio): the setting, or "1" when it is blank
    qint64 count = -1;
    QString number; // txtNumero
    QString date;   // txtData, dd/mm/yyyy
    QString error;
};

// Reads the start from the settings file and counts the archive (creating it empty when missing;
// an existing archive that cannot be opened is never replaced). Writes nothing else.
NewInvoiceNumber ProposeInvoiceNumber(const QString& settingsPath, const QString& archivePath);
// The same on the files in the data folder.
NewInvoiceNumber ProposeInvoiceNumber();

} // namespace tavorin
