/*
 * Runs the window that changes the password. The OK button follows the three edits through
 * txtChange, and cmdOKClick passes their texts to ChangePassword, shows the message it returns and
 * then closes the window or readies the fields for another try. Each fresh showing starts with
 * empty fields, and closing, whether after a change or not, leads back to the login window if
 * there is one.
 */
#include "ui/app/CambiaPassword.h"

#include "ui/widgets/Commands.h"

#include "core/app/Crypt.h"
#include "core/common/Text.h"
#include "ui/windows/AppWindows.h"
#include "ui/app/Password.h"
#include "ui/app/TavorinApp.h"
#include "ui/widgets/KeyRules.h"
#include "ui/widgets/LineEdit.h"
#include "ui/windows/Windows.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

namespace tavorin {

TfrmCambiaPassword::TfrmCambiaPassword(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral(" Modifica Password"));
    FixedFrameWindow(this, QSize(434, 371));

    AddHeader(this, QStringLiteral("Modifica password"), artwork::PaintKey, QStringLiteral("imgChiave"));
    AddLine(this, QStringLiteral("lblRigo01"), QStringLiteral("Per cambiare la password, compilare i campi"), 104);
    AddLine(this, QStringLiteral("lblRigo02"), QStringLiteral("sottostanti e premere il pulsante OK."), 124);

    struct Row {
        const char* edit;
        const char* label;
        const char* caption;
    };
    const Row rows[] = {
        {"txtPasswordOld", "lblPasswordOld", "Vecchia PW:"},
        {"txtPasswordNew", "lblPasswordNew", "Nuova PW:"},
        {"txtConferma", "lblConferma", "Conferma nuova PW:"},
    };
    LineEdit* edits[3] = {};
    // The three rows stand 46 apart, at 164, 210 and 256. The order of the table matters, as the
    // edits are assigned to their members by index below.
    for (int i = 0; i < 3; ++i) {
        const int top = 164 + i * 46;
        auto* caption = new QLabel(QString::fromLatin1(rows[i].caption), this);
        caption->setObjectName(QString::fromLatin1(rows[i].label));
        caption->setFont(theme::PasswordCaptionFont());
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        caption->setGeometry(12, top, 150, 30);
        edits[i] = AddPasswordEdit(this, QString::fromLatin1(rows[i].edit), QRect(172, top, 236, 30));
    }
    m_old = edits[0];
    m_new = edits[1];
    m_confirmation = edits[2];

    m_ok = AddButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"), QRect(80, 314, 130, 34));
    // Off from the start, because txtChange runs only once a text changes.
    m_ok->setEnabled(false);
    auto* close = AddButton(this, QStringLiteral("cmdEsci"), QStringLiteral("Chiudi"), QRect(224, 314, 130, 34));

    m_memory = HiddenLabel(this, QStringLiteral("lblMemory"));

    // textChanged also fires when code clears a filled field, so the clear() calls elsewhere in
    // this class switch OK off without touching the button.
    for (LineEdit* edit : edits)
        OnSignal(edit, &QLineEdit::textChanged, this, [this] { txtChange(); }, FocusedField::KeptAsTyped);
    // Enter goes round the three fields and presses nothing.
    EnterMovesFocusChain({m_old, m_new, m_confirmation, m_old});
    OnClick(m_ok, this, [this] { return cmdOKClick(); });
    CloseWindowClick(close, this);
}

void TfrmCambiaPassword::setVisible(bool visible)
{
    // Centres only on the way from hidden to visible, and before the base call so that the window
    // appears in place; showing it again while visible leaves it where the user moved it.
    if (visible && !isVisible())
        CentreOnScreen(this);
    QWidget::setVisible(visible);
}

void TfrmCambiaPassword::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system, for instance when a minimised window is
    // restored; what the user had typed must then survive.
    if (event->spontaneous())
        return;
    guarded([this] {
        m_old->clear();
        m_new->clear();
        m_confirmation->clear();
        m_memory->clear();
        m_old->setFocus(Qt::OtherFocusReason);
    });
}

void TfrmCambiaPassword::closeEvent(QCloseEvent* event)
{
    event->accept();
    guarded([] {
        auto* login = WindowRegistry::get<TfrmPassword>(QStringLiteral("frmPassword"));
        // Without a login window the close still goes through, as the event is already accepted;
        // there is just nothing to go back to.
        if (!login)
            return;
        // The login is emptied before it is brought up, so an earlier entry does not reappear, and
        // the focus is set last, once the window is shown.
        login->txtPassword()->clear();
        login->lblMemory()->clear();
        ShowNavigationWindow(QStringLiteral("frmPassword"));
        login->txtPassword()->setFocus(Qt::OtherFocusReason);
    });
}

void TfrmCambiaPassword::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintHeaderBackground(painter, rect());
}

void TfrmCambiaPassword::txtChange()
{
    // Blanks alone do not count as filled: three spaces in one field keep OK off. The trimming
    // serves this test only, and cmdOKClick passes the texts on as typed.
    m_ok->setEnabled(!Trim(m_old->text()).isEmpty() && !Trim(m_new->text()).isEmpty()
                     && !Trim(m_confirmation->text()).isEmpty());
}

StoreOutcome TfrmCambiaPassword::cmdOKClick()
{
    // A password not changed leaves the window with what stays typed, a close asked meanwhile
    // dropped (StoreOutcome::Nothing).
    const PasswordChangeResult result = ChangePassword(m_old->text(), m_new->text(), m_confirmation->text());
    // The message comes before the switch, so it is shown while the fields still hold what was
    // typed, and the focus set below applies after the dialog.
    platform::dialogs().message(result.message);
    switch (result.outcome) {
    case PasswordChangeOutcome::Changed:
    case PasswordChangeOutcome::ChangedUnconfirmed:
        // close() goes through closeEvent, which brings the login back for the new password to be
        // entered.
        close();
        return StoreOutcome::Done;
    case PasswordChangeOutcome::WrongOldPassword:
        // Only the old password has to be typed again; the new one and its confirmation stay, and
        // OK is off until this field is filled.
        m_old->clear();
        m_old->setFocus(Qt::OtherFocusReason);
        return StoreOutcome::Nothing;
    case PasswordChangeOutcome::NotConfirmed:
    case PasswordChangeOutcome::NotLatin:
        // Both new entries go, since either may hold the mistake, while the old password stays.
        m_new->clear();
        m_confirmation->clear();
        m_new->setFocus(Qt::OtherFocusReason);
        return StoreOutcome::Nothing;
    case PasswordChangeOutcome::ChangeError:
        // The fields are left as they are, so the user can press OK again without retyping.
        return StoreOutcome::Nothing;
    }
    return StoreOutcome::Nothing;
}

} // namespace tavorin
