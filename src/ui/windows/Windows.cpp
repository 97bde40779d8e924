/*
 * Holds what the windows have in common: a modal base that filters keys and closes, a list of
 * windows by name, and the placing and showing of windows. ShowNavigationWindow looks a window up
 * in that list, then restores, shows, raises and activates it. The list is one static vector of
 * guarded pointers, so an entry can outlive its window and then reads as null.
 */
#include "ui/windows/Windows.h"

#include "ui/widgets/Commands.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <utility>
#include <vector>

namespace tavorin {

ModalWindow::ModalWindow(QWidget* parent, Frame frame)
    : QDialog(parent)
    , m_frame(frame)
{
    if (frame == Frame::Fixed)
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
}

void ModalWindow::setVisible(bool visible)
{
    if (visible) {
        // QDialog picks a default button among the autoDefault ones when it shows, so both flags
        // are cleared before the base class runs. Doing it on each show also catches buttons added
        // since the last one.
        const QList<QPushButton*> buttons = findChildren<QPushButton*>();
        for (QPushButton* b : buttons) {
            b->setAutoDefault(false);
            b->setDefault(false);
        }
    }
    QDialog::setVisible(visible);
}

void ModalWindow::keyPressEvent(QKeyEvent* event)
{
    // QDialog turns Escape into a reject, so a fixed frame swallows the key here; a normal frame
    // passes it on below.
    if (event->key() == Qt::Key_Escape && m_frame == Frame::Fixed) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept(); // no default button to press
        return;
    }
    QDialog::keyPressEvent(event);
}

void ModalWindow::closeEvent(QCloseEvent* event)
{
    // A spontaneous event comes from the window system. The program's own close() is not
    // spontaneous, so a fixed window's buttons still get through.
    if (m_frame == Frame::Fixed && event->spontaneous()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void CloseWindowClick(QAbstractButton* button, QWidget* window)
{
    // The close decides what it reads of the fields: no unreadable field keeps a clerk in a window.
    OnClick(button, window, [window] { window->close(); }, FocusedField::KeptAsTyped);
}

namespace {
std::vector<std::pair<QString, QPointer<QWidget>>>& registry()
{
    // Built on the first call, and a vector so that the order of adding is kept for names().
    static std::vector<std::pair<QString, QPointer<QWidget>>> windows;
    return windows;
}
} // namespace

void WindowRegistry::add(const QString& name, QWidget* window)
{
    for (auto& entry : registry()) {
        if (entry.first == name) {
            entry.second = window;
            return;
        }
    }
    registry().emplace_back(name, window);
}

void WindowRegistry::remove(const QString& name)
{
    auto& r = registry();
    r.erase(std::remove_if(r.begin(), r.end(), [&name](const auto& e) { return e.first == name; }), r.end());
}

void WindowRegistry::clear() { registry().clear(); }

QWidget* WindowRegistry::find(const QString& name)
{
    for (const auto& entry : registry()) {
        if (entry.first == name)
            return entry.second.data();
    }
    return nullptr;
}

QStringList WindowRegistry::names()
{
    QStringList all;
    // A name stays listed after its window is destroyed, until it is removed.
    for (const auto& entry : registry())
        all.append(entry.first);
    return all;
}

namespace {

void centre(QWidget* window, const QRect& area)
{
    // The frame's size is known once the window exists on the screen.
    window->winId();
    const QSize frame = window->frameGeometry().size();
    // Half the spare room goes to each side: a frame 400 wide in an area 1000 wide that starts at
    // 100 lands at 100 + 300 = 400.
    window->move(area.left() + (area.width() - frame.width()) / 2, area.top() + (area.height() - frame.height()) / 2);
}

} // namespace

QLabel* HiddenLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->hide();
    return label;
}

void CentreOnScreen(QWidget* window)
{
    if (QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
        centre(window, screen->availableGeometry());
}

void CentreOver(QWidget* window, const QWidget* other)
{
    if (other)
        centre(window, other->frameGeometry());
    else
        CentreOnScreen(window);
}

bool ShowNavigationWindow(const QString& name)
{
    QWidget* window = WindowRegistry::find(name);
    if (!window)
        return false;
    // A window of a fixed frame (the login, the password change) keeps its size; the others come
    // back maximised.
    Qt::WindowStates state = window->windowState() & ~Qt::WindowMinimized;
    // Equal minimum and maximum sizes mark a fixed frame.
    if (window->minimumSize() != window->maximumSize())
        state |= Qt::WindowMaximized;
    window->setWindowState(state);
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

} // namespace tavorin
