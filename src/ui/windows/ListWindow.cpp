/*
 * Lays out the page that list windows share and runs its find, print, pick and fill. Each showing
 * that the program itself asks for goes through onShown, which empties the list and calls the
 * subclass's fillList inside readArchive. What the fill's reads met gathers in m_met, and the
 * result stays in m_archiveRead, which later decides how the list is printed. Find works on the
 * lines in the list and on a remembered text keyed by the options' kind. The options are used
 * mostly in the constructor, where they decide which optional widgets exist; later code tests
 * those pointers for null.
 */
#include "ui/windows/ListWindow.h"

#include "ui/widgets/Commands.h"

#include "ui/windows/AppWindows.h"
#include "ui/widgets/KeyRules.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/Pictures.h"
#include "ui/windows/ArchiveRead.h"
#include "ui/widgets/Theme.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/ListReport.h"
#include "ui/platform/Platform.h"
#include "ui/platform/TextFit.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QRadialGradient>
#include <QScopeGuard>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tavorin {

const QString ListWindow::EmptyFindText =
    QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");

const QString ListWindow::SearchWaitingText = QStringLiteral("Ricerca schede in corso. Attendere...");

namespace {

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QColor& colour = QColor())
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(theme::ListHintFont());
    // An invalid colour, the default argument, leaves the label without a style sheet and so in
    // its inherited colour.
    if (colour.isValid())
        label->setStyleSheet(QStringLiteral("color: %1;").arg(theme::Css(colour)));
    return label;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFont(theme::ListButtonFont());
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumSize(150, 30);
    return button;
}

// A pair of binoculars in `r`, seen from the front.
void paintBinoculars(QPainter& p, const QRectF& r)
{
    // The lenses reach d to each side of the centre (0.55 d + 0.45 d), so the figure needs 2 d and
    // dividing by 2.2 leaves a small margin. In a room of 44 by 30, d is min(20, 24) = 20, and the
    // lenses span 40 of the 44.
    const qreal d = std::min(r.width() / 2.2, r.height() * 0.8);
    const QPointF left(r.center().x() - d * 0.55, r.center().y() + d * 0.1);
    const QPointF right(r.center().x() + d * 0.55, left.y());
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(theme::picture::BinocularsBody);
    p.drawRoundedRect(QRectF(left.x() - d * 0.35, r.top() + r.height() * 0.1, d * 0.7, d * 0.6), 3, 3);
    p.drawRoundedRect(QRectF(right.x() - d * 0.35, r.top() + r.height() * 0.1, d * 0.7, d * 0.6), 3, 3);
    p.drawRect(QRectF(left.x(), left.y() - d * 0.18, right.x() - left.x(), d * 0.2));
    // Drawn after the barrels and the bar between them, so that the lenses cover their ends.
    for (const QPointF& c : {left, right}) {
        p.setBrush(theme::picture::BinocularsBody);
        p.drawEllipse(c, d * 0.45, d * 0.45);
        QRadialGradient glass(c, d * 0.32);
        glass.setColorAt(0, theme::picture::MagnifierGlassCentre);
        glass.setColorAt(1, theme::picture::BinocularsGlassEdge);
        p.setBrush(glass);
        p.drawEllipse(c, d * 0.3, d * 0.3);
    }
    p.restore();
}

// The picture of the banner, from a painter already on it.
QPixmap bannerPicture(const QString& title, const QSize& size, bool figures)
{
    QPixmap picture(size);
    // A new pixmap has undefined content, and the banner's rounded corners leave some pixels
    // unpainted: those must be transparent.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    PaintListBanner(p, size, title, figures);
    return picture;
}

// A magnifying glass on white, the sign of the find row.
QPixmap magnifierPicture(const QSize& size)
{
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal radius = size.height() * 0.30;
    // The centre is moved up and left to make room for the handle at the lower right. For 64 by 41
    // the radius is 12.3, the centre about (27.7, 16.2) and the handle's end about (49.2, 37.7);
    // with half the pen's width it reaches 40.5, just inside the picture.
    const QPointF centre(size.width() / 2.0 - radius * 0.35, size.height() / 2.0 - radius * 0.35);
    const QPointF handleStart = centre + QPointF(radius * 0.72, radius * 0.72);
    const QPointF handleEnd = centre + QPointF(radius * 1.75, radius * 1.75);
    p.setPen(QPen(theme::picture::MagnifierHandle, radius * 0.45, Qt::SolidLine, Qt::RoundCap));
    // The handle goes first, so that the glass and its rim cover its round inner end.
    p.drawLine(handleStart, handleEnd);
    QRadialGradient glass(centre, radius);
    glass.setColorAt(0, theme::picture::MagnifierGlassCentre);
    glass.setColorAt(1, theme::picture::MagnifierGlassEdge);
    p.setBrush(glass);
    p.setPen(QPen(theme::picture::MagnifierRim, radius * 0.22));
    p.drawEllipse(centre, radius, radius);
    return picture;
}

} // namespace

