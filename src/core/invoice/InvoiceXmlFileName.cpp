#include "core/invoice/InvoiceXmlFileName.h"

#include "core/app/DocumentNumbering.h"
#include "core/common/DataFolder.h"
#include "core/storage/FileCalls.h"
#include "core/storage/RecordFile.h"
#include "core/common/Text.h"
#include "core/invoice/InvoiceLists.h"
#include "core/invoice/InvoiceXmlFilePattern.h"
#include "core/invoice/InvoiceXml.h"
#include "core/common/Dates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cerrno>
#include <limits>
#include <sys/stat.h>
#include <optional>
#include <vector>

namespace tavorin {

namespace {

constexpr int kProgressiveLength = 5; // the most the exchange system's file name takes


// Names are compared as the exchange system would see them: letters in either case are one.
QString Key(const QString& transmitter, const QString& progressive)
{
    return UpperCaseAscii(transmitter) + QLatin1Char('_') + UpperCaseAscii(progressive);
}

// One record of the register.
struct Given {
    QString transmitter, progressive, number, date;
    qint64 position = -1; // -1: an invoice not stored, which no other is
    qint64 archive = -1;  // the archive's record count when it was written; -1 when unreadable
};

RecordLayout MakeXmlNameLayout()
{
    RecordLayout layout;
    layout.text(QStringLiteral("Trasmittente"), 28)
        .text(QStringLiteral("Progressivo"), 10)
        .text(QStringLiteral("Numero"), 10)
        .text(QStringLiteral("Data"), 10)
        .text(QStringLiteral("Posizione"), 10)
        .text(QStringLiteral("Archivio"), 10);
    return layout;
}

// A whole number the register wrote: digits only, none other; -1 when the text is no such number.
qint64 WholeNumber(const QString& text)
{
    if (text.isEmpty() || text.size() > 18)
        return -1;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    return text.toLongLong();
}

bool LettersAndDigits(const QString& text)
{
    for (const QChar c : text)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
              || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))))
            return false;
    return !text.isEmpty();
}

// A record of the register as the program writes it, or none: a length past its field, bytes
// after a text, a field out of its rules. A record that is none is never read as a name: whatever
// it held, guessing could give its name to another invoice, or tell an invoice that its own name
// is another's.
std::optional<Given> DecodeGiven(const char* record)
{
    const RecordLayout& layout = XmlNameLayout();
    for (const FieldSpec& field : layout.fields()) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(record + field.offset);
        const int length = bytes[0];
        if (length > field.width)
            return std::nullopt;
        for (int i = 1; i <= length; ++i)
            if (bytes[i] < 0x20)
                return std::nullopt;
        for (int i = length + 1; i <= field.width; ++i)
            if (bytes[i] != 0)
                return std::nullopt;
    }
    const auto text = [&](const char* name) { return FieldText(record, layout.field(QLatin1String(name))); };
    Given given{text("Trasmittente"), text("Progressivo"), text("Numero"), text("Data"), -1, -1};
    const QString position = text("Posizione");
    if (!position.isEmpty() && (given.position = WholeNumber(position)) < 1)
        return std::nullopt;
    if ((given.archive = WholeNumber(text("Archivio"))) < 0)
        return std::nullopt;
    if (!LettersAndDigits(given.transmitter) || !LettersAndDigits(given.progressive) || Trim(given.number).isEmpty()
        || given.number != Trim(given.number) || (!given.date.isEmpty() && !ParseDateText(given.date)))
        return std::nullopt;
    return given;
}

// The register's records as read, those that are no record passed over and told.
struct RegisterRead {
    std::vector<Given> names;
    ArchiveReadOutcome read;
};

// The records of a register read whole into `bytes`, `count` of them, from `path`.
void DecodeRegister(const char* bytes, qint64 count, const QString& path, RegisterRead* out)
{
    for (qint64 i = 0; i < count; ++i) {
        if (const std::optional<Given> given = DecodeGiven(bytes + i * XmlNameRecordSize))
            out->names.push_back(*given);
        else
            out->read.addUnreadable(path, i);
    }
}

RegisterRead ReadRegister(const QString& path, CutTail cut)
{
    RegisterRead result;
    std::vector<qint64> damaged;
    result.read = ForEachRecordData(path, XmlNameRecordSize, cut, [&](const char* record, qint64 at) {
        if (const std::optional<Given> given = DecodeGiven(record))
            result.names.push_back(*given);
        else
            damaged.push_back(at);
    });
    for (const qint64 at : damaged)
        result.read.addUnreadable(path, at);
    return result;
}

