// The conventions every control keeps: the enter and exit rules of fields and their focus frame
// and colouring, the status line's hints, the rate combo and the link text.
#include "support/core/QtPrinters.h"
#include "support/ui/PlatformDoubles.h"
#include "support/ui/WindowTestSupport.h"
#include "ui/widgets/ComboEdit.h"
#include "ui/widgets/Commands.h"
#include "ui/widgets/FocusRules.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/LinkText.h"
#include "ui/widgets/StatusHint.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

using namespace tavorin;
using tavorin::testing::PlatformDoubles;
using tavorin::testing::pickItem;

namespace {


class FieldWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        panel = new QWidget(&window);
        auto* panelLayout = new QVBoxLayout(panel);
        for (const char* name : {"txtCognome", "txtNome"}) {
            auto* edit = new LineEdit(QString::fromLatin1(name), panel);
            panelLayout->addWidget(edit);
            edits.append(edit);
        }
        layout->addWidget(panel);
        other = new LineEdit(QStringLiteral("txtNote"), &window);
        layout->addWidget(other);
        for (LineEdit* e : {edits[0], edits[1], other}) {
            OnFieldEnter(e, [this, e] { log.append(QStringLiteral("enter ") + e->objectName()); });
            OnFieldExit(e, [this, e] { log.append(QStringLiteral("exit ") + e->objectName()); });
        }
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edits[0]->setFocus();
    }

    QWidget window;
    QWidget* panel = nullptr;
    QList<LineEdit*> edits;
    LineEdit* other = nullptr;
    QStringList log;
};

TEST_F(FieldWindow, MovingTheFocusRunsTheExitRuleThenTheEnterRule)
{
    QTest::keyClick(edits[0], Qt::Key_Tab);
    edits[0]->setFocus(); // from code
    panel->hide();        // hiding the panel takes the focus away
    EXPECT_EQ(log, QStringList({"enter txtCognome", "exit txtCognome", "enter txtNome", "exit txtNome",
                                "enter txtCognome", "exit txtCognome", "enter txtNote"}));
}

TEST_F(FieldWindow, AnotherWindowTakingTheFocusIsNotLeavingTheField)
{
    QWidget popup;
    popup.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&popup));
    popup.close();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(log, QStringList({"enter txtCognome"}));
    EXPECT_TRUE(edits[0]->hasFocus());
}

TEST_F(FieldWindow, TakingTheFocusFromCodeRunsTheExitRuleAtOnceEvenInAnInactiveWindow)
{
    TakeFocus(panel); // a panel takes no focus from Tab or a click
    EXPECT_EQ(window.focusWidget(), panel);
    edits[1]->setFocus();

    QWidget popup; // Qt sends no focus events to a window that is not active
    popup.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&popup));
    TakeFocus(panel);
    EXPECT_EQ(log, QStringList({"enter txtCognome", "exit txtCognome", "enter txtNome", "exit txtNome"}));
    EXPECT_EQ(window.focusWidget(), panel);
}

TEST_F(FieldWindow, TheFocusFrameShowsBehindTheFocusedFieldOnly)
{
    QWidget* frame = FocusFrameToggle(edits[1]);
    EXPECT_EQ(frame->objectName(), QStringLiteral("effNome"));
    EXPECT_FALSE(frame->isVisible());
    edits[1]->setFocus();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->geometry(), edits[1]->geometry().adjusted(-4, -4, 4, 4));
    other->setFocus();
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(FieldWindow, TheColouredEditIsYellowWhileFocused)
{
    FocusColouring(edits[1]);
    EXPECT_TRUE(edits[1]->styleSheet().contains(QStringLiteral("#F0F8FF")));
    edits[1]->setFocus();
    EXPECT_TRUE(edits[1]->styleSheet().contains(QStringLiteral("#FFFF00")));
    EXPECT_TRUE(edits[1]->styleSheet().contains(QStringLiteral("#87CEEB")));
    other->setFocus();
    EXPECT_TRUE(edits[1]->styleSheet().contains(QStringLiteral("#F0F8FF")));
}

