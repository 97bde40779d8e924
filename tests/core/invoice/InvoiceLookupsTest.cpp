/*
 * Checks three parts of the invoice header: what a key does in a choice field, which lookup
 * belongs to a button or field, and how paired tick boxes exclude each other. Key decisions come
 * from a table of cases. The lookup tests walk the whole header table and compare each entry with
 * what the search functions and the pick assignments return for it. The pair tests change a
 * FormTexts the way a user would and then apply the pair rule to it.
 */
#include "core/invoice/InvoiceLookups.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace tavorin;

namespace {

constexpr quint16 kTyped = 0; // a typed character carries no key code
constexpr quint16 kBackspace = 8, kEnter = 13, kShift = 16, kCtrl = 17, kHome = 36, kLeft = 37, kUp = 38,
                  kRight = 39, kDown = 40, kDelete = 46;

// One row of the key table: a key pressed in a field of this kind must give this action.
struct KeyCase {
    ChoiceFieldKind kind;
    quint16 key;
    ChoiceKeyAction action;
};

class ChoiceKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(ChoiceKeys, DecideOnTheKeyCode)
{
    EXPECT_EQ(ChoiceFieldKeyAction(GetParam().kind, GetParam().key), GetParam().action);
}

using K = ChoiceFieldKind;
using A = ChoiceKeyAction;
// Backspace and Delete clear both kinds. Left and Right pass through in a code list but open the
// picker in a date field. The remaining keys listed open it, even Shift or Ctrl pressed alone.
INSTANTIATE_TEST_SUITE_P(
    Table, ChoiceKeys,
    testing::Values(KeyCase{K::CodeList, kBackspace, A::Clear}, KeyCase{K::CodeList, kDelete, A::Clear},
                    KeyCase{K::CodeList, kLeft, A::Pass}, KeyCase{K::CodeList, kRight, A::Pass},
                    KeyCase{K::CodeList, kTyped, A::Open}, KeyCase{K::CodeList, kEnter, A::Open},
                    KeyCase{K::CodeList, kShift, A::Open}, KeyCase{K::CodeList, kCtrl, A::Open},
                    KeyCase{K::CodeList, kUp, A::Open}, KeyCase{K::CodeList, kHome, A::Open},
                    KeyCase{K::Date, kBackspace, A::Clear}, KeyCase{K::Date, kDelete, A::Clear},
                    KeyCase{K::Date, kLeft, A::Open}, KeyCase{K::Date, kRight, A::Open},
                    KeyCase{K::Date, kTyped, A::Open}, KeyCase{K::Date, kShift, A::Open},
                    KeyCase{K::Date, kDown, A::Open}));

// Each code-list button opens a picker that knows its tag and writes the field beside the button.
TEST(HeaderLookups, CodeListButtonsFillTheirOwnField)
{
    // Counted so that the loop cannot succeed by skipping every entry.
    int pickers = 0;
    for (const HeaderLookup& lookup : InvoiceHeaderLookups()) {
        if (lookup.window != LookupWindow::CodeListPicker)
            continue;
        // Names the button in any failure below, since all entries run through the same
        // assertions.
        SCOPED_TRACE(lookup.button.toStdString());
        ++pickers;
        // Fatal, as the list is dereferenced next; the check after it likewise protects first()
        // from an empty list.
        ASSERT_TRUE(lookup.list);
        ASSERT_FALSE(CodeListRows(*lookup.list).isEmpty());
        const QString row = CodeListRows(*lookup.list).first();
        const QList<PickAssignment> writes = PickAssignments(*lookup.list, lookup.tag, row);
        ASSERT_EQ(writes.size(), 1);
        EXPECT_EQ(writes[0].window, QStringLiteral("frmFattureXML"));
        EXPECT_EQ(writes[0].control, lookup.field);
        // The customer's province takes only the first two characters of the row, its code; the
        // other fields take the row whole.
        const bool codeOnly = lookup.field == QStringLiteral("txtProvCliente");
        EXPECT_EQ(writes[0].value, codeOnly ? row.left(2) : row);
    }
    EXPECT_EQ(pickers, 12);
}

// Thirteen read-only fields answer keys: eleven code fields and two dates. The customer's
// province and company name are typed.
TEST(HeaderLookups, KeyFieldsAreTheReadOnlyOnes)
{
    // Sets, so the sizes checked at the end count distinct fields and a field entered twice would
    // show as a smaller number.
    QSet<QString> codeFields, dateFields;
    for (const HeaderLookup& lookup : InvoiceHeaderLookups()) {
        const HeaderLookup* byKey = LookupOfKeyField(lookup.field);
        // An entry without keys must not be found through its field, although its button still has
        // a lookup.
        if (lookup.keys == LookupKeys::None) {
            EXPECT_EQ(byKey, nullptr) << lookup.field.toStdString();
            continue;
        }
        // Addresses are compared, not contents: the search has to return the very entry of the
        // table being walked, so both must use one lasting table.
        EXPECT_EQ(byKey, &lookup);
        EXPECT_EQ(LookupOfButton(lookup.button), &lookup);
        (lookup.keys == LookupKeys::Date ? dateFields : codeFields).insert(lookup.field);
        // Holds in both directions: date keys go with the date picker, and the date picker with no
        // other kind of keys.
        EXPECT_EQ(lookup.keys == LookupKeys::Date, lookup.window == LookupWindow::DatePicker);
    }
    EXPECT_EQ(codeFields.size(), 11);
    EXPECT_EQ(dateFields, (QSet<QString>{QStringLiteral("txtData"), QStringLiteral("txtDataDDT")}));
    EXPECT_EQ(LookupOfKeyField(QStringLiteral("txtProvCliente")), nullptr);
    EXPECT_EQ(LookupOfKeyField(QStringLiteral("txtNumero")), nullptr);
}

// The box the user clicks, and what it and its partner showed before the click.
struct PairCase {
    const char* toggled;
    bool toggledBefore;
    bool partnerBefore;
};

class CheckBoxPairs : public testing::TestWithParam<PairCase> {};

// Whatever the two showed before, one toggle leaves exactly one of the pair ticked.
TEST_P(CheckBoxPairs, OneToggleLeavesThemOpposite)
{
    const PairCase& c = GetParam();
    const QString box = QString::fromLatin1(c.toggled);
    const QString partner = CheckBoxPartner(box);
    ASSERT_FALSE(partner.isEmpty());
    // Pairing is mutual, so either box of a pair may be the one toggled.
    EXPECT_EQ(CheckBoxPartner(partner), box);

    FormTexts texts;
    texts.setChecked(partner, c.partnerBefore);
    // The form already shows the new tick when the pair rule runs, so the rule must not flip this
    // box again.
    texts.setChecked(box, !c.toggledBefore); // the user's toggle
    ApplyCheckBoxPairToggle(texts, box);
    EXPECT_EQ(texts.checked(box), !c.toggledBefore);
    // The partner ends as the opposite of the toggled box, which is what that box showed before.
    // With both ticked at first, the clicked box becomes unticked and the partner stays ticked.
    EXPECT_EQ(texts.checked(partner), c.toggledBefore);
}

// The cases where both boxes start alike matter most: merely flipping the partner would turn two
// unticked boxes into two ticked ones.
INSTANTIATE_TEST_SUITE_P(Table, CheckBoxPairs,
                         testing::Values(PairCase{"chkCodiceDest", false, true}, PairCase{"chkCodiceDest", true, false},
                                         PairCase{"chkPecDest", true, false},
                                         PairCase{"chkCognomeCliente", false, false},
                                         PairCase{"chkCognomeCliente", true, true},
                                         PairCase{"chkDenominazioneCliente", false, true}));

TEST(CheckBoxPairs, OtherBoxesHaveNoPartner)
{
    FormTexts texts;
    texts.setChecked(QStringLiteral("chkSaldata"), true);
    // The whole form is kept, so a write to any control would show, not just one to this box.
    const FormTexts before = texts;
    ApplyCheckBoxPairToggle(texts, QStringLiteral("chkSaldata"));
    EXPECT_EQ(texts, before);
    // Control names are matched with their case, so the lower-case spelling has no partner.
    EXPECT_TRUE(CheckBoxPartner(QStringLiteral("chkcodicedest")).isEmpty());
}

} // namespace
