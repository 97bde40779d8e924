// The diary window itself: its start panel (the year file, the calendar and the alert band), its
// showing and closing, and the opening of a year's file. The card's fields and commands, and the
// lists and exports they open, are in Scadenzario_Card.cpp, its record, checks and print in
// Scadenzario_Archive.cpp; the command column, browse bar, status line and the archive flow are the
// card window's.
#include "ui/deadlines/Scadenzario.h"

#include "ui/widgets/Commands.h"
#include "core/app/Manual.h"
#include "core/common/Clock.h"
#include "core/common/DataFolder.h"
#include "core/common/Text.h"
#include "core/deadlines/DeadlineHelp.h"
#include "core/deadlines/DeadlineRecord.h"
#include "ui/windows/AppWindows.h"
#include "ui/widgets/DrawnPicture.h"
#include "ui/windows/Guida.h"
#include "ui/widgets/KeyRules.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/MonthCalendar.h"
#include "ui/widgets/Pictures.h"
#include "ui/windows/ArchiveRead.h"
#include "ui/widgets/Shapes.h"
#include "ui/widgets/Theme.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"
#include "ui/platform/TextFit.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace tavorin {

namespace {

// The base title. btnApriClick appends the year to it, and FormShow sets it again so that a new
// showing does not keep the title of the year opened before.
QString caption() { return QStringLiteral(" Tavorin - Scadenzario e appuntamenti"); }

// The card's commands, from the top of its column.
constexpr CardCommand kCommands[] = {
    card_command::New,
    card_command::Duplicate.drawn(Picture::ImportLine),
    card_command::Save,
    card_command::Find,
    card_command::Preview.named("cmdImporta").drawn(Picture::Logo),
    card_command::Print,
    card_command::Export,
    {"cmdDaConfermare", Picture::Calendar, u"Da confermare",
     u"Visualizza l'elenco degli appuntamenti in attesa di conferma."},
    {"cmdDaEffettuare", Picture::Unpaid, u"Da effettuare",
     u"Visualizza il riepilogo dei pagamenti da effettuare, sia scaduti che non."},
    {"cmdEffettuate", Picture::Check, u"Effettuati", u"Visualizza il riepilogo storico dei pagamenti effettuati."},
    card_command::Help,
    card_command::Exit,
};

// The alert band's pictures: a rounded plate in the alert's colour with its sentence.
artwork::Paint alertPlate(const QColor& colour, const QString& text, Picture picture)
{
    // The text, colour and picture are captured by value because the paint function is kept by its
    // DrawnPicture and runs long after alertPlate has returned.
    return [colour, text, picture](QPainter& p, const QRectF& r) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient ground(r.topLeft(), r.bottomLeft());
        ground.setColorAt(0, colour.lighter(135));
        ground.setColorAt(1, colour);
        p.setPen(QPen(colour.darker(130), 2));
        p.setBrush(ground);
        // The outline is 2 pixels wide and straddles the path, so the inset of 2 keeps the whole
        // stroke inside the picture.
        p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 14, 14);
        // The white disc leaves 18 pixels above and below. On the band's plates, 130 high, its
        // side is 94: it spans 20 to 114 from the left edge, and the sentence starts at 94 + 40 =
        // 134, clear of it.
        const qreal side = r.height() - 36;
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(r.left() + 20, r.top() + 18, side, side));
        PaintPicture(p, QRectF(r.left() + 20, r.top() + 18, side, side), picture, side * 0.18);
        p.setPen(Qt::white);
        // A text too long for one line goes on two, and one too long for two is drawn smaller,
        // rather than being cut at the plate's edges.
        DrawWholeText(p, r.adjusted(side + 40, 0, -16, 0), Qt::AlignCenter | Qt::TextWordWrap, text,
                      theme::DiaryAlertFont());
        // Gives the painter back as it came, so that this pen, brush and rendering hint do not
        // carry over into whatever is painted next with it.
        p.restore();
    };
}

// A heading plate of the start panel: white capitals on the diary's blue.
artwork::Paint titlePlate(const QString& text)
{
    // Works as alertPlate does, with the text copied into the function, but without a disc or an
    // outline; the inset of 1 only keeps the smoothed edge inside the picture.
    return [text](QPainter& p, const QRectF& r) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient ground(r.topLeft(), r.bottomLeft());
        ground.setColorAt(0, artwork::AreaColour(artwork::Area::Scadenzario).lighter(125));
        ground.setColorAt(1, artwork::AreaColour(artwork::Area::Scadenzario));
        p.setPen(Qt::NoPen);
        p.setBrush(ground);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 12, 12);
        p.setPen(Qt::white);
        DrawWholeText(p, r, Qt::AlignCenter, text, theme::DiaryPlateFont());
        p.restore();
    };
}

} // namespace

