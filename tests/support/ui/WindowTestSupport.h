#pragma once
#include <QtGlobal>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableWidget>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

#include "core/app/CallerTags.h"
#include "ui/widgets/FormControls.h"
#include "ui/windows/ListWindow.h"
#include "ui/windows/Windows.h"

namespace tavorin::testing {

// Helpers of the window tests.

// A small stand-in for a window that the pickers write into, registered under that window's
// global name for the life of the stand-in.
class StandInWindow {
public:
    explicit StandInWindow(const QString& name)
        : m_name(name)
    {
        WindowRegistry::add(name, &window);
    }
    ~StandInWindow() { WindowRegistry::remove(m_name); }
    Q_DISABLE_COPY(StandInWindow)

    // Edits and labels start with the given text, so a write shows and a missing write does too.
    QLineEdit* edit(const QString& name, const QString& text = QString())
    {
        auto* e = new QLineEdit(text, &window);
        e->setObjectName(name);
        return e;
    }
    QLabel* label(const QString& name, const QString& text = QString())
    {
        auto* l = new QLabel(text, &window);
        l->setObjectName(name);
        l->hide();
        return l;
    }
    // The six attachment labels, lblFile01, lblDesc01, ... lblDesc03.
    void attachmentLabels(const Attachments& attachments = {})
    {
        for (int i = 0; i < kAttachmentCount; ++i) {
            label(AttachmentPathLabel(i + 1), attachments[i].path);
            label(AttachmentDescriptionLabel(i + 1), attachments[i].description);
        }
    }
    QString text(const QString& control) const
    {
        return TextOf(window.findChild<QWidget*>(control)).value_or(QStringLiteral("<missing>"));
    }
    Attachments attachments() const
    {
        Attachments all;
        for (int i = 0; i < kAttachmentCount; ++i)
            all[i] = {text(AttachmentPathLabel(i + 1)), text(AttachmentDescriptionLabel(i + 1))};
        return all;
    }

