/*
 * Offers the invoice tools and decides which window comes up when the menu is left. The buttons
 * and the chart link go through leaveBy, which writes a route tag into the hidden label lblMemory
 * and closes the window; closeEvent then turns the tag into a window name through WindowOfRoute
 * and shows that window. showEvent puts the tag back to the main menu, so a close without a choice
 * leads there. The VAT rates and the help open over the menu and leave the tag alone.
 */
#include "ui/invoice/MenuFattureXML.h"

#include "ui/widgets/Commands.h"

#include "core/app/Manual.h"
#include "core/common/Text.h"
#include "core/invoice/InvoiceMenuRoute.h"
#include "ui/windows/AppWindows.h"
#include "ui/widgets/DrawnPicture.h"
#include "ui/windows/Guida.h"
#include "ui/widgets/LinkText.h"
#include "ui/widgets/Pictures.h"
#include "ui/widgets/Shapes.h"
#include "ui/widgets/Theme.h"
#include "ui/windows/Windows.h"
#include "ui/invoice/AliquoteIva.h"
#include "ui/windows/Navigation.h"
#include "ui/platform/ErrorBoundary.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

namespace tavorin {

namespace {
} // namespace

// Pressing btnFatture, for instance, stores the tag of InvoiceMenuRoute::Invoices, which comes
// back from here as "frmFattureXML". The names must match those the navigation knows, as
// closeEvent looks the window up by them.
QString TfrmMenuFattureXML::WindowOfRoute(const QString& tag)
{
    switch (InvoiceMenuRouteOf(tag)) {
    case InvoiceMenuRoute::Invoices:
        return QStringLiteral("frmFattureXML");
    case InvoiceMenuRoute::IncomeSummary:
        return QStringLiteral("frmMenuRiepCosti");
    case InvoiceMenuRoute::RevenueChart:
        return QStringLiteral("frmStatistiche");
    // Leaves the switch for the return below it, which gives the main menu's window.
    case InvoiceMenuRoute::MainMenu:
        break;
    }
    return QStringLiteral("frmAvvio");
}

TfrmMenuFattureXML::TfrmMenuFattureXML(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMenuFattureXML"));
    setWindowTitle(QStringLiteral(" Tavorin - Gestione Fatture XML"));
    setWindowState(Qt::WindowMaximized);
    resize(1016, 713);

    // The whole page sits in one widget of fixed size, so that resizeEvent can centre it by moving
    // a single object.
    m_container = new QWidget(this);
    m_container->setObjectName(QStringLiteral("panContainer"));
    m_container->resize(1016, 713);

    // Created with the main menu's tag, so the label holds a valid route from the start.
    m_memory = HiddenLabel(m_container, QStringLiteral("lblMemory"), InvoiceMenuRouteTag(InvoiceMenuRoute::MainMenu));

    // Title band (decoration).
    auto* titleIcon = new QLabel(m_container);
    titleIcon->setPixmap(DrawPicture(Picture::New, QSize(72, 72)));
    titleIcon->setGeometry(188, 40, 72, 72);
    auto* title = new QLabel(QStringLiteral("Fatture Elettroniche XML"), m_container);
    title->setFont(theme::InvoiceMenuTitleFont());
    title->setStyleSheet(QStringLiteral("color: white;"));
    title->setGeometry(276, 40, 600, 50);
    auto* subtitle = new QLabel(QStringLiteral("Emissione, riepilogo degli incassi e statistiche del fatturato"),
                                m_container);
    subtitle->setFont(theme::MenuSubtitleFont());
    subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(theme::Css(theme::MenuSubtitle)));
    subtitle->setGeometry(278, 90, 640, 26);

    auto* card = new ShapeRect(QStringLiteral("sfoMenu"), theme::MenuVeil, theme::PanelEdge,
                               m_container, 14);
    // Centred by its numbers: 158 + 700 + 158 = 1016, the width of the container. Widening the
    // card means moving it too.
    card->setGeometry(158, 150, 700, 420);

    auto* instructions = new QLabel(
        QStringLiteral("Premi il pulsante per emettere le fatture elettroniche o per visualizzare il riepilogo degli "
                       "incassi percepiti."),
        card);
    instructions->setObjectName(QStringLiteral("lblIstruzioni"));
    instructions->setFont(theme::InvoiceMenuInstructionFont());
    instructions->setWordWrap(true);
    instructions->setAlignment(Qt::AlignCenter);
    instructions->setGeometry(20, 24, 660, 52);

