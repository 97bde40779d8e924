#include "support/core/QtPrinters.h"
#include "ui/widgets/KeyRules.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/ComboEdit.h"
#include "ui/widgets/FocusRules.h"
#include "ui/widgets/FormControls.h"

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
using tavorin::testing::ComeBackAfterAnotherWindow;
using tavorin::testing::WaitUntilActive;

namespace {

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

INSTANTIATE_TEST_SUITE_P(Cases, MaximumLengthTest, ::testing::Values(
    LimitCase{"fits", "12", -1, 0, "345", "12345"},
    LimitCase{"one too many is refused whole", "12", -1, 0, "3456", "12"},
    LimitCase{"replacing a selection counts what remains", "12345", 1, 3, "abc", "1abc5"},
    LimitCase{"into a longer text written by code", "1234567", -1, 0, "8", "1234567"}),
    tavorin::testing::CaseName());

// The paste entry of the edit's context menu, as the menu pops up over the edit.
bool contextMenuPasteEnabled(LineEdit* edit)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), edit->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(edit, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    EXPECT_NE(menu, nullptr);
    if (!menu)
        return false;
    const QAction* paste = LineEdit::pasteActionOf(*menu);
    const bool enabled = paste && paste->isEnabled();
    menu->close();
    return enabled;
}

TEST(MaximumLength, TheContextMenuOffersOnlyAPasteThatFits)
{
    QWidget window;
    auto* edit = new LineEdit(QStringLiteral("txtCapCliente"), &window);
    edit->setMaximumLength(5);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    edit->setText(QStringLiteral("12"));
    QApplication::clipboard()->setText(QStringLiteral("345"));
    EXPECT_TRUE(contextMenuPasteEnabled(edit));
    QApplication::clipboard()->setText(QStringLiteral("3456"));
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
    edit.setText(QStringLiteral("rm12"));
    edit.setCursorPosition(2);
    type(&edit, QStringLiteral(" "));
    EXPECT_EQ(edit.text(), QStringLiteral("RM 12"));
    EXPECT_EQ(edit.cursorPosition(), 3);
}

TEST(CodeWrittenText, ShowsFromItsStartAndIsSelectedWhenFocusedByCode)
{
    QWidget window;
    LineEdit* first = new LineEdit(QStringLiteral("txtDescBene01"), &window);
    LineEdit* other = new LineEdit(QStringLiteral("txtQuant01"), &window);
    other->move(0, 30);
    const QString longText = QStringLiteral("Descrizione piuttosto lunga di un bene importato dal magazzino");
    first->resize(120, 24);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();

    first->setText(longText);
    EXPECT_EQ(first->cursorPosition(), 0); // so the edit shows the beginning, not the end
    first->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(first->selectedText(), longText);

    // A change made while the edit has the focus keeps the caret where it is.
    first->setCursorPosition(5);
    type(first, QStringLiteral("x"));
    EXPECT_EQ(first->cursorPosition(), 6);
    // The rule of a field that is left rewrites it without the focus: shown from its start again.
    other->setFocus();
    first->setText(first->text().toUpper());
    EXPECT_EQ(first->cursorPosition(), 0);
}

// However an edit or the edit of a drop-down is entered from the keyboard or by the program, it
// selects its whole text: the first key typed replaces it, Backspace empties it. A click places the
// caret where it clicked; a popup closing over the field leaves the caret where it was. Tab and
// Shift+Tab come into a field that still holds a part of its text selected: Qt selects the whole
// text on Tab only in a field that holds no selection.
enum class Entry { Tab, Backtab, EnterChain, Code, WindowOpening, WindowComingBack, PopupClosing, Click };
enum class Field { Edit, DropDown };

struct EntryCase {
    const char* name;
    Entry entry;
    Field field;
    const char* typed;  // after the entry; "\b" is Backspace
    const char* result; // of a field that showed "0,00"
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class FieldEntryTest : public ::testing::TestWithParam<EntryCase> {};

// Puts the caret between the "0" and the comma of "0,00" with a click, as the user would.
void clickAfterFirstCharacter(QLineEdit* edit)
{
    QPoint at(0, edit->height() / 2);
    while (at.x() < edit->width() && edit->cursorPositionAt(at) != 1)
        at.rx()++;
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, at);
}

// The clerk selects the "0" of "0,00" with the mouse and the keyboard; a box comes up, and while it
// is up the focus goes to `other` from code: the edit is left without a focus event of its own and
// keeps its selection, which Qt shows again when the focus comes back.
void LeaveWithPartSelected(QWidget* window, QLineEdit* edit, QWidget* other)
{
    clickAfterFirstCharacter(edit);
    QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
    QWidget box(window, Qt::Dialog);
    box.show();
    ASSERT_TRUE(WaitUntilActive(&box));
    other->setFocus(Qt::OtherFocusReason);
    box.close();
    ASSERT_TRUE(WaitUntilActive(window));
    ASSERT_EQ(QApplication::focusWidget(), other);
    ASSERT_EQ(edit->selectedText(), QStringLiteral("0"));
}