QByteArray EncodeGiven(const Given& given)
{
    Record record(XmlNameLayout());
    record.setText(QStringLiteral("Trasmittente"), given.transmitter);
    record.setText(QStringLiteral("Progressivo"), given.progressive);
    record.setText(QStringLiteral("Numero"), given.number);
    record.setText(QStringLiteral("Data"), given.date);
    record.setText(QStringLiteral("Posizione"), given.position >= 0 ? QString::number(given.position) : QString());
    record.setText(QStringLiteral("Archivio"), QString::number(given.archive));
    return record.bytes();
}

// A stored invoice as the names are made of it.
struct StoredInvoice {
    qint64 position = 0;
    QString issuer, number, date;
};

// The archive in file order, as much of it as the names need; `counted` its records.
ArchiveReadOutcome ReadStoredInvoices(const QString& path, CutTail cut, std::vector<StoredInvoice>* out,
                                      qint64* counted = nullptr)
{
    const int numberField = InvoiceRecord::FieldIndex(QStringLiteral("Numero"));
    const int dateField = InvoiceRecord::FieldIndex(QStringLiteral("Data"));
    const int issuerField = InvoiceRecord::FieldIndex(QStringLiteral("CodFiscDitta"));
    return ForEachInvoice(path, cut, {numberField, dateField, issuerField},
                          [&](const InvoiceTexts& invoice, qint64 at) {
                              out->push_back({at, Trim(invoice.text(issuerField)), Trim(invoice.text(numberField)),
                                              Trim(invoice.text(dateField))});
                          },
                          counted);
}

// The progressives tried, in order, when the usual one is held: a letter and the usual one's last
// four characters, then every five-character code that begins with a letter.
template <typename Free>
QString FreeProgressive(const QString& usual, const Free& free)
{
    const QString tail = RightStr(usual, kProgressiveLength - 1).rightJustified(kProgressiveLength - 1, QLatin1Char('0'));
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const QString candidate = QLatin1Char(letter) + tail;
        if (free(candidate))
            return candidate;
    }
    // 36^4 * 10 is "A0000" in base 36; 36^5 - 1 is "ZZZZZ".
    for (qint64 n = 10LL * 36 * 36 * 36 * 36; n < 36LL * 36 * 36 * 36 * 36; ++n) {
        const QString candidate = QString::number(n, 36).toUpper();
        if (free(candidate))
            return candidate;
    }
    return QString(); // more names of one transmitter than there are progressives: not reached
}

// The names the program gave the invoices stored before the register began (positions up to
// `before`), in file order, as it gave them before it kept a register: each its issuer's tax code
// and its number's last five characters, one that an earlier invoice had taking a free
// progressive, never another's usual name. The invoice at `own` is named by `ownUsual`, the
// progressive its number on screen gives.
struct NameGivenBefore {
    const StoredInvoice* invoice;
    QString progressive;
};
struct NamesBefore {
    std::vector<NameGivenBefore> names;
    QSet<QString> usual; // the usual names of the others, never another's substitute
};
NamesBefore NamesGivenBefore(const std::vector<StoredInvoice>& archive, qint64 before, qint64 own,
                             const QString& ownUsual)
{
    NamesBefore result;
    for (const StoredInvoice& invoice : archive)
        if (invoice.position <= before && invoice.position != own)
            result.usual.insert(Key(invoice.issuer, RightStr(invoice.number, kProgressiveLength)));
    QSet<QString> given;
    for (const StoredInvoice& invoice : archive) {
        if (invoice.position > before)
            break;
        const QString usual = invoice.position == own ? ownUsual : RightStr(invoice.number, kProgressiveLength);
        QString progressive = usual;
        if (given.contains(Key(invoice.issuer, usual))) {
            progressive = FreeProgressive(usual, [&](const QString& candidate) {
                const QString k = Key(invoice.issuer, candidate);
                return !given.contains(k) && !result.usual.contains(k);
            });
        }
        given.insert(Key(invoice.issuer, progressive));
        result.names.push_back({&invoice, progressive});
    }
    return result;
}