// The banner over a list: its title in white capitals on a blue band, between a magnifying glass
// and binoculars when `figures`. A title wider than its room is drawn smaller, whole; the figures
// stand beside it, clear of the band's ends.
void PaintListBanner(QPainter& p, const QSize& size, const QString& title, bool figures)
{
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, 0, size.height());
    band.setColorAt(0, theme::picture::BannerTop);
    band.setColorAt(1, theme::picture::BannerBottom);
    p.setBrush(band);
    p.setPen(QPen(theme::picture::BannerEdge, 1));
    // The half-pixel inset puts the middle of the one-pixel pen on pixel centres and keeps the
    // edge inside the picture.
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 6, 6);
    // Whole-number division: a banner 53 high gives a font size of 106 / 5 = 21.
    const QFont font = theme::TextFont(size.height() * 2 / 5, true);
    const QString text = title.toUpper();
    p.setPen(Qt::white);
    if (!figures) {
        DrawWholeText(p, QRect(QPoint(16, 0), QSize(size.width() - 32, size.height())), Qt::AlignVCenter | Qt::AlignLeft,
                      text, font);
        return;
    }
    const int figure = size.height() - 10;
    // The room kept on each side of the title: a gap of 24 and a figure 1.3 times as wide as it is
    // high. At height 53 the figure is 43 high and 55.9 wide, so 79.9 is kept. The rectangle
    // returned for the line then places both figures, so they follow the title's width.
    const qreal beside = 24 + figure * 1.3;
    // Six pixels keep the figures clear of the band's ends.
    const QRectF line = DrawWholeLineBetween(p, QRectF(6, 0, size.width() - 12, size.height()), beside, beside, text, font);
    const QRectF glass(line.left() - beside, 5, figure * 1.3, figure);
    const QRectF binoculars(line.right() + 24, 5, figure * 1.3, figure);
    p.setPen(Qt::NoPen);
    p.setBrush(theme::picture::BannerFigureGround);
    for (const QRectF& ground : {glass, binoculars})
        p.drawRoundedRect(ground, 6, 6);
    PaintPicture(p, glass, Picture::Find, 4);
    paintBinoculars(p, binoculars.adjusted(3, 4, -3, -4));
}

ListWindow::Options ListWindow::Options::Loading(const QString& kind, const QString& printTitle)
{
    Options o;
    o.kind = kind;
    o.printTitle = printTitle;
    o.pickHint = QStringLiteral("Per richiamare i dati di una scheda, selezionarla con un doppio clic.");
    return o;
}

ListWindow::Options ListWindow::Options::Search(const QString& kind, const QString& printTitle)
{
    Options o = Loading(kind, printTitle);
    // Naming the count line is what makes the constructor create it, in place of the separate
    // unread line.
    o.countName = QStringLiteral("lblTrovate");
    return o;
}

