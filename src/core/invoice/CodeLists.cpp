/*
 * Holds the code tables offered while filling in invoices and transport documents, and decides
 * what a picked row writes into which control. A CodeList value is used directly as an index into
 * both the rows and the pickers, so the two sequences must follow the order of the enumeration.
 * The caller identifies itself by a tag; PickAssignments finds that tag in the list's picker and
 * returns the writes to make, leaving the caller to carry them out. Tables and pickers are built
 * on first use and then shared by reference.
 */
#include "core/invoice/CodeLists.h"

#include "core/common/RecordLayout.h"
#include "core/common/Text.h"
#include "core/invoice/CodeListData.h"

#include <array>

namespace tavorin {

namespace {

// The seven lists of the e-invoice format. The rows keep their established wording, odd ones
// included: stored invoices hold these texts.
QStringList DocumentTypeRows()
{
    // The "tipodocumento" tag writes the whole row, description included, so a change of wording
    // here changes the text that later picks put into the invoice.
    return {
        QStringLiteral("TD01 - Fattura"),
        QStringLiteral("TD02 - Acconto anticipo su fattura"),
        QStringLiteral("TD03 - Acconto anticipo su parcella"),
        QStringLiteral("TD04 - Nota di credito"),
        QStringLiteral("TD05 - Nota di debito"),
        QStringLiteral("TD06 - Parcella"),
    };
}

QStringList TaxRegimeRows()
{
    // The codes skip RF03, so a row's index cannot be turned into its code: RF04 is the third row.
    return {
        QStringLiteral("RF01 - Regime Ordinario"),
        QStringLiteral("RF02 - Regime Contribuenti minimi (art. 1, c. 96-117, L. 244/07)"),
        QStringLiteral("RF04 - Regime Agricoltura e attività connesse a pesca (art. 34 e 34-bis, D.P.R. 633/72)"),
        QStringLiteral("RF05 - Regime Vendita sali e tabacchi (art. 74, c. 1, D.P.R. 633/72)"),
        QStringLiteral("RF06 - Regime Commercio fiammiferi (art. 74, c. 1, D.P.R. 633/72)"),
        QStringLiteral("RF07 - Regime Editoria (art. 74, c. 1, D.P.R. 633/72)"),
        QStringLiteral("RF08 - Regime Gestione servizi telefonia pubblica (art. 74, c. 1, D.P.R. 633/72)"),
        QStringLiteral("RF09 - Regime Rivendita documenti di trasporto pubblico e di sosta (art. 74, c. 1, D.P.R. 633/72)"),
        QStringLiteral("RF10 - Regime Intrattenimenti, giochi e altre attività di cui alla tariffa allegata al D.P.R. 640/72 (art. 74, c. 6, D.P.R. 633/72)"),
        QStringLiteral("RF11 - Regime Agenzia viaggi e turismo (art. 74-ter, D.P.R. 633/72)"),
        QStringLiteral("RF12 - Regime Agriturismo (art. 5, c. 2, L. 413/91)"),
        QStringLiteral("RF13 - Regime Vendite a domicilio (art. 25-bis, c. 6, D.P.R. 600/73)"),
        QStringLiteral("RF14 - Regime Rivendita beni usati, oggetti d'arte, d'antiquariato o da collezione (art. 36, D.L. 41/95)"),
        QStringLiteral("RF15 - Regime Agenzie di vendite all'asta di oggetti d'arte, antiquariato o da collezione (art. 40-bis, D.L. 41/95)"),
        QStringLiteral("RF16 - IVA per cassa P.A. (art. 6, c. 5, D.P.R. 633/1972)"),
        QStringLiteral("RF17 - IVA per cassa (art. 32-bis, D.L. 83/2012)"),
        QStringLiteral("RF18 - Altro"),
        QStringLiteral("RF19 - Regime forfettario"),
    };
}

QStringList LiquidationStateRows()
{
    return {
        QStringLiteral("LS - La società è in stato di liquidazione"),
        QStringLiteral("LN - La società NON è in stato di liquidazione"),
    };
}

QStringList VatNatureRows()
{
    // Picks from this list keep only the first two characters, "N4" out of "N4 - Esenti". A longer
    // code would be cut, and two codes with the same beginning could no longer be told apart.
    return {
        QStringLiteral("N1 - Escluse ex art. 15"),
        QStringLiteral("N2 - Non soggette"),
        QStringLiteral("N3 - Non imponibili"),
        QStringLiteral("N4 - Esenti"),
        QStringLiteral("N5 - Regime del margine / IVA non esposta in fattura"),
        QStringLiteral("N6 - Inversione contabile (operazioni in reverse charge o autofatturazione)"),
        QStringLiteral("N7 - IVA assolta in altro Stato UE (vendite a distanza)"),
    };
}

QStringList PaymentTermRows()
{
    return {
        QStringLiteral("TP01 - Pagamento a rate"),
        QStringLiteral("TP02 - Pagamento completo"),
        QStringLiteral("TP03 - Anticipo"),
    };
}

QStringList PaymentMethodRows()
{
    // Picked as whole rows, so the four-character code and its description reach the control
    // together.
    return {
        QStringLiteral("MP01 - Contanti"),
        QStringLiteral("MP02 - Assegno"),
        QStringLiteral("MP03 - Assegno circolare"),
        QStringLiteral("MP04 - Contanti presso Tesoreria"),
        QStringLiteral("MP05 - Bonifico"),
        QStringLiteral("MP06 - Vaglia cambiario"),
        QStringLiteral("MP07 - Bollettino bancario"),
        QStringLiteral("MP08 - Carta di pagamento"),
        QStringLiteral("MP09 - RID"),
        QStringLiteral("MP10 - RID utenze"),
        QStringLiteral("MP11 - RID veloce"),
        QStringLiteral("MP12 - RIBA"),
        QStringLiteral("MP13 - MAV"),
        QStringLiteral("MP14 - Quietanza erario"),
        QStringLiteral("MP15 - Giroconto su conti di contabilità speciale"),
        QStringLiteral("MP16 - Domiciliazione bancaria"),
        QStringLiteral("MP17 - Domiciliazione postale"),
        QStringLiteral("MP18 - Bollettino di c/c postale"),
        QStringLiteral("MP19 - SEPA Direct Debit"),
        QStringLiteral("MP20 - SEPA Direct Debit CORE"),
        QStringLiteral("MP21 - SEPA Direct Debit B2B"),
        QStringLiteral("MP22 - Trattenuta su somme già riscosse"),
    };
}

QStringList SoleShareholderRows()
{
    return {
        QStringLiteral("SU - Socio unico"),
        QStringLiteral("SM - Più soci"),
    };
}

// Goods lines per window. Two windows with 50 lines each give the nature list 100 tags, and the
// controls must exist with suffixes from 01 to 50.
constexpr int kGoodsLines = 50;

const QString kInvoiceWindow = QStringLiteral("frmFattureXML");
const QString kDdtWindow = QStringLiteral("frmDDT");

// Covers the common case of a tag with a single write into the invoice window. The whole row is
// written unless the caller asks for another part of it.
CallerTag headerTag(const char* tag, const char* control, PickedText text = PickedText::WholeRow)
{
    return {QString::fromLatin1(tag), {{kInvoiceWindow, QString::fromLatin1(control), text}}};
}

// One tag per goods line of each window: the nature code goes in, the VAT rate goes out (a line
// has either a rate or a nature). The invoice's tags come first, then the transport document's.
QList<CallerTag> vatNatureTags()
{
    QList<CallerTag> tags;
    const struct {
        QString prefix;
        QString window;
    } windows[] = {{QStringLiteral("esenz"), kInvoiceWindow}, {QStringLiteral("esenz_ddt_"), kDdtWindow}};
    for (const auto& w : windows) {
        // Counts from 1 because the suffix is part of the control names, which start at 01.
        for (int line = 1; line <= kGoodsLines; ++line) {
            const QString nn = LineSuffix(line);
            tags.append({w.prefix + nn,
                         {{w.window, QStringLiteral("txtEsenz") + nn, PickedText::FirstTwoCharacters},
                          {w.window, QStringLiteral("txtPercIva") + nn, PickedText::Empty}}});
        }
    }
    return tags;
}

// The entries must stand in the order of the CodeList values, since PickerOf takes them by index
// and does not look at the list named in each entry. Captions start with a blank that printTitle()
// drops. Within one picker no tag may occur twice, because the search stops at the first match.
// Among the provinces only the customer's control takes the two-letter code; the two of the issuer
// take the whole row.
QList<CodeListPicker> buildPickers()
{
    const QString font = QStringLiteral("Courier New");
    return {
        {CodeList::DocumentTypes, QStringLiteral("TfrmImpTipoDocumento"),
         QStringLiteral(" Tabella tipi di documento"), font, 14, 1600,
         {headerTag("tipodocumento", "txtTipoDocumento")}},
        {CodeList::Currencies, QStringLiteral("TfrmImpDivisa"), QStringLiteral(" Tabella tipi di divisa"), font, 14,
         700, {headerTag("divisa", "txtDivisa")}},
        {CodeList::Provinces, QStringLiteral("TfrmImpProvince"), QStringLiteral(" Tabella province italiane"), font,
         14, 700,
         {headerTag("provditta", "txtProvDitta"), headerTag("ufficioditta", "txtUfficioDitta"),
          headerTag("provcliente", "txtProvCliente", PickedText::FirstTwoCharacters)}},
        {CodeList::TaxRegimes, QStringLiteral("TfrmImpRegimeFiscale"), QStringLiteral(" Tabella Regimi Fiscali"),
         font, 12, 1600, {headerTag("regimefiscaleditta", "txtRegimeFiscaleDitta")}},
        {CodeList::LiquidationStates, QStringLiteral("TfrmImpStatoLiquidazione"),
         QStringLiteral(" Tabella Stati Liquidazione"), font, 14, 1600,
         {headerTag("statoliquidazioneditta", "txtStatoLiquidazioneDitta")}},
        {CodeList::Countries, QStringLiteral("TfrmImpPaese"), QStringLiteral(" Tabella Paesi del mondo"), font, 14,
         700, {headerTag("paesecliente", "txtPaeseCliente"), headerTag("nazionecliente", "txtNazioneCliente")}},
        {CodeList::VatNatures, QStringLiteral("TfrmImpEsenzioneIva"),
         QStringLiteral(" Tabella natura non imponibilità IVA"), font, 14, 700, vatNatureTags()},
        {CodeList::PaymentTerms, QStringLiteral("TfrmImpCondizioniPagamento"),
         QStringLiteral(" Tabella condizioni di pagamento"), font, 14, 1600,
         {headerTag("condizionipagamento", "txtCondizioniPagamento")}},
        {CodeList::PaymentMethods, QStringLiteral("TfrmImpModalitaPagamento"),
         QStringLiteral(" Tabella modalità di pagamento"), font, 14, 1500,
         {headerTag("modalitapagamento", "txtModalitaPagamento")}},
        {CodeList::SoleShareholder, QStringLiteral("TfrmImpSocioUnico"), QStringLiteral(" Tabella Socio Unico"),
         font, 14, 1200, {headerTag("sociounico", "txtSocioUnico")}},
    };
}

// Relies on the enumeration counting from 0 without gaps. A value added in the middle shifts the
// rows and pickers behind it, so both sequences must be changed with it.
int indexOf(CodeList list) { return static_cast<int>(list); }

} // namespace

const QList<CodeList>& AllCodeLists()
{
    static const QList<CodeList> lists = {
        CodeList::DocumentTypes,     CodeList::Currencies, CodeList::Provinces,
        CodeList::TaxRegimes,        CodeList::LiquidationStates, CodeList::Countries,
        CodeList::VatNatures,        CodeList::PaymentTerms, CodeList::PaymentMethods,
        CodeList::SoleShareholder,
    };
    return lists;
}

const QStringList& CodeListRows(CodeList list)
{
    // Same order as the enumeration and as buildPickers(); a swap would compile and show one
    // list's rows under another list's caption. The size is fixed at ten, so a new list needs it
    // raised as well.
    static const std::array<QStringList, 10> rows = {
        DocumentTypeRows(),     codelists::CurrencyRows(), codelists::ProvinceRows(), TaxRegimeRows(),
        LiquidationStateRows(), codelists::CountryRows(),  VatNatureRows(),           PaymentTermRows(),
        PaymentMethodRows(),    SoleShareholderRows(),
    };
    // at() checks the index, so a value beyond the ten lists throws instead of reading past the
    // array.
    return rows.at(indexOf(list));
}

// Drops the leading blank of the window caption: " Tabella Socio Unico" prints as "Tabella Socio
// Unico".
QString CodeListPicker::printTitle() const { return caption.mid(1); }

const CodeListPicker& PickerOf(CodeList list)
{
    // Kept for the life of the program, so the returned reference stays valid and the 100 nature
    // tags are built once.
    static const QList<CodeListPicker> pickers = buildPickers();
    return pickers.at(indexOf(list));
}

QString PickedValue(const QString& row, PickedText text)
{
    switch (text) {
    case PickedText::WholeRow:
        return Trim(row);
    case PickedText::FirstTwoCharacters:
        // Trimmed before it is cut, so that leading blanks do not use up the two characters: "  N4
        // - Esenti" still gives "N4".
        return LeftStr(Trim(row), 2);
    case PickedText::Empty:
        // Falls through to the empty text, which is a real value to write: it clears the control.
        break;
    }
    return QString();
}

QList<PickAssignment> PickAssignments(CodeList list, const QString& callerLabel, const QString& row)
{
    QList<PickAssignment> assignments;
    // Without this exit a blank row would still produce assignments, and a nature tag would then
    // wipe the line's VAT rate although nothing had been picked.
    if (Trim(row).isEmpty())
        return assignments;
    // Blanks around the label are ignored, but letter case counts in the comparison below.
    const QString tag = Trim(callerLabel);
    for (const CallerTag& known : PickerOf(list).tags) {
        if (known.tag != tag)
            continue;
        // With the nature list, label "esenz07" and row "N4 - Esenti", this yields txtEsenz07 =
        // "N4" and an empty txtPercIva07, both in the invoice window.
        for (const PickWrite& write : known.writes)
            assignments.append({write.window, write.control, PickedValue(row, write.text)});
        break; // every tag of a picker is different
    }
    // Still empty when the label matches no tag of this list, so the caller then has nothing to
    // write.
    return assignments;
}

} // namespace tavorin
