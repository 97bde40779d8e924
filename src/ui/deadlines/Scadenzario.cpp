// The diary window itself: its start panel (the year file, the calendar and the alert band), its
// showing and closing, and the opening of a year's file. The card's fields and commands are in
// Scadenzario_Card.cpp, its record, checks and print in Scadenzario_Archive.cpp, the lists and
// exports it opens in Scadenzario_Tools.cpp; the command column, browse bar, status line and the
// archive flow are the card window's.
#include "ui/deadlines/Scadenzario.h"

#include "core/app/Manual.h"
#include "core/common/Clock.h"
#include "core/common/DataFolder.h"
#include "core/common/RecordFileMessages.h"
#include "core/common/Text.h"
#include "core/deadlines/DeadlineHelp.h"
#include "core/deadlines/DeadlineRecord.h"
#include "ui/common/AppWindows.h"
#include "ui/common/DrawnPicture.h"
#include "ui/common/Guida.h"
#include "ui/common/KeyRules.h"
#include "ui/common/LineEdit.h"
#include "ui/common/MonthCalendar.h"
#include "ui/common/Pictures.h"
#include "ui/common/Shapes.h"
#include "ui/deadlines/Scadenzario_Parts.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace tavorin {

using namespace diary_window;

namespace diary_window {

QString caption() { return QStringLiteral(" Tavorin - Scadenzario e appuntamenti"); }

QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry, const QFont& font,
                 const QColor& colour, Qt::Alignment alignment)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(alignment);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
    return label;
}

} // namespace diary_window

namespace {

// The alert band's pictures: a rounded plate in the alert's colour with its sentence.
artwork::Paint alertPlate(const QColor& colour, const QString& text, Picture picture)
{
    return [colour, text, picture](QPainter& p, const QRectF& r) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient ground(r.topLeft(), r.bottomLeft());
        ground.setColorAt(0, colour.lighter(135));
        ground.setColorAt(1, colour);
        p.setPen(QPen(colour.darker(130), 2));
        p.setBrush(ground);
        p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 14, 14);
        const qreal side = r.height() - 36;
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(r.left() + 20, r.top() + 18, side, side));
        PaintPicture(p, QRectF(r.left() + 20, r.top() + 18, side, side), picture, side * 0.18);
        QFont font = LayoutFont("Verdana", 26, true);
        p.setFont(font);
        p.setPen(Qt::white);
        // A text too long for one line goes on two rather than being cut at the plate's edges.
        p.drawText(r.adjusted(side + 40, 0, -16, 0), Qt::AlignCenter | Qt::TextWordWrap, text);
        p.restore();
    };
}

// A heading plate of the start panel: white capitals on the diary's blue.
artwork::Paint titlePlate(const QString& text)
{
    return [text](QPainter& p, const QRectF& r) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient ground(r.topLeft(), r.bottomLeft());
        ground.setColorAt(0, artwork::AreaColour(artwork::Area::Scadenzario).lighter(125));
        ground.setColorAt(1, artwork::AreaColour(artwork::Area::Scadenzario));
        p.setPen(Qt::NoPen);
        p.setBrush(ground);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 12, 12);
        p.setFont(LayoutFont("Verdana", 30, true));
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, text);
        p.restore();
    };
}

} // namespace

TfrmScadenzario::TfrmScadenzario(QWidget* parent)
    : CardWindow(QStringLiteral("frmScadenzario"), caption(),
                 {kTop, QColor(), QColor(), {LayoutFont("Verdana", 13), kInk, 20, 21, LayoutFont("Verdana", 16, true), true}},
                 cardFrame(), cardCommands(), parent)
    , m_card(container())
{
    resize(kPanelWidth + 20, kPanelHeight + 20);
    buildStartPanel();
    buildCommands();
    buildCard();
    buildFieldRules();
    m_card->hide();
}

TfrmScadenzario::~TfrmScadenzario() = default;

// --- Start panel ------------------------------------------------------------------------------

