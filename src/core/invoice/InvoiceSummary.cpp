#include "core/invoice/InvoiceSummary.h"

#include "core/common/GoodsLineBlock.h"
#include "core/common/Text.h"

#include <initializer_list>

namespace tavorin {

namespace {

// A piece of a printed text: a control whose trimmed text goes in, or a fixed separator.
struct Piece {
    bool control;
    const char16_t* text;
};
constexpr Piece C(const char16_t* name) { return {true, name}; }
constexpr Piece S(const char16_t* separator) { return {false, separator}; }

struct Composed {
    const char16_t* object;
    std::initializer_list<Piece> pieces;
};

// Page 1, top to bottom. An object named like a control prints that control unless told otherwise.
const Composed kPageOne[] = {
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

// The goods columns printed on page 2 (the VAT nature code is not) and whether each is an
// amount aligned to the right of its cell.
struct PrintedColumn {
    const char* prefix;
    bool amount;
};
constexpr PrintedColumn kLineColumns[] = {
    {"txtQuant", false},     {"txtDescBene", false}, {"txtPrezzoUni", true}, {"txtPercSconto", false},
    {"txtImponibile", true}, {"txtPercIva", false},  {"txtPrezzoTot", true},
};

// The document totals: the report object and the label it prints.
constexpr std::pair<const char*, const char*> kTotals[] = {
    {"txtAllImponibile", "lblAllImponibile"},
    {"txtAllImposta", "lblAllImposta"},
    {"txtTotFattura", "lblTotFattura"},
};

const QString kAmountEnd = QStringLiteral(" ");

} // namespace

const std::vector<QString>& InvoiceSummaryControls()
{
    static const std::vector<QString> controls = [] {
        std::vector<QString> names;
        for (const Composed& object : kPageOne) {
            for (const Piece& piece : object.pieces) {
                if (piece.control)
                    names.push_back(QString::fromUtf16(piece.text));
            }
        }
        for (const PrintedColumn& column : kLineColumns) {
            for (int line = 1; line <= GoodsLineCount; ++line)
                names.push_back(FormTexts::line(QString::fromLatin1(column.prefix), line));
        }
        for (const auto& total : kTotals)
            names.push_back(QString::fromLatin1(total.second));
        return names;
    }();
    return controls;
}

std::vector<FormWrite> InvoiceSummaryTexts(const FormTexts& form)
{
    std::vector<FormWrite> texts;
    texts.reserve(std::size(kPageOne) + std::size(kLineColumns) * GoodsLineCount + std::size(kTotals));
    for (const Composed& object : kPageOne) {
        QString printed;
        for (const Piece& piece : object.pieces)
            printed += piece.control ? Trim(form.get(QString::fromUtf16(piece.text))) : QString::fromUtf16(piece.text);
        texts.push_back({QString::fromUtf16(object.object), printed});
    }
    for (const PrintedColumn& column : kLineColumns) {
        const QString prefix = QString::fromLatin1(column.prefix);
        for (int line = 1; line <= GoodsLineCount; ++line) {
            const QString name = FormTexts::line(prefix, line);
            const QString value = Trim(form.get(name));
            texts.push_back({name, column.amount ? value + kAmountEnd : value});
        }
    }
    for (const auto& [object, label] : kTotals)
        texts.push_back({QString::fromLatin1(object), Trim(form.get(QString::fromLatin1(label))) + kAmountEnd});
    return texts;
}

} // namespace tavorin