// A field whose number rule cannot read its text: the rule refuses and the field keeps the focus,
// but every exit rule bound to the field still runs, those bound after the refusing one too.
TEST_F(FieldWindow, ARefusingExitRuleLetsTheFieldsOtherExitRulesRun)
{
    PlatformDoubles platform;
    auto* amount = new LineEdit(QStringLiteral("txtImporto"), panel);
    panel->layout()->addWidget(amount);
    amount->show();
    QStringList ran;
    OnFieldExit(amount, [&ran] { ran << QStringLiteral("before"); });
    OnNumberFieldExit(amount, [&ran](const QString&) -> std::optional<QString> {
        ran << QStringLiteral("number");
        return std::nullopt;
    });
    OnFieldExit(amount, [&ran] { ran << QStringLiteral("after"); });
    amount->setFocus();
    amount->setText(QStringLiteral("12a"));
    platform.dialogs.answer(Dialogs::Answer::Ok);

    EXPECT_FALSE(LeaveFocusedField(other));
    EXPECT_EQ(ran, QStringList({"before", "number", "after"}));
    EXPECT_TRUE(amount->hasFocus()) << "the refused text keeps the focus";
    EXPECT_TRUE(QTest::qWaitFor([&] { return platform.dialogs.shown().size() == 1; }, 5000)) << "the refusal is told";
}

// A call queued through the door runs once the event loop comes to it, after the focused field's
// exit rule where it asks for it; a call kept as typed leaves the field alone, and one whose window
// went meanwhile runs nothing.
TEST_F(FieldWindow, ACallQueuedThroughTheDoorRunsLaterAfterTheExitRuleItAsksFor)
{
    log.clear();
    QStringList ran;
    Later(&window, [&ran] { ran << QStringLiteral("command"); });
    Later(&window, [&ran] { ran << QStringLiteral("kept"); }, FocusedField::KeptAsTyped);
    auto gone = std::make_unique<QWidget>();
    Later(gone.get(), [&ran] { ran << QStringLiteral("gone"); }, FocusedField::KeptAsTyped);
    gone.reset();
    EXPECT_TRUE(ran.isEmpty()) << "run at once";
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, QStringList({"command", "kept"}));
    EXPECT_EQ(log, QStringList({"exit txtCognome", "enter txtCognome"}));
    EXPECT_TRUE(edits[0]->hasFocus());
}

// A command after which no field is being edited leaves the field for its window: the exit rule
// runs once, and nothing enters the field again.
TEST_F(FieldWindow, ACommandThatLeavesTheFieldForItsWindowEntersItNoMore)
{
    auto* button = new QPushButton(QStringLiteral("Salva"), &window);
    button->setFocusPolicy(Qt::NoFocus);
    window.layout()->addWidget(button);
    int runs = 0;
    OnClick(button, &window, [&runs] { ++runs; }, FocusedField::ExitRuleThenWindow);
    log.clear();
    button->click();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(log, QStringList{QStringLiteral("exit txtCognome")});
    EXPECT_EQ(QApplication::focusWidget(), &window);
}