    auto* invoices = new QPushButton(QStringLiteral("CREA / MODIFICA FATTURA ELETTRONICA"), card);
    invoices->setObjectName(QStringLiteral("btnFatture"));
    invoices->setFont(theme::InvoiceMenuButtonFont());
    invoices->setGeometry(110, 100, 480, 64);
    invoices->setCursor(Qt::PointingHandCursor);
    auto* summary = new QPushButton(QStringLiteral("MOSTRA RIEPILOGO INCASSI PERCEPITI"), card);
    summary->setObjectName(QStringLiteral("btnRiepilogo"));
    summary->setFont(theme::InvoiceMenuButtonFont());
    summary->setGeometry(110, 184, 480, 64);
    summary->setCursor(Qt::PointingHandCursor);

    auto* chartPicture = new QLabel(card);
    chartPicture->setObjectName(QStringLiteral("imgStatistiche"));
    chartPicture->setPixmap(DrawPicture(Picture::Chart, QSize(32, 32)));
    chartPicture->setGeometry(150, 290, 32, 32);
    auto* chart = new LinkText(QStringLiteral("lnkStatistiche"), QStringLiteral("Grafici statistici fatturato"), card);
    chart->setGeometry(192, 290, 400, 32);
    chart->addPicture(chartPicture);

    // The picture and link of the VAT rates carry the object names "imgEmail" and "lnkWeb"; a
    // search by object name has to use these.
    auto* ratesPicture = new QLabel(card);
    ratesPicture->setObjectName(QStringLiteral("imgEmail"));
    ratesPicture->setPixmap(DrawPicture(Picture::Percent, QSize(32, 32)));
    ratesPicture->setGeometry(150, 340, 32, 32);
    auto* rates = new LinkText(QStringLiteral("lnkWeb"), QStringLiteral("Impostazione aliquote IVA"), card);
    rates->setGeometry(192, 340, 400, 32);
    rates->addPicture(ratesPicture);

    auto* help = new DrawnPicture(QStringLiteral("imgGuida"), PicturePaint(Picture::Help, 4), DrawnPicture::Role::Clickable, m_container);
    help->setGeometry(860, 620, 56, 56);
    auto* exit = new DrawnPicture(QStringLiteral("imgEsci"), PicturePaint(Picture::Exit, 4), DrawnPicture::Role::Clickable, m_container);
    exit->setGeometry(926, 620, 56, 56);

    OnClick(invoices, this, [this] { leaveBy(InvoiceMenuRouteTag(InvoiceMenuRoute::Invoices)); });
    OnClick(summary, this, [this] { leaveBy(InvoiceMenuRouteTag(InvoiceMenuRoute::IncomeSummary)); });
    OnSignal(chart, &LinkText::clicked, this, [this] { leaveBy(InvoiceMenuRouteTag(InvoiceMenuRoute::RevenueChart)); });
    OnSignal(rates, &LinkText::clicked, this, [this] { lnkWebClick(); });
    OnClick(help, this, [this] { imgGuidaClick(); });
    // The exit picture sets no tag, so leaving by it follows the route stored when the window was
    // shown, the main menu.
    CloseWindowClick(exit, this);
}

// The tag must be written before close(), because close() runs closeEvent before it returns and
// the route is read there.
void TfrmMenuFattureXML::leaveBy(const QString& tag)
{
    m_memory->setText(tag);
    close();
}

void TfrmMenuFattureXML::lnkWebClick()
{
    ShowModal<TfrmAliquoteIva>(this);
}

void TfrmMenuFattureXML::imgGuidaClick()
{
    OpenHelpWindow(this, InvoiceHelpTitle(), HelpText(InvoiceHelpParagraphs()));
}

// The window is hidden on leaving and can be shown again, so without this reset the route of the
// last visit would still be in the label and the exit picture would follow it. A spontaneous
// event, such as restoring a minimised window, is no new visit and changes nothing.
void TfrmMenuFattureXML::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        m_memory->setText(InvoiceMenuRouteTag(InvoiceMenuRoute::MainMenu));
}

// The next window is shown before this one hides, so the screen is not left empty between them. An
// error inside the block goes to guarded, and the event is accepted after it.
void TfrmMenuFattureXML::closeEvent(QCloseEvent* event)
{
    guarded([this] {
        // A route whose window is not there leads back to the main menu.
        if (!ShowNavigationWindow(WindowOfRoute(m_memory->text())))
            ShowNavigationWindow(QStringLiteral("frmAvvio"));
        hide();
    });
    event->accept();
}

void TfrmMenuFattureXML::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintVerticalGradient(painter, rect(), theme::WindowTop, Qt::white);
}

void TfrmMenuFattureXML::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // In an area of 1920 by 1080 the page moves to (1920 - 1016) / 2 = 452 and (1080 - 713) / 2 =
    // 183. In one 900 wide the result would be -58, and the lower limit of 0 keeps the left edge
    // in view, with the right one cut.
    m_container->move(std::max(0, (width() - m_container->width()) / 2),
                      std::max(0, (height() - m_container->height()) / 2));
}

} // namespace tavorin
