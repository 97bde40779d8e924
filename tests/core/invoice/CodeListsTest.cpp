/*
 * Checks the fixed code lists of an invoice, the pickers that show them and the values a pick
 * writes into a form. One table describes the shape of each list and the field that stores it, and
 * two parameterised tests run over it. Further tests fix the wording, the shown order and the
 * codes present, since a saved document carries the row text itself. A second table follows a pick
 * from caller label and chosen row to the resulting assignments, where list, label and row
 * together decide what is written.
 */
#include "core/common/Text.h"
#include "core/common/Windows1252.h"
#include "core/invoice/CodeLists.h"

#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

using namespace tavorin;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// Sorts a copy of the rows with CompareListText, which gives the order in which they are shown;
// CodeListRows itself keeps the order in which they were added.
QStringList shownOrder(CodeList list)
{
    QStringList rows = CodeListRows(list);
    std::sort(rows.begin(), rows.end(), [](const QString& a, const QString& b) { return CompareListText(a, b) < 0; });
    return rows;
}

// How a list is kept when an invoice is saved: what a pick writes and the width of the field that
// stores it. Rows longer than the field lose their end (the code survives); only the rows counted
// here may do so.
struct ListCase {
    CodeList list;
    const char* name;
    // Exact number of rows, so an added or lost row fails until this is changed.
    int rows;
    // Characters before the separator; the code has this length in every row of the list.
    int codeLength;
    // Decides what is measured against storedWidth: the whole row or its first two characters.
    PickedText stored;
    int storedWidth;
    // Exact number of picked values longer than storedWidth, so one more row that would be cut
    // fails the test.
    int longerThanStored;
    const char* longestRow; // the one longest row of the list, when it is known
    // Length of longestRow in characters; not looked at when that is null.
    int longestLength;
};

// In TaxRegimes 14 of the 18 rows exceed the 50 characters kept, and in Countries just the
// 55-character SH row does. VatNatures stores two characters in a field of two, so none is cut
// although its rows are longer. EveryListIsCovered compares this table with AllCodeLists, so a new
// list needs an entry here.
const ListCase kLists[] = {
    {CodeList::DocumentTypes, "DocumentTypes", 6, 4, PickedText::WholeRow, 50, 0, nullptr, 0},
    {CodeList::Currencies, "Currencies", 153, 3, PickedText::WholeRow, 50, 0, "AED - Dirham degli Emirati Arabi Uniti",
     38},
    {CodeList::Provinces, "Provinces", 110, 2, PickedText::WholeRow, 60, 0, nullptr, 0},
    {CodeList::TaxRegimes, "TaxRegimes", 18, 4, PickedText::WholeRow, 50, 14,
     "RF10 - Regime Intrattenimenti, giochi e altre attività di cui alla tariffa allegata al D.P.R. 640/72 "
     "(art. 74, c. 6, D.P.R. 633/72)",
     131},
    {CodeList::LiquidationStates, "LiquidationStates", 2, 2, PickedText::WholeRow, 120, 0, nullptr, 0},
    {CodeList::Countries, "Countries", 249, 2, PickedText::WholeRow, 50, 1,
     "SH - Sant'Elena, Isola di Ascensione e Tristan da Cunha", 55},
    {CodeList::VatNatures, "VatNatures", 7, 2, PickedText::FirstTwoCharacters, 2, 0, nullptr, 0},
    {CodeList::PaymentTerms, "PaymentTerms", 3, 4, PickedText::WholeRow, 50, 0, nullptr, 0},
    {CodeList::PaymentMethods, "PaymentMethods", 22, 4, PickedText::WholeRow, 120, 0, nullptr, 0},
    {CodeList::SoleShareholder, "SoleShareholder", 2, 2, PickedText::WholeRow, 30, 0, nullptr, 0},
};

class CodeListShape : public testing::TestWithParam<ListCase> {};

