#pragma once
#include <QString>

#include "core/common/FormTexts.h"
#include "core/invoice/InvoiceArchive.h"

namespace tavorin {

// The name of an invoice's FatturaPA file: "IT" + transmitter's tax code + "_" + progressive +
// ".xml". The exchange system refuses a file whose name it has already received, so no two stored
// invoices may give one name; yet the progressive made from the number's last five characters
// repeats (00001 of a new year is last year's 00001, invoice 100003 gives 00003).

// The usual name: from the window's transmitter's tax code and progressive, as they stand.
QString InvoiceXmlFileName(const FormTexts& texts);

// The name "Crea file XML" proposes for the invoice on screen. The stored invoices are named in
// file order, each by its issuer's tax code and the last five characters of its number, unless an
// invoice earlier in the file already has that name: it then takes the first free progressive of
// five characters among a letter from A to Z followed by the usual progressive's last four (00001
// gives A0001, then B0001, ...), then any other of five letters and digits, never a name another
// stored invoice gives in the usual way. The invoice on screen takes its place in that order (its
// position; a new one after the last) with the window's transmitter and progressive. So an
// invoice keeps the name it was first given while later invoices are added, and the name is the
// same each time it is asked for.
struct InvoiceXmlFileNameProposal {
    ArchiveReadOutcome read; // a failure: the archive could not be read, nothing is proposed
    QString progressive; // the transmission progressive of the name, and of the file
    QString name;
    // When the usual name belongs to another stored invoice: that invoice's number and date.
    bool differs = false;
    QString heldByNumber;
    QString heldByDate;
};
// The archive is read meeting a cut as `cut` chooses.
InvoiceXmlFileNameProposal ProposeInvoiceXmlFileName(const FormTexts& texts, const QString& position, CutTail cut,
                                                     const QString& path = InvoiceArchivePath());

// What the clerk is told when the name proposed is not the usual one.
QString InvoiceXmlFileNameChangedMessage(const InvoiceXmlFileNameProposal& proposal, const QString& usualName);

} // namespace tavorin
