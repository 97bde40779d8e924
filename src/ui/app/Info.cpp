/*
 * Builds a fixed-size modal window with a picture, a mail link and a close button, all placed by
 * hand in the constructor. A click on the link reaches lnkWebClick, which puts a mailto draft
 * together and hands it to the platform's shell. The window centres itself just before it appears
 * and paints its own black-to-white background.
 */
#include "ui/app/Info.h"

#include "ui/widgets/Commands.h"

#include "core/app/Contacts.h"
#include "ui/windows/AppWindows.h"
#include "ui/widgets/DrawnPicture.h"
#include "ui/app/TavorinApp.h"
#include "ui/widgets/LinkText.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"

#include <QPainter>
#include <QPushButton>

namespace tavorin {

TfrmInfo::TfrmInfo(QWidget* parent)
    : ModalWindow(parent)
{
    setWindowTitle(QStringLiteral(" Informazioni su Tavorin"));
    setFixedSize(473, 579);

    auto* heading = new DrawnPicture(QStringLiteral("imgLogo"), artwork::PaintAboutPicture,
                                     DrawnPicture::Role::Decoration, this);
    heading->setGeometry(20, 16, 433, 430);

    const QString address = QString::fromLatin1(MakerEmail);
    auto* link = new LinkText(QStringLiteral("lnkWeb"), address, this);
    auto* picture = new DrawnPicture(QStringLiteral("imgEmail"), artwork::PaintEnvelope, DrawnPicture::Role::Clickable,
                                     this);
    const int width = link->sizeHint().width();
    // Icon, gap and text are centred as one group. With a text 200 pixels wide the group takes 34
    // + 8 + 200 = 242, so it starts at (473 - 242) / 2 = 115 and the text at 157.
    const int left = (473 - (34 + 8 + width)) / 2;
    picture->setGeometry(left, 462, 34, 34);
    link->setGeometry(left + 42, 462, width, 34);
    link->addPicture(picture);

    auto* close = new QPushButton(QStringLiteral("Chiudi"), this);
    close->setObjectName(QStringLiteral("btnChiudi"));
    close->setFont(theme::ButtonFont());
    close->setGeometry(181, 521, 110, 34);

    OnSignal(link, &LinkText::clicked, this, [this] { lnkWebClick(); });
    CloseWindowClick(close, this);
}

void TfrmInfo::setVisible(bool visible)
{
    // Centres only on the way from hidden to visible, so showing a window that is already open
    // leaves it where the user moved it.
    if (visible && !isVisible())
        CentreOnScreen(this);
    ModalWindow::setVisible(visible);
}

void TfrmInfo::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintVerticalGradient(painter, rect(), Qt::black, Qt::white);
}

void TfrmInfo::lnkWebClick()
{
    // Subject and body go into the draft as they stand.
    const QString draft = QStringLiteral("mailto:") + QString::fromLatin1(MakerEmail) + QStringLiteral("?subject=")
                          + QStringLiteral("Software Tavorin") + QStringLiteral("&body=")
                          + QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:");
    platform::shell().open(QLatin1Char('"') + draft + QLatin1Char('"'));
}

} // namespace tavorin
