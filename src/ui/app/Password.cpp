/*
 * Asks for the password and, when CheckLogin accepts it, gives way to the main menu. The OK button
 * and the Enter key both end in cmdOKClick, and both are held back while the field is blank.
 * Leaving for the menu or for the password change only hides this window, whereas closing it ends
 * the program. The constructor stacks the text lines from their real heights, so the field and the
 * buttons stand wherever the text ends.
 */
#include "ui/app/Password.h"

#include "ui/widgets/Commands.h"

#include "core/app/Crypt.h"
#include "core/common/KeyFilters.h"
#include "core/common/Text.h"
#include "ui/windows/AppWindows.h"
#include "ui/widgets/Artwork.h"
#include "ui/widgets/DrawnPicture.h"
#include "ui/app/TavorinApp.h"
#include "ui/widgets/FocusRules.h"
#include "ui/widgets/KeyRules.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/Theme.h"
#include "ui/windows/Windows.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

namespace tavorin {

TfrmPassword::TfrmPassword(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral(" Tavorin - Autenticazione"));
    FixedFrameWindow(this, QSize(434, 419));

    AddHeader(this, QStringLiteral("Autenticazione"), artwork::PaintPadlock, QStringLiteral("imgPadlock"));

    const QColor crimson = theme::Attention;
    AddLine(this, QStringLiteral("lblRigo01"), QStringLiteral("E' possibile proteggere l'accesso al programma"), 100);
    AddLine(this, QStringLiteral("lblRigo02"), QStringLiteral("con una password di propria scelta."), 120);
    // The two crimson lines are wider than the window in their font: each wraps, and what follows
    // stands under them.
    const QLabel* first = AddLine(this, QStringLiteral("lblRigo03"),
                                  QStringLiteral("Per il primo accesso dopo ogni installazione del software,"), 150,
                                  crimson);
    const QLabel* second =
        AddLine(this, QStringLiteral("lblRigo04"),
                QStringLiteral("usare la password \"prugnolavorosa\" (senza le virgolette)."),
                first->geometry().bottom() + 1, crimson);
    const QLabel* prompt = AddLine(this, QStringLiteral("lblRigo05"), QStringLiteral("Immettere la password e premere OK."),
                                   second->geometry().bottom() + 7);
    // Everything from the password field down is placed from this value. The field is 32 high and
    // the first buttons start at top + 48, which leaves 16 pixels between them.
    const int top = prompt->geometry().bottom() + 5;

    m_password = AddPasswordEdit(this, QStringLiteral("txtPassword"), QRect(72, top, 290, 32));

    m_ok = AddButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"), QRect(72, top + 48, 136, 34));
    // The field starts empty, so OK starts disabled; txtPasswordChange switches it from then on.
    m_ok->setEnabled(false);
    auto* exit = AddButton(this, QStringLiteral("cmdEsci"), QStringLiteral("Esci"), QRect(226, top + 48, 136, 34));
    auto* change = AddButton(this, QStringLiteral("btnCambiaPassword"), QStringLiteral("Cambia Password"),
                             QRect(122, top + 98, 190, 34));

    m_memory = HiddenLabel(this, QStringLiteral("lblMemory"));

    OnSignal(m_password, &QLineEdit::textChanged, this, [this] { txtPasswordChange(); }, FocusedField::KeptAsTyped);
    // Enter logs in when something is typed; it never moves the focus.
    AddKeyRule(m_password, [this](KeyPress& key) {
        if (!IsEnter(key))
            return;
        key.drop();
        guarded([this] {
            // Enter does not go through the OK button, so the button's disabled state would not
            // stop it; the same blank test is made here.
            if (!Trim(m_password->text()).isEmpty())
                cmdOKClick();
        });
    });
    OnClick(m_ok, this, [this] { cmdOKClick(); });
    OnClick(exit, this, [this] { cmdEsciClick(); });
    OnClick(change, this, [this] { btnCambiaPasswordClick(); });
}

void TfrmPassword::setVisible(bool visible)
{
    // A window that is already visible keeps its place; only a hidden one is centred before it
    // shows.
    if (visible && !isVisible())
        CentreOnScreen(this);
    QWidget::setVisible(visible);
}

void TfrmPassword::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Only a show asked for by the program puts the focus in the password field.
    if (!event->spontaneous())
        m_password->setFocus(Qt::OtherFocusReason);
}

void TfrmPassword::closeEvent(QCloseEvent* event)
{
    // The main window: closing it ends the program.
    event->accept();
    Terminate();
}

void TfrmPassword::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintHeaderBackground(painter, rect());
}

// Spaces alone count as blank. The trimming serves this test only: cmdOKClick passes the text on
// as typed.
void TfrmPassword::txtPasswordChange() { m_ok->setEnabled(!Trim(m_password->text()).isEmpty()); }

void TfrmPassword::cmdOKClick()
{
    const LoginResult result = CheckLogin(m_password->text());
    switch (result.outcome) {
    case LoginOutcome::Accepted:
        ShowNavigationWindow(QStringLiteral("frmAvvio"));
        // Hiding sends no close event, so closeEvent does not run and the program goes on.
        hide();
        break;
    case LoginOutcome::WrongPassword:
        platform::dialogs().warning(result.message);
        // Clearing the field also fires textChanged, which disables OK until something is typed
        // again.
        m_password->clear();
        m_password->setFocus(Qt::OtherFocusReason);
        break;
    // The password was not judged here, so the typed text stays in the field for another try.
    case LoginOutcome::ReadError:
        platform::dialogs().message(result.message);
        break;
    }
}

void TfrmPassword::cmdEsciClick()
{
    close(); // the main window: its close ends the program
}

void TfrmPassword::btnCambiaPasswordClick()
{
    ShowNavigationWindow(QStringLiteral("frmCambiaPassword"));
    hide();
}

} // namespace tavorin