// The register as it stands once the names the program gave the invoices stored before it began
// are in it (`names`), and the records that puts after its own (`added`): those names the register
// does not hold yet, as the stored numbers are now. A reservation writes them, once, so that a
// number corrected later moves no name the program had counted as held onto another invoice; every
// proposal reads the register so completed, and proposes what the reservation will find. In an
// empty register they come first, so that its first record's count marks where it began
// (`count`, the archive's records).
struct CompletedRegister {
    std::vector<Given> names;
    std::vector<Given> added;
};
CompletedRegister WithNamesGivenBefore(const std::vector<StoredInvoice>& archive, qint64 count,
                                       const std::vector<Given>& register_)
{
    CompletedRegister result;
    const qint64 before = register_.empty() ? count : register_.front().archive;
    QSet<QString> kept;
    for (const Given& name : register_)
        kept.insert(QString::number(name.position) + QLatin1Char(' ') + Key(name.transmitter, name.progressive));
    for (const NameGivenBefore& name : NamesGivenBefore(archive, before, -1, QString()).names) {
        const StoredInvoice& invoice = *name.invoice;
        const Given given{invoice.issuer, name.progressive, invoice.number, invoice.date, invoice.position, before};
        // An invoice whose issuer or number no record could hold names no file the program made.
        if (!LettersAndDigits(given.transmitter) || given.transmitter.size() > 28 || given.number.isEmpty()
            || given.number.size() > 10 || (!given.date.isEmpty() && !ParseDateText(given.date))
            || kept.contains(QString::number(invoice.position) + QLatin1Char(' ') + Key(invoice.issuer, name.progressive)))
            continue;
        result.added.push_back(given);
    }
    result.names = register_.empty() ? result.added : register_;
    if (!register_.empty())
        result.names.insert(result.names.end(), result.added.begin(), result.added.end());
    return result;
}

struct Holder {
    QString number, date;
    bool thisInvoice = false; // this invoice's file carried the name under another number
};

// The proposal for the invoice on screen, from the archive and the register as read.
InvoiceXmlFileNameProposal ProposeFrom(const FormTexts& texts, const QString& position,
                                       const std::vector<StoredInvoice>& archive, const std::vector<Given>& register_)
{
    InvoiceXmlFileNameProposal proposal;
    bool numbered = false;
    const qint64 own = Trim(position).toLongLong(&numbered);
    const QString transmitter = Trim(texts.get(QStringLiteral("txtCodFiscTra")));
    const QString wish = Trim(texts.get(QStringLiteral("txtProgressivo")));
    const QString ownNumber = Trim(texts.get(QStringLiteral("txtNumero")));
    const QString ownUsual = RightStr(ownNumber, kProgressiveLength);

    // The invoices stored before the register began: all of them while it holds nothing.
    const qint64 before = register_.empty() || register_.front().archive < 0 ? std::numeric_limits<qint64>::max()
                                                                             : register_.front().archive;
    QHash<QString, Holder> held; // the names other invoices hold
    const NamesBefore named = NamesGivenBefore(archive, before, numbered ? own : -1, ownUsual);
    for (const NameGivenBefore& name : named.names) {
        const QString key = Key(name.invoice->issuer, name.progressive);
        if (!(numbered && name.invoice->position == own) && !held.contains(key))
            held.insert(key, {name.invoice->number, name.invoice->date});
    }
    const QSet<QString>& usualBefore = named.usual;
    // The names the register gives: another invoice's are held, and named by the invoice as the
    // archive holds it now; this invoice's own are offered again.
    QHash<qint64, const StoredInvoice*> byPosition;
    for (const StoredInvoice& invoice : archive)
        byPosition.insert(invoice.position, &invoice);
    std::optional<QString> ownGiven;
    for (const Given& name : register_) {
        const QString key = Key(name.transmitter, name.progressive);
        if (numbered && name.position == own) {
            // A name belongs to one invoice number: the exchange system knows the name with the
            // number its file carried, so once this invoice's number changed, the name stays with
            // the number it carried.
            if (SameDocumentNumber(name.number, ownNumber)) {
                if (Key(name.transmitter, QString()) == Key(transmitter, QString()))
                    ownGiven = name.progressive;
            } else if (!held.contains(key)) {
                held.insert(key, Holder{name.number, name.date, true});
            }
            continue;
        }
        if (held.contains(key))
            continue;
        const StoredInvoice* holder = name.position >= 0 ? byPosition.value(name.position) : nullptr;
        held.insert(key, holder ? Holder{holder->number, holder->date} : Holder{name.number, name.date});
    }

    const QString wished = Key(transmitter, wish);
    QString progressive = wish;
    if (held.contains(wished)) {
        if (ownGiven && !held.contains(Key(transmitter, *ownGiven)))
            progressive = *ownGiven;
        else
            progressive = FreeProgressive(wish, [&](const QString& candidate) {
                const QString k = Key(transmitter, candidate);
                return !held.contains(k) && !usualBefore.contains(k);
            });
        proposal.differs = true;
        const Holder holder = held.value(wished);
        proposal.heldByNumber = holder.number;
        proposal.heldByDate = holder.date;
        proposal.heldByThis = holder.thisInvoice;
    }
    proposal.progressive = progressive;
    proposal.name = InvoiceXmlFileNameOf(transmitter, progressive);
    return proposal;
}


