/*
 * Shows a fixed explanation of the recipient code in a modal window that takes no input. The
 * constructor places a heading, a white card holding the rich text of InformationText, and the
 * close button; showEvent centres the window and paintEvent draws the gradient behind it all.
 */
#include "ui/invoice/Istruzioni.h"

#include "ui/widgets/DrawnPicture.h"
#include "ui/widgets/Pictures.h"
#include "ui/widgets/Shapes.h"
#include "ui/widgets/Theme.h"
#include "ui/windows/AppWindows.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

namespace tavorin {

QString TfrmIstruzioni::InformationText()
{
    // The text is HTML for a QLabel, so a literal "<" or "&" added to it must be escaped.
    return QStringLiteral(
        "<p>Il <b>Codice Destinatario</b> identifica il canale telematico al quale il Sistema di Interscambio "
        "(SdI) recapita la fattura elettronica. È un codice alfanumerico di <b>7 caratteri</b>.</p>"
        "<p>Indicare:</p>"
        "<ul>"
        "<li style=\"margin-bottom:8px\">il codice che lo SdI ha attribuito al destinatario che ne ha fatto "
        "richiesta (comunicato dal cliente);</li>"
        "<li style=\"margin-bottom:8px\"><b>0000000</b> (sette zeri) se il destinatario riceve le fatture "
        "tramite PEC: in tal caso l'indirizzo PEC va indicato nell'apposito campo "
        "\"Indirizzo PEC Destinatario\";</li>"
        "<li style=\"margin-bottom:8px\"><b>0000000</b> (sette zeri) se il canale telematico del destinatario "
        "non è conosciuto: la fattura resta a disposizione del cliente nella sua area riservata del sito "
        "dell'Agenzia delle Entrate;</li>"
        "<li><b>XXXXXXX</b> (sette X maiuscole) per le fatture emesse verso soggetti non residenti, non "
        "stabiliti e non identificati in Italia.</li>"
        "</ul>");
}

TfrmIstruzioni::TfrmIstruzioni(QWidget* parent)
    : ModalWindow(parent)
{
    setObjectName(QStringLiteral("frmIstruzioni"));
    setWindowTitle(QStringLiteral(" Informazioni sul Codice Destinatario"));
    // The children have fixed positions and there is no layout, so the window must not be resized.
    // The card fills the width with equal edges: 20 + 493 + 20 = 533.
    setFixedSize(533, 588);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("imgTitolo"));
    icon->setPixmap(DrawPicture(Picture::Info, QSize(52, 52)));
    icon->setGeometry(24, 18, 52, 52);
    auto* title = new QLabel(QStringLiteral("Codice Destinatario"), this);
    title->setFont(theme::InstructionsTitleFont());
    title->setStyleSheet(QStringLiteral("color: %1;").arg(theme::Css(theme::InstructionsTitle)));
    title->setGeometry(90, 20, 420, 48);

    auto* card = new ShapeRect(QStringLiteral("sfoIstruzioni"), Qt::white, theme::PanelEdge, this, 10);
    card->setGeometry(20, 84, 493, 436);
    auto* text = new QLabel(InformationText(), card);
    text->setObjectName(QStringLiteral("imgIstruzioni"));
    // Set explicitly, so the tags are interpreted without relying on the label's own detection of
    // rich text.
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setFont(theme::InstructionsTextFont());
    // The label does not scroll: text that needs more than 408 pixels of height at this width and
    // font is cut off, and then the card and the window must grow with it.
    text->setGeometry(18, 14, 457, 408);

    auto* close = new QPushButton(QStringLiteral("Chiudi"), this);
    close->setObjectName(QStringLiteral("btnChiudi"));
    close->setGeometry(191, 536, 150, 34);
    CloseWindowClick(close, this);
}

void TfrmIstruzioni::showEvent(QShowEvent* event)
{
    ModalWindow::showEvent(event);
    // A spontaneous show event comes from the window system, for example on restoring a minimised
    // window; the window then stays where the user put it.
    if (!event->spontaneous())
        CentreOnScreen(this);
}

void TfrmIstruzioni::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintVerticalGradient(painter, rect(), Qt::white, theme::HelpGroundBottom);
}

} // namespace tavorin