void TfrmScadenzario::buildStartPanel()
{
    m_start = new QWidget(this);
    m_start->setObjectName(QStringLiteral("panAvvio"));
    m_start->resize(kPanelWidth, kPanelHeight);
    auto* ground = new ShapeRect(QStringLiteral("shpAvvio"), kGround, Qt::white, m_start, 12);
    ground->setGeometry(m_start->rect());

    auto picture = [this](const char* name, const QRect& geometry, artwork::Paint paint, bool clickable) {
        auto* p = new DrawnPicture(QLatin1String(name), std::move(paint),
                                   clickable ? DrawnPicture::Role::Clickable : DrawnPicture::Role::Decoration,
                                   m_start);
        p->setGeometry(geometry);
        return p;
    };
    picture("imgLogo01", QRect(24, 16, 84, 84), artwork::PaintMark, false);
    picture("imgTitolo", QRect(122, 16, 751, 84), titlePlate(QStringLiteral("SCADENZARIO E APPUNTAMENTI")), false);
    picture("imgLogo02", QRect(887, 16, 84, 84), artwork::PaintMark, false);

    // Left column: the calendar and its two lists.
    auto* left = new ShapeRect(QStringLiteral("shpSinistra"), Qt::white, QColor(0xA9, 0xBE, 0xD3), m_start, 10);
    left->setGeometry(24, 116, 460, 480);
    const QFont info = LayoutFont("Verdana", 14);
    const char* sentence[] = {"Selezionare una data dal calendario", "e fare clic sui pulsanti in calce per",
                              "visualizzare le scadenze relative a", "un giorno o a un mese dell'anno."};
    for (int i = 0; i < 4; ++i)
        addLabel(left, QStringLiteral("lblInfo0%1").arg(i + 1), QString::fromUtf8(sentence[i]),
                 QRect(20, 12 + i * 22, 420, 22), info);
    m_calendar = new QCalendarWidget(left);
    m_calendar->setObjectName(QStringLiteral("calAppuntamenti"));
    m_calendar->setGeometry(20, 112, 420, 290);
    m_calendar->setGridVisible(true);
    SetUpMonthCalendar(m_calendar);
    const QFont buttonFont = LayoutFont("Verdana", 12, true);
    auto* day = new DrawnPicture(QStringLiteral("btnGiorno"),
                                 CaptionedPicturePaint(Picture::Calendar, QStringLiteral("SCADENZE DEL GIORNO"), buttonFont),
                                 DrawnPicture::Role::Clickable, left);
    day->setGeometry(14, 414, 210, 52);
    auto* month = new DrawnPicture(QStringLiteral("btnMese"),
                                   CaptionedPicturePaint(Picture::Calendar, QStringLiteral("SCADENZE DEL MESE"), buttonFont),
                                   DrawnPicture::Role::Clickable, left);
    month->setGeometry(236, 414, 210, 52);
    connect(day, &QAbstractButton::clicked, this, [this] { guarded([this] { openTool(Tool::DayList); }); });
    connect(month, &QAbstractButton::clicked, this, [this] { guarded([this] { openTool(Tool::MonthList); }); });

    // Right column: the year to open and the imminent deadlines.
    auto* right = new ShapeRect(QStringLiteral("shpDestra"), Qt::white, QColor(0xA9, 0xBE, 0xD3), m_start, 10);
    right->setGeometry(500, 116, 471, 480);
    addLabel(right, QStringLiteral("lblInfo05"),
             QStringLiteral("Accedi all'archivio annuale per inserire o modificare le scadenze."),
             QRect(16, 12, 440, 44), info)
        ->setWordWrap(true);
    auto* yearPicture = new DrawnPicture(QStringLiteral("imgAnno"), PicturePaint(Picture::Calendar),
                                         DrawnPicture::Role::Decoration, right);
    yearPicture->setGeometry(20, 98, 64, 64);
    addLabel(right, QStringLiteral("lblApri"), QStringLiteral("Indicare l'anno solare e premere Apri."),
             QRect(100, 62, 360, 24), LayoutFont("Verdana", 13, true));
    m_year = new LineEdit(QStringLiteral("txtAnno"), right);
    m_year->setGeometry(100, 94, 160, 62);
    m_year->setFont(LayoutFont("Verdana", 36, true));
    m_year->setAlignment(Qt::AlignCenter);
    m_year->setMaximumLength(4);
    m_open = new QPushButton(QStringLiteral("Apri"), right);
    m_open->setObjectName(QStringLiteral("btnApri"));
    m_open->setGeometry(280, 100, 160, 50);
    m_open->setFont(LayoutFont("Verdana", 16, true));
    m_open->setCursor(Qt::PointingHandCursor);
    UseDigitKeyFilter(m_year);
    EnterMovesFocus(m_year, m_open);
    connect(m_open, &QPushButton::clicked, this, [this] { guarded([this] { btnApriClick(); }); });

    auto* imminentPicture = new DrawnPicture(QStringLiteral("imgImminenti"), PicturePaint(Picture::Unpaid),
                                             DrawnPicture::Role::Decoration, right);
    imminentPicture->setGeometry(20, 196, 64, 64);
    addLabel(right, QStringLiteral("lblInfo06"), QStringLiteral("Visualizza le scadenze imminenti."),
             QRect(100, 184, 360, 24), LayoutFont("Verdana", 13, true));
    addLabel(right, QStringLiteral("lblOK"), QStringLiteral("Premere OK per ottenere l'elenco delle scadenze."),
             QRect(100, 210, 360, 22), LayoutFont("Verdana", 12));
    m_ok = new QPushButton(QStringLiteral("OK"), right);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_ok->setGeometry(100, 240, 160, 44);
    m_ok->setFont(LayoutFont("Verdana", 16, true));
    m_ok->setCursor(Qt::PointingHandCursor);
    connect(m_ok, &QPushButton::clicked, this, [this] { guarded([this] { openTool(Tool::ImminentList); }); });

    // The alert band: two pictures in the same place, one of them shown.
    m_present = new DrawnPicture(QStringLiteral("imgPresenti"),
                                 alertPlate(kRed, QStringLiteral("Ci sono scadenze"), Picture::Unpaid),
                                 DrawnPicture::Role::Decoration, right);
    m_present->setGeometry(16, 320, 439, 130);
    m_absent = new DrawnPicture(QStringLiteral("imgAssenti"),
                                alertPlate(kBlue, QStringLiteral("Non ci sono scadenze"), Picture::Check),
                                DrawnPicture::Role::Decoration, right);
    m_absent->setGeometry(16, 320, 439, 130);
    m_present->hide();

    m_file = HiddenLabel(m_start, QStringLiteral("lblFile"), QStringLiteral("FilePath"));

    // Footer.
    picture("icoDecoro", QRect(24, 612, 64, 64), PicturePaint(Picture::Calendar), false);
    const QFont commandFont = LayoutFont("Verdana", 14, true);
    auto* help = picture("imgGuida", QRect(655, 612, 150, 64),
                         CaptionedPicturePaint(Picture::Help, QStringLiteral("Guida"), commandFont), true);
    auto* exit = picture("imgEsci", QRect(821, 612, 150, 64),
                         CaptionedPicturePaint(Picture::Exit, QStringLiteral("Esci"), commandFont), true);
    connect(help, &QAbstractButton::clicked, this, [this] { guarded([this] { imgGuidaClick(); }); });
    connect(exit, &QAbstractButton::clicked, this, [this] { close(); });
}