TEST_P(FieldEntryTest, SelectsTheWholeTextUnlessTheMousePlacesTheCaret)
{
    const EntryCase& c = GetParam();
    QWidget window;
    auto* before = new LineEdit(QStringLiteral("txtSottoscorta"), &window);
    QWidget* field = nullptr;
    QLineEdit* edit = nullptr;
    if (c.field == Field::Edit) {
        edit = new LineEdit(QStringLiteral("txtCosto"), &window);
        field = edit;
    } else {
        auto* combo = new ComboEdit(QStringLiteral("txtCosto"), &window);
        combo->addItems({QStringLiteral("4,00"), QStringLiteral("10,00")});
        edit = combo->lineEdit();
        field = combo;
    }
    auto* after = new LineEdit(QStringLiteral("txtValore"), &window);
    before->setGeometry(0, 0, 200, 24);
    field->setGeometry(0, 30, 200, 24);
    after->setGeometry(0, 60, 200, 24);
    EnterMovesFocus(before, field);
    if (c.entry == Entry::WindowOpening)
        field->setFocus();
    SetTextOf(field, QStringLiteral("0,00"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    switch (c.entry) {
    case Entry::Tab:
        ASSERT_NO_FATAL_FAILURE(LeaveWithPartSelected(&window, edit, before));
        QTest::keyClick(before, Qt::Key_Tab);
        break;
    case Entry::Backtab:
        ASSERT_NO_FATAL_FAILURE(LeaveWithPartSelected(&window, edit, after));
        QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case Entry::EnterChain:
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Return);
        break;
    case Entry::Code:
        before->setFocus();
        TakeFocus(field);
        break;
    case Entry::WindowOpening:
        break;
    case Entry::WindowComingBack: // a message box closing gives the focus back so
        clickAfterFirstCharacter(edit);
        ComeBackAfterAnotherWindow(&window);
        break;
    case Entry::PopupClosing: {
        clickAfterFirstCharacter(edit);
        QMenu menu;
        menu.addAction(QStringLiteral("Copia"));
        menu.popup(field->mapToGlobal(QPoint(4, 4)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
        menu.close();
        break;
    }
    case Entry::Click:
        clickAfterFirstCharacter(edit);
        break;
    }
    ASSERT_EQ(QApplication::focusWidget(), field);
    for (const QChar ch : QString::fromLatin1(c.typed)) {
        if (ch == QLatin1Char('\b'))
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            type(field, QString(ch));
    }
    EXPECT_EQ(edit->text(), QString::fromLatin1(c.result));
}

INSTANTIATE_TEST_SUITE_P(Entries, FieldEntryTest, ::testing::Values(
    EntryCase{"Tab", Entry::Tab, Field::Edit, "2,5", "2,5"},
    EntryCase{"Shift+Tab", Entry::Backtab, Field::Edit, "2,5", "2,5"},
    EntryCase{"the Enter chain", Entry::EnterChain, Field::Edit, "2,5", "2,5"},
    EntryCase{"the Enter chain, then Backspace", Entry::EnterChain, Field::Edit, "\b", ""},
    EntryCase{"code", Entry::Code, Field::Edit, "2,5", "2,5"},
    EntryCase{"its window opening", Entry::WindowOpening, Field::Edit, "2,5", "2,5"},
    EntryCase{"its window opening, then Backspace", Entry::WindowOpening, Field::Edit, "\b", ""},
    EntryCase{"its window coming back after a box", Entry::WindowComingBack, Field::Edit, "2,5", "2,5"},
    EntryCase{"a popup closing", Entry::PopupClosing, Field::Edit, "5", "05,00"},
    EntryCase{"a click", Entry::Click, Field::Edit, "5", "05,00"},
    EntryCase{"a click, then Backspace", Entry::Click, Field::Edit, "\b", ",00"},
    EntryCase{"drop-down, Tab", Entry::Tab, Field::DropDown, "2,5", "2,5"},
    EntryCase{"drop-down, Shift+Tab", Entry::Backtab, Field::DropDown, "2,5", "2,5"},
    EntryCase{"drop-down, the Enter chain", Entry::EnterChain, Field::DropDown, "2,5", "2,5"},
    EntryCase{"drop-down, code, then Backspace", Entry::Code, Field::DropDown, "\b", ""},
    EntryCase{"drop-down, its window opening", Entry::WindowOpening, Field::DropDown, "2,5", "2,5"},
    EntryCase{"drop-down, its window coming back after a box", Entry::WindowComingBack, Field::DropDown, "2,5", "2,5"},
    EntryCase{"drop-down, a popup closing", Entry::PopupClosing, Field::DropDown, "5", "05,00"},
    EntryCase{"drop-down, a click", Entry::Click, Field::DropDown, "5", "05,00"}),
    tavorin::testing::CaseName());

TEST(FieldEntry, FocusedByCodeAgainTheEditThatHasTheFocusSelectsItsText)
{
    QWidget window;
    auto* edit = new LineEdit(QStringLiteral("txtCodice"), &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    edit->setText(QStringLiteral("PN-20555R16-MI"));
    edit->setCursorPosition(3);
    TakeFocus(edit);
    type(edit, QStringLiteral("PN-1"));
    EXPECT_EQ(edit->text(), QStringLiteral("PN-1"));
}

} // namespace
