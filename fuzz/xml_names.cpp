// The register of the invoice file names given, whatever bytes it holds, beside an archive of a few
// invoices: its records decode as every record type's do; the name proposed is never one the
// register gives to another invoice; a reservation of it holds, and the name is then proposed
// again, unchanged, with one record more in the register at most.
#include "support/Fuzz.h"

#include "core/common/DataFolder.h"
#include "core/common/Text.h"
#include "core/invoice/InvoiceRecord.h"
#include "core/invoice/InvoiceXmlFileName.h"
#include "support/core/SampleInvoice.h"

using namespace tavorin;

namespace {

const char* const kNumbers[] = {"00001", "00002", "00003", "100003", "A0001", "00001"};
const char* const kDates[] = {"10/01/2026", "02/01/2027"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    const int stored = int(in.number(5));
    QByteArray archive;
    for (int i = 0; i < stored; ++i) {
        FormTexts form = tavorin::testing::SampleInvoiceTexts();
        form.set(QStringLiteral("txtNumero"), QLatin1String(kNumbers[in.number(5)]));
        form.set(QStringLiteral("txtData"), QLatin1String(kDates[in.number(1)]));
        form.set(QStringLiteral("txtCodFiscDitta"), QStringLiteral("01234567890"));
        archive += InvoiceRecordFromForm(form).bytes();
    }
    const uint32_t own = in.number(uint32_t(stored)); // 0: an invoice not stored
    FormTexts screen;
    screen.set(QStringLiteral("txtCodFiscTra"), QStringLiteral("01234567890"));
    screen.set(QStringLiteral("txtNumero"), QLatin1String(kNumbers[in.number(5)]));
    screen.set(QStringLiteral("txtData"), QLatin1String(kDates[in.number(1)]));
    // A progressive as the window takes it: one to five letters and digits.
    QString progressive;
    for (uint32_t n = 1 + in.number(4); n > 0; --n)
        progressive += QLatin1Char("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[in.number(35)]);
    screen.set(QStringLiteral("txtProgressivo"), progressive);
    const QByteArray names = in.rest();

    fuzz::ScratchDataFolder folder;
    FUZZ_CHECK(folder.writeFile(files::Invoices, archive), QStringLiteral("archive"));
    FUZZ_CHECK(folder.writeFile(files::XmlNames, names), QStringLiteral("register"));
    for (qint64 at = 0; at + XmlNameRecordSize <= names.size(); at += XmlNameRecordSize)
        fuzz::CheckRecordLayout(XmlNameLayout(), names.mid(at, XmlNameRecordSize));

    const QString position = own ? QString::number(own) : QString();
    const InvoiceXmlFileNameProposal proposal = ProposeInvoiceXmlFileName(screen, position, CutTail::SetAside);
    FUZZ_CHECK(proposal.read, QStringLiteral("proposal read"));
    FUZZ_CHECK(!proposal.progressive.isEmpty(), QStringLiteral("no progressive"));
    // The register as the proposal left it (a cut tail set aside): no other invoice's name, nor
    // one this invoice's file carried under another number. A record that is none names nothing.
    const qint64 records = folder.readFile(files::XmlNames).size() / XmlNameRecordSize;
    const SentInvoiceNumbers sent = ReadSentInvoiceNumbers(CutTail::LeftUntold);
    FUZZ_CHECK(sent.read, QStringLiteral("register read"));
    for (const SentInvoiceNumber& given : sent.numbers) {
        if (own && given.position == qint64(own) && SameDocumentNumber(given.number, screen.get(QStringLiteral("txtNumero"))))
            continue;
        FUZZ_CHECK(UpperCaseAscii(given.name) != UpperCaseAscii(proposal.name),
                   QStringLiteral("the name of %1 proposed again").arg(given.name));
    }

    FormTexts named = screen;
    named.set(QStringLiteral("txtProgressivo"), proposal.progressive);
    const QByteArray before = folder.readFile(files::XmlNames);
    const XmlNameReservation reserved = ReserveInvoiceXmlFileName(named, position, proposal);
    FUZZ_CHECK(reserved.outcome == XmlNameReservation::Outcome::Reserved, reserved.failure.reason);
    // Records are only added (the names the invoices stored before the register began were given,
    // then this one), never changed; and the name reserved is given to no other invoice.
    const QByteArray afterBytes = folder.readFile(files::XmlNames);
    const qint64 after = afterBytes.size() / XmlNameRecordSize;
    FUZZ_CHECK(after >= records && afterBytes.startsWith(before.left(records * XmlNameRecordSize)),
               QStringLiteral("%1 records after %2, the earlier ones changed").arg(after).arg(records));
    const SentInvoiceNumbers now = ReadSentInvoiceNumbers(CutTail::LeftUntold);
    for (const SentInvoiceNumber& given : now.numbers)
        if (UpperCaseAscii(given.name) == UpperCaseAscii(proposal.name))
            FUZZ_CHECK(given.position == (own ? qint64(own) : qint64(-1)),
                       QStringLiteral("%1 given to the invoice at %2").arg(given.name).arg(given.position));
    if (!own)
        return 0; // a name given to an invoice not stored is no invoice's own
    const InvoiceXmlFileNameProposal again = ProposeInvoiceXmlFileName(named, position, CutTail::SetAside);
    FUZZ_CHECK(again.read && again.progressive == proposal.progressive && !again.differs,
               QStringLiteral("proposed %1 after reserving %2").arg(again.progressive, proposal.progressive));
    return 0;
}
