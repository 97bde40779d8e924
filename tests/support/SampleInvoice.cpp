/*
 * Builds the invoice as a table of control names and texts, copied one by one into a FormTexts,
 * followed by the state of the option and check boxes. Each call returns a fresh object, so a test
 * can change its copy freely.
 */
#include "support/SampleInvoice.h"

namespace tavorin::testing {

FormTexts SampleInvoiceTexts()
{
    FormTexts t;
    // The amounts are typed in, not computed, and have to agree: 2,00 pieces at 50,00 make 100,00
    // taxable, 22,00 per cent of it is 22,00, and the total is 122,00. A changed price or quantity
    // must be carried into the line, the repImponibile01 and repImposta01 summary and the totals.
    const std::pair<const char*, const char*> values[] = {
        {"txtTipoDocumento", "TD01 - Fattura"}, {"txtNumero", "00042"}, {"txtData", "05/03/2019"},
        {"txtDivisa", "EUR - Euro"},
        {"txtDenominazioneDitta", "Ferramenta Rossi & Figli S.r.l."}, {"txtCognomeDitta", "Rossi"},
        {"txtNomeDitta", "Mario"}, {"txtIdCodiceDitta", "01234567890"}, {"txtCodFiscDitta", "01234567890"},
        {"txtRegimeFiscaleDitta", "RF01 - Regime Ordinario"}, {"txtIndirizzoDitta", "Via Atenea 12"},
        {"txtComuneDitta", "Agrigento"}, {"txtCapDitta", "92100"}, {"txtProvDitta", "AG - Agrigento"},
        {"txtDenominazioneCliente", "Bianchi Costruzioni S.p.A."}, {"txtIdCodiceCliente", "09876543210"},
        {"txtPaeseCliente", "IT - Italia"}, {"txtCodFiscCliente", "09876543210"}, {"txtCodiceDest", "M5UXCR1"},
        {"txtIndirizzoCliente", "Via Libertà 100"}, {"txtComuneCliente", "Palermo"}, {"txtCapCliente", "90143"},
        {"txtProvCliente", "PA"}, {"txtNazioneCliente", "IT - Italia"},
        {"txtQuant01", "2,00"}, {"txtDescBene01", "Trapano a percussione 800 W"}, {"txtPrezzoUni01", "50,00"},
        {"txtImponibile01", "100,00"}, {"txtPercIva01", "22,00"}, {"txtPrezzoTot01", "122,00"},
        {"lblAllImponibile", "100,00"}, {"lblAllImposta", "22,00"}, {"lblTotFattura", "122,00"},
        {"txtTotDocumento", "122,00"},
        {"repIva01", "22,00"}, {"repIva02", "10,00"}, {"repIva03", "4,00"},
        {"repImponibile01", "100,00"}, {"repImposta01", "22,00"}, {"RepEsigibilita01", "I - Esigibilità immediata"},
        {"txtCodFiscTra", "01234567890"}, {"txtProgressivo", "00042"}, {"lblNumVoce", "1"},
    };
    // Decoded as UTF-8 because some values hold accented letters, as in "Via Libertà 100".
    for (const auto& [name, value] : values)
        t.set(QString::fromUtf8(name), QString::fromUtf8(value));
    // Of each pair one is on and the other off. The issuer's surname and name are filled above
    // although optCognomeDitta is off.
    t.setChecked(QStringLiteral("optDenominazioneDitta"), true);
    t.setChecked(QStringLiteral("optCognomeDitta"), false);
    t.setChecked(QStringLiteral("chkDenominazioneCliente"), true);
    t.setChecked(QStringLiteral("chkCognomeCliente"), false);
    t.setChecked(QStringLiteral("chkCodiceDest"), true);
    t.setChecked(QStringLiteral("chkPecDest"), false);
    return t;
}

} // namespace tavorin::testing
