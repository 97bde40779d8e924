/*
 * Builds a fixed-size modal window with a large picture above a pale plate that carries a web link
 * and a close button. The controls are positioned from the plate's rectangle and paintEvent draws
 * the plate from the same one, so both move together. A click on the link opens the site through
 * the platform's shell.
 */
#include "ui/app/Splash.h"

#include "ui/widgets/Commands.h"

#include "core/app/Contacts.h"
#include "ui/windows/AppWindows.h"
#include "ui/widgets/DrawnPicture.h"
#include "ui/app/TavorinApp.h"
#include "ui/widgets/LinkText.h"
#include "ui/widgets/Theme.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"

#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace tavorin {

namespace {
const QRect Plate(18, 410, 625, 46); // the pale ground under the link and the button
}

TfrmSplash::TfrmSplash(QWidget* parent)
    : ModalWindow(parent)
{
    setWindowTitle(QStringLiteral(" Tavorin - Riconoscimenti"));
    setFixedSize(661, 467);

    auto* logo = new DrawnPicture(QStringLiteral("imgLogo"), artwork::PaintCreditsPicture,
                                  DrawnPicture::Role::Decoration, this);
    logo->setGeometry(18, 14, 625, 380);

    auto* picture = new DrawnPicture(QStringLiteral("imgWeb"), artwork::PaintGlobe, DrawnPicture::Role::Clickable, this);
    // The 32-pixel icon sits 7 pixels below the top of the 46-pixel plate, which leaves 7 under it
    // as well.
    picture->setGeometry(Plate.left() + 12, Plate.top() + 7, 32, 32);
    auto* link = new LinkText(QStringLiteral("lnkWeb"), QString::fromLatin1(MakerWebSite), this);
    link->setGeometry(Plate.left() + 52, Plate.top() + 6, 400, 34);
    link->addPicture(picture);

    auto* close = new QPushButton(QStringLiteral("Chiudi"), this);
    close->setObjectName(QStringLiteral("btnChiudi"));
    close->setFont(theme::ButtonFont());
    // QRect::right() is left + width - 1, here 18 + 625 - 1 = 642, so the button starts at 524 and
    // ends just inside the plate.
    close->setGeometry(Plate.right() - 118, Plate.top() + 6, 110, 34);

    OnSignal(link, &LinkText::clicked, this, [this] { lnkWebClick(); });
    CloseWindowClick(close, this);
}

void TfrmSplash::setVisible(bool visible)
{
    // Centred over the parent on the way from hidden to visible only; a repeated show does not
    // move it.
    if (visible && !isVisible())
        CentreOver(this, parentWidget());
    ModalWindow::setVisible(visible);
}

void TfrmSplash::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The gradient covers the whole window, so it has to be painted before the plate.
    PaintVerticalGradient(painter, rect(), Qt::white, theme::SplashGroundBottom);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(Plate), 10, 10);
    painter.fillPath(plate, theme::SplashPlate);
}

void TfrmSplash::lnkWebClick() { platform::shell().open(QString::fromLatin1(MakerWebSite)); }

} // namespace tavorin