void moveOver(QWidget* widget, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

TEST(StatusHint, WritesTheHintOverAButtonAndClearsOverTheBackground)
{
    QWidget window;
    window.resize(300, 200);
    auto* save = new QPushButton(QStringLiteral("Salva"), &window);
    save->setGeometry(10, 10, 80, 30);
    auto* label = new QLabel(QStringLiteral("Cognome:"), &window);
    label->setGeometry(10, 60, 80, 20);
    auto* panInfo = new QLabel(QStringLiteral("Pronto"), &window);
    panInfo->setGeometry(0, 180, 300, 20);
    StatusHint hints(panInfo);
    hints.add(save, QStringLiteral("Salva la scheda corrente in archivio."));
    hints.clearOver(&window);

    QEvent appears(QEvent::Enter); // the window appearing under a still pointer keeps the status text
    QApplication::sendEvent(&window, &appears);
    EXPECT_EQ(panInfo->text(), QStringLiteral("Pronto"));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(save, &enter);
    EXPECT_EQ(panInfo->text(), QStringLiteral("Salva la scheda corrente in archivio."));
    moveOver(&window, QPoint(20, 20)); // a move over the button reaching the window
    EXPECT_EQ(panInfo->text(), QStringLiteral("Salva la scheda corrente in archivio."));
    moveOver(&window, QPoint(20, 65)); // over a label: neither hint nor background
    EXPECT_EQ(panInfo->text(), QStringLiteral("Salva la scheda corrente in archivio."));
    moveOver(&window, QPoint(200, 100));
    EXPECT_EQ(panInfo->text(), QString());
}

class RateCombo : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        before = new LineEdit(QStringLiteral("txtPrezzo"), &window);
        combo = new ComboEdit(QStringLiteral("txtPercIva"), &window);
        combo->addItems({QStringLiteral("22,00"), QStringLiteral("10,00"), QStringLiteral("5,00")});
        layout->addWidget(before);
        layout->addWidget(combo);
        PickOnlyCombo(combo);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        before->setFocus();
        combo->setSelectedIndex(1);
        spy = std::make_unique<QSignalSpy>(combo, &ComboEdit::changed);
    }

    QWidget window;
    LineEdit* before = nullptr;
    ComboEdit* combo = nullptr;
    std::unique_ptr<QSignalSpy> spy;
};

TEST_F(RateCombo, TakingTheFocusSelectsNoneAndKeepsTheText)
{
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(combo->hasFocus());
    EXPECT_EQ(combo->selectedIndex(), -1);
    EXPECT_EQ(combo->text(), QStringLiteral("10,00"));
    EXPECT_EQ(spy->count(), 1); // the reset is a change
}

TEST_F(RateCombo, OnlyBackspaceAndDeleteChangeItFromTheKeyboard)
{
    combo->setFocus(Qt::TabFocusReason);
    spy->clear();
    for (Qt::Key key : {Qt::Key_2, Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_Return, Qt::Key_Left})
        QTest::keyClick(combo, key);
    QTest::keyClick(combo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(combo->text(), QStringLiteral("10,00"));
    EXPECT_EQ(spy->count(), 0);
    QTest::keyClick(combo, Qt::Key_Delete);
    EXPECT_EQ(combo->text(), QString());
    EXPECT_EQ(spy->count(), 1);
}

TEST_F(RateCombo, EverySettingOrPickOfAnItemIsOneChange)
{
    combo->setSelectedIndex(1);              // the same item again: a change
    combo->setText(QStringLiteral("10,00")); // the same text: no change
    combo->setText(QStringLiteral("4,00"));  // a text missing from the list
    EXPECT_EQ(spy->count(), 2);
    EXPECT_EQ(combo->text(), QStringLiteral("4,00"));

    pickItem(combo, 0);
    EXPECT_EQ(combo->text(), QStringLiteral("22,00"));
    EXPECT_EQ(spy->count(), 3);
    pickItem(combo, 0); // the item already shown
    EXPECT_EQ(spy->count(), 4);
}

TEST(LinkText, TurnsOrangeWhilePressedAndActsOnClick)
{
    QWidget window;
    auto* link = new LinkText(QStringLiteral("lnkWeb"), QStringLiteral("Visualizza guida in formato PDF"), &window);
    auto* picture = new QLabel(&window);
    picture->resize(16, 16);
    link->addPicture(picture);
    window.show();
    QSignalSpy clicked(link, &LinkText::clicked);
    EXPECT_EQ(link->colour(), LinkText::Idle);
    EXPECT_EQ(link->font().family(), QStringLiteral("Tahoma"));
    EXPECT_TRUE(link->font().underline());

    for (QWidget* target : {static_cast<QWidget*>(link), static_cast<QWidget*>(picture)}) {
        QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        EXPECT_EQ(link->colour(), LinkText::Pressed);
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        EXPECT_EQ(link->colour(), LinkText::Idle);
    }
    EXPECT_EQ(clicked.count(), 2);
    EXPECT_EQ(LinkText::Idle, QColor(0x00, 0x00, 0x8B));
    EXPECT_EQ(LinkText::Pressed, QColor(0xFF, 0xA5, 0x00));
}

} // namespace
