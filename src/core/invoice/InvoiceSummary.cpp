/*
 * Turns the texts of the invoice window into the texts of the printed summary. A table describes
 * page 1, each object being a row of control texts and fixed separators, while the goods lines and
 * totals come from shared code. The same table yields both the list of controls to read and the
 * texts to print, so an object added to it reaches both. A caller can fetch the listed controls
 * first and then pass the filled form on.
 */
#include "core/invoice/InvoiceSummary.h"

#include "core/common/PrintedTexts.h"

namespace tavorin {

namespace {

// A control's trimmed text, a fixed text.
constexpr auto C = FromControl;
constexpr auto S = Fixed;

// Page 1, top to bottom. An object named like a control prints that control unless told otherwise.
const PrintedObject kPageOne[] = {
    {u"txtTipoDocumento", {C(u"txtTipoDocumento")}},
    {u"txtNumero", {C(u"txtNumero")}},
    {u"txtData", {C(u"txtData")}},
    {u"txtDivisa", {C(u"txtDivisa")}},
    {u"txtDenominazioneDitta", {C(u"txtDenominazioneDitta")}},
    {u"txtCognomeDitta", {C(u"txtCognomeDitta"), S(u" "), C(u"txtNomeDitta")}},
    {u"txtIdCodiceDitta", {C(u"txtIdCodiceDitta")}},
    {u"txtCodFiscDitta", {C(u"txtCodFiscDitta")}},
    {u"txtRegimeFiscaleDitta", {C(u"txtRegimeFiscaleDitta")}},
    {u"txtIndirizzoDitta", {C(u"txtIndirizzoDitta")}},
    {u"txtComuneDitta", {C(u"txtComuneDitta"), S(u"   CAP: "), C(u"txtCapDitta")}},
    {u"txtProvDitta", {C(u"txtProvDitta")}},
    {u"txtTelefonoDitta", {C(u"txtTelefonoDitta")}},
    {u"txtEmailDitta", {C(u"txtEmailDitta")}},
    {u"txtUfficioDitta", {C(u"txtUfficioDitta")}},
    {u"txtNumeroREADitta", {C(u"txtNumeroREADitta")}},
    {u"txtStatoLiquidazioneDitta", {C(u"txtStatoLiquidazioneDitta")}},
    {u"txtDenominazioneCliente", {C(u"txtDenominazioneCliente")}},
    {u"txtCognomeCliente", {C(u"txtCognomeCliente"), S(u" "), C(u"txtNomeCliente")}},
    {u"txtIdCodiceCliente", {C(u"txtIdCodiceCliente")}},
    {u"txtCodFiscCliente", {C(u"txtCodFiscCliente")}},
    {u"txtPaeseCliente", {C(u"txtPaeseCliente")}},
    {u"txtCodiceDest", {C(u"txtCodiceDest")}},
    {u"txtPecDest", {C(u"txtPecDest")}},
    {u"txtIndirizzoCliente", {C(u"txtIndirizzoCliente")}},
    {u"txtComuneCliente",
     {C(u"txtComuneCliente"), S(u"   "), C(u"txtProvCliente"), S(u"   CAP: "), C(u"txtCapCliente")}},
    {u"txtNazioneCliente", {C(u"txtNazioneCliente")}},
    {u"txtCausale", {C(u"txtCausale")}},
    {u"txtBeneficiario", {C(u"txtBeneficiario")}},
    {u"txtPagamento", {C(u"txtCondizioniPagamento"), S(u"   "), C(u"txtModalitaPagamento")}},
    {u"txtIBAN", {C(u"txtIBAN"), S(u"  -   IMPORTO: "), C(u"txtImportoPagamento")}},
    {u"txtDDT", {S(u"Numero: "), C(u"txtNumeroDDT"), S(u"   -   Data: "), C(u"txtDataDDT")}},
    {u"txtAnnotazioni", {C(u"txtAnnotazioni")}},
};

} // namespace

// The list holds 41 + 7 × 50 + 3 = 394 names: page 1, the goods columns and the totals.
const std::vector<QString>& InvoiceSummaryControls()
{
    static const std::vector<QString> controls = [] {
        std::vector<QString> names;
        AppendPrintedControls(kPageOne, names);
        // Both calls must give the same container, since begin() and end() of two different ones
        // would not form a range.
        names.insert(names.end(), GoodsPageControls().begin(), GoodsPageControls().end());
        return names;
    }();
    return controls;
}

std::vector<FormWrite> InvoiceSummaryTexts(const FormTexts& form)
{
    std::vector<FormWrite> texts;
    // A town "Roma" with no province and the postcode "00100" prints as "Roma", six blanks, then
    // "CAP: 00100". Without a delivery note, txtDDT still prints its two labels.
    AppendPrintedTexts(kPageOne, form, texts);
    // Appended to the same list after page 1, so the order of these two calls is the filling
    // order.
    AppendGoodsPageTexts(form, texts);
    return texts;
}

} // namespace tavorin
