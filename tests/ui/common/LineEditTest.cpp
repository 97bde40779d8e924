/*
 * Checks what a LineEdit accepts and where its caret stands, telling apart text that comes from
 * the keyboard or clipboard and text written with setText. Typing and pasting arrive as key
 * events, so they meet the length limit and the typing rules, while setText passes both by. The
 * limit comes first, then the rewriting of typed text, then the caret, with tables of cases where
 * one check is repeated over several inputs. Tests that move the focus between edits first show a
 * window and wait until it is active.
 */
#include "support/core/QtPrinters.h"
#include "ui/common/FocusRules.h"
#include "ui/common/KeyRules.h"
#include "ui/common/LineEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "support/ui/WindowTestSupport.h"
#include "support/core/CaseNames.h"

using namespace tavorin;
using tavorin::testing::type;

namespace {

// Goes through the real clipboard and Ctrl+V, so the edit's own key handling decides whether the
// text enters. The clipboard keeps the text afterwards.
void paste(QWidget* widget, const QString& clip)
{
    QApplication::clipboard()->setText(clip);
    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
}

struct LimitCase {
    const char* name;
    const char* start;   // written by code
    int selectFrom;      // -1: caret at the end, nothing selected
    int selectLength;
    const char* paste;
    const char* result;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside the
// struct. A failing case is then printed by its name instead of its bytes.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class MaximumLengthTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(MaximumLengthTest, RefusesATooLongPasteWhole)
{
    const LimitCase& c = GetParam();
    LineEdit edit(QStringLiteral("txtCapCliente"), nullptr);
    edit.setMaximumLength(5);
    edit.setText(QString::fromUtf8(c.start));
    edit.end(false); // where the caret stands when the edit is given the focus by code
    if (c.selectFrom >= 0)
        edit.setSelection(c.selectFrom, c.selectLength);
    paste(&edit, QString::fromUtf8(c.paste));
    EXPECT_EQ(edit.text(), QString::fromUtf8(c.result));
}

// What counts is the length after the paste. Selecting 3 characters from index 1 of "12345" leaves
// "1" and "5", so "abc" makes exactly 5 and goes in, while "12" with "3456" would make 6 and
// nothing of it is taken.
INSTANTIATE_TEST_SUITE_P(Cases, MaximumLengthTest, ::testing::Values(
    LimitCase{"fits", "12", -1, 0, "345", "12345"},
    LimitCase{"one too many is refused whole", "12", -1, 0, "3456", "12"},
    LimitCase{"replacing a selection counts what remains", "12345", 1, 3, "abc", "1abc5"},
    LimitCase{"into a longer text written by code", "1234567", -1, 0, "8", "1234567"}),
    tavorin::testing::CaseName());

// The paste entry of the edit's context menu, as the menu pops up over the edit.
bool contextMenuPasteEnabled(LineEdit* edit)
{
    // The menu is looked up after sendEvent returns, so this works only while the edit pops its
    // menu up without blocking.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), edit->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(edit, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    EXPECT_NE(menu, nullptr);
    // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
    // above and the null menu is left here.
    if (!menu)
        return false;
    // A menu without a paste entry counts as one whose paste is disabled. The state is read before
    // the menu closes, and closing it lets the next call find its own popup.
    const QAction* paste = LineEdit::pasteActionOf(*menu);
    const bool enabled = paste && paste->isEnabled();
    menu->close();
    return enabled;
}

TEST(MaximumLength, TheContextMenuOffersOnlyAPasteThatFits)
{
    QWidget window;
    // The window is the parent and deletes the edit when it goes out of scope.
    auto* edit = new LineEdit(QStringLiteral("txtCapCliente"), &window);
    edit->setMaximumLength(5);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    edit->setText(QStringLiteral("12"));
    QApplication::clipboard()->setText(QStringLiteral("345"));
    EXPECT_TRUE(contextMenuPasteEnabled(edit));
    QApplication::clipboard()->setText(QStringLiteral("3456"));
    // 2 characters present and 4 on the clipboard make 6, over the limit of 5. With both selected,
    // only the 4 pasted ones would remain.
    EXPECT_FALSE(contextMenuPasteEnabled(edit));
    edit->selectAll();
    EXPECT_TRUE(contextMenuPasteEnabled(edit)); // it would replace the selection
}

TEST(MaximumLength, BoundsTypingButNeverCutsCodeWrittenText)
{
    LineEdit edit(QStringLiteral("txtProvCliente"), nullptr);
    edit.setMaximumLength(2);
    type(&edit, QStringLiteral("mil"));
    EXPECT_EQ(edit.text(), QStringLiteral("mi"));

    // Six characters stand in an edit limited to 2. From here typing adds nothing, yet a deletion
    // is accepted although the 5 characters left are still over the limit.
    edit.setText(QStringLiteral("Milano"));
    EXPECT_EQ(edit.text(), QStringLiteral("Milano"));
    edit.end(false);
    type(&edit, QStringLiteral("x"));
    EXPECT_EQ(edit.text(), QStringLiteral("Milano"));
    QTest::keyClick(&edit, Qt::Key_Backspace); // deleting is not inserting
    EXPECT_EQ(edit.text(), QStringLiteral("Milan"));
}

struct TypingCase {
    const char* name;
    // True installs UpperCaseTyping, false TrimTyping.
    bool upper;
    const char* typed;
    const char* result;
};

void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

class TypingRuleTest : public ::testing::TestWithParam<TypingCase> {};

TEST_P(TypingRuleTest, RewritesTheTextAfterEachKey)
{
    const TypingCase& c = GetParam();
    LineEdit edit(QStringLiteral("txtIdCodiceCliente"), nullptr);
    c.upper ? UpperCaseTyping(&edit) : TrimTyping(&edit);
    type(&edit, QString::fromUtf8(c.typed));
    EXPECT_EQ(edit.text(), QString::fromUtf8(c.result));
}

// The rule runs after every key, so in "de 123" the blank is at the end when it is typed and is
// gone before "1" arrives. The result is "DE123", not "DE 123".
INSTANTIATE_TEST_SUITE_P(Cases, TypingRuleTest, ::testing::Values(
    TypingCase{"upper case, a trailing blank vanishes", true, "de 123", "DE123"},
    TypingCase{"accented letters stay", true, "perché", "PERCHé"},
    TypingCase{"trim keeps the case", false, " Info@Ditta.it ", "Info@Ditta.it"}),
    tavorin::testing::CaseName());

TEST(TypingRules, ABlankBetweenCharactersStaysAndCodeWrittenTextIsLeftAlone)
{
    LineEdit edit(QStringLiteral("txtNumeroREADitta"), nullptr);
    UpperCaseTyping(&edit);
    edit.setText(QStringLiteral("  rm 12 "));
    EXPECT_EQ(edit.text(), QStringLiteral("  rm 12 "));
    // The typed blank lands between "rm" and "12", so it is not trimmed. The rewriting must also
    // put the caret back: it was at 2 and has to be at 3, after the blank, not at the end of the
    // text.
    edit.setText(QStringLiteral("rm12"));
    edit.setCursorPosition(2);
    type(&edit, QStringLiteral(" "));
    EXPECT_EQ(edit.text(), QStringLiteral("RM 12"));
    EXPECT_EQ(edit.cursorPosition(), 3);
}

TEST(CodeWrittenText, ShowsFromItsStartAndTheCaretGoesToItsEndWhenFocusedByCode)
{
    QWidget window;
    LineEdit* first = new LineEdit(QStringLiteral("txtDescBene01"), &window);
    LineEdit* other = new LineEdit(QStringLiteral("txtQuant01"), &window);
    other->move(0, 30);
    const QString longText = QStringLiteral("Descrizione piuttosto lunga di un bene importato dal magazzino");
    first->resize(120, 24);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The focus has to be elsewhere while the text is written, since the caret goes to the start
    // only in an edit without the focus.
    other->setFocus();

    first->setText(longText);
    EXPECT_EQ(first->cursorPosition(), 0); // so the edit shows the beginning, not the end
    first->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(first->cursorPosition(), longText.size());
    type(first, QStringLiteral("!"));
    EXPECT_EQ(first->text(), longText + QStringLiteral("!"));

    // A change made while the edit has the focus keeps the caret where it is.
    first->setCursorPosition(5);
    type(first, QStringLiteral("x"));
    EXPECT_EQ(first->cursorPosition(), 6);
    // The rule of a field that is left rewrites it without the focus: shown from its start again.
    other->setFocus();
    // The caret stood at 6 when the edit lost the focus, so finding it at 0 shows that this
    // setText moved it.
    first->setText(first->text().toUpper());
    EXPECT_EQ(first->cursorPosition(), 0);
}

// However an edit gets the focus, but for a click or Tab, its caret stands after its text: a text
// written by code while it had no focus does not leave the caret at its start.
struct FocusCase {
    const char* name;
    Qt::FocusReason reason;
    const char* result; // after typing "!"
};

void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }

class FocusReasonTest : public ::testing::TestWithParam<FocusCase> {};

TEST_P(FocusReasonTest, PutsTheCaretAsTheUserExpects)
{
    QWidget window;
    auto* other = new LineEdit(QStringLiteral("txtNome"), &window);
    auto* edit = new LineEdit(QStringLiteral("txtCognome"), &window);
    edit->move(0, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    edit->setText(QStringLiteral("Rossi")); // by code, without the focus: shown from its start
    // The starting point of every case: were the caret already at the end, "Rossi!" would prove
    // nothing about the focus reason.
    ASSERT_EQ(edit->cursorPosition(), 0);
    edit->setFocus(GetParam().reason);
    ASSERT_TRUE(edit->hasFocus());
    type(edit, QStringLiteral("!"));
    EXPECT_EQ(edit->text(), QLatin1String(GetParam().result));
}

// The typed "!" reveals the caret and the selection: after the text it gives "Rossi!", over a
// selected text it replaces everything, and at the untouched start it gives "!Rossi".
INSTANTIATE_TEST_SUITE_P(Reasons, FocusReasonTest, ::testing::Values(
    FocusCase{"code", Qt::OtherFocusReason, "Rossi!"},
    FocusCase{"its window becoming active", Qt::ActiveWindowFocusReason, "Rossi!"},
    FocusCase{"a shortcut", Qt::ShortcutFocusReason, "Rossi!"},
    FocusCase{"Tab, which selects the whole text", Qt::TabFocusReason, "!"},
    FocusCase{"Shift+Tab, which selects the whole text", Qt::BacktabFocusReason, "!"},
    FocusCase{"a popup closing, which leaves the caret where it was", Qt::PopupFocusReason, "!Rossi"}),
    tavorin::testing::CaseName());

TEST(FocusReasons, AClickPutsTheCaretWhereTheUserClicked)
{
    QWidget window;
    auto* other = new LineEdit(QStringLiteral("txtNome"), &window);
    auto* edit = new LineEdit(QStringLiteral("txtCognome"), &window);
    edit->setGeometry(0, 30, 200, 24);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    edit->setText(QStringLiteral("Rossi"));
    // Walks right one pixel at a time to the first x that maps to caret position 2, so the test
    // does not depend on the font's widths. The edit's width bounds the search.
    QPoint betweenOAndS(0, edit->height() / 2);
    while (betweenOAndS.x() < edit->width() && edit->cursorPositionAt(betweenOAndS) != 2)
        betweenOAndS.rx()++;
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, betweenOAndS);
    ASSERT_TRUE(edit->hasFocus());
    type(edit, QStringLiteral("!"));
    EXPECT_EQ(edit->text(), QStringLiteral("Ro!ssi"));
}

TEST(FocusReasons, FocusedByCodeAgainTheEditThatHasTheFocusPutsItsCaretAfterItsText)
{
    QWidget window;
    auto* edit = new LineEdit(QStringLiteral("txtCodice"), &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    edit->setText(QStringLiteral("PN-20555R16-MI"));
    edit->setCursorPosition(0);
    // Qt sends no focus event to a widget that already has the focus, so a rule tied to gaining it
    // would leave the caret at 0. TakeFocus has to move it in this case too.
    TakeFocus(edit);
    type(edit, QStringLiteral("-B"));
    EXPECT_EQ(edit->text(), QStringLiteral("PN-20555R16-MI-B"));
}

} // namespace
