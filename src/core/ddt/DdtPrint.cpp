/*
 * Describes the two printed sides of the transport document as tables of text objects and the
 * controls they draw on. The same two tables serve both front functions: one collects the control
 * names to read, the other turns the form's texts into printed ones, so the two cannot drift
 * apart. The printed-at line falls between the tables because it depends on the time and not on a
 * control. The back is passed on whole to the goods page shared with other documents.
 */
#include "core/ddt/DdtPrint.h"

#include "core/common/PrintedTexts.h"

namespace tavorin {

namespace {

// A control's trimmed text, a fixed text.
constexpr auto C = FromControl;
constexpr auto S = Fixed;

constexpr const char16_t* kPrintedAtLead = u"Stampato e sottoscritto";

// The front before and after its printed-at line, in filling order.
const PrintedObject kBeforePrintedAt[] = {
    {u"txtNumero", {C(u"txtNumero")}},
    {u"txtData", {C(u"txtData")}},
    {u"txtVenditore", {C(u"txtVenditore")}},
    {u"txtIndirizzoVen", {C(u"txtIndirizzoVen")}},
    {u"txtTelVen", {C(u"txtTelVen")}},
};

// The 28 objects read 29 controls, since txtCliente joins two; with the 5 of the table above they
// make the 34 header edits. An object added here is picked up by DdtFrontControls and
// DdtFrontTexts alike.
const PrintedObject kAfterPrintedAt[] = {
    {u"txtCliente", {C(u"txtCognome"), S(u" "), C(u"txtNome")}},
    {u"txtDitta", {C(u"txtDitta")}},
    {u"txtCodFisc", {C(u"txtCodFisc")}},
    {u"txtRecapito", {C(u"txtRecapito")}},
    {u"txtIndirizzoRes", {C(u"txtIndirizzoRes")}},
    {u"txtComuneRes", {C(u"txtComuneRes")}},
    {u"txtCapRes", {C(u"txtCapRes")}},
    {u"txtProvRes", {C(u"txtProvRes")}},
    {u"txtAspetto", {C(u"txtAspetto")}},
    {u"txtNote", {C(u"txtNote")}},
    {u"txtPagamento", {C(u"txtPagamento")}},
    {u"txtColli", {C(u"txtColli")}},
    {u"txtVettore", {C(u"txtVettore")}},
    {u"txtPeso", {C(u"txtPeso")}},
    {u"txtBordo", {C(u"txtBordo")}},
    {u"txtLuogo", {C(u"txtLuogo")}},
    {u"txtInterno", {C(u"txtInterno")}},
    {u"txtPiano", {C(u"txtPiano")}},
    {u"txtScala", {C(u"txtScala")}},
    {u"txtCausale", {C(u"txtCausale")}},
    {u"txtRiferimenti", {C(u"txtRiferimenti")}},
    {u"txtPorto", {C(u"txtPorto")}},
    {u"txtCura", {C(u"txtCura")}},
    {u"txtInizio", {C(u"txtInizio")}},
    {u"txtConsegna", {C(u"txtConsegna")}},
    // Amounts stand right-aligned; the blank keeps them off the edge of their box.
    {u"txtPrezzo", {C(u"txtPrezzo"), S(u" ")}},
    {u"txtAcconto", {C(u"txtAcconto"), S(u" ")}},
    {u"txtSaldo", {C(u"txtSaldo"), S(u" ")}},
};

} // namespace

// Built from the tables on the first call and then kept. txtOraStampa is missing from the names
// because it reads no control.
const std::vector<QString>& DdtFrontControls()
{
    static const std::vector<QString> controls = [] {
        std::vector<QString> names;
        AppendPrintedControls(kBeforePrintedAt, names);
        AppendPrintedControls(kAfterPrintedAt, names);
        return names;
    }();
    return controls;
}

std::vector<FormWrite> DdtFrontTexts(const FormTexts& form, const QDateTime& now)
{
    std::vector<FormWrite> texts;
    AppendPrintedTexts(kBeforePrintedAt, form, texts);
    // Must stay between the two calls, as the order of the writes is the filling order. The time
    // is the caller's `now`; no clock is read here, so the same form and time give the same texts.
    texts.push_back({QStringLiteral("txtOraStampa"), PrintedAtText(QString::fromUtf16(kPrintedAtLead), now)});
    AppendPrintedTexts(kAfterPrintedAt, form, texts);
    return texts;
}

// Nothing here is particular to the transport document: a change to the goods page's controls or
// texts belongs in the shared functions and reaches each document that uses them.
const std::vector<QString>& DdtBackControls() { return GoodsPageControls(); }

std::vector<FormWrite> DdtBackTexts(const FormTexts& form) { return GoodsPageTexts(form); }

} // namespace tavorin
