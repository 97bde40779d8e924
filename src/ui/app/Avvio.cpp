/*
 * Draws the main menu and sends its clicks on. The constructor registers each picture with its
 * rectangle on a fixed design, and placePictures scales those rectangles into the window after
 * construction and at each resize; paintEvent repeats the same scaling to set the background
 * behind them. A click on an area brings up that area's window and hides the menu, while closing
 * the menu and the exit command both go to Terminate.
 */
#include "ui/app/Avvio.h"

#include "ui/widgets/Commands.h"

#include "core/app/Contacts.h"
#include "core/app/Manual.h"
#include "ui/windows/AppWindows.h"
#include "ui/widgets/DrawnPicture.h"
#include "ui/windows/Guida.h"
#include "ui/app/Info.h"
#include "ui/app/Splash.h"
#include "ui/app/TavorinApp.h"
#include "ui/widgets/Theme.h"
#include "ui/windows/Windows.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"

#include <QCloseEvent>
#include <QPainter>

namespace tavorin {

namespace {

constexpr int HeaderDepth = 122; // design pixels of the title, down to the band
// The header ends at design height 122 + 34 = 156, which paintEvent uses as the border between its
// two gradients; the first row of areas starts at 176.
constexpr int BandHeight = 34;

// The closure keeps the caption as a bare pointer and reads it at each painting, so pass a string
// literal or other text that outlives the picture.
artwork::Paint command(artwork::Paint icon, const char* caption)
{
    return [icon, caption](QPainter& p, const QRectF& r) {
        artwork::PaintCommand(p, r, icon, QString::fromLatin1(caption));
    };
}

// The areas in the order of the menu, with the global instance their two pictures show.
struct MenuArea {
    const char* illustration; // imgX
    const char* bar;          // btnX
    const char* window;       // frmX
    const char* label;        // drawn in the bar
    artwork::Area art;
};

// The position in this table is the position on screen, three to a row. The constructor's loop
// counts to 6 by itself and has to change along with the table.
const MenuArea Areas[6] = {
    {"imgClienti", "btnClienti", "frmClienti", "ANAGRAFICA CLIENTI", artwork::Area::Clienti},
    {"imgMagazzino", "btnMagazzino", "frmMagazzino", "MAGAZZINO PRODOTTI E SERVIZI", artwork::Area::Magazzino},
    {"imgInventario", "btnInventario", "frmMenuRiepilogo", "INVENTARIO MERCE", artwork::Area::Inventario},
    {"imgScadenzario", "btnScadenzario", "frmScadenzario", "SCADENZE E APPUNTAMENTI", artwork::Area::Scadenzario},
    {"imgFattureXML", "btnFattureXML", "frmMenuFattureXML", "EMISSIONE FATTURE XML", artwork::Area::FattureXML},
    {"imgDDT", "btnDDT", "frmDDT", "DOCUMENTI DI TRASPORTO", artwork::Area::DDT},
};

} // namespace

TfrmAvvio::TfrmAvvio(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral(" Tavorin"));
    resize(DesignWidth, DesignHeight);
    setWindowState(Qt::WindowMaximized);

    using namespace artwork;
    addPicture(QStringLiteral("icoIcona"), QRect(30, 18, 84, 84), false, PaintMark);
    addPicture(QStringLiteral("icoTitolo"), QRect(132, 14, 360, 90), false, [](QPainter& p, const QRectF& r) {
        PaintTitle(p, r, QString::fromLatin1(ProductTagline), true);
    });
    addPicture(QStringLiteral("icoSottotitolo"), QRect(0, HeaderDepth, DesignWidth, BandHeight), false,
               [](QPainter& p, const QRectF& r) {
                   PaintBand(p, r, QString::fromUtf8("Fatture elettroniche XML  •  Documenti di trasporto  •  "
                                                     "Clienti  •  Magazzino  •  Scadenze e appuntamenti"));
               });

    // Each bar's painter takes a copy of the whole list besides its own label, so the list must be
    // complete before the first bar is made.
    QStringList barLabels;
    for (const MenuArea& area : Areas)
        barLabels.append(QString::fromLatin1(area.label));
    for (int i = 0; i < 6; ++i) {
        const MenuArea& area = Areas[i];
        const artwork::Area art = area.art;
        const QString label = QString::fromLatin1(area.label);
        // Columns are 329 apart and rows 236. For i = 4 the remainder is 1 and the quotient 1, so
        // left is 29 + 329 = 358 and top is 176 + 236 = 412; the bar then starts at 412 + 176 =
        // 588.
        const int left = 29 + (i % 3) * 329;
        const int top = 176 + (i / 3) * 236;
        auto* illustration = addPicture(QString::fromLatin1(area.illustration), QRect(left, top, 300, 170), true,
                                        [art](QPainter& p, const QRectF& r) { PaintIllustration(p, r, art); });
        auto* bar = addPicture(QString::fromLatin1(area.bar), QRect(left, top + 176, 300, 40), true,
                               [art, label, barLabels](QPainter& p, const QRectF& r) {
                                   PaintBar(p, r, art, label, barLabels);
                               });
        const QString window = QString::fromLatin1(area.window);
        // Picture and bar open the same window; the name is captured by value because the click
        // comes long after this loop has ended.
        for (DrawnPicture* picture : {illustration, bar})
            OnClick(picture, this, [this, window] { areaClick(window); });
    }