// The order of the build steps matters. The start panel takes its size from m_card; buildCommands
// binds by name the buttons buildStartPanel has made; buildFieldRules looks up the edits, combos
// and checks that buildCard puts in the maps, and would get null pointers if it ran earlier.
TfrmScadenzario::TfrmScadenzario(QWidget* parent)
    : CardWindow(QStringLiteral("frmScadenzario"), caption(),
                 {theme::WindowTop, QColor(), QColor(),
                  {theme::CaptionFont(), theme::Caption, 20, 21, theme::CardFieldFont(), true}},
                 CardFrame::LeftColumn("panControlli", "shpFrecce", "shpInfo", theme::FrameEdge, theme::DiaryStatusFill), kCommands, parent)
    , m_card(container())
{
    resize(m_card->size() + QSize(20, 20));
    buildStartPanel();
    buildCommands();
    buildCard();
    buildFieldRules();
    // Only one of the two panels is meant to be visible at a time; FormShow, btnApriClick and
    // FormClose each switch both of them together.
    m_card->hide();
}

TfrmScadenzario::~TfrmScadenzario() = default;

// --- Start panel ------------------------------------------------------------------------------

void TfrmScadenzario::buildStartPanel()
{
    using Role = DrawnPicture::Role;
    // The panel is a child of the window, not of the card, so hiding the card leaves it visible.
    // It has the card's size, and resizeEvent keeps it at the card's position.
    m_start = new QWidget(this);
    m_start->setObjectName(QStringLiteral("panAvvio"));
    m_start->resize(m_card->size());
    (new ShapeRect(QStringLiteral("shpAvvio"), theme::WorkArea, Qt::white, m_start, 12))->setGeometry(m_start->rect());
    new DrawnPicture(QStringLiteral("imgLogo01"), artwork::PaintMark, Role::Decoration, m_start, QRect(24, 16, 84, 84));
    new DrawnPicture(QStringLiteral("imgTitolo"), titlePlate(QStringLiteral("SCADENZARIO E APPUNTAMENTI")),
                     Role::Decoration, m_start, QRect(122, 16, 751, 84));
    // The right edges line up at 971: this mark (887 + 84), the right column (500 + 471) and Esci
    // (821 + 150). Moving one of them means moving the others.
    new DrawnPicture(QStringLiteral("imgLogo02"), artwork::PaintMark, Role::Decoration, m_start,
                     QRect(887, 16, 84, 84));

    // Left column: the calendar and its two lists.
    auto* left = new ShapeRect(QStringLiteral("shpSinistra"), Qt::white, theme::FrameEdge, m_start, 10);
    left->setGeometry(24, 116, 460, 480);
    const QFont info = theme::PromptFont();
    const char* sentence[] = {"Selezionare una data dal calendario", "e fare clic sui pulsanti in calce per",
                              "visualizzare le scadenze relative a", "un giorno o a un mese dell'anno."};
    // The lines stand 22 pixels apart, the last from 78 to 100, which leaves 12 pixels before the
    // calendar at 112. The object names run from lblInfo01 to lblInfo04.
    for (int i = 0; i < 4; ++i)
        AddLabel(left, QStringLiteral("lblInfo0%1").arg(i + 1), QString::fromUtf8(sentence[i]),
                 QRect(20, 12 + i * 22, 420, 22), info, theme::Ink);
    m_calendar = new QCalendarWidget(left);
    m_calendar->setObjectName(QStringLiteral("calAppuntamenti"));
    m_calendar->setGeometry(20, 112, 420, 290);
    m_calendar->setGridVisible(true);
    SetUpMonthCalendar(m_calendar);
    const QFont buttonFont = theme::DiaryDayButtonFont();
    // No click is connected here: buildCommands binds btnGiorno, btnMese, btnOK and imgGuida by
    // object name, so a name changed here must be changed there too.
    new DrawnPicture(QStringLiteral("btnGiorno"),
                     CaptionedPicturePaint(Picture::Calendar, QStringLiteral("SCADENZE DEL GIORNO"), buttonFont),
                     Role::Clickable, left, QRect(14, 414, 210, 52));
    new DrawnPicture(QStringLiteral("btnMese"),
                     CaptionedPicturePaint(Picture::Calendar, QStringLiteral("SCADENZE DEL MESE"), buttonFont),
                     Role::Clickable, left, QRect(236, 414, 210, 52));

    // Right column: the year to open and the imminent deadlines.
    auto* right = new ShapeRect(QStringLiteral("shpDestra"), Qt::white, theme::FrameEdge, m_start, 10);
    right->setGeometry(500, 116, 471, 480);
    AddLabel(right, QStringLiteral("lblInfo05"),
             QStringLiteral("Accedi all'archivio annuale per inserire o modificare le scadenze."),
             QRect(16, 12, 440, 44), info, theme::Ink)
        ->setWordWrap(true);
    new DrawnPicture(QStringLiteral("imgAnno"), PicturePaint(Picture::Calendar), Role::Decoration, right,
                     QRect(20, 98, 64, 64));
    AddLabel(right, QStringLiteral("lblApri"), QStringLiteral("Indicare l'anno solare e premere Apri."),
             QRect(100, 62, 360, 24), theme::LeadFont(), theme::Ink);
    m_year = new LineEdit(QStringLiteral("txtAnno"), right);
    m_year->setGeometry(100, 94, 160, 62);
    m_year->setFont(theme::DiaryYearFont());
    m_year->setAlignment(Qt::AlignCenter);
    // Four characters are the most the field takes; btnApriClick checks that there are no fewer.
    m_year->setMaximumLength(4);
    QPushButton* open = AddButton(right, QStringLiteral("btnApri"), QStringLiteral("Apri"), QRect(280, 100, 160, 50),
                                  theme::DiaryButtonFont());
    open->setCursor(Qt::PointingHandCursor);
    UseDigitKeyFilter(m_year);
    // Return in the year moves on to Apri and does not open the file by itself.
    EnterMovesFocus(m_year, open);
    OnClick(open, this, [this] { btnApriClick(); });

    new DrawnPicture(QStringLiteral("imgImminenti"), PicturePaint(Picture::Unpaid), Role::Decoration, right,
                     QRect(20, 196, 64, 64));
    AddLabel(right, QStringLiteral("lblInfo06"), QStringLiteral("Visualizza le scadenze imminenti."),
             QRect(100, 184, 360, 24), theme::LeadFont(), theme::Ink);
    AddLabel(right, QStringLiteral("lblOK"), QStringLiteral("Premere OK per ottenere l'elenco delle scadenze."),
             QRect(100, 210, 360, 22), theme::DiaryHintFont(), theme::Ink);
    m_ok = AddButton(right, QStringLiteral("btnOK"), QStringLiteral("OK"), QRect(100, 240, 160, 44),
                     theme::DiaryButtonFont());
    m_ok->setCursor(Qt::PointingHandCursor);

    // The alert band: two pictures in the same place, one of them shown.
    m_present = new DrawnPicture(QStringLiteral("imgPresenti"),
                                 alertPlate(theme::DeadlinesDue, QStringLiteral("Ci sono scadenze"), Picture::Unpaid),
                                 Role::Decoration, right, QRect(16, 320, 439, 130));
    m_absent = new DrawnPicture(QStringLiteral("imgAssenti"),
                                alertPlate(theme::NoDeadlines, QStringLiteral("Non ci sono scadenze"), Picture::Check),
                                Role::Decoration, right, QRect(16, 320, 439, 130));
    // Leaves m_absent showing only until the first imminentAlert, which FormShow runs at each
    // showing and which sets both pictures from the check.
    m_present->hide();

    // This hidden label holds the path of the open year: btnApriClick writes it, yearFile() reads
    // it trimmed, and archivePath() passes it on to the card window's archive commands.
    m_file = HiddenLabel(m_start, QStringLiteral("lblFile"), QStringLiteral("FilePath"));

    // Footer.
    new DrawnPicture(QStringLiteral("icoDecoro"), PicturePaint(Picture::Calendar), Role::Decoration, m_start,
                     QRect(24, 612, 64, 64));
    const QFont commandFont = theme::DiaryCommandFont();
    new DrawnPicture(QStringLiteral("imgGuida"),
                     CaptionedPicturePaint(Picture::Help, QStringLiteral("Guida"), commandFont), Role::Clickable,
                     m_start, QRect(655, 612, 150, 64));
    auto* exit = new DrawnPicture(QStringLiteral("imgEsci"),
                                  CaptionedPicturePaint(Picture::Exit, QStringLiteral("Esci"), commandFont),
                                  Role::Clickable, m_start, QRect(821, 612, 150, 64));
    CloseWindowClick(exit, this);
}

