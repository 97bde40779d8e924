/*
 * Common body of the dialogs that check one typed value. A derived class gives the texts, sizes
 * and a check function; the constructor lays out the window around one entry, and the button
 * passes the entry's text to that function. The CheckResult that comes back decides which message
 * box appears and whether the dialog stays open.
 */
#include "ui/dialogs/CheckDialog.h"

#include "ui/widgets/Commands.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "ui/widgets/DialogPictures.h"
#include "ui/widgets/Theme.h"
#include "ui/widgets/KeyRules.h"
#include "ui/widgets/LineEdit.h"
#include "ui/windows/Windows.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"

namespace tavorin {

namespace {
// Side margin of the page, also taken off twice when the entry's width is capped, so that both
// stay in step.
constexpr int kMargin = 12;
}

CheckDialog::CheckDialog(QWidget* parent, const Layout& layout, Check check)
    : ModalWindow(parent)
    , m_check(std::move(check))
{
    setWindowTitle(layout.caption);
    setFixedSize(layout.clientSize);

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(CheckBadge(56));
    imgLogo->setFixedSize(56, 56);

    lblTitolo = new QLabel(layout.title, this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setFont(theme::CheckTitleFont());
    lblTitolo->setWordWrap(true);

    m_entry = new LineEdit(layout.entryName, this);
    const QFont entryFont = theme::CheckEntryFont();
    m_entry->setFont(entryFont);
    m_entry->setMaximumLength(layout.maximumLength);
    // Room for the longest entry in the fixed-width font, its frame and the caret.
    const int entryWidth = QFontMetrics(entryFont).horizontalAdvance(QString(layout.maximumLength, u'W')) + 12;
    // Capped at what fits between the margins: a window 519 wide leaves 519 - 2 * 12 = 495. A
    // longer text then scrolls within the entry.
    m_entry->setFixedWidth(qMin(entryWidth, layout.clientSize.width() - 2 * kMargin));

    btnControlla = new QPushButton(QStringLiteral("Controlla"), this);
    btnControlla->setObjectName(QStringLiteral("btnControlla"));
    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    for (QPushButton* button : {btnControlla, btnChiudi}) {
        button->setFont(lblTitolo->font());
        button->setMinimumSize(110, 32);
    }

    auto* heading = new QHBoxLayout;
    heading->setSpacing(14);
    heading->addWidget(imgLogo, 0, Qt::AlignTop);
    heading->addWidget(lblTitolo, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnControlla);
    buttons->addWidget(btnChiudi);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(kMargin, 14, kMargin, 14);
    page->addLayout(heading);
    page->addStretch(1);
    page->addWidget(m_entry, 0, Qt::AlignHCenter);
    page->addStretch(1);
    page->addLayout(buttons);

    setTabOrder(m_entry, btnControlla);
    setTabOrder(btnControlla, btnChiudi);

    // Enter only moves to the button; it does not run the check.
    EnterMovesFocus(m_entry, btnControlla);
    OnClick(btnControlla, this, [this] { btnControllaClick(); });
    CloseWindowClick(btnChiudi, this);
}

// FormShow runs when the program shows the dialog, not when the window system does, so restoring
// it from minimised neither moves it nor shifts the focus.
void CheckDialog::showEvent(QShowEvent* event)
{
    ModalWindow::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void CheckDialog::FormShow()
{
    CentreOnScreen(this);
    m_entry->setFocus(Qt::OtherFocusReason);
}

// The text goes to the check as typed, so any trimming is the check's own business. Any box kind
// other than Information is shown as a warning.
void CheckDialog::btnControllaClick()
{
    const CheckResult result = m_check(m_entry->text());
    if (result.box == CheckResult::Box::Information)
        platform::dialogs().information(result.message);
    else
        platform::dialogs().warning(result.message);
    // Done after the message box, which takes the focus while it is open. With staysOpen the user
    // is back in the entry, ready to correct it.
    if (result.staysOpen)
        m_entry->setFocus(Qt::OtherFocusReason);
    else
        close();
}

} // namespace tavorin