    struct Command {
        const char* name;
        QRect design;
        Paint paint;
        // A pointer to member lets one table hold name, place, painter and handler, so a new
        // command needs just a row here and its method.
        void (TfrmAvvio::*click)();
    };
    const Command commands[] = {
        {"imgGuida", QRect(688, 18, 72, 84), command(PaintGuide, "Guida"), &TfrmAvvio::imgGuidaClick},
        {"imgInfo", QRect(766, 18, 72, 84), command(PaintInfo, "Info"), &TfrmAvvio::imgInfoClick},
        {"imgCrediti", QRect(844, 18, 72, 84), command(PaintCredits, "Crediti"), &TfrmAvvio::imgCreditiClick},
        {"imgEsci", QRect(928, 18, 72, 84), command(PaintExit, "Esci"), &TfrmAvvio::imgEsciClick},
        {"icoSito", QRect(358, 652, 300, 44),
         [](QPainter& p, const QRectF& r) { PaintWebBar(p, r, QString::fromLatin1(MakerWebSite)); },
         &TfrmAvvio::icoSitoClick},
    };
    for (const Command& command : commands) {
        auto* picture = addPicture(QString::fromLatin1(command.name), command.design, true, command.paint);
        // The handler is copied out of the row, since the commands array is gone once the
        // constructor returns and the click still needs it.
        const auto click = command.click;
        OnClick(picture, this, [this, click] { (this->*click)(); });
    }
    // Has to follow the last addPicture: until then the pictures have a design rectangle but no
    // geometry of their own.
    placePictures();
}

// The picture is a child of this window, which deletes it; m_pictures only points to it and
// remembers its design rectangle. A picture made without this method would not follow a resize.
DrawnPicture* TfrmAvvio::addPicture(const QString& name, const QRect& design, bool clickable, artwork::Paint paint)
{
    auto* picture = new DrawnPicture(name, std::move(paint),
                                     clickable ? DrawnPicture::Role::Clickable : DrawnPicture::Role::Decoration, this);
    m_pictures.emplace_back(picture, design);
    return picture;
}

void TfrmAvvio::placePictures()
{
    // The smaller ratio keeps the whole design visible and in proportion, and the spare room is
    // split evenly. In a window of 1524 x 713 the ratios are 1.5 and 1, so the scale is 1 and the
    // origin is (254, 0); imgClienti, at (29, 176) on the design, lands at (283, 176).
    const qreal scale = std::min(width() / qreal(DesignWidth), height() / qreal(DesignHeight));
    const QPointF origin((width() - DesignWidth * scale) / 2, (height() - DesignHeight * scale) / 2);
    for (const auto& [picture, design] : m_pictures) {
        const QRectF r(origin + QPointF(design.topLeft()) * scale, QSizeF(design.size()) * scale);
        // toAlignedRect rounds outward to whole pixels, so a picture may gain a pixel but is not
        // clipped.
        picture->setGeometry(r.toAlignedRect());
    }
}

void TfrmAvvio::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placePictures();
}

void TfrmAvvio::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Scale and vertical margin must match placePictures, or the gradients would meet away from
    // the lower edge of the band. At 1016 x 913 the scale is 1 and the margin 100, so the border
    // falls at 256. Both gradients span the full window, margins included.
    const qreal scale = std::min(width() / qreal(DesignWidth), height() / qreal(DesignHeight));
    const int headerBottom = int((height() - DesignHeight * scale) / 2 + (HeaderDepth + BandHeight) * scale);
    PaintVerticalGradient(painter, QRect(0, 0, width(), headerBottom), theme::HeaderTop, theme::HeaderBottom);
    PaintVerticalGradient(painter, QRect(0, headerBottom, width(), height() - headerBottom), theme::MenuGroundTop, theme::MenuGroundBottom);
}

void TfrmAvvio::closeEvent(QCloseEvent* event)
{
    event->accept();
    Terminate();
}

// The menu hides only once the other window is up, so a failed opening leaves it on screen. It
// must be hide() and not close(), because closeEvent calls Terminate.
void TfrmAvvio::areaClick(const QString& window)
{
    // The area's window is the start-up's instance; a menu made without the start-up opens nothing.
    if (ShowNavigationWindow(window))
        hide();
}

void TfrmAvvio::imgGuidaClick() { OpenHelpWindow(this, ManualTitle(), HelpText(ManualParagraphs())); }

void TfrmAvvio::imgInfoClick()
{
    ShowModal<TfrmInfo>(this);
}

void TfrmAvvio::imgCreditiClick()
{
    ShowModal<TfrmSplash>(this);
}

void TfrmAvvio::icoSitoClick() { platform::shell().open(QString::fromLatin1(MakerWebSite)); }

void TfrmAvvio::imgEsciClick() { Terminate(); }

} // namespace tavorin
