// The data check over any texts a clerk or a damaged record may put into the invoice window, with
// any configured rates. Starting from a checked invoice, random texts go into random fields (empty,
// blanks, letters in codes, dates that do not exist, huge amounts, characters beyond Latin-1) and
// random goods lines. Whenever the data check completes, the file it lets through is valid against
// the tax agency's schema (libxml2), it holds one summary block per rate and nature, and the
// summary's taxable and tax totals are the sums over the lines.
#include "support/Fuzz.h"
#include "support/core/SampleInvoice.h"

#include "core/common/LineTotals.h"
#include "core/common/Numbers.h"
#include "core/common/Text.h"
#include "core/invoice/FatturaPaSchema.h"
#include "core/invoice/InvoiceCheckRun.h"
#include "core/invoice/InvoiceRecord.h"
#include "core/invoice/InvoiceXml.h"

#include <QRegularExpression>
#include <QSet>
#include <cmath>

using namespace tavorin;

namespace {

const char* const CheckBoxes[] = {
    "optDenominazioneDitta", "optCognomeDitta", "chkDenominazioneCliente", "chkCognomeCliente",
    "chkCodiceDest", "chkPecDest",
};

// Texts that reach the edges of the schema's types more often than random bytes would.
const char* const Edges[] = {
    "", " ", "1", "12345", "1234", "AB", "ab", "ZZ", "TO", "IT - Italia", "XX - Nowhere", "31/04/2019",
    "29/02/2019", "29/02/2024", "01/01/1969", "15/03/2024", "99999999", "999999999999999", "1,5E15",
    "-1,00", "0,00", "22,00", "22", "100,00", "150,00", "N2", "n2", "N8", "ABC1234", "abc123", "a@b.it",
    "nome@dominio.it", "IT60X0542811101000000123456", "TD01 - Fattura", "EUR - Euro", "RF01 - Regime Ordinario",
    "LN - Non in liquidazione", "\xce\xa9\xe2\x82\xac", "1.000,00", "12,3456", "0,0001",
};

QString pickText(fuzz::Input& in)
{
    const uint32_t kind = in.number(3);
    if (kind == 0)
        return in.utf16(40);
    if (kind == 1)
        return in.latin1(20);
    return QString::fromUtf8(Edges[in.number(uint32_t(std::size(Edges) - 1))]);
}

double amountOf(const QString& text)
{
    double value = 0.0;
    return TryTextToNumber(text, &value) ? value : 0.0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetFatturaPaSchemaFolder(QStringLiteral(TAVORIN_SCHEMA_DIR));
    fuzz::Input in(data, size);
    FormTexts texts = testing::SampleInvoiceTexts();
    std::array<QString, 3> rates{QStringLiteral("22,00"), QStringLiteral("10,00"), QStringLiteral("5,00")};
    for (QString& rate : rates) {
        if (in.byte() & 1)
            rate = pickText(in);
    }

    const std::vector<QString>& controls = InvoiceRecord::Controls();
    const uint32_t changes = in.number(24);
    for (uint32_t i = 0; i < changes && !in.atEnd(); ++i) {
        const uint32_t pick = in.number(uint32_t(controls.size() + std::size(CheckBoxes) + 3));
        if (pick < controls.size()) {
            texts.set(controls[pick], pickText(in));
        } else if (pick < controls.size() + std::size(CheckBoxes)) {
            texts.setChecked(QString::fromLatin1(CheckBoxes[pick - controls.size()]), in.byte() & 1);
        } else {
            // A goods line as the window makes it: a quantity, a price, a rate or a nature.
            const int line = int(in.number(49)) + 1;
            texts.set(FormTexts::line(QStringLiteral("txtQuant"), line), pickText(in));
            texts.set(FormTexts::line(QStringLiteral("txtPrezzoUni"), line), pickText(in));
            texts.set(FormTexts::line(QStringLiteral("txtDescBene"), line), pickText(in));
            const QString rate = rates[in.number(2)];
            texts.set(FormTexts::line(QStringLiteral("txtPercIva"), line), (in.byte() & 1) ? Trim(rate) : QString());
            texts.set(FormTexts::line(QStringLiteral("txtEsenz"), line), pickText(in).left(2));
        }
    }
    if (in.byte() & 1)
        texts.set(QStringLiteral("txtCodFiscTra"), pickText(in));
    if (in.byte() & 1)
        texts.set(QStringLiteral("txtProgressivo"), pickText(in));

    const LineTotalsStep lineTotals = [](FormTexts& t) { return ComputeLineTotals(t); };
    const InvoiceCheckResult checked = RunInvoiceCheck(InvoiceCheckMode::DataCheck, texts, rates, lineTotals);
    if (checked.end != InvoiceCheckResult::End::Completed)
        return 0;
    FormTexts after = texts;
    for (auto it = checked.written.values().cbegin(); it != checked.written.values().cend(); ++it)
        after.set(it.key(), it.value());

    // No file that the schema refuses.
    const QByteArray document = InvoiceXmlDocument(after);
    const QString report = fuzz::FatturaPaSchemaReport(document);
    FUZZ_CHECK(report.isEmpty(), report + QLatin1Char('\n') + QString::fromUtf8(document));
    FUZZ_CHECK(FatturaPaSchemaErrors(document).isEmpty(), QStringLiteral("the writer's guard refuses a valid file"));

    // One summary block per rate and nature.
    const QString xml = QString::fromUtf8(document);
    QSet<QString> seen;
    static const QRegularExpression block(QStringLiteral("<DatiRiepilogo><AliquotaIVA>([^<]*)</AliquotaIVA>(<Natura>([^<]*)</Natura>)?"));
    for (auto it = block.globalMatch(xml); it.hasNext();) {
        const auto match = it.next();
        const QString key = match.captured(1) + QLatin1Char('/') + match.captured(3);
        FUZZ_CHECK(!seen.contains(key), QStringLiteral("two summary blocks at ") + key + QLatin1Char('\n') + xml);
        seen.insert(key);
    }

    // The summary's totals are the sums over the lines ("CALCOLA  >>" on the same texts).
    const InvoiceCheckResult summary = RunInvoiceCheck(InvoiceCheckMode::Summary, texts, rates, lineTotals);
    FUZZ_CHECK(summary.end == InvoiceCheckResult::End::Completed, summary.message);
    FormTexts shown = texts;
    for (auto it = summary.written.values().cbegin(); it != summary.written.values().cend(); ++it)
        shown.set(it.key(), it.value());
    double taxable = 0.0;
    double tax = 0.0;
    for (int line = 1; line <= 50; ++line) {
        if (line > 1 && Trim(shown.get(QStringLiteral("txtPrezzoTot"), line)).isEmpty())
            continue;
        const double amount = amountOf(shown.get(QStringLiteral("txtImponibile"), line));
        taxable += amount;
        const QString rate = Trim(shown.get(QStringLiteral("txtPercIva"), line));
        if (!rate.isEmpty())
            tax += amount * amountOf(rate) / 100.0;
    }
    const double shownTaxable = amountOf(shown.get(QStringLiteral("txtTotImponibile")));
    const double shownTax = amountOf(shown.get(QStringLiteral("txtTotImposta")));
    // Each total is rounded once to the cent; the tax of each row once more.
    FUZZ_CHECK(std::fabs(shownTaxable - taxable) <= 0.005 + 1e-9 * std::fabs(taxable),
               QStringLiteral("taxable total %1, lines %2").arg(shownTaxable).arg(taxable));
    FUZZ_CHECK(std::fabs(shownTax - tax) <= 0.02 + 1e-9 * std::fabs(tax),
               QStringLiteral("tax total %1, lines %2").arg(shownTax).arg(tax));
    return 0;
}