// --- Window -----------------------------------------------------------------------------------

QString TfrmScadenzario::yearFile() const { return Trim(m_file->text()); }

QDate TfrmScadenzario::calendarDate() const { return m_calendar->selectedDate(); }

void TfrmScadenzario::resizeEvent(QResizeEvent* event)
{
    CardWindow::resizeEvent(event);
    m_start->move(m_card->pos());
}

void TfrmScadenzario::FormShow()
{
    setWindowTitle(caption());
    m_card->hide();
    m_start->show();
    m_year->setText(Clock::today().toString(QStringLiteral("yyyy")));
    m_year->setFocus(Qt::OtherFocusReason);
    imminentAlert();
}

void TfrmScadenzario::imminentAlert()
{
    const ImminentAlert alert = CheckImminentDeadlines(Clock::today());
    if (alert == ImminentAlert::Failed)
        return; // the band keeps what it showed, and nothing is said
    const bool some = alert == ImminentAlert::Some;
    m_absent->setVisible(!some);
    m_present->setVisible(some);
    m_ok->setEnabled(some);
    if (some && platform::sound().load(DataFolder::file(QLatin1String(files::AlertSound))))
        platform::sound().play();
}

void TfrmScadenzario::FormClose()
{
    m_card->hide();
    m_start->show();
    if (platform::sound().isLoaded())
        platform::sound().stop();
    CardWindow::FormClose();
}

void TfrmScadenzario::btnApriClick()
{
    if (m_year->text().size() != 4) {
        platform::dialogs().warning(QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."));
        m_year->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString year = Trim(m_year->text());
    m_file->setText(DeadlineYearPath(year));
    m_yearLabel->setText(year);
    setWindowTitle(caption() + QStringLiteral(" anno ") + year);
    m_start->hide();
    m_card->show();
    ClearDeadlineCard();
}

void TfrmScadenzario::imgGuidaClick() { OpenHelpWindow(this, DiaryHelpTitle(), HelpText(DiaryHelpParagraphs())); }

} // namespace tavorin