ListWindow::ListWindow(const Options& options, QWidget* parent)
    : ModalWindow(parent, options.frame)
    , m_options(options)
{
    // The kind keys the remembered find text: windows with an empty kind would share one entry.
    // The check works only in builds with assertions on.
    Q_ASSERT(!options.kind.isEmpty());
    resize(862, 560);

    m_windowLayout = new QVBoxLayout(this);
    m_windowLayout->setContentsMargins(14, 14, 14, 14);

    m_listPage = new QWidget(this);
    m_listPage->setObjectName(QStringLiteral("panContainer"));
    m_windowLayout->addWidget(m_listPage);

    auto* page = new QVBoxLayout(m_listPage);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(6);
    if (!options.banner.isEmpty()) {
        auto* banner = new QLabel(m_listPage);
        banner->setObjectName(QStringLiteral("imgLogo"));
        banner->setFixedHeight(53);
        // 834 is the window's initial width of 862 less the two layout margins of 14, and 53
        // matches the label's fixed height.
        banner->setPixmap(bannerPicture(options.banner, QSize(834, 53), options.bannerFigures));
        page->addWidget(banner);
    }
    const QColor hintColour = options.magnifier ? QColor(Qt::white) : QColor();
    page->addWidget(makeLabel(m_listPage, QStringLiteral("lblRigo01"), options.findHint, hintColour));
    page->addWidget(makeLabel(m_listPage, QStringLiteral("lblRigo02"), options.findAgainHint, hintColour));

    auto* findRow = new QHBoxLayout;
    if (options.magnifier) {
        // The pointer also serves as a flag: paintEvent draws the shaded grounds only when it is
        // set.
        m_magnifier = new QLabel(m_listPage);
        m_magnifier->setObjectName(QStringLiteral("imgLente"));
        m_magnifier->setFixedSize(81, 57);
        m_magnifier->setAlignment(Qt::AlignCenter);
        m_magnifier->setPixmap(magnifierPicture(QSize(64, 41)));
        m_magnifier->setStyleSheet(QStringLiteral("background: white;"));
        findRow->addWidget(m_magnifier);
        findRow->addSpacing(16);
        findRow->setContentsMargins(0, 0, 10, 0);
    }
    m_findEdit = new LineEdit(QStringLiteral("txtTrova"), m_listPage);
    m_findEdit->setFont(theme::SearchFilterFont());
    m_findButton = makeButton(m_listPage, QStringLiteral("btnTrova"), QStringLiteral("Trova"));
    m_findButton->setMinimumWidth(105);
    findRow->addWidget(m_findEdit, 1);
    findRow->addWidget(m_findButton);
    page->addLayout(findRow);

    m_list = new ListBox(options.listName, m_listPage, options.order);
    m_list->setFontSize(options.fontSize);
    m_list->setItemWidth(options.itemWidth);
    // Room for the shaded grounds of the find row and of the list.
    if (options.magnifier)
        page->addSpacing(12);
    page->addWidget(m_list, 1);
    if (options.magnifier)
        page->addSpacing(8);

    if (!options.pickHint.isEmpty())
        page->addWidget(makeLabel(m_listPage, QStringLiteral("lblRigo03"), options.pickHint, theme::Attention));
    // Exactly one of m_countLabel and m_unreadLine is created here. unreadLine() picks between
    // them and readArchive uses the result without a null check, so one of them must exist.
    if (!options.countName.isEmpty()) {
        m_countLabel = makeLabel(m_listPage, options.countName, QString(), theme::Tally);
        m_countLabel->setFont(theme::ListCountFont());
        if (!options.countBetweenButtons)
            page->addWidget(m_countLabel);
    } else {
        m_unreadLine = MakeUnreadLine(m_listPage);
        page->addWidget(m_unreadLine);
    }
    m_extraLayout = new QVBoxLayout;
    page->addLayout(m_extraLayout);

    auto* buttons = new QHBoxLayout;
    m_closeButton = makeButton(m_listPage, options.closeName, options.closeText);
    m_printButton = makeButton(m_listPage, QStringLiteral("btnStampa"), options.printText);
    buttons->addWidget(m_closeButton);
    if (m_countLabel && options.countBetweenButtons) {
        m_countLabel->setAlignment(Qt::AlignCenter);
        buttons->addWidget(m_countLabel, 1);
    } else {
        buttons->addStretch(1);
    }
    buttons->addWidget(m_printButton);
    page->addLayout(buttons);

    // Tab goes from the find field to the list, then to print, find and close, which is not the
    // order on the page. Each call places its second widget after its first, so the calls must
    // stay in this sequence to form the chain.
    setTabOrder(m_findEdit, m_list);
    setTabOrder(m_list, m_printButton);
    setTabOrder(m_printButton, m_findButton);
    setTabOrder(m_findButton, m_closeButton);

    if (options.enterMovesToFind)
        EnterMovesFocus(m_findEdit, m_findButton);
    else
        IgnoreEnter(m_findEdit);

    OnClick(m_findButton, this, [this] { find(); });
    OnClick(m_printButton, this, [this] { printList(); });
    CloseWindowClick(m_closeButton, this);
    // The selection is read when the double-click arrives, so pickLine gets the line selected at
    // that moment.
    OnSignal(m_list, &ListBox::doubleClicked, this, [this] { pickLine(m_list->selectedListLine()); });
}

void ListWindow::setCountLine(const QString& text)
{
    if (m_countLabel)
        m_countLabel->setText(text);
}

void ListWindow::find()
{
    if (m_list->count() == 0) {
        if (m_options.emptyFindNotice == EmptyFindNotice::Information)
            platform::dialogs().information(EmptyFindText);
        else
            platform::dialogs().message(EmptyFindText);
        return;
    }
    // A reference and not a copy: whatever FindNextLine writes into it is there at the next click,
    // also for another window of the same kind.
    QString& remembered = FindMemory::text(m_options.kind);
    m_list->selectLine(FindNextLine(m_list->lines(), m_list->selectedLine(), m_findEdit->text(), remembered));
}

void ListWindow::pickAndClose(const std::optional<ListLine>& line, const std::function<void(const ListLine&)>& load)
{
    // The guard closes the window on every way out, also without a picked line or when load
    // throws. Load has to run before the close, because closeEvent empties the list.
    const auto closing = qScopeGuard([this] { close(); });
    if (line)
        load(*line);
}

