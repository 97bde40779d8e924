#pragma once
#include <QString>
#include <vector>

#include "core/storage/FileErrors.h"
#include "core/common/FormTexts.h"
#include "core/common/RecordLayout.h"
#include "core/app/StoredDocuments.h"
#include "core/invoice/InvoiceArchive.h"

namespace tavorin {

// The name of an invoice's FatturaPA file: "IT" + transmitter's tax code + "_" + progressive +
// ".xml". The exchange system refuses a file whose name it has already received, so no two
// invoices may be given one name; yet the progressive made from the number's last five characters
// repeats (00001 of a new year is last year's 00001, invoice 100003 gives 00003), and a clerk may
// type any progressive (to send a refused file again, or ahead of the next invoice's number).

// The usual name: from the window's transmitter's tax code and progressive, as they stand.
QString InvoiceXmlFileName(const FormTexts& texts);

// The names given, kept in a record file beside the archive (files::XmlNames), which every
// workstation reads and which "Crea file XML" adds to under its lock before a file is written:
// one record a name, with the invoice it was given to (its archive position, and its number and
// date at the time) and the archive's record count then. The first record's count marks the
// invoices stored before the register began: each of those keeps the name it was given in the
// usual way (below), whether or not its file was made since. A later invoice holds only the names
// the register gives it.
inline constexpr int XmlNameRecordSize = 29 + 11 + 11 + 11 + 11 + 11;
// A record is read only as the program writes it: a length past its field, bytes after a text, a
// position or count that is no whole number, a transmitter or progressive of other than letters and
// digits, a blank number or a date that is none make it a record that cannot be read, told as every
// archive's, and never taken as a name.
const RecordLayout& XmlNameLayout(); // Trasmittente, Progressivo, Numero, Data, Posizione, Archivio
QString XmlNameRegisterPath();
QString XmlNameRegisterBeside(const QString& archivePath); // the register of the archive at that path

// The invoice numbers the files named in the register carried, each with its invoice and name: the
// exchange system has them, so none is given to another invoice of its year (the numbering reads
// them as NumberHeldElsewhere).
struct SentInvoiceNumber {
    QString number, date;
    qint64 position = -1; // the invoice (1-based), -1 for one not stored
    QString name;         // the file's name
};
struct SentInvoiceNumbers {
    std::vector<SentInvoiceNumber> numbers;
    ArchiveReadOutcome read;
};
SentInvoiceNumbers ReadSentInvoiceNumbers(CutTail cut, const QString& registerPath = XmlNameRegisterPath());
// The files of the invoice stored at `position` that carried a number other than `number`: saving
// the invoice with `number` changes a number the exchange system may have received. With what the
// read met: none is known where it could not read the register.
SentInvoiceNumbers NumbersCarriedOtherwise(qint64 position, const QString& number, CutTail cut,
                                           const QString& registerPath = XmlNameRegisterPath());
// The same as the numbering reads them: a record that cannot be read holds no number it knows of.
ReadNumbersHeldElsewhere InvoiceNumbersSent(const QString& registerPath);

// The name "Crea file XML" proposes for the invoice on screen (`position` its record, empty for
// one not stored): the window's transmitter and progressive, unless another invoice holds that
// name. Another invoice holds
// - a name the register gives it;
// - where it was stored before the register began, the name the program gave it then: the stored
//   invoices named in file order, each by its issuer's tax code and the last five characters of
//   its number, one whose name an earlier invoice had taking a free progressive.
// A held name gives way to the name the register gives this invoice for that transmitter (its file
// made again). Otherwise it gives way to the first free progressive of five characters: a letter
// from A to Z and the usual progressive's last four (00001 gives A0001, then B0001, ...), then any
// other of five letters and digits. Free: held by no other invoice, and not the usual name of an
// invoice stored before the register began.
struct InvoiceXmlFileNameProposal {
    ArchiveReadOutcome read; // a failure: the archive or the register could not be read, nothing is proposed
    QString progressive; // the transmission progressive of the name, and of the file
    QString name;
    // When the window's name is held by another invoice: that invoice's number and date as the
    // archive holds them now (or as the register kept them, when its record cannot be read).
    bool differs = false;
    QString heldByNumber;
    QString heldByDate;
    bool heldByThis = false; // the name went with this invoice's file when it had another number
};
// The archive and the register are read meeting a cut as `cut` chooses.
InvoiceXmlFileNameProposal ProposeInvoiceXmlFileName(const FormTexts& texts, const QString& position, CutTail cut,
                                                     const QString& path = InvoiceArchivePath(),
                                                     const QString& registerPath = XmlNameRegisterPath());

// The name `proposal` gives, reserved for the invoice on screen before its file is written: under
// the archive's exclusive lock, and then the register's, the proposal is made again from both as
// they stand, and when it is still the same name it is added to the register (unless the register
// gives it to this invoice under the same number already), flushed and closed, checked. Another
// workstation's reservation in between gives another name: nothing is added and `taken` holds the
// name proposed now. A name the register gives this invoice under another number is another's.
struct XmlNameReservation {
    enum class Outcome { Reserved, Taken, Failed };
    Outcome outcome = Outcome::Failed;
    InvoiceXmlFileNameProposal taken; // Taken: the name proposed now
    FileFailure failure;              // Failed: why (the register or the archive could not be read or written)
};
XmlNameReservation ReserveInvoiceXmlFileName(const FormTexts& texts, const QString& position,
                                             const InvoiceXmlFileNameProposal& proposal,
                                             const QString& path = InvoiceArchivePath(),
                                             const QString& registerPath = XmlNameRegisterPath());

// "Crea file XML" at its one moment: the archive's record at the invoice's position is read under
// the archive's exclusive lock and compared with what the window shows (CompareWithStored); only
// when they agree is the name reserved and the file written from `texts`, the lock held until its
// last byte, so that no save of another workstation falls between the comparison and the write.
struct StoredInvoiceXml {
    enum class Outcome {
        Written,    // the file holds the invoice as the archive held it while it was written
        NotAsShown, // the archive holds another invoice than the window shows (`comparison`): nothing written
        NameTaken,  // another workstation took the name meanwhile (`taken`): nothing written
        Failed,     // the archive or the register could not be read or written (`failure`): nothing written
        WriteFailed, // the name is reserved, the file could not be written (`failure`)
    };
    Outcome outcome = Outcome::Failed;
    StoredComparison comparison;
    InvoiceXmlFileNameProposal taken;
    FileFailure failure;
};
StoredInvoiceXml WriteStoredInvoiceXml(const StoredDocuments& documents, const QString& position,
                                       const ShownDocument& shown, FormTexts& texts,
                                       const InvoiceXmlFileNameProposal& proposal, const QString& xmlPath,
                                       const QString& registerPath = XmlNameRegisterPath());

// What the clerk is told when the name proposed is not the usual one.
QString InvoiceXmlFileNameChangedMessage(const InvoiceXmlFileNameProposal& proposal, const QString& usualName);

} // namespace tavorin
