#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

#include "core/storage/AtomicFile.h"
#include "core/common/FormTexts.h"
#include "core/invoice/CheckFailure.h"

namespace tavorin {

// The electronic invoice for private parties (FatturaPA 1.2, transmission format FPR12), written
// from the texts of the invoice window as the data check left them: nothing is recomputed here,
// every value is taken as it stands and converted by one of the value rules below. A text element
// then takes its value in the character set of its schema type (Latin-1 for names, addresses and
// descriptions, Basic Latin for numbers and codes), cut at the type's length.

// The checks of "Crea file XML", in order, the values of the document last
// (CheckInvoiceXmlValues); the first that fails, or nothing.
std::optional<CheckFailure> CheckInvoiceXmlExport(const FormTexts& texts);

// The values of the document that the schema's types would refuse, checked in the order the
// document holds them: the first one gives the warning that names its field and what it must hold,
// the section (and goods page) to show and the field to focus; a value that comes only from a
// stored record or the settings says so. `home` is the section of the button that asks, kept for
// the fields outside every section. The VAT identifiers are checked in their place as the exchange
// system checks them: an Italian one (the issuer's, the customer's under "IT") must be 11 digits
// with its check digit, and a customer whose seat is abroad (province "EE" or another nation) has no
// identifier under "IT". Then what the clerk filled that the file would leave out: payment
// data without its terms, method or amount, an IBAN that is not a valid one of 27 characters.
std::optional<CheckFailure> CheckInvoiceXmlValues(const FormTexts& texts, InvoiceSection home);

// The whole document: one line of UTF-8 without a byte-order mark. The written goods lines are
// numbered through the window's hidden counter "lblNumVoce": it is set to "1" first and holds the
// number of the last line written at the end, for the window to show.
QByteArray InvoiceXmlDocument(FormTexts& texts);

// Writes the document to `path`, replacing any file there (the save dialog has asked). False when
// the document does not validate against the FatturaPA schema (FatturaPaSchema.h), then nothing is
// written, or when the file cannot be created or written; nothing incomplete is left at `path` then,
// and a file that was there stays whole. Gives why it failed; success is silent.
[[nodiscard]] FileFailure WriteInvoiceXmlFile(const QString& path, FormTexts& texts);

// The error box of a failed WriteInvoiceXmlFile: the privileges of writing in the chosen folder
// named only where the system refused them, or where nothing is known of why; the reason under it.
// A write the system could not confirm is told in its own words instead, and a busy file under the
// busy head (FileFailureMessage).
QString InvoiceXmlWriteErrorMessage(const FileFailure& failure = {});

// The value rules. Every value is trimmed first (characters up to the blank at both ends).
QString XmlTextValue(const QString& value);              // the trimmed text
QString XmlAmountValue(const QString& value);            // every "," turned into "."
QString XmlDateValue(const QString& value);              // "dd/mm/yyyy" to "yyyy-mm-dd", piece by piece
QString XmlCodeValue(const QString& value, quint16 n);   // the first n characters of a code-list row
QString XmlNameValue(const QString& value);              // a company name: every "&" turned into "e"

// Makes a converted value safe as element content: "&", "<" and ">" escaped, line breaks written as
// character references so the document stays on one line, and the characters that XML 1.0 forbids
// (control characters other than tab, U+FFFE, U+FFFF, unpaired surrogates) left out.
QString XmlEscape(const QString& value);

} // namespace tavorin
