/*
 * Builds the small window that asks for an article type before the inventory is shown, and leads
 * on to that inventory. The constructor lays out the controls at fixed positions and connects the
 * clicks. The typed text stays in the entry field, and InventoryTypeTyped reads it from there
 * through the window registry, so nothing is passed along when the modal TfrmRiepilogo is opened.
 * Each showing starts with an empty field, and closing brings up frmAvvio.
 */
#include "ui/warehouse/MenuRiepilogo.h"

#include "ui/widgets/Commands.h"

#include "core/app/Manual.h"
#include "ui/windows/AppWindows.h"
#include "ui/widgets/DrawnPicture.h"
#include "ui/windows/Guida.h"
#include "ui/widgets/KeyRules.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/Pictures.h"
#include "ui/widgets/Shapes.h"
#include "ui/widgets/Theme.h"
#include "ui/windows/Windows.h"
#include "ui/windows/Navigation.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/warehouse/Riepilogo.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

namespace tavorin {

namespace {
// The fixed positions below keep a margin of 30 on both sides: the button at x 566 with width 164
// ends at 730, which is 760 less 30. A change of width means moving the right-hand controls too.
constexpr int kWidth = 760;
constexpr int kHeight = 420;
} // namespace

TfrmMenuRiepilogo::TfrmMenuRiepilogo(QWidget* parent)
    : AreaWindow(QStringLiteral("frmMenuRiepilogo"), QStringLiteral(" Tavorin - Inventario Merce"),
                 QSize(kWidth, kHeight), theme::HeaderTop, parent)
{
    m_container = container();
    // Created before its siblings, so it lies beneath them in the stacking order; created later it
    // would cover them.
    auto* ground = new ShapeRect(QStringLiteral("sfoContainer"), theme::SectionFill, Qt::white, m_container, 12);
    ground->resize(kWidth, kHeight);

    auto* title = new QLabel(QStringLiteral("INVENTARIO MERCE"), m_container);
    title->setObjectName(QStringLiteral("lblTitolo"));
    title->setGeometry(30, 24, 500, 40);
    title->setFont(theme::ToolTitleFont());
    title->setStyleSheet(QStringLiteral("color: %1;").arg(theme::Css(theme::Caption)));

    auto addPicture = [this](const char* name, Picture picture, const QString& caption, const QRect& geometry) {
        auto* button = new DrawnPicture(QLatin1String(name),
                                        CaptionedPicturePaint(picture, caption, theme::CommandFont()),
                                        DrawnPicture::Role::Clickable, m_container);
        button->setGeometry(geometry);
        return button;
    };
    QAbstractButton* help = addPicture("imgGuida", Picture::Help, QStringLiteral("Guida"), QRect(530, 24, 100, 40));
    QAbstractButton* exit = addPicture("imgEsci", Picture::Exit, QStringLiteral("Esci"), QRect(640, 24, 90, 40));

    auto* prompt = new QLabel(QStringLiteral("Indicare una tipologia di articoli e premere il pulsante Visualizza."),
                              m_container);
    prompt->setObjectName(QStringLiteral("lblApri"));
    prompt->setGeometry(30, 100, 700, 24);
    prompt->setFont(theme::PromptFont());

    m_type = new LineEdit(QStringLiteral("txtTipologia"), m_container);
    m_type->setGeometry(30, 134, 520, 44);
    QFont typeFont = theme::TypeEntryFont();
    m_type->setFont(typeFont);
    IgnoreEnter(m_type);

    m_show = new QPushButton(QStringLiteral("Visualizza"), m_container);
    m_show->setObjectName(QStringLiteral("btnVisualizza"));
    m_show->setGeometry(566, 134, 164, 44);
    m_show->setFont(theme::InventoryShowFont());
    m_show->setCursor(Qt::PointingHandCursor);

    auto* info = new QLabel(QStringLiteral("Per ottenere l'inventario di tutti gli articoli in magazzino, premere il "
                                           "pulsante Visualizza senza indicare alcuna tipologia."),
                            m_container);
    info->setObjectName(QStringLiteral("lblInformazioni"));
    info->setGeometry(30, 200, 700, 48);
    info->setWordWrap(true);
    info->setFont(theme::InventoryNoteFont());

    m_wait = new QLabel(QStringLiteral("Caricamento inventario in corso. Attendere..."), m_container);
    m_wait->setObjectName(QStringLiteral("lblAttendere"));
    m_wait->setGeometry(30, 280, 700, 28);
    m_wait->setFont(theme::InventoryWaitFont());
    m_wait->setStyleSheet(QStringLiteral("color: %1;").arg(theme::Css(theme::Attention)));
    m_wait->hide();

    // Without this the presses on the button never reach eventFilter and the waiting notice stays
    // hidden.
    m_show->installEventFilter(this);
    OnClick(m_show, this, [this] { btnVisualizzaClick(); });
    OnClick(help, this, [this] { OpenHelpWindow(this, InventoryHelpTitle(), HelpText(InventoryHelpParagraphs())); });
    CloseWindowClick(exit, this);
}

// Shows the notice on the press, because the click handler runs only on release and then opens the
// modal window. A click triggered from the keyboard sends no mouse press and so does not pass
// through here.
bool TfrmMenuRiepilogo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_show && event->type() == QEvent::MouseButtonPress)
        m_wait->show();
    // The press is passed on, not consumed; returning true for it would keep the button from ever
    // being clicked.
    return QWidget::eventFilter(watched, event);
}

void TfrmMenuRiepilogo::btnVisualizzaClick()
{
    ShowModal<TfrmRiepilogo>(this);
}

void TfrmMenuRiepilogo::FormShow()
{
    // The window is hidden on closing, not destroyed here, so the type of an earlier showing would
    // otherwise still stand in the field.
    m_type->clear();
    m_type->setFocus(Qt::OtherFocusReason);
}

void TfrmMenuRiepilogo::FormClose()
{
    ShowNavigationWindow(QStringLiteral("frmAvvio"));
    hide();
}

// The text comes back as typed, untrimmed. An empty result means either an empty field or no
// registered window; a caller cannot tell the two apart.
QString InventoryTypeTyped()
{
    auto* menu = WindowRegistry::get<TfrmMenuRiepilogo>(QStringLiteral("frmMenuRiepilogo"));
    return menu ? menu->txtTipologia()->text() : QString();
}

} // namespace tavorin