    QWidget window;

private:
    QString m_name;
};

// Types text as the keyboard would, one key event per character (accented letters included).
inline void type(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Types into a field as the keyboard would, after giving it the focus as Tab does.
inline void TypeInto(QWidget* field, const QString& text)
{
    ASSERT_NE(field, nullptr);
    field->setFocus(Qt::TabFocusReason);
    type(field, text);
}

// Waits until `window` is the application's active window, its focus widget the application's
// (QTest::qWaitForWindowActive may return a moment before the widgets know it).
[[nodiscard]] inline bool WaitUntilActive(QWidget* window)
{
    window->activateWindow();
    return QTest::qWaitFor([window] { return window->isActiveWindow(); });
}

// Shows `window` again if it was closed, and waits until it is active, so that the keys typed next
// land in it.
inline void ShowAgain(QWidget* window)
{
    if (window->isVisible())
        return;
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

// `window` on screen as the user finds it each time: made by `open` the first time, shown again
// after it was closed.
template <typename Window, typename Open>
void OpenOrShowAgain(const std::unique_ptr<Window>& window, Open&& open)
{
    if (window)
        ShowAgain(window.get());
    else
        open();
}

// What a message box does to the window under it: another window takes the activation, closes, and
// `window` is active again.
inline void ComeBackAfterAnotherWindow(QWidget* window)
{
    QWidget box(window, Qt::Dialog);
    box.show();
    ASSERT_TRUE(WaitUntilActive(&box));
    box.close();
    ASSERT_TRUE(WaitUntilActive(window));
}

// Opens the drop-down list of `combo` and clicks its item `row`, as the mouse picks it.
inline void pickItem(QComboBox* combo, int row)
{
    ASSERT_NE(combo, nullptr);
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    ASSERT_TRUE(view->isVisible());
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index); // a long list shows only some of its items
    const QRect item = view->visualRect(index);
    QTest::mouseMove(view->viewport(), item.center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
}

// What a window test does to its window, by the objectNames of the controls, as the user would. A
// fixture derives from it and names the window it drives; a control that is missing, or that
// holds or takes no text where a text is read or written, fails the test.
class DrivesWindow {
public:
    virtual ~DrivesWindow() = default;

protected:
    virtual QWidget* drivenWindow() const = 0;

    template <typename T = QWidget>
    T* control(const QString& name) const
    {
        QWidget* window = drivenWindow();
        EXPECT_NE(window, nullptr) << "no window is open to find " << name.toStdString();
        T* found = window ? window->findChild<T*>(name) : nullptr;
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // The text of an edit, combo edit or label.
    QString text(const QString& name) const
    {
        const QWidget* found = control(name);
        const std::optional<QString> shown = TextOf(found);
        EXPECT_TRUE(!found || shown) << name.toStdString() << " holds no text";
        return shown.value_or(QStringLiteral("<none>"));
    }
    void setText(const QString& name, const QString& value) const
    {
        QWidget* found = control(name);
        EXPECT_TRUE(!found || SetTextOf(found, value)) << name.toStdString() << " takes no text";
    }
    bool checked(const QString& name) const
    {
        const auto* button = control<QAbstractButton>(name);
        return button && button->isChecked();
    }
    void click(const QString& name) const
    {
        if (auto* button = control<QAbstractButton>(name))
            button->click();
    }
    // Types into a field as the keyboard would, after giving it the focus (TypeInto).
    void typeInto(const QString& name, const QString& typed) const { TypeInto(control(name), typed); }
    // Picks the item `item` from the drop-down list of a combo, as the mouse would.
    void pick(const QString& name, const QString& item) const
    {
        auto* combo = control<QComboBox>(name);
        ASSERT_NE(combo, nullptr);
        const int row = combo->findText(item);
        ASSERT_GE(row, 0) << item.toStdString();
        pickItem(combo, row);
        ASSERT_EQ(TextOf(combo).value_or(combo->currentText()), item);
    }
    // The control that has the application's focus, the one the keys typed next go to.
    QString focused() const
    {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }
};

// Runs `open`, which shows a modal window and returns when it closes; while the window is up,
// `inspect` looks at it, and then it is closed.
inline void WhileModal(const std::function<void()>& open, const std::function<void(QWidget*)>& inspect)
{
    QTimer::singleShot(0, [&inspect] {
        QWidget* modal = QApplication::activeModalWidget();
        EXPECT_NE(modal, nullptr);
        if (modal == nullptr)
            return;
        inspect(modal);
        modal->close();
    });
    open();
}

// Runs `act`; every modal window that opens meanwhile is handed to `handle` (which may close it
// through its own buttons) and closed if still open. Returns the class names of the windows
// opened, in order.
inline QStringList ModalsDuring(const std::function<void()>& act, const std::function<void(QWidget*)>& handle = nullptr)
{
    QStringList opened;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->property("seen").toBool())
            return;
        modal->setProperty("seen", true);
        opened.append(QString::fromLatin1(modal->metaObject()->className()).remove(QStringLiteral("tavorin::")));
        if (handle)
            handle(modal);
        if (modal->isVisible())
            modal->close();
    });
    watch.start();
    act();
    watch.stop();
    return opened;
}

// The month drop-down of a calendar's title bar leaves every month name clear of its arrow: the
// name, centred in the button, ends left of the arrow that the style draws at the button's right.
inline void ExpectMonthNamesClearOfTheArrow(QCalendarWidget* calendar)
{
    auto* button = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(button, nullptr);
    const int shownYear = calendar->yearShown();
    const int shownMonth = calendar->monthShown();
    const int arrow = button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, button);
    for (int month = 1; month <= 12; ++month) {
        calendar->setCurrentPage(2024, month);
        QApplication::processEvents(); // the title bar lays itself out again
        const int name = QFontMetrics(button->font()).horizontalAdvance(button->text());
        EXPECT_LE((button->width() + name) / 2, button->width() - arrow) << button->text().toStdString();
    }
    calendar->setCurrentPage(shownYear, shownMonth);
}

// Whether the edit draws its whole text: its advance in the edit's font within the room Qt leaves
// for text (the contents less the text margins and two pixels on each side), and the caret standing
// after it within that room too: in an edit the clerk types into (Caret::WhereTyped), or always
// (Caret::After).
enum class Caret { WhereTyped, After };
inline bool DrawnWhole(const QLineEdit* edit, Caret shown = Caret::WhereTyped)
{
    const bool withCaret = shown == Caret::After || !edit->isReadOnly();
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const qreal room = contents.marginsRemoved(edit->textMargins()).width() - 4;
    const int caretWidth = withCaret ? edit->style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, edit) : 0;
    return QFontMetricsF(edit->font()).horizontalAdvance(edit->text()) + caretWidth <= room;
}

