/*
 * Builds one sample invoice in two forms from the same parts. The issuer, customer and goods lists
 * are joined into the typed texts, and SampleInvoiceTexts starts from those and adds the completed
 * fields and the option states. A change to a part therefore reaches both forms, but the amounts
 * in the completed list are literals and must be changed by hand with it.
 */
#include "support/core/SampleInvoice.h"

namespace tavorin::testing {

const TypedTexts& SampleIssuer()
{
    // Built on the first call and shared by later ones, so the reference stays good until the
    // program ends.
    static const TypedTexts issuer = {
        {"txtDenominazioneDitta", "Ferramenta Rossi & Figli S.r.l."},
        {"txtIdCodiceDitta", "01234567897"},
        {"txtCodFiscDitta", "01234567890"},
        {"txtIndirizzoDitta", "Via Atenea 12"},
        {"txtComuneDitta", "Agrigento"},
        {"txtCapDitta", "92100"},
        {"txtProvDitta", "AG - Agrigento"},
    };
    return issuer;
}

const TypedTexts& SampleCustomer()
{
    static const TypedTexts customer = {
        {"txtDenominazioneCliente", "Bianchi Costruzioni S.p.A."},
        {"txtIdCodiceCliente", "09876543217"},
        {"txtPecDest", "bianchi@pec.example.it"},
        {"txtIndirizzoCliente", "Via Libertà 100"},
        {"txtComuneCliente", "Palermo"},
        {"txtCapCliente", "90143"},
    };
    return customer;
}

const TypedTexts& SampleGoodsLine()
{
    // 2,00 at 50,00 makes 100,00 before tax; 22% of that is 22,00, and the total is 122,00.
    // SampleInvoiceTexts repeats these results.
    static const TypedTexts line = {
        {"txtQuant01", "2,00"},
        {"txtDescBene01", "Trapano a percussione 800 W"},
        {"txtPrezzoUni01", "50,00"},
        {"txtPercIva01", "22,00"},
    };
    return line;
}

TypedTexts SampleInvoiceHead()
{
    // A fresh list for each call, so appending to it leaves the shared issuer and customer lists
    // as they are.
    TypedTexts head = {{"txtNumero", "00042"}, {"txtData", "05/03/2019"}};
    head.insert(head.end(), SampleIssuer().begin(), SampleIssuer().end());
    head.insert(head.end(), SampleCustomer().begin(), SampleCustomer().end());
    return head;
}

TypedTexts SampleInvoiceTyped()
{
    TypedTexts typed = SampleInvoiceHead();
    typed.insert(typed.end(), SampleGoodsLine().begin(), SampleGoodsLine().end());
    return typed;
}

FormTexts SampleInvoiceTexts()
{
    FormTexts t;
    // The PEC address is left out here to agree with the recipient code and the two check boxes
    // set further down.
    for (const auto& [name, value] : SampleInvoiceTyped())
        if (QLatin1String(name) != QLatin1String("txtPecDest"))
            t.set(QString::fromUtf8(name), QString::fromUtf8(value));
    // None of these names is among the typed ones, so no typed text is replaced. The values are
    // UTF-8, as the accented letter in RepEsigibilita01 needs.
    const std::pair<const char*, const char*> completed[] = {
        {"txtTipoDocumento", "TD01 - Fattura"}, {"txtDivisa", "EUR - Euro"},
        {"txtCognomeDitta", "Rossi"}, {"txtNomeDitta", "Mario"}, {"txtRegimeFiscaleDitta", "RF01 - Regime Ordinario"},
        {"txtPaeseCliente", "IT - Italia"}, {"txtCodFiscCliente", "09876543210"}, {"txtCodiceDest", "M5UXCR1"},
        {"txtProvCliente", "PA"}, {"txtNazioneCliente", "IT - Italia"},
        {"txtImponibile01", "100,00"}, {"txtPrezzoTot01", "122,00"},
        {"lblAllImponibile", "100,00"}, {"lblAllImposta", "22,00"}, {"lblTotFattura", "122,00"},
        {"txtTotDocumento", "122,00"},
        {"repIva01", "22,00"}, {"repIva02", "10,00"}, {"repIva03", "4,00"},
        {"repImponibile01", "100,00"}, {"repImposta01", "22,00"}, {"RepEsigibilita01", "I - Esigibilità immediata"},
        {"txtCodFiscTra", "01234567890"}, {"txtProgressivo", "00042"}, {"lblNumVoce", "1"},
    };
    for (const auto& [name, value] : completed)
        t.set(QString::fromUtf8(name), QString::fromUtf8(value));
    // The issuer's surname and first name are filled in above although optCognomeDitta is off: the
    // form holds both kinds of name, and the options tell them apart.
    t.setChecked(QStringLiteral("optDenominazioneDitta"), true);
    t.setChecked(QStringLiteral("optCognomeDitta"), false);
    t.setChecked(QStringLiteral("chkDenominazioneCliente"), true);
    t.setChecked(QStringLiteral("chkCognomeCliente"), false);
    t.setChecked(QStringLiteral("chkCodiceDest"), true);
    t.setChecked(QStringLiteral("chkPecDest"), false);
    return t;
}

} // namespace tavorin::testing
