#include "core/invoice/InvoiceXmlFileName.h"

#include "core/common/DataFolder.h"
#include "core/storage/RecordFile.h"
#include "core/common/Text.h"
#include "core/invoice/InvoiceLists.h"

#include <QHash>
#include <QSet>
#include <limits>
#include <optional>
#include <vector>

namespace tavorin {

namespace {

constexpr int kProgressiveLength = 5; // the most the exchange system's file name takes

QString FileName(const QString& transmitter, const QString& progressive)
{
    return QStringLiteral("IT") + transmitter + QLatin1Char('_') + progressive + QStringLiteral(".xml");
}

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

qint64 WholeNumber(const QString& text)
{
    bool ok = false;
    const qint64 value = Trim(text).toLongLong(&ok);
    return ok && value >= 0 ? value : -1;
}

Given DecodeGiven(const char* record)
{
    const RecordLayout& layout = XmlNameLayout();
    const auto text = [&](const char* name) { return Trim(FieldText(record, layout.field(QLatin1String(name)))); };
    return {text("Trasmittente"), text("Progressivo"), text("Numero"), text("Data"),
            WholeNumber(text("Posizione")), WholeNumber(text("Archivio"))};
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

struct Holder {
    QString number, date;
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
    const QString ownUsual = RightStr(Trim(texts.get(QStringLiteral("txtNumero"))), kProgressiveLength);

    // The invoices stored before the register began: all of them while it holds nothing.
    const qint64 before = register_.empty() || register_.front().archive < 0 ? std::numeric_limits<qint64>::max()
                                                                             : register_.front().archive;
    QHash<QString, Holder> held; // the names other invoices hold
    QSet<QString> usualBefore;   // the usual names of those stored before, never another's substitute
    for (const StoredInvoice& invoice : archive)
        if (invoice.position <= before && !(numbered && invoice.position == own))
            usualBefore.insert(Key(invoice.issuer, RightStr(invoice.number, kProgressiveLength)));
    // The names the program gave them, in file order, as it gave them before it kept a register.
    QSet<QString> given;
    for (const StoredInvoice& invoice : archive) {
        if (invoice.position > before)
            break;
        const bool isThis = numbered && invoice.position == own;
        const QString usual = isThis ? ownUsual : RightStr(invoice.number, kProgressiveLength);
        QString progressive = usual;
        if (given.contains(Key(invoice.issuer, usual))) {
            progressive = FreeProgressive(usual, [&](const QString& candidate) {
                const QString k = Key(invoice.issuer, candidate);
                return !given.contains(k) && !usualBefore.contains(k);
            });
        }
        const QString name = Key(invoice.issuer, progressive);
        given.insert(name);
        if (!isThis && !held.contains(name))
            held.insert(name, {invoice.number, invoice.date});
    }
    // The names the register gives: another invoice's are held, and named by the invoice as the
    // archive holds it now; this invoice's own are offered again.
    QHash<qint64, const StoredInvoice*> byPosition;
    for (const StoredInvoice& invoice : archive)
        byPosition.insert(invoice.position, &invoice);
    std::optional<QString> ownGiven;
    for (const Given& name : register_) {
        const QString key = Key(name.transmitter, name.progressive);
        if (numbered && name.position == own) {
            if (Key(name.transmitter, QString()) == Key(transmitter, QString()))
                ownGiven = name.progressive;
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
    }
    proposal.progressive = progressive;
    proposal.name = FileName(transmitter, progressive);
    return proposal;
}

} // namespace

const RecordLayout& XmlNameLayout()
{
    static const RecordLayout layout = MakeXmlNameLayout();
    return layout;
}

QString XmlNameRegisterPath() { return DataFolder::file(files::XmlNames); }

QString InvoiceXmlFileName(const FormTexts& texts)
{
    return FileName(Trim(texts.get(QStringLiteral("txtCodFiscTra"))), Trim(texts.get(QStringLiteral("txtProgressivo"))));
}

InvoiceXmlFileNameProposal ProposeInvoiceXmlFileName(const FormTexts& texts, const QString& position, CutTail cut,
                                                     const QString& path, const QString& registerPath)
{
    std::vector<Given> register_;
    ArchiveReadOutcome read = ForEachRecordData(registerPath, XmlNameRecordSize, cut,
                                                [&](const char* record, qint64) { register_.push_back(DecodeGiven(record)); });
    std::vector<StoredInvoice> archive;
    if (read)
        read.add(ReadStoredInvoices(path, cut, &archive));
    if (!read) {
        InvoiceXmlFileNameProposal failed;
        failed.read = read;
        return failed;
    }
    InvoiceXmlFileNameProposal proposal = ProposeFrom(texts, position, archive, register_);
    proposal.read = read;
    return proposal;
}

XmlNameReservation ReserveInvoiceXmlFileName(const FormTexts& texts, const QString& position,
                                             const InvoiceXmlFileNameProposal& proposal, const QString& path,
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
    const QString wanted = Key(transmitter, proposal.progressive);
    bool taken = false;
    bool ownAlready = false;
    FileFailure readFailure;
    QByteArray record(XmlNameRecordSize, '\0'); // filled by the check, then appended
    // Under the register's lock: no other workstation can give a name until this one is written.
    const auto check = [&](RecordFile& locked, qint64 count) {
        std::vector<Given> register_;
        if (count > 0) {
            QByteArray bytes(int(count * XmlNameRecordSize), '\0');
            if (!locked.readRecords(0, count, bytes.data())) {
                readFailure = locked.failure();
                return false;
            }
            for (qint64 i = 0; i < count; ++i)
                register_.push_back(DecodeGiven(bytes.constData() + i * XmlNameRecordSize));
        }
        std::vector<StoredInvoice> archive;
        qint64 counted = 0;
        const ArchiveReadOutcome read = ReadStoredInvoices(path, CutTail::LeftUntold, &archive, &counted);
        if (!read) {
            readFailure = read.failures.front().failure;
            return false;
        }
        const InvoiceXmlFileNameProposal now = ProposeFrom(texts, position, archive, register_);
        if (Key(transmitter, now.progressive) != wanted) {
            result.taken = now;
            taken = true;
            return false;
        }
        for (const Given& name : register_)
            if (numbered && name.position == own && Key(name.transmitter, name.progressive) == wanted) {
                ownAlready = true;
                return false;
            }
        record = EncodeGiven({transmitter, now.progressive, Trim(texts.get(QStringLiteral("txtNumero"))),
                              Trim(texts.get(QStringLiteral("txtData"))), numbered ? own : -1, counted});
        return true;
    };
    const bool appended = file.appendChecked(record, check);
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

QString InvoiceXmlFileNameChangedMessage(const InvoiceXmlFileNameProposal& proposal, const QString& usualName)
{
    return QStringLiteral("Attenzione: il nome di file ") + usualName
        + QStringLiteral(" è già stato dato alla fattura n. ") + proposal.heldByNumber + QStringLiteral(" del ")
        + proposal.heldByDate + QStringLiteral(
              ".\n\r\n\rIl Sistema di Interscambio rifiuta un file con un nome già ricevuto: per questa fattura il "
              "progressivo invio diventa ")
        + proposal.progressive + QStringLiteral(" e il nome di file proposto è ") + proposal.name
        + QLatin1Char('.');
}

} // namespace tavorin