// The stored invoices of an archive read whole under its lock, `count` records in `bytes`.
std::vector<StoredInvoice> DecodeStoredInvoices(const QByteArray& bytes, qint64 count)
{
    const int numberField = InvoiceRecord::FieldIndex(QStringLiteral("Numero"));
    const int dateField = InvoiceRecord::FieldIndex(QStringLiteral("Data"));
    const int issuerField = InvoiceRecord::FieldIndex(QStringLiteral("CodFiscDitta"));
    std::vector<StoredInvoice> archive;
    archive.reserve(size_t(count));
    InvoiceTexts invoice;
    for (qint64 i = 0; i < count; ++i) {
        InvoiceRecord::DecodeFields(bytes.constData() + i * InvoiceRecordSize, {numberField, dateField, issuerField},
                                    invoice);
        archive.push_back({i + 1, Trim(invoice.text(issuerField)), Trim(invoice.text(numberField)),
                           Trim(invoice.text(dateField))});
    }
    return archive;
}

// The archive's whole records, read through the descriptor that holds its lock: on a network
// share the holder's descriptor is the only one that may read a locked file.
struct LockedArchive {
    qint64 count = 0;
    QByteArray bytes;
};
// Opens `archive`, takes its exclusive lock (kept until its close) and reads it whole; none on a
// failure, which the file tells.
std::optional<LockedArchive> LockAndReadArchive(RecordFile& archive)
{
    if (!archive.open() || !archive.lock())
        return std::nullopt;
    LockedArchive read;
    read.count = archive.count();
    if (read.count < 0)
        return std::nullopt;
    read.bytes = QByteArray(qsizetype(read.count) * InvoiceRecordSize, Qt::Uninitialized);
    if (read.count > 0 && !archive.readRecords(0, read.count, read.bytes.data()))
        return std::nullopt;
    return read;
}