// Splits a row at codeLength into code, separator and description: for RM - Roma the code is the
// first two characters, the separator the next three, and the description starts at index 5.
TEST_P(CodeListShape, RowsAreUniqueCodesWithDescriptions)
{
    const ListCase& c = GetParam();
    const QStringList& rows = CodeListRows(c.list);
    ASSERT_EQ(rows.size(), c.rows);

    QSet<QString> codes;
    for (const QString& row : rows) {
        SCOPED_TRACE(row.toStdString());
        const QString code = row.left(c.codeLength);
        // Plain ASCII ranges are used because QChar::isUpper and isDigit would also accept letters
        // and digits outside A to Z and 0 to 9.
        EXPECT_TRUE(std::all_of(code.begin(), code.end(),
                                [](QChar ch) { return (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9'); }));
        EXPECT_EQ(row.mid(c.codeLength, 3), QStringLiteral(" - "));
        const QString description = row.mid(c.codeLength + 3);
        EXPECT_FALSE(description.isEmpty());
        EXPECT_EQ(Trim(description), description);
        EXPECT_FALSE(description.contains(QStringLiteral("  ")));
        // A character that Windows-1252 lacks would not survive the round trip, and the row would
        // change when stored.
        EXPECT_EQ(DecodeWindows1252(EncodeWindows1252(row)), row) << "not storable";
        codes.insert(code);
    }
    // The set keeps a repeated code once, so any repeat makes it smaller than the list.
    EXPECT_EQ(codes.size(), rows.size()) << "codes repeat";
}

TEST_P(CodeListShape, RowsFitTheFieldThatKeepsThem)
{
    const ListCase& c = GetParam();
    const QStringList& rows = CodeListRows(c.list);
    int longer = 0;
    for (const QString& row : rows) {
        // The width applies to what the pick writes, not to the shown row.
        const QString kept = PickedValue(row, c.stored);
        if (kept.size() > c.storedWidth) {
            ++longer;
            // The code stands at the front, so cutting the end must leave it whole.
            EXPECT_EQ(row.left(c.storedWidth).left(c.codeLength), row.left(c.codeLength));
        }
    }
    EXPECT_EQ(longer, c.longerThanStored);

    if (c.longestRow) {
        const QString longest = S(c.longestRow);
        ASSERT_TRUE(rows.contains(longest));
        EXPECT_EQ(longest.size(), c.longestLength);
        for (const QString& row : rows) {
            // The other rows must be strictly shorter, which makes the named row the single
            // longest one.
            if (row != longest) {
                EXPECT_LT(row.size(), c.longestLength) << row.toStdString();
            }
        }
    }
}

// Names each case after its list; GoogleTest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(AllLists, CodeListShape, testing::ValuesIn(kLists),
                         [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// Equal sizes and every table entry found in AllCodeLists together mean that neither side has a
// list the other lacks, as the table names no list twice.
TEST(CodeLists, EveryListIsCovered)
{
    EXPECT_EQ(AllCodeLists().size(), std::size(kLists));
    for (const ListCase& c : kLists)
        EXPECT_TRUE(AllCodeLists().contains(c.list)) << c.name;
}

// In eight of the ten lists sorting must leave the adding order unchanged, so a row added in the
// wrong place fails here. For the other two the shown order is written out.
TEST(CodeLists, ShownSortedInAddingOrderButTwoLists)
{
    for (CodeList list : AllCodeLists()) {
        const QStringList shown = shownOrder(list);
        if (list == CodeList::LiquidationStates) {
            EXPECT_EQ(shown, (QStringList{S("LN - La società NON è in stato di liquidazione"),
                                          S("LS - La società è in stato di liquidazione")}));
        } else if (list == CodeList::SoleShareholder) {
            EXPECT_EQ(shown, (QStringList{S("SM - Più soci"), S("SU - Socio unico")}));
        } else {
            EXPECT_EQ(shown, CodeListRows(list)) << PickerOf(list).className.toStdString();
        }
    }
}

// The codes run from RF01 to RF19 without RF03, which agrees with the 18 rows given in the table.
TEST(CodeLists, TaxRegimesSkipRf03)
{
    const QStringList& rows = CodeListRows(CodeList::TaxRegimes);
    ASSERT_GE(rows.size(), 2);
    EXPECT_TRUE(rows.at(1).startsWith(QStringLiteral("RF02 - ")));
    EXPECT_TRUE(rows.at(2).startsWith(QStringLiteral("RF04 - ")));
    EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [](const QString& r) { return r.startsWith("RF03"); }));
    EXPECT_TRUE(rows.last().startsWith(QStringLiteral("RF19 - ")));
}

// Rows whose wording is fixed (documents already saved carry them), odd spellings included.
TEST(CodeLists, KnownRowsAreWrittenExactly)
{
    // Compared as whole rows, case and accents included, so changing a single letter of a listed
    // row fails.
    const struct {
        CodeList list;
        const char* row;
    } cases[] = {
        {CodeList::Currencies, "EUR - Euro"},
        {CodeList::Currencies, "JPY - Yen"},
        {CodeList::Currencies, "CHF - Franco svizzero"},
        {CodeList::Currencies, "GBP - Sterlina britannica"},
        {CodeList::Currencies, "USD - Dollaro statunitense"},
        {CodeList::Currencies, "HKD - Dollaro di Hong Kong"},
        {CodeList::Currencies, "KYD - Dollaro delle Cayman"},
        {CodeList::Currencies, "BMD - Dollara della Bernuda"},
        {CodeList::Currencies, "BOB - Boliviano boliviano"},
        {CodeList::Currencies, "CNY - Renminbi cinese (Yuan)"},
        {CodeList::Currencies, "EGP - Lira egiziano (o sterlina)"},
        {CodeList::Currencies, "SYP - Lira siriana (o sterlina)"},
        {CodeList::Currencies, "IDR - Rupia indonesiano"},
        {CodeList::Currencies, "PEN - Nuevo sol peruviano"},
        {CodeList::Currencies, "OMR - Rial dell'Oman"},
        {CodeList::Currencies, "SHP - Sterlina di Sant'Elena"},
        {CodeList::Currencies, "TOP - Pa'anga tongano"},
        {CodeList::Currencies, "STD - Dobra di Sao Tome e Principe"},
        {CodeList::Provinces, "AQ - L'Aquila"},
        {CodeList::Provinces, "BT - Barletta Andria Trani"},
        {CodeList::Provinces, "CI - Carbonia Iglesias"},
        {CodeList::Provinces, "FC - Forlì Cesena"},
        {CodeList::Provinces, "MB - Monza e Brianza"},
        {CodeList::Provinces, "MS - Massa Carrara"},
        {CodeList::Provinces, "OG - Ogliastra"},
        {CodeList::Provinces, "OT - Olbia Tempio"},
        {CodeList::Provinces, "PU - Pesaro e Urbino"},
        {CodeList::Provinces, "RC - Reggio Calabria"},
        {CodeList::Provinces, "RE - Reggio Emilia"},
        {CodeList::Provinces, "SP - La Spezia"},
        {CodeList::Provinces, "VB - Verbano Cesio Ossola"},
        {CodeList::Provinces, "VS - Medio Campidano"},
        {CodeList::Provinces, "KR - Crotone"},
        {CodeList::Provinces, "RM - Roma"},
        {CodeList::Countries, "IT - Italia"},
        {CodeList::Countries, "GB - Regno Unito"},
        {CodeList::Countries, "US - Stati Uniti d'America"},
        {CodeList::Countries, "NL - Paesi Bassi"},
        {CodeList::Countries, "CZ - Repubblica Ceca"},
        {CodeList::Countries, "CD - Repubblica Democratica del Congo"},
        {CodeList::Countries, "CG - Repubblica del Congo"},
        {CodeList::Countries, "KP - Corea del Nord"},
        {CodeList::Countries, "KR - Corea del Sud"},
        {CodeList::Countries, "TW - Repubblica di Cina"},
        {CodeList::Countries, "MK - Macedonia"},
        {CodeList::Countries, "MM - Birmania"},
        {CodeList::Countries, "SZ - Swaziland"},
        {CodeList::Countries, "TL - Timor Est"},
        {CodeList::Countries, "PS - Stato di Palestina"},
        {CodeList::Countries, "VA - Città del Vaticano"},
        {CodeList::Countries, "CI - Costa d'Avorio"},
        {CodeList::Countries, "RE - Riunione"},
        {CodeList::Countries, "AX - Isole Aland"},
        {CodeList::Countries, "BQ - Isole BES"},
        {CodeList::Countries, "BV - Isole Bouvet"},
        {CodeList::Countries, "FO - Isole Faer Oer"},
        {CodeList::Countries, "CW - Curacao"},
        {CodeList::Countries, "BL - Saint-Barthélemy"},
        {CodeList::Countries, "ST - Sao Tomé e Principe"},
        {CodeList::Countries, "PE - Perù"},
        {CodeList::Countries, "PG - Papa Nuova Guinea"},
        {CodeList::Countries, "SD - Susan"},
        {CodeList::Countries, "IO - Territori Britannici dell'Oceano Indiano"},
        {CodeList::Countries, "GS - Georgia del Sud e Isole Sandwich meridionali"},
        // The defaults of a new invoice must be rows of their lists.
        {CodeList::DocumentTypes, "TD01 - Fattura"},
        {CodeList::TaxRegimes, "RF01 - Regime Ordinario"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(CodeListRows(c.list).contains(S(c.row))) << c.row;
}

TEST(CodeLists, CodesOfTheEditionInUse)
{
    // Cuts the code off the front of each row; the caller passes the code length of the list.
    auto codes = [](CodeList list, int length) {
        QStringList out;
        for (const QString& row : CodeListRows(list))
            out.append(row.left(length));
        return out;
    };
    const QStringList currencies = codes(CodeList::Currencies, 3);
    // The list holds the older code of a pair and not the later one, as BYR and not BYN, or STD
    // and not STN.
    for (const char* kept : {"BYR", "MRO", "STD", "VEF", "XCD"})
        EXPECT_TRUE(currencies.contains(kept)) << kept;
    for (const char* later : {"BYN", "MRU", "STN", "VES"})
        EXPECT_FALSE(currencies.contains(later)) << later;
    // XCD was found above, so a count of one means that no other code starts with X.
    EXPECT_EQ(std::count_if(currencies.begin(), currencies.end(), [](const QString& c) { return c.startsWith('X'); }),
              1);

    const QStringList provinces = codes(CodeList::Provinces, 2);
    for (const char* kept : {"CI", "OG", "OT", "VS"})
        EXPECT_TRUE(provinces.contains(kept)) << kept;
    EXPECT_FALSE(provinces.contains("SU"));
}

// The find of the provinces picker walks the shown rows; these are the rows it stops at.
TEST(CodeLists, ProvinceRowsAsFoundBySearch)
{
    // Keeps the shown order, so the first entry is where a search stops first and at(1) is its
    // next stop.
    auto matching = [](const char* text) {
        QStringList out;
        for (const QString& row : shownOrder(CodeList::Provinces))
            if (ContainsIgnoringAsciiCase(row, S(text)))
                out.append(row);
        return out;
    };
    // The text may lie in the description as well as in the code: re is met first in Arezzo and
    // Brescia, before the row whose code is RE.
    const QStringList re = matching("re");
    ASSERT_GE(re.size(), 2);
    EXPECT_EQ(re.at(0), QStringLiteral("AR - Arezzo"));
    EXPECT_EQ(re.at(1), QStringLiteral("BS - Brescia"));

    const QStringList ag = matching("ag");
    ASSERT_GE(ag.size(), 3);
    EXPECT_EQ(ag.first(), QStringLiteral("AG - Agrigento"));
    EXPECT_EQ(ag.at(1), QStringLiteral("CA - Cagliari"));
    EXPECT_EQ(ag.last(), QStringLiteral("RG - Ragusa"));

    EXPECT_EQ(matching("ROMA"), QStringList{QStringLiteral("RM - Roma")});
}

TEST(CodeListPickers, DescribeTheirOwnList)
{
    QSet<QString> classes;
    for (CodeList list : AllCodeLists()) {
        const CodeListPicker& picker = PickerOf(list);
        SCOPED_TRACE(picker.className.toStdString());
        EXPECT_EQ(picker.list, list);
        EXPECT_TRUE(picker.className.startsWith(QStringLiteral("TfrmImp")));
        EXPECT_TRUE(picker.caption.startsWith(QStringLiteral(" Tabella ")));
        // The print title is the caption without its leading blank.
        EXPECT_EQ(picker.printTitle(), picker.caption.mid(1));
        EXPECT_EQ(picker.fontSize, list == CodeList::TaxRegimes ? 12 : 14);
        EXPECT_GE(picker.itemWidth, 700);
        EXPECT_FALSE(picker.tags.isEmpty());
        QSet<QString> tags;
        for (const CallerTag& tag : picker.tags) {
            // Labels are trimmed before they are looked up, as the case DivisaTagTrimmed shows, so
            // a tag stored with blanks around it could miss its own label.
            EXPECT_EQ(Trim(tag.tag), tag.tag);
            tags.insert(tag.tag);
        }
        // A tag given twice would leave two entries for one caller label.
        EXPECT_EQ(tags.size(), picker.tags.size()) << "tags repeat";
        classes.insert(picker.className);
    }
    EXPECT_EQ(classes.size(), AllCodeLists().size());
    EXPECT_EQ(PickerOf(CodeList::VatNatures).tags.size(), 100);
    EXPECT_EQ(PickerOf(CodeList::LiquidationStates).printTitle(), QStringLiteral("Tabella Stati Liquidazione"));
}

struct PickCase {
    const char* name;
    CodeList list;
    const char* label;
    const char* row;
    // The writes in their order; an empty list means that the pick changes nothing.
    QList<PickAssignment> expected;
};

// The control name is plain ASCII, but the value may hold accents, so it is read as UTF-8.
PickAssignment Inv(const char* control, const char* value)
{
    return {QStringLiteral("frmFattureXML"), QString::fromLatin1(control), S(value)};
}

PickAssignment Ddt(const char* control, const char* value)
{
    return {QStringLiteral("frmDDT"), QString::fromLatin1(control), S(value)};
}

const char* const kRoma = "RM - Roma";
const char* const kSh = "SH - Sant'Elena, Isola di Ascensione e Tristan da Cunha";
const char* const kN4 = "N4 - Esenti";

// A label is matched after trimming but with its case, so divisa with blanks around it works and
// Divisa writes nothing. The tag also decides the text: provditta takes the whole row RM - Roma,
// provcliente only RM. A VAT nature needs a two-digit line from 01 to 50 and gives two writes, the
// code into txtEsenz07 and an empty text into txtPercIva07; esenz7, esenz00 and esenz51 give none.
// Neither does a tag that belongs to another picker.
const PickCase kPicks[] = {
    {"TipoDocumento", CodeList::DocumentTypes, "tipodocumento", "TD04 - Nota di credito",
     {Inv("txtTipoDocumento", "TD04 - Nota di credito")}},
    {"Divisa", CodeList::Currencies, "divisa", "EUR - Euro", {Inv("txtDivisa", "EUR - Euro")}},
    {"DivisaTagTrimmed", CodeList::Currencies, "  divisa\t", "EUR - Euro", {Inv("txtDivisa", "EUR - Euro")}},
    {"DivisaOtherCase", CodeList::Currencies, "Divisa", "EUR - Euro", {}},
    {"UnsetLabel", CodeList::Currencies, "lblMemory", "EUR - Euro", {}},
    {"OtherPickersTag", CodeList::Currencies, "provditta", "EUR - Euro", {}},
    {"NoTag", CodeList::Currencies, "", "EUR - Euro", {}},
    {"NoRowSelected", CodeList::Currencies, "divisa", "", {}},
    {"ProvDitta", CodeList::Provinces, "provditta", kRoma, {Inv("txtProvDitta", kRoma)}},
    {"UfficioDitta", CodeList::Provinces, "ufficioditta", kRoma, {Inv("txtUfficioDitta", kRoma)}},
    {"ProvClienteCodeOnly", CodeList::Provinces, "provcliente", kRoma, {Inv("txtProvCliente", "RM")}},
    {"RegimeFiscale", CodeList::TaxRegimes, "regimefiscaleditta", "RF19 - Regime forfettario",
     {Inv("txtRegimeFiscaleDitta", "RF19 - Regime forfettario")}},
    {"StatoLiquidazione", CodeList::LiquidationStates, "statoliquidazioneditta",
     "LN - La società NON è in stato di liquidazione",
     {Inv("txtStatoLiquidazioneDitta", "LN - La società NON è in stato di liquidazione")}},
    {"PaeseWholeLongRow", CodeList::Countries, "paesecliente", kSh, {Inv("txtPaeseCliente", kSh)}},
    {"Nazione", CodeList::Countries, "nazionecliente", "IT - Italia", {Inv("txtNazioneCliente", "IT - Italia")}},
    {"Condizioni", CodeList::PaymentTerms, "condizionipagamento", "TP02 - Pagamento completo",
     {Inv("txtCondizioniPagamento", "TP02 - Pagamento completo")}},
    {"Modalita", CodeList::PaymentMethods, "modalitapagamento", "MP05 - Bonifico",
     {Inv("txtModalitaPagamento", "MP05 - Bonifico")}},
    {"SocioUnico", CodeList::SoleShareholder, "sociounico", "SM - Più soci", {Inv("txtSocioUnico", "SM - Più soci")}},
    {"NatureInvoiceLine", CodeList::VatNatures, "esenz07", kN4, {Inv("txtEsenz07", "N4"), Inv("txtPercIva07", "")}},
    {"NatureInvoiceFirst", CodeList::VatNatures, "esenz01", kN4, {Inv("txtEsenz01", "N4"), Inv("txtPercIva01", "")}},
    {"NatureInvoiceLast", CodeList::VatNatures, "esenz50", kN4, {Inv("txtEsenz50", "N4"), Inv("txtPercIva50", "")}},
    {"NatureDdtLine", CodeList::VatNatures, "esenz_ddt_07", kN4, {Ddt("txtEsenz07", "N4"), Ddt("txtPercIva07", "")}},
    {"NatureDdtLast", CodeList::VatNatures, "esenz_ddt_50", kN4, {Ddt("txtEsenz50", "N4"), Ddt("txtPercIva50", "")}},
    {"NatureLineAbove50", CodeList::VatNatures, "esenz51", kN4, {}},
    {"NatureNoLeadingZero", CodeList::VatNatures, "esenz7", kN4, {}},
    {"NatureDdtNoLeadingZero", CodeList::VatNatures, "esenz_ddt_7", kN4, {}},
    {"NatureOtherCase", CodeList::VatNatures, "Esenz07", kN4, {}},
    {"NatureLineZero", CodeList::VatNatures, "esenz00", kN4, {}},
    {"NatureHeaderTag", CodeList::VatNatures, "tipodocumento", kN4, {}},
};

class Pick : public testing::TestWithParam<PickCase> {};

TEST_P(Pick, WritesTheTargetsOfItsTag)
{
    const PickCase& c = GetParam();
    // Compares the full list, so a missing, extra or reordered write fails.
    EXPECT_EQ(PickAssignments(c.list, S(c.label), S(c.row)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(CallerTags, Pick, testing::ValuesIn(kPicks),
                         [](const testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

TEST(PickedValue, TakesTheTrimmedRow)
{
    EXPECT_EQ(PickedValue(QStringLiteral("  RM - Roma "), PickedText::WholeRow), QStringLiteral("RM - Roma"));
    // Trimming comes before the cut; otherwise the two leading blanks would be taken instead of
    // RM.
    EXPECT_EQ(PickedValue(QStringLiteral("  RM - Roma "), PickedText::FirstTwoCharacters), QStringLiteral("RM"));
    EXPECT_EQ(PickedValue(QStringLiteral("RM - Roma"), PickedText::Empty), QString());
}

} // namespace