void ListWindow::printList()
{
    guarded([this] {
        // After an incomplete read the report is printed directly and not through print(), so a
        // subclass's override of print() is passed over. The extra line is added to the returned
        // list of lines; the list on screen stays as it is.
        if (m_archiveRead)
            print();
        else
            report::PrintListReport(printTitle(), printLines() << UnreadListCountLine());
    });
}

void ListWindow::print() { report::PrintListReport(printTitle(), printLines()); }

void ListWindow::forgetFindText() { FindMemory::forget(m_options.kind); }

void ListWindow::addArchiveLines(const ListLines& lines, const ArchiveReadOutcome& read)
{
    m_list->addLines(lines);
    // Only gathered here: onShown passes the sum on once fillList has returned, so a fill may add
    // lines from several archives and still give one result.
    m_met.add(read);
}

bool ListWindow::readArchive(const std::function<bool(ArchiveReadOutcome& met)>& readAndShow)
{
    // Set to false first, so that if the read is left by an exception the window still counts as
    // unread and a printout carries the notice.
    m_archiveRead = false;
    // Only the window's own line is hidden. A count label stays visible, as it also shows the
    // ordinary count, and its text is left for the caller to renew.
    if (m_unreadLine)
        m_unreadLine->hide();
    m_archiveRead = ReadArchiveForWindow(readAndShow, [this] {
        unreadLine()->setText(UnreadListCountLine());
        unreadLine()->show();
        // Null unless the subclass has handed over a waiting line, so plain lists skip this.
        if (m_searchWaiting) {
            m_searchWaiting->setText(UnreadListCountLine());
            m_searchWaiting->show();
        }
        for (QLabel* figure : m_figures)
            figure->setText(UnreadFigureText());
    });
    return m_archiveRead;
}

void ListWindow::showSearchWaiting()
{
    // The subclass must have called setSearchWaitingLine before this, since the pointer starts as
    // null.
    m_searchWaiting->setText(SearchWaitingText);
    m_searchWaiting->show();
}

void ListWindow::onShown()
{
    if (m_options.findTextLifetime == FindTextLifetime::WhileShown)
        forgetFindText();
    m_findEdit->clear();
    m_list->clear();
    // Cleared before the fill: otherwise a failed read from an earlier showing would mark this one
    // as unread too.
    m_met = {};
    // fillList returns nothing, so its outcome travels through m_met: addArchiveLines adds to it,
    // and here it is merged into `met` and decides the result. A fill that adds no archive lines
    // leaves m_met in its fresh state.
    readArchive([this](ArchiveReadOutcome& met) {
        fillList();
        met.add(m_met);
        return m_met.read();
    });
    m_findEdit->setFocus(Qt::OtherFocusReason);
}

void ListWindow::showEvent(QShowEvent* event)
{
    ModalWindow::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Filling again then would lose the find text and the selection.
    if (!event->spontaneous())
        guarded([this] { onShown(); });
}

// The window and the grounds of the find row and of the list shade from black to white.
void ListWindow::paintEvent(QPaintEvent* event)
{
    ModalWindow::paintEvent(event);
    if (!m_magnifier)
        return;
    QPainter p(this);
    PaintVerticalGradient(p, rect(), Qt::black, Qt::white);
    // With the list page hidden, as when a filter page stands in its place, only the window's own
    // shading is painted.
    if (!m_listPage->isVisible())
        return;
    // The children's geometry is relative to m_listPage, while the painter works in window
    // coordinates.
    const auto onWindow = [this](const QRect& area) {
        return QRect(m_listPage->mapTo(this, area.topLeft()), area.size());
    };
    // The ground reaches 8 pixels beyond the list on each side. The spacings of 12 above and 8
    // below the list in the constructor leave room for it, so the two must be changed together.
    const QRect listArea = onWindow(m_list->geometry()).adjusted(-8, -8, 8, 8);
    const QRect lens = onWindow(m_magnifier->geometry());
    // Starts 8 pixels right of the lens, takes the lens's height and ends flush with the list's
    // ground.
    const QRect findRow(QPoint(lens.right() + 8, lens.top()), QPoint(listArea.right(), lens.bottom()));
    for (const QRect& area : {findRow, listArea})
        PaintVerticalGradient(p, area, Qt::black, Qt::white, 4);
}

void ListWindow::closeEvent(QCloseEvent* event)
{
    ModalWindow::closeEvent(event);
    // A refused close leaves the window open, and its list must then stay filled.
    if (event->isAccepted())
        m_list->clear();
}

} // namespace tavorin