// --- Window -----------------------------------------------------------------------------------

QString TfrmScadenzario::yearFile() const { return Trim(m_file->text()); }

QDate TfrmScadenzario::calendarDate() const { return m_calendar->selectedDate(); }

// The card's position is read after the base class has handled the event, so that the start panel
// lands on the card's final place and the two panels cover the same area.
void TfrmScadenzario::resizeEvent(QResizeEvent* event)
{
    CardWindow::resizeEvent(event);
    m_start->move(m_card->pos());
}

// Brings the window back to its start panel, whatever the last use left on screen. The path in
// m_file is not touched, so yearFile() keeps its value until Apri is pressed.
void TfrmScadenzario::FormShow()
{
    setWindowTitle(caption());
    m_card->hide();
    m_start->show();
    // The proposed year has the four digits btnApriClick asks for, so Apri can be pressed straight
    // away.
    m_year->setText(Clock::today().toString(QStringLiteral("yyyy")));
    m_year->setFocus(Qt::OtherFocusReason);
    // Comes last because it may open a warning; by then the title, the panel and the proposed year
    // are already in place behind it.
    imminentAlert();
}

// Sets the two pictures and the OK button from one check. Something imminent shows m_present,
// enables OK and plays the sound; nothing imminent shows m_absent and disables OK; a failed read
// hides both pictures but enables OK.
void TfrmScadenzario::imminentAlert()
{
    // Declared outside the function passed below, because the alert and the unreadable cards are
    // still needed after the read has ended.
    ImminentCheck check;
    // The cards it could not read are named below in the alert's own words.
    const bool read = ReadArchiveForWindow(
        [&](ArchiveReadOutcome& met) {
            check = CheckImminentDeadlines(Clock::today(), CutTail::SetAside);
            met.add(check.read);
            // Only Failed counts as a failed read. Single cards that could not be read still
            // return true here and are dealt with further down.
            return check.alert != ImminentAlert::Failed;
        },
        PassedOverRecords::ToldByWindow);
    const std::vector<UnreadableDeadline>& unreadable = check.unreadable;
    if (!read) {
        // A year file that cannot be read is no "nothing due": neither picture stands, the list
        // stays at hand (it tells the error again while the file cannot be read), and the clerk is told.
        m_absent->hide();
        // Both pictures are hidden explicitly, since an earlier showing may have left either of
        // them visible.
        m_present->hide();
        m_ok->setEnabled(true);
        return;
    }
    const bool some = check.alert == ImminentAlert::Some;
    // A card that could not be read may be the imminent one: "nothing imminent" does not stand.
    m_absent->setVisible(!some && unreadable.empty());
    m_present->setVisible(some);
    m_ok->setEnabled(some);
    // The sound file is loaded only when something is imminent, and played only if it loads; a
    // failed load leaves the alert to the picture alone.
    if (some && platform::sound().load(DataFolder::file(QLatin1String(files::AlertSound))))
        platform::sound().play();
    // Independent of the alert: when some deadlines are imminent and other cards are unreadable,
    // the clerk gets both the picture and this warning.
    if (!unreadable.empty())
        platform::dialogs().warning(UnreadableDeadlinesMessage(unreadable));
}