// The texts of a window that do not show whole, each as "name: text": a one-line label wider or
// taller (its ink) than its contents, a word-wrapped label whose lines need more height than it
// has, a button or check box whose caption does not fit beside its indicator, an edit that does
// not draw its whole text (DrawnWhole). Only what the window shows counts: hidden controls and
// those outside a hidden panel are passed over.
inline QStringList CutTexts(const QWidget* window)
{
    QStringList cut;
    const auto name = [](const QWidget* w, const QString& text) {
        return w->objectName() + QStringLiteral(": ") + text;
    };
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->width() <= 0)
            continue;
        const QFontMetrics metrics(w->font());
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            const QString text = label->text();
            if (text.isEmpty() || label->textFormat() == Qt::RichText || Qt::mightBeRichText(text))
                continue;
            const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                              -label->margin());
            if (label->wordWrap()) {
                const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 100000),
                                                          Qt::TextWordWrap | label->alignment(), text);
                if (needed.height() > room.height() + 2 || needed.width() > room.width())
                    cut.append(name(label, text));
                continue;
            }
            const QStringList lines = text.split(QLatin1Char('\n'));
            for (const QString& line : lines) {
                if (metrics.horizontalAdvance(line) > room.width() - label->indent())
                    cut.append(name(label, line));
            }
            const int ink = lines.size() == 1 ? metrics.tightBoundingRect(text).height()
                                              : int(lines.size() - 1) * metrics.lineSpacing() + metrics.height();
            if (ink > room.height())
                cut.append(name(label, text));
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            const QString text = button->text().remove(QLatin1Char('&'));
            if (text.isEmpty())
                continue;
            int indicator = 0;
            if (button->inherits("QCheckBox") || button->inherits("QRadioButton"))
                indicator = button->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button)
                            + button->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
            else
                indicator = 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) / 2;
            if (!button->icon().isNull())
                indicator += button->iconSize().width() + 4;
            if (metrics.horizontalAdvance(text) + indicator > button->width()
                || metrics.height() > button->height())
                cut.append(name(button, text));
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
            if (!edit->text().isEmpty() && edit->echoMode() == QLineEdit::Normal && !DrawnWhole(edit))
                cut.append(name(edit, edit->text()));
        }
    }
    return cut;
}

// The texts of a grid that do not show whole, each as "heading" or "heading: text": every heading
// against its column's width, and every cell of the columns headed `whole` against the room a cell
// leaves its text (its width less the grid line and the focus frame's margin on each side).
inline QStringList CutCells(const QTableWidget* grid, const QStringList& whole)
{
    QStringList cut;
    const QHeaderView* header = grid->horizontalHeader();
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const QFontMetrics cellMetrics(grid->font());
    for (int c = 0; c < grid->columnCount(); ++c) {
        const QString heading = grid->horizontalHeaderItem(c) ? grid->horizontalHeaderItem(c)->text() : QString();
        if (header->sectionSizeHint(c) > grid->columnWidth(c))
            cut.append(heading);
        if (!whole.contains(heading))
            continue;
        const int room = grid->columnWidth(c) - int(grid->showGrid()) - 2 * margin;
        for (int r = 0; r < grid->rowCount(); ++r) {
            const QString text = grid->item(r, c) ? grid->item(r, c)->text() : QString();
            if (cellMetrics.horizontalAdvance(text) > room)
                cut.append(heading + QStringLiteral(": ") + text);
        }
    }
    return cut;
}

// Double-clicks line `row` of a list window's list, as the mouse picks it.
inline void DoubleClickLine(ListWindow* window, int row)
{
    ListBox* list = window->list();
    list->selectLine(row);
    const QRect item = list->visualItemRect(list->item(row));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
}

// The fields a transport document must hold to be saved, typed into its window as the clerk does.
inline void FillMandatoryDdt(QWidget* window)
{
    const auto field = [window](const char* name) {
        QWidget* found = window->findChild<QWidget*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    };
    const auto type = [&field](const char* name, const char* text) {
        if (QWidget* found = field(name))
            TypeInto(found, QLatin1String(text));
    };
    for (const auto& [name, value] : {std::pair{"txtCognome", "Rossi"}, std::pair{"txtNome", "Mario"},
                                      std::pair{"txtCausale", "Vendita"}, std::pair{"txtVenditore", "Ditta Bianchi"}})
        type(name, value);
    if (auto* goods = qobject_cast<QAbstractButton*>(field("btnBeni")))
        goods->click();
    type("txtQuant01", "2");
    type("txtDescBene01", "Sedia");
    type("txtPrezzoUni01", "10");
}

} // namespace tavorin::testing