// The reservation, once the caller holds the archive's lock and has read it: under the register's
// own lock the proposal is made again from both as they stand, and the name added when it is still
// the one proposed.
XmlNameReservation ReserveOverLockedArchive(const FormTexts& texts, const QString& position,
                                            const InvoiceXmlFileNameProposal& proposal, const LockedArchive& stored,
                                            const QString& registerPath)
{
    XmlNameReservation result;
    RecordFile file(registerPath, XmlNameRecordSize);
    if (!file.open()) {
        result.failure = file.failure();
        return result;
    }
    bool numbered = false;
    const qint64 own = Trim(position).toLongLong(&numbered);
    const QString transmitter = Trim(texts.get(QStringLiteral("txtCodFiscTra")));
    const QString number = Trim(texts.get(QStringLiteral("txtNumero")));
    const QString wanted = Key(transmitter, proposal.progressive);
    const std::vector<StoredInvoice> archive = DecodeStoredInvoices(stored.bytes, stored.count);
    bool taken = false;
    bool ownAlready = false;
    FileFailure readFailure;
    // Under the register's lock: no other workstation can give a name until this one is written.
    const auto make = [&](RecordFile& locked, qint64 count) -> std::optional<QByteArray> {
        RegisterRead register_;
        if (count > 0) {
            QByteArray bytes(qsizetype(count) * XmlNameRecordSize, Qt::Uninitialized);
            if (!locked.readRecords(0, count, bytes.data())) {
                readFailure = locked.failure();
                return std::nullopt;
            }
            DecodeRegister(bytes.constData(), count, registerPath, &register_);
        }
        const CompletedRegister completed = WithNamesGivenBefore(archive, stored.count, register_.names);
        QByteArray added;
        for (const Given& given : completed.added)
            added += EncodeGiven(given);
        const InvoiceXmlFileNameProposal now = ProposeFrom(texts, position, archive, completed.names);
        if (Key(transmitter, now.progressive) != wanted) {
            result.taken = now;
            result.taken.read = register_.read;
            taken = true;
            return std::nullopt;
        }
        for (const Given& name : completed.names)
            if (numbered && name.position == own && Key(name.transmitter, name.progressive) == wanted
                && SameDocumentNumber(name.number, number)) {
                // Given to this invoice under its number already; what completes the register is
                // still written, and the name is reserved once that is on the disk.
                if (!added.isEmpty())
                    return added;
                ownAlready = true;
                return std::nullopt;
            }
        return added + EncodeGiven({transmitter, now.progressive, number, Trim(texts.get(QStringLiteral("txtData"))),
                                    numbered ? own : -1, stored.count});
    };
    const bool appended = file.appendMade(make);
    // A network folder tells a delayed write error only at the close: the name is reserved once
    // the close has said nothing against it.
    const bool closed = file.close();
    if (appended && closed) {
        result.outcome = XmlNameReservation::Outcome::Reserved;
    } else if (!appended && ownAlready) {
        result.outcome = XmlNameReservation::Outcome::Reserved;
    } else if (!appended && taken) {
        result.outcome = XmlNameReservation::Outcome::Taken;
    } else {
        result.failure = readFailure.failed() ? readFailure : file.failure();
    }
    return result;
}

} // namespace

const RecordLayout& XmlNameLayout()
{
    static const RecordLayout layout = MakeXmlNameLayout();
    return layout;
}

QString XmlNameRegisterPath() { return DataFolder::file(files::XmlNames); }

QString XmlNameRegisterBeside(const QString& archivePath)
{
    return QFileInfo(archivePath).dir().filePath(QLatin1String(files::XmlNames));
}

QString InvoiceXmlFileName(const FormTexts& texts)
{
    return InvoiceXmlFileNameOf(Trim(texts.get(QStringLiteral("txtCodFiscTra"))), Trim(texts.get(QStringLiteral("txtProgressivo"))));
}

InvoiceXmlFileNameProposal ProposeInvoiceXmlFileName(const FormTexts& texts, const QString& position, CutTail cut,
                                                     const QString& path, const QString& registerPath)
{
    RegisterRead register_ = ReadRegister(registerPath, cut);
    ArchiveReadOutcome read = register_.read;
    std::vector<StoredInvoice> archive;
    qint64 counted = 0;
    if (read)
        read.add(ReadStoredInvoices(path, cut, &archive, &counted));
    if (!read) {
        InvoiceXmlFileNameProposal failed;
        failed.read = read;
        return failed;
    }
    InvoiceXmlFileNameProposal proposal =
        ProposeFrom(texts, position, archive, WithNamesGivenBefore(archive, counted, register_.names).names);
    proposal.read = read;
    return proposal;
}

XmlNameReservation ReserveInvoiceXmlFileName(const FormTexts& texts, const QString& position,
                                             const InvoiceXmlFileNameProposal& proposal, const QString& path,
                                             const QString& registerPath)
{
    XmlNameReservation result;
    RecordFile archive(path, InvoiceRecordSize);
    std::optional<LockedArchive> stored;
    if (!(stored = LockAndReadArchive(archive))) {
        result.failure = archive.failure();
        return result;
    }
    result = ReserveOverLockedArchive(texts, position, proposal, *stored, registerPath);
    archive.close();
    return result;
}

