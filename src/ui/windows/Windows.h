#pragma once
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QLabel;

namespace tavorin {

// The base of the modal windows. A fixed window has a single border without title-bar buttons
// and closes only through its own buttons (Escape and the window manager's close do nothing); a
// normal one keeps the ordinary title bar, whose close runs the window's close handler. In both
// no push button is a default button, so Enter in an edit presses nothing.
class ModalWindow : public QDialog {
    Q_OBJECT
public:
    enum class Frame { Fixed, Normal };
    explicit ModalWindow(QWidget* parent = nullptr, Frame frame = Frame::Fixed);

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Frame m_frame;
};

// A window of type `Window` made for this opening, owned by `owner`, shown modally and freed when
// it closes. `prepare` fills it before it shows (a caller tag, the values it starts from).
template <typename Window, typename Prepare>
void ShowModal(QWidget* owner, Prepare&& prepare)
{
    Window window(owner);
    prepare(window);
    window.exec();
}

template <typename Window>
void ShowModal(QWidget* owner)
{
    ShowModal<Window>(owner, [](Window&) {});
}

// A window's "Chiudi", "Annulla" or "Esci": closes the window and does nothing else; the
// window's close handler does the rest.
void CloseWindowClick(QAbstractButton* button, QWidget* window);

// The global window instances, "frmX" for the class TfrmX. The start-up fills it in the order of
// its table; a window made later by its opener is not filed here. Adding under a name already
// taken replaces the instance and keeps the name's place. The registry does not own the windows;
// a destroyed window reads as null.
class WindowRegistry {
public:
    static void add(const QString& name, QWidget* window);
    static void remove(const QString& name);
    static void clear();
    static QWidget* find(const QString& name);
    template <typename T>
    static T* get(const QString& name)
    {
        return qobject_cast<T*>(find(name));
    }
    static QStringList names(); // in the order of first adding
};

// Shows a navigation window (the login, the main menu, an area's window) through its global
// instance, active and raised; maximised unless its frame is fixed; false when there is none.
bool ShowNavigationWindow(const QString& name);

// A label the user never sees that keeps a value for the window's rules, such as the caller tag
// "lblMemory" that the opener writes before showing the window.
QLabel* HiddenLabel(QWidget* parent, const QString& name, const QString& text = QString());

// Places a window in the middle of its screen's working area, or over another window.
void CentreOnScreen(QWidget* window);
void CentreOver(QWidget* window, const QWidget* other);

} // namespace tavorin
