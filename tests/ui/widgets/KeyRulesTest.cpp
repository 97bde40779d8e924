/*
 * Checks how key presses, pastes and drops are filtered before they change an edit, and how Enter
 * and Tab move the focus. The cases start with the translation of a QKeyEvent into a KeyPress, go
 * on to the filters that let characters through or drop them, and end with focus chains in a real
 * window. Keys are sent with QTest or the `type` helper, and the edit's text or focus is then
 * compared. Paste tests fill the application clipboard first, since it is shared by the whole
 * process and keeps what an earlier test put there. Tests that depend on focus wait until their
 * window is active before setting it.
 */
#include "support/core/QtPrinters.h"
#include "ui/widgets/KeyRules.h"
#include "ui/widgets/LineEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "support/core/CaseNames.h"
#include "support/ui/WindowTestSupport.h"

using namespace tavorin;
using tavorin::testing::type;

namespace {

struct MappingCase {
    const char* name;
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    const char16_t* text;
    // False when KeyPressOf must return an empty optional; `key` and `ch` are then not compared.
    bool reachesRules;
    // A press carries either a key code or a character: the cases that expect a character have 0
    // here, and those that expect a code have 0 in `ch`.
    quint16 key;
    char16_t ch;
};

// GoogleTest finds this overload by argument type and prints the case's name on a failure instead
// of its raw bytes.
void PrintTo(const MappingCase& c, std::ostream* os) { *os << c.name; }

class KeyPressOfTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(KeyPressOfTest, GivesACharacterOrAKeyCode)
{
    const MappingCase& c = GetParam();
    const QKeyEvent event(QEvent::KeyPress, c.qtKey, c.modifiers, QString::fromUtf16(c.text));
    const std::optional<KeyPress> key = KeyPressOf(event);
    ASSERT_EQ(key.has_value(), c.reachesRules);
    // An empty result that was expected has already passed the check above; going on would
    // dereference an empty optional.
    if (!key)
        return;
    EXPECT_EQ(key->key, c.key);
    EXPECT_EQ(key->ch, c.ch ? QChar(c.ch) : QChar());
}

// Several keys come with a control character as their text, yet must give a code and no character:
// Delete brings \x7f and gives 46, Ctrl+V brings \x16 and gives 86, the code of a capital V. Tab
// brings \t but gives nothing at all.
INSTANTIATE_TEST_SUITE_P(Cases, KeyPressOfTest, ::testing::Values(
    MappingCase{"letter", Qt::Key_A, Qt::NoModifier, u"a", true, 0, u'a'},
    MappingCase{"shifted letter", Qt::Key_A, Qt::ShiftModifier, u"A", true, 0, u'A'},
    MappingCase{"blank", Qt::Key_Space, Qt::NoModifier, u" ", true, 0, u' '},
    MappingCase{"euro", Qt::Key_unknown, Qt::NoModifier, u"\u20AC", true, 0, u'\u20AC'},
    MappingCase{"Enter", Qt::Key_Return, Qt::NoModifier, u"\r", true, 13, 0},
    MappingCase{"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, u"\r", true, 13, 0},
    MappingCase{"Backspace", Qt::Key_Backspace, Qt::NoModifier, u"\b", true, 8, 0},
    MappingCase{"Delete", Qt::Key_Delete, Qt::NoModifier, u"\x7f", true, 46, 0},
    MappingCase{"Left", Qt::Key_Left, Qt::NoModifier, u"", true, 37, 0},
    MappingCase{"Right", Qt::Key_Right, Qt::ShiftModifier, u"", true, 39, 0},
    MappingCase{"Home", Qt::Key_Home, Qt::NoModifier, u"", true, 36, 0},
    MappingCase{"Escape", Qt::Key_Escape, Qt::NoModifier, u"\x1b", true, 27, 0},
    MappingCase{"F1", Qt::Key_F1, Qt::NoModifier, u"", true, 112, 0},
    MappingCase{"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, u"", true, 16, 0},
    MappingCase{"Ctrl+V", Qt::Key_V, Qt::ControlModifier, u"\x16", true, 86, 0},
    MappingCase{"Tab", Qt::Key_Tab, Qt::NoModifier, u"\t", false, 0, 0},
    MappingCase{"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, u"", false, 0, 0}),
    tavorin::testing::CaseName());

TEST(KeyFilters, TheTextFilterDropsAmpersandAndAccentsAndPassesTheEuro)
{
    LineEdit edit(QStringLiteral("txtCausale"), nullptr);
    UseTextKeyFilter(&edit);
    // Of the seven characters typed, four are dropped: the ampersand, both accented letters and
    // the slash.
    type(&edit, QString::fromUtf8("a&àb€/É"));
    EXPECT_EQ(edit.text(), QString::fromUtf8("ab€"));

    LineEdit company(QStringLiteral("txtDenominazioneCliente"), nullptr);
    // The second argument names characters to let through besides the usual ones: the ampersand
    // now stays, while the accented letter is still dropped and the blank before it kept.
    UseTextKeyFilter(&company, QStringLiteral("&"));
    type(&company, QString::fromUtf8("B&B è"));
    EXPECT_EQ(company.text(), QString::fromUtf8("B&B "));
}

TEST(KeyFilters, ADigitFieldRefusesPastingAndOtherKeys)
{
    // Digits on purpose: the field would accept them if typed, so an unchanged text shows that the
    // paste itself was refused. The free text edit below pastes this same clipboard.
    QApplication::clipboard()->setText(QStringLiteral("123"));
    LineEdit edit(QStringLiteral("txtCapCliente"), nullptr);
    UseDigitKeyFilter(&edit);
    type(&edit, QStringLiteral("0a1,9"));
    EXPECT_EQ(edit.text(), QStringLiteral("019"));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("019"));
    // Editing keys still pass the digit filter. From the end of "019", Left puts the caret before
    // the 9 and Backspace removes the 1, which leaves "09".
    QTest::keyClick(&edit, Qt::Key_Left);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("09"));

    LineEdit text(QStringLiteral("txtNote"), nullptr);
    UseTextKeyFilter(&text);
    QTest::keyClick(&text, Qt::Key_V, Qt::ControlModifier); // a paste into free text is not filtered
    EXPECT_EQ(text.text(), QStringLiteral("123"));
}

// The roads a paste takes into an edit.
enum class PasteRoad { CtrlV, ShiftInsert, ContextMenu };

// Used for test names as well as failure messages, so it returns letters only: GoogleTest does not
// accept blanks or punctuation in a parameterized test's name.
std::string RoadName(PasteRoad road)
{
    switch (road) {
    case PasteRoad::CtrlV: return "CtrlV";
    case PasteRoad::ShiftInsert: return "ShiftInsert";
    case PasteRoad::ContextMenu: return "ContextMenu";
    }
    return {};
}

// Returns void because the ASSERT macros need it. A failed one leaves only this function, and the
// caller still runs its own text check.
void PasteBy(PasteRoad road, LineEdit* edit)
{
    switch (road) {
    case PasteRoad::CtrlV:
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        return;
    case PasteRoad::ShiftInsert:
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        return;
    case PasteRoad::ContextMenu: {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), edit->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(edit, &event);
        // The menu is looked up as the active popup, so it must still be open when sendEvent
        // returns.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* paste = LineEdit::pasteActionOf(*menu);
        ASSERT_NE(paste, nullptr);
        // A disabled entry means the paste is refused; the text is left as it was and the caller's
        // comparison decides.
        if (paste->isEnabled())
            paste->trigger();
        // A menu left open would remain the active popup and be found by the next lookup.
        menu->close();
        return;
    }
    }
}

struct IbanPasteCase {
    const char* name;
    const char16_t* start; // written by code, all of it selected before the paste when `replaced`
    bool replaced;
    const char16_t* pasted;
    // The edit's text after the paste; equal to `start` where the paste must change nothing.
    const char16_t* shown;
};

void PrintTo(const IbanPasteCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(PasteRoad road, std::ostream* os) { *os << RoadName(road); }

class IbanPasteTest : public ::testing::TestWithParam<std::tuple<PasteRoad, IbanPasteCase>> {};

// The invoice's IBAN edit as the window builds it: letters and digits, capitals, 27 characters.
TEST_P(IbanPasteTest, KeepsThePasteWithoutItsBlanksAsTypedCharactersWouldBeKept)
{
    const auto& [road, c] = GetParam();
    QWidget window;
    auto* edit = new LineEdit(QStringLiteral("txtIBAN"), &window);
    edit->setMaximumLength(27);
    UseCodeKeyFilter(edit);
    UseIbanPaste(edit);
    UpperCaseTyping(edit);
    window.show();
    // A widget gets the keyboard focus only in an active window, so setFocus has to wait for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    edit->setText(QString::fromUtf16(c.start));
    // Selecting "IT00X" makes the paste replace it; otherwise the caret goes to the end, so that a
    // paste after "IT60" continues it.
    if (c.replaced)
        edit->selectAll();
    else
        edit->end(false);
    QApplication::clipboard()->setText(QString::fromUtf16(c.pasted));
    PasteBy(road, edit);
    EXPECT_EQ(edit->text(), QString::fromUtf16(c.shown));
}

// Three roads times eight cases give 24 tests. The grouped IBAN has 33 characters with its six
// blanks and 27 without, so it fits only if the blanks go before the length is measured. The one
// ending in 4567 still has 28 and is refused whole, not cut. "IT60" plus the 23 characters pasted
// after it makes exactly 27.
INSTANTIATE_TEST_SUITE_P(Cases, IbanPasteTest, ::testing::Combine(
    ::testing::Values(PasteRoad::CtrlV, PasteRoad::ShiftInsert, PasteRoad::ContextMenu),
    ::testing::Values(
        IbanPasteCase{"in groups of four", u"", false, u"IT60 X054 2811 1010 0000 0123 456", u"IT60X0542811101000000123456"},
        IbanPasteCase{"with a line break after it", u"", false, u"IT60X0542811101000000123456\r\n",
                      u"IT60X0542811101000000123456"},
        IbanPasteCase{"with tabs and no-break blanks", u"", false, u"\tIT60\u00A0X054 2811 1010\n0000 0123 456 ",
                      u"IT60X0542811101000000123456"},
        IbanPasteCase{"small letters and dashes", u"", false, u"it60-x054-2811-1010-0000-0123-456",
                      u"IT60X0542811101000000123456"},
        IbanPasteCase{"over a wrong one", u"IT00X", true, u"IT60 X054 2811 1010 0000 0123 456",
                      u"IT60X0542811101000000123456"},
        IbanPasteCase{"the rest of one", u"IT60", false, u"X054 2811 1010 0000 0123 456", u"IT60X0542811101000000123456"},
        IbanPasteCase{"one character too many is refused whole", u"", false, u"IT60 X054 2811 1010 0000 0123 4567",
                      u""},
        IbanPasteCase{"blanks alone change nothing", u"IT60", false, u" \r\n", u"IT60"})),
    [](const auto& info) {
        // CaseName takes the info of a plain case, so the case is lifted out of the tuple and
        // wrapped again. The road in front keeps the names unique, since each case runs once per
        // road.
        return RoadName(std::get<0>(info.param)) + "_" + tavorin::testing::CaseName()(
            ::testing::TestParamInfo<IbanPasteCase>(std::get<1>(info.param), info.index));
    });

TEST(IbanPaste, ADropLosesItsBlanksAndOneThatWouldNotFitIsRefused)
{
    QWidget window;
    auto* edit = new LineEdit(QStringLiteral("txtIban"), &window);
    edit->setMaximumLength(27);
    UseTextKeyFilter(edit);
    UseIbanPaste(edit);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Plays a whole drag by hand: enter, move, drop. The drop is sent even if the move was
    // refused, so the text must stay unchanged on that path too. The result tells whether the move
    // was accepted, which is what the user sees before letting go.
    const auto drop = [edit](const QString& text) {
        QMimeData data;
        data.setText(text);
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
        QDragMoveEvent move(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &move);
        QDropEvent dropped(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &dropped);
        return move.isAccepted();
    };
    // 28 characters without blanks, one over the limit; the next text has 27 once its blanks and
    // line break are gone.
    EXPECT_FALSE(drop(QStringLiteral("IT60 X054 2811 1010 0000 0123 4567")));
    EXPECT_EQ(edit->text(), QString());
    EXPECT_TRUE(drop(QStringLiteral("IT60 X054 2811 1010 0000 0123 456\n")));
    EXPECT_EQ(edit->text(), QStringLiteral("IT60X0542811101000000123456"));
}

// A window with three edits above a button, the first edit focused. The children are created in
// the order in which Tab visits them, and the window owns them; `edits` and `button` only point to
// them.
class FocusWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        for (const char* name : {"txtCognome", "txtNome", "txtCitta"}) {
            auto* edit = new LineEdit(QString::fromLatin1(name), &window);
            layout->addWidget(edit);
            edits.append(edit);
        }
        button = new QPushButton(QStringLiteral("Cerca"), &window);
        layout->addWidget(button);
        window.show();
        // If this fails, GoogleTest skips the test body, so the tests can count on an active
        // window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edits[0]->setFocus();
    }

    QWidget window;
    QList<LineEdit*> edits;
    QPushButton* button = nullptr;
};

TEST_F(FocusWindow, EnterMovesAlongTheChainBeforeTheKeyFilterAndPressesNothing)
{
    int pressed = 0;
    QObject::connect(button, &QPushButton::clicked, [&pressed] { ++pressed; });
    EnterMovesFocusChain({edits[0], edits[1], edits[2], button});
    UseDigitKeyFilter(edits[1]); // would drop Enter if it ran first

    QTest::keyClick(edits[0], Qt::Key_Return);
    EXPECT_TRUE(edits[1]->hasFocus());
    // The edit with both rules gets the keypad's Enter, which Qt reports as a different key from
    // Return; both must move the focus.
    QTest::keyClick(edits[1], Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(edits[2]->hasFocus());
    QTest::keyClick(edits[2], Qt::Key_Return);
    EXPECT_TRUE(button->hasFocus());
    // The Enter that brought the focus here is used up by the move and must not click the button
    // as well.
    EXPECT_EQ(pressed, 0);
    QTest::keyClick(button, Qt::Key_Return); // the focused button takes Enter
    EXPECT_EQ(pressed, 1);
}

TEST_F(FocusWindow, TabAlwaysMovesTheFocusPastKeyRules)
{
    AddKeyRule(edits[0], [](KeyPress& key) { key.drop(); }); // drops every key it sees
    QTest::keyClick(edits[0], Qt::Key_Tab);
    EXPECT_TRUE(edits[1]->hasFocus());
    QTest::keyClick(edits[1], Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(edits[0]->hasFocus());
}

TEST_F(FocusWindow, IgnoreEnterLeavesFocusAndText)
{
    IgnoreEnter(edits[0]);
    edits[0]->setText(QStringLiteral("abc"));
    // No chain is set on this edit, so the focus has nowhere to go, and the text must come through
    // unchanged.
    QTest::keyClick(edits[0], Qt::Key_Return);
    EXPECT_TRUE(edits[0]->hasFocus());
    EXPECT_EQ(edits[0]->text(), QStringLiteral("abc"));
}

} // namespace