// Puts the start panel back and silences the alert before the base class does its own closing.
void TfrmScadenzario::FormClose()
{
    m_card->hide();
    m_start->show();
    // The sound is loaded only when imminentAlert found something due, so there may be nothing to
    // stop.
    if (platform::sound().isLoaded())
        platform::sound().stop();
    CardWindow::FormClose();
}

void TfrmScadenzario::btnApriClick()
{
    // With "202" the length is 3: the clerk is warned and sent back to the field, while the path,
    // the title and the visible panel stay as they were.
    if (m_year->text().size() != 4) {
        platform::dialogs().warning(QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."));
        m_year->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString year = Trim(m_year->text());
    // From here on yearFile() gives the new path, so it is set before the card is shown and its
    // commands can be used.
    m_file->setText(DeadlineYearPath(year));
    m_yearLabel->setText(year);
    // For 2025 the title ends in "appuntamenti anno 2025". It is built from caption() and not from
    // the current title, so years do not pile up.
    setWindowTitle(caption() + QStringLiteral(" anno ") + year);
    m_start->hide();
    m_card->show();
    // Runs once the card is visible, because it ends by giving the focus to the day; it also keeps
    // a card from the year opened before from staying on screen under the new one.
    ClearDeadlineCard();
}

// Serves both the start panel's Guida and the card's cmdGuida, which buildCommands binds to it.
void TfrmScadenzario::imgGuidaClick() { OpenHelpWindow(this, DiaryHelpTitle(), HelpText(DiaryHelpParagraphs())); }

} // namespace tavorin
