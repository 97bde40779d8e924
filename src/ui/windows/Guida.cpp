/*
 * Builds and opens the modal help window: a drawn heading, a topic title, a read-only text box, a
 * link to the manual and a close button. OpenHelpWindow is the way in: it sets the title and the
 * text on the new window inside the callback it hands to ShowModal. The constructor leaves a
 * placeholder as the title and the text box empty, so code that creates the window directly has to
 * fill both. The window paints its own background, and the link hands the manual's path to the
 * shell.
 */
#include "ui/windows/Guida.h"

#include "ui/widgets/Commands.h"

#include "ui/widgets/WholeText.h"

#include "core/common/DataFolder.h"
#include "ui/windows/AppWindows.h"
#include "ui/widgets/DrawnPicture.h"
#include "ui/widgets/LinkText.h"
#include "ui/widgets/Theme.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"
#include "ui/windows/Windows.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tavorin {

TfrmGuida::TfrmGuida(QWidget* parent)
    : ModalWindow(parent)
{
    setWindowTitle(QStringLiteral(" Guida all'utilizzo del software"));
    // The size is fixed because the children stand at absolute positions and no layout would move
    // them. The title, the text and the close button share the right edge 647 (22 + 625 and 537 +
    // 110), so a change of width has to be carried through each of them.
    setFixedSize(670, 572);

    const QColor crimson = theme::Attention;
    auto* heading = new DrawnPicture(
        QStringLiteral("imgLogo"),
        [](QPainter& p, const QRectF& r) {
            artwork::PaintHeading(p, r, artwork::PaintGuide, QStringLiteral("Guida all'utilizzo del software"),
                                  theme::GuideHeading);
        },
        DrawnPicture::Role::Decoration, this);
    heading->setGeometry(41, 8, 587, 69);

    m_title = new QLabel(QStringLiteral("Argomento della guida."), this);
    m_title->setObjectName(QStringLiteral("lblTitolo"));
    m_title->setFont(theme::GuideTitleFont());
    // The palette is a copy: the colour takes effect only when it is set back on the label.
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::WindowText, crimson);
    m_title->setPalette(palette);
    m_title->setGeometry(22, 84, 625, 26);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("txtGuida"));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_text->setFont(theme::GuideTextFont());
    m_text->setGeometry(22, 116, 625, 350);

    auto* picture = new DrawnPicture(QStringLiteral("imgPDF"), artwork::PaintPdf, DrawnPicture::Role::Clickable, this);
    picture->setGeometry(22, 478, 34, 34);
    auto* link = new LinkText(QStringLiteral("lnkWeb"), QStringLiteral("Visualizza guida in formato PDF"), this);
    link->setGeometry(62, 478, 360, 34);
    link->addPicture(picture);

    auto* close = new QPushButton(QStringLiteral("Chiudi"), this);
    close->setObjectName(QStringLiteral("btnChiudi"));
    close->setFont(theme::ButtonFont());
    close->setGeometry(537, 524, 110, 34);

    OnSignal(link, &LinkText::clicked, this, [this] { lnkWebClick(); });
    CloseWindowClick(close, this);
}

void TfrmGuida::setVisible(bool visible)
{
    // Centres only on the change from hidden to visible, so a repeated setVisible(true) doesn't
    // pull back a window the user has moved. It comes before the base call, so that the window
    // already has its place when it appears.
    if (visible && !isVisible())
        CentreOnScreen(this);
    ModalWindow::setVisible(visible);
}

void TfrmGuida::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintVerticalGradient(painter, rect(), Qt::white, theme::HelpGroundBottom);
}

void TfrmGuida::lnkWebClick()
{
    // The quotes keep a path with spaces together as one item for the shell.
    platform::shell().open(QLatin1Char('"') + DataFolder::file(files::Manual) + QLatin1Char('"'));
}

void OpenHelpWindow(QWidget* owner, const QString& title, const QString& text)
{
    ShowModal<TfrmGuida>(owner, [&](TfrmGuida& help) {
        help.lblTitolo()->setText(title);
        // A title longer than its line is drawn smaller, whole: the text stands right under it.
        FitLabelText(help.lblTitolo());
        // Set as plain text, so characters such as < and & in a help text are shown as they are
        // and not taken as markup.
        help.txtGuida()->setPlainText(text);
    });
}

} // namespace tavorin
