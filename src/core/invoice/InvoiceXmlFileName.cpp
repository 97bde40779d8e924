#include "core/invoice/InvoiceXmlFileName.h"

#include "core/common/Text.h"
#include "core/invoice/InvoiceLists.h"

#include <QHash>
#include <QSet>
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

struct Named {
    QString transmitter;
    QString progressive; // the usual one
    QString number, date;
    bool onScreen = false;
};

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
    return QString(); // more stored invoices of one issuer than there are names: not reached
}

} // namespace

QString InvoiceXmlFileName(const FormTexts& texts)
{
    return FileName(Trim(texts.get(QStringLiteral("txtCodFiscTra"))), Trim(texts.get(QStringLiteral("txtProgressivo"))));
}

InvoiceXmlFileNameProposal ProposeInvoiceXmlFileName(const FormTexts& texts, const QString& position, CutTail cut,
                                                     const QString& path)
{
    InvoiceXmlFileNameProposal proposal;
    bool numbered = false;
    const qint64 own = Trim(position).toLongLong(&numbered);
    const Named onScreen{Trim(texts.get(QStringLiteral("txtCodFiscTra"))),
                         Trim(texts.get(QStringLiteral("txtProgressivo"))), Trim(texts.get(QStringLiteral("txtNumero"))),
                         Trim(texts.get(QStringLiteral("txtData"))), true};

    // Every stored invoice in file order, the one on screen in its place.
    const int numberField = InvoiceRecord::FieldIndex(QStringLiteral("Numero"));
    const int dateField = InvoiceRecord::FieldIndex(QStringLiteral("Data"));
    const int issuerField = InvoiceRecord::FieldIndex(QStringLiteral("CodFiscDitta"));
    std::vector<Named> invoices;
    bool placed = false;
    proposal.read = ForEachInvoice(path, cut, {numberField, dateField, issuerField},
                                 [&](const InvoiceTexts& invoice, qint64 at) {
                                     if (numbered && at == own) {
                                         invoices.push_back(onScreen);
                                         placed = true;
                                         return;
                                     }
                                     const QString number = Trim(invoice.text(numberField));
                                     invoices.push_back({Trim(invoice.text(issuerField)),
                                                         RightStr(number, kProgressiveLength), number,
                                                         Trim(invoice.text(dateField))});
                                 },
                                 nullptr);
    if (!proposal.read)
        return proposal;
    if (!placed)
        invoices.push_back(onScreen);

    // A name given in the usual way to a stored invoice is never another's substitute.
    QSet<QString> usual;
    for (const Named& invoice : invoices)
        if (!invoice.onScreen)
            usual.insert(Key(invoice.transmitter, invoice.progressive));
    QSet<QString> given;
    QHash<QString, const Named*> holder;
    for (const Named& invoice : invoices) {
        const QString key = Key(invoice.transmitter, invoice.progressive);
        QString progressive = invoice.progressive;
        if (given.contains(key)) {
            progressive = FreeProgressive(invoice.progressive, [&](const QString& candidate) {
                const QString k = Key(invoice.transmitter, candidate);
                return !given.contains(k) && !usual.contains(k);
            });
        }
        const QString name = Key(invoice.transmitter, progressive);
        given.insert(name);
        holder.insert(name, &invoice);
        if (!invoice.onScreen)
            continue;
        proposal.progressive = progressive;
        proposal.name = FileName(invoice.transmitter, progressive);
        proposal.differs = progressive != invoice.progressive;
        if (proposal.differs) {
            const Named* other = holder.value(key);
            proposal.heldByNumber = other->number;
            proposal.heldByDate = other->date;
        }
        break;
    }
    return proposal;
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