StoredInvoiceXml WriteStoredInvoiceXml(const StoredDocuments& documents, const QString& position,
                                       const ShownDocument& shown, FormTexts& texts,
                                       const InvoiceXmlFileNameProposal& proposal, const QString& xmlPath,
                                       const QString& registerPath)
{
    StoredInvoiceXml result;
    // The archive's lock is held from the comparison to the file's last byte: a save of another
    // workstation waits for it, so the file is the archive's record at the moment it is written.
    RecordFile archive(documents.path, documents.layout->size());
    std::optional<LockedArchive> stored;
    if (!(stored = LockAndReadArchive(archive))) {
        result.failure = archive.failure();
        return result;
    }
    bool numbered = false;
    const qint64 at = Trim(position).toLongLong(&numbered);
    if (!numbered || Trim(position).isEmpty()) {
        result.outcome = StoredInvoiceXml::Outcome::NotAsShown; // never stored
        return result;
    }
    std::optional<QByteArray> record;
    if (at >= 1 && at <= stored->count)
        record = stored->bytes.mid(qsizetype(at - 1) * documents.layout->size(), documents.layout->size());
    result.comparison = CompareWithStored(documents, shown, record);
    if (!result.comparison.same()) {
        result.outcome = StoredInvoiceXml::Outcome::NotAsShown;
        return result;
    }
    const XmlNameReservation reserved = ReserveOverLockedArchive(texts, position, proposal, *stored, registerPath);
    switch (reserved.outcome) {
    case XmlNameReservation::Outcome::Taken:
        result.outcome = StoredInvoiceXml::Outcome::NameTaken;
        result.taken = reserved.taken;
        return result;
    case XmlNameReservation::Outcome::Failed:
        result.failure = reserved.failure;
        return result;
    case XmlNameReservation::Outcome::Reserved:
        break;
    }
    result.failure = WriteInvoiceXmlFile(xmlPath, texts);
    result.outcome = result.failure.failed() ? StoredInvoiceXml::Outcome::WriteFailed : StoredInvoiceXml::Outcome::Written;
    return result;
}

SentInvoiceNumbers ReadSentInvoiceNumbers(CutTail cut, const QString& registerPath)
{
    SentInvoiceNumbers result;
    // Where no file was ever made, there is no register, and a read is no reason to make one: a
    // save or a new number would leave a file behind that no file made asked for.
    struct stat st {};
    if (filecalls::Stat(QFile::encodeName(registerPath).constData(), &st) != 0) {
        if (errno == ENOENT)
            return result;
        // Whether a file was made cannot be known: no number is given from the guess.
        const int error = errno;
        result.read.addFailure({registerPath, CallFailure(QStringLiteral("Impossibile leggere il file \"%1\": %2")
                                                              .arg(registerPath, FileErrorReason(error)),
                                                          error)});
        return result;
    }
    const RegisterRead register_ = ReadRegister(registerPath, cut);
    result.read = register_.read;
    for (const Given& name : register_.names)
        result.numbers.push_back({name.number, name.date, name.position, InvoiceXmlFileNameOf(name.transmitter, name.progressive)});
    return result;
}

SentInvoiceNumbers NumbersCarriedOtherwise(qint64 position, const QString& number, CutTail cut,
                                           const QString& registerPath)
{
    SentInvoiceNumbers sent = ReadSentInvoiceNumbers(cut, registerPath);
    std::erase_if(sent.numbers, [&](const SentInvoiceNumber& file) {
        return file.position != position || SameDocumentNumber(file.number, number);
    });
    return sent;
}

ReadNumbersHeldElsewhere InvoiceNumbersSent(const QString& registerPath)
{
    return [registerPath] {
        NumbersHeldElsewhere held;
        const SentInvoiceNumbers sent = ReadSentInvoiceNumbers(CutTail::LeftUntold, registerPath);
        if (!sent.read) {
            held.failure = sent.read.failures.front().failure;
            return held;
        }
        for (const SentInvoiceNumber& number : sent.numbers)
            held.numbers.push_back({number.number, number.date, number.position, number.name});
        return held;
    };
}

QString InvoiceXmlFileNameChangedMessage(const InvoiceXmlFileNameProposal& proposal, const QString& usualName)
{
    const QString holder = proposal.heldByThis
        ? QStringLiteral(" è già stato dato al file XML di questa fattura quando aveva il numero ") + proposal.heldByNumber
            + QStringLiteral(" del ") + proposal.heldByDate
        : QStringLiteral(" è già stato dato alla fattura n. ") + proposal.heldByNumber + QStringLiteral(" del ")
            + proposal.heldByDate;
    return QStringLiteral("Attenzione: il nome di file ") + usualName + holder
        + QStringLiteral(
              ".\n\r\n\rIl Sistema di Interscambio rifiuta un file con un nome già ricevuto: per questa fattura il "
              "progressivo invio diventa ")
        + proposal.progressive + QStringLiteral(" e il nome di file proposto è ") + proposal.name
        + QLatin1Char('.');
}

} // namespace tavorin
