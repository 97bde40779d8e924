// The merge of a save over a record another workstation changed, over the real record layouts:
// only what a clerk enters merges; what is worked out from it is worked out again from the merged
// record and never asked about; what belongs together merges and is asked as one, each side shown
// whole; goods lines merge line by line; the stock moves by quantities; an answer holds only for
// the value it was asked about.
#include "core/app/DocumentNumbering.h"
#include "core/app/GoodsLineMerge.h"
#include "core/common/GoodsLineBlock.h"
#include "core/storage/Merge.h"
#include "core/storage/RecordArchive.h"
#include "core/customers/CustomerRecord.h"
#include "core/ddt/DdtArchive.h"
#include "core/ddt/DdtRecord.h"
#include "core/deadlines/DeadlineRecord.h"
#include "core/invoice/InvoiceArchive.h"
#include "core/invoice/InvoiceRecord.h"
#include "core/warehouse/ArticleCalculations.h"
#include "core/warehouse/ArticleRecord.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace tavorin;

namespace {

using Fields = std::map<std::string, std::string>;

RecordMerge InvoiceMerge()
{
    const StoredDocuments documents = InvoiceDocuments(QString());
    RecordMerge merge{documents.layout, documents.groups, {}, {}, {}};
    AddGoodsLineMerge(merge);
    return merge;
}

RecordMerge DdtMerge()
{
    const StoredDocuments documents = DdtDocuments(QString());
    RecordMerge merge{documents.layout, documents.groups, {}, {}, {}};
    AddGoodsLineMerge(merge);
    return merge;
}

RecordMerge CustomerMerge() { return {&CustomerRecord::Layout(), {}, {}, {}, {}}; }

// One save: the record as shown, the clerk's changes to it, the other workstation's changes to it,
// the clerk's answers; what is stored then (the fields named), or the questions asked.
struct MergeCase {
    const char* name;
    RecordMerge (*merge)();
    Fields shown, mine, theirs;
    std::vector<FieldChoice> choices;
    Fields stored;                        // when no question is asked
    std::vector<FieldConflict> conflicts; // the questions, field, mine and theirs only
};

void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

QByteArray Make(const RecordLayout& layout, const Fields& base, const Fields& changes = {})
{
    Record r(layout);
    for (const auto& [field, value] : base)
        r.setText(QString::fromStdString(field), QString::fromStdString(value));
    for (const auto& [field, value] : changes)
        r.setText(QString::fromStdString(field), QString::fromStdString(value));
    return r.bytes();
}

class RecordMerges : public ::testing::TestWithParam<MergeCase> {};

TEST_P(RecordMerges, StoreWhatTheClerksEnteredWithWhatFollowsFromIt)
{
    const MergeCase& c = GetParam();
    const RecordMerge merge = c.merge();
    const RecordLayout& layout = *merge.layout;
    MergedRecord merged = MergeRecord(merge, Make(layout, c.shown, c.mine), Make(layout, c.shown),
                                      Make(layout, c.shown, c.theirs), c.choices);
    for (FieldConflict& conflict : merged.conflicts)
        conflict.held.clear();
    EXPECT_EQ(merged.conflicts, c.conflicts);
    if (!c.conflicts.empty())
        return;
    ASSERT_EQ(merged.refusal, std::nullopt) << merged.refusal->reason.toStdString();
    const Record stored(layout, merged.record);
    for (const auto& [field, value] : c.stored)
        EXPECT_EQ(stored.text(QString::fromStdString(field)).trimmed(), QString::fromStdString(value)) << field;
}

const Fields DiaryCard{{"Giorno", "10"}, {"Mese", "Marzo"},    {"lblAnno", "2026"},     {"lblData", "10/03/2026"},
                       {"OreApp", "09"}, {"MinutiApp", "30"}, {"lblOra", "09:30"}, {"Pagatore", "Rossi Mario"}};

const Fields Article{{"Codice", "ART-1"},  {"Descrizione", "Viti"}, {"Costo", "2,00"},
                     {"Giacenza", "1000"}, {"Valore", "2000,00"},  {"Prezzo", "10,00"},
                     {"PercIva", "22"},    {"Prezzo_con_Iva", "12,20"}};

// Two lines, 2 x 100,00 and 1 x 50,00 at 22 %, with their amounts and totals.
const Fields TwoLines{{"Numero", "00001"},        {"Data", "05/03/2026"},         {"DenominazioneCliente", "Alfa Srl"},
                      {"ComuneCliente", "Bologna"}, {"Quant01", "2"},           {"DescBene01", "Consulenza"},
                      {"PrezzoUni01", "100,00"},  {"PercIva01", "22"},            {"Imponibile01", "200,00"},
                      {"PrezzoTot01", "244,00"},  {"Quant02", "1"},               {"DescBene02", "Assistenza"},
                      {"PrezzoUni02", "50,00"},   {"PercIva02", "22"},            {"Imponibile02", "50,00"},
                      {"PrezzoTot02", "61,00"},   {"lblAllImponibile", "250,00"}, {"lblAllImposta", "55,00"},
                      {"lblTotFattura", "305,00"}};

INSTANTIATE_TEST_SUITE_P(
    EachLayout, RecordMerges,
    ::testing::Values(
        // The date is one thing: asked as one, each side whole; "Sì" and "No" give a date one side
        // entered, with the date field worked out from it.
        MergeCase{"BothChangedTheDateOtherwise", DeadlineRecordMerge, DiaryCard,
                  {{"Giorno", "15"}, {"lblData", "15/03/2026"}}, {{"Mese", "Aprile"}, {"lblData", "10/04/2026"}},
                  {}, {}, {{"Data scadenza", "15, Marzo", "10, Aprile", ""}}},
        MergeCase{"TheClerkKeepsTheirDate", DeadlineRecordMerge, DiaryCard,
                  {{"Giorno", "15"}, {"lblData", "15/03/2026"}}, {{"Mese", "Aprile"}, {"lblData", "10/04/2026"}},
                  {{"Data scadenza", QStringLiteral("10") + QChar(0) + QStringLiteral("Aprile"), true}},
                  {{"Giorno", "15"}, {"Mese", "Marzo"}, {"lblData", "15/03/2026"}}, {}},
        MergeCase{"TheClerkTakesTheOthersDate", DeadlineRecordMerge, DiaryCard,
                  {{"Giorno", "15"}, {"lblData", "15/03/2026"}}, {{"Mese", "Aprile"}, {"lblData", "10/04/2026"}},
                  {{"Data scadenza", QStringLiteral("10") + QChar(0) + QStringLiteral("Aprile"), false}},
                  {{"Giorno", "10"}, {"Mese", "Aprile"}, {"lblData", "10/04/2026"}}, {}},
        // The date from the other side, the time from the clerk's: both worked out from the merge.
        MergeCase{"DateAndTimeFromEachSide", DeadlineRecordMerge, DiaryCard,
                  {{"OreApp", "11"}, {"MinutiApp", "45"}, {"lblOra", "11:45"}},
                  {{"Mese", "Aprile"}, {"lblData", "10/04/2026"}}, {},
                  {{"lblData", "10/04/2026"}, {"lblOra", "11:45"}, {"Mese", "Aprile"}}, {}},
        // The stock moves by quantities: a load of 10 over two imports of 5 and 7, never asked.
        MergeCase{"ALoadBesideTwoImports", ArticleRecordMerge, Article, {{"Giacenza", "1010"}, {"Valore", "2020,00"}},
                  {{"Giacenza", "988"}, {"Valore", "1976,00"}}, {}, {{"Giacenza", "998"}, {"Valore", "1996,00"}}, {}},
        MergeCase{"ACostChangedBesideImports", ArticleRecordMerge, Article, {{"Costo", "3,00"}, {"Valore", "3000,00"}},
                  {{"Giacenza", "988"}, {"Valore", "1976,00"}}, {}, {{"Giacenza", "988"}, {"Valore", "2964,00"}}, {}},
        MergeCase{"APriceBesideAnotherRate", ArticleRecordMerge, Article,
                  {{"Prezzo", "20,00"}, {"Prezzo_con_Iva", "24,40"}}, {{"PercIva", "10"}, {"Prezzo_con_Iva", "11,00"}},
                  {}, {{"Prezzo", "20,00"}, {"PercIva", "10"}, {"Prezzo_con_Iva", "22,00"}}, {}},
        // An import left decimals; the clerk's save did not touch the stock: kept as stored.
        MergeCase{"AStockWithDecimalsKept", ArticleRecordMerge, Article, {{"Note", "urgente"}},
                  {{"Giacenza", "997,5"}, {"Valore", "1995,00"}}, {}, {{"Giacenza", "997,5"}, {"Note", "urgente"}}, {}},
        // Each side changed another line: both kept, the totals those of both lines.
        MergeCase{"EachSideChangedAnotherLine", InvoiceMerge, TwoLines,
                  {{"Quant02", "3"}, {"Imponibile02", "150,00"}, {"PrezzoTot02", "183,00"}, {"lblTotFattura", "427,00"}},
                  {{"Quant01", "4"}, {"Imponibile01", "400,00"}, {"PrezzoTot01", "488,00"}, {"lblTotFattura", "549,00"}},
                  {},
                  {{"Quant01", "4"},
                   {"Quant02", "3"},
                   {"Imponibile01", "400,00"},
                   {"Imponibile02", "150,00"},
                   {"lblAllImponibile", "550,00"},
                   {"lblAllImposta", "121,00"},
                   {"lblTotFattura", "671,00"}},
                  {}},
        // One line changed on both sides: asked once, naming it with each side's quantity,
        // description and amount.
        MergeCase{"BothChangedOneLine", InvoiceMerge, TwoLines,
                  {{"Quant02", "3"}, {"PrezzoTot02", "183,00"}}, {{"Quant02", "4"}, {"PrezzoTot02", "244,00"}}, {}, {},
                  {{"Riga 2", "3, Assistenza, 183,00", "4, Assistenza, 244,00", ""}}},
        // The customer is what its picker wrote: one customer, never a mix of two.
        MergeCase{"ThePickedCustomerAgainstATownChange", InvoiceMerge, TwoLines,
                  {{"DenominazioneCliente", "Beta Spa"}}, {{"ComuneCliente", "Modena"}}, {}, {},
                  {{"Cliente", "Beta Spa, Bologna", "Alfa Srl, Modena", ""}}},
        MergeCase{"TheSellerIsOneBlock", DdtMerge, {{"Numero", "1"}, {"Venditore", "Ditta Verdi"}, {"TelVen", "051 1"}},
                  {{"TelVen", "051 2"}}, {{"Venditore", "Ditta Neri"}}, {}, {},
                  {{"Venditore", "Ditta Verdi, 051 2", "Ditta Neri, 051 1", ""}}},
        // A number corrected elsewhere is the same document's: it merges as any field.
        MergeCase{"ANumberCorrectedElsewhere", DdtMerge, {{"Numero", "10"}, {"Note", ""}}, {{"Note", "fragile"}},
                  {{"Numero", "11"}}, {}, {{"Numero", "11"}, {"Note", "fragile"}}, {}},
        // An answer holds only for the value asked about: another value since, of the same length or
        // the one first shown, is asked again; "No" never writes the clerk's value.
        MergeCase{"ADeclinedValueHoldsForTheValueAsked", CustomerMerge,
                  {{"Cognome", "Rossi"}, {"TelCel", "0000000"}}, {{"TelCel", "3333333"}}, {{"TelCel", "2222222"}},
                  {{"TelCel", "2222222", false}}, {{"TelCel", "2222222"}}, {}},
        MergeCase{"AnAnswerAboutAnOlderValueIsAskedAgain", CustomerMerge,
                  {{"Cognome", "Rossi"}, {"TelCel", "0000000"}}, {{"TelCel", "3333333"}}, {{"TelCel", "1111111"}},
                  {{"TelCel", "2222222", false}}, {}, {{"TelCel", "3333333", "1111111", ""}}},
        MergeCase{"AnAnswerBeforeAReturnToTheValueShownIsAskedAgain", CustomerMerge,
                  {{"Cognome", "Rossi"}, {"TelCel", "0000000"}}, {{"TelCel", "3333333"}}, {},
                  {{"TelCel", "2222222", true}}, {}, {{"TelCel", "3333333", "0000000", ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The totals are worked out again over the merged lines; where that cannot be done (a cell the other
// workstation stored that is no number, a total wider than its field) the merge is refused naming
// why, and no record with totals other than its lines' is written.
TEST(GoodsLineMerge, ARefusedTotalRefusesTheMerge)
{
    struct Case {
        const char* name;
        Fields mine, theirs;
        const char* field; // the control the refusal names
    };
    const Case cases[] = {
        {"ACellThatIsNoNumber", {{"Quant01", "4"}}, {{"PrezzoUni02", "5,,0"}}, "txtPrezzoUni02"},
        {"ATotalWiderThanItsField", {{"Quant01", "999999999"}}, {{"PrezzoUni02", "999999999,99"}, {"Quant02", "999999999"}},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordMerge merge = InvoiceMerge();
        const RecordLayout& layout = *merge.layout;
        const MergedRecord merged = MergeRecord(merge, Make(layout, TwoLines, c.mine), Make(layout, TwoLines),
                                                Make(layout, TwoLines, c.theirs), {});
        EXPECT_TRUE(merged.conflicts.empty());
        ASSERT_TRUE(merged.refusal);
        EXPECT_FALSE(merged.writable());
        if (c.field) {
            EXPECT_EQ(merged.refusal->field, QLatin1String(c.field));
        }
    }
}

} // namespace
