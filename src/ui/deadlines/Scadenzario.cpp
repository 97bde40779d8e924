#include "ui/deadlines/Scadenzario.h"

#include "core/app/Manual.h"
#include "core/common/Clock.h"
#include "core/common/DataFolder.h"
#include "core/common/Dates.h"
#include "core/common/Numbers.h"
#include "core/common/RecordFileMessages.h"
#include "core/common/Text.h"
#include "core/deadlines/DeadlineHelp.h"
#include "core/deadlines/DeadlineRecord.h"
#include "ui/common/AppWindows.h"
#include "ui/common/BrowsePress.h"
#include "ui/common/ComboEdit.h"
#include "ui/common/DrawnPicture.h"
#include "ui/common/FocusRules.h"
#include "ui/common/FormControls.h"
#include "ui/common/Guida.h"
#include "ui/common/KeyRules.h"
#include "ui/common/LineEdit.h"
#include "ui/common/Navigation.h"
#include "ui/common/Pictures.h"
#include "ui/common/Shapes.h"
#include "ui/common/StatusHint.h"
#include "ui/customers/TrovaClienti.h"
#include "ui/deadlines/Confermati.h"
#include "ui/deadlines/DaConfermare.h"
#include "ui/deadlines/DeadlineCardReport.h"
#include "ui/deadlines/ExpGiornaliere.h"
#include "ui/deadlines/ExpImminenti.h"
#include "ui/deadlines/ExpMensili.h"
#include "ui/deadlines/ExpScadenzario.h"
#include "ui/deadlines/NonConfermati.h"
#include "ui/deadlines/TrovaScadenzario.h"
#include "ui/dialogs/CodFisc.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"
#include "ui/platform/ReportOutput.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

namespace tavorin {

namespace {

constexpr int kPanelWidth = 995;
constexpr int kPanelHeight = 692;
const QColor kTop(0x42, 0x7A, 0xA8);
const QColor kGround(0xC8, 0xD6, 0xE3);
const QColor kSlateBlue(0x48, 0x3D, 0x8B);
const QColor kInk(0x1C, 0x2A, 0x3A);
const QColor kRed(0xC0, 0x1E, 0x1E);
const QColor kBlue(0x1F, 0x5F, 0xB0);

QString caption() { return QStringLiteral(" Tavorin - Scadenzario e appuntamenti"); }

QStringList numberedItems(int count)
{
    QStringList items;
    for (int i = 0; i < count; ++i)
        items.append(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    return items;
}

QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry, const QFont& font,
                 const QColor& colour = kInk, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(alignment);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
    return label;
}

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
        p.drawText(r.adjusted(side + 40, 0, -16, 0), Qt::AlignCenter, text);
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
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmScadenzario"));
    setWindowTitle(caption());
    resize(kPanelWidth + 20, kPanelHeight + 20);
    setWindowState(Qt::WindowMaximized);

    buildStartPanel();
    buildCardPanel();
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
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setSelectedDate(Clock::today());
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

// --- Card panel -------------------------------------------------------------------------------

void TfrmScadenzario::buildCardPanel()
{
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("panContainer"));
    m_card->resize(kPanelWidth, kPanelHeight);

    auto* info = new ShapeRect(QStringLiteral("shpInfo"), kSlateBlue, QColor(), m_card, 6);
    info->setGeometry(0, 652, kPanelWidth, 40);
    m_status = new QLabel(QStringLiteral("Pronto per archiviare una nuova scheda..."), info);
    m_status->setObjectName(QStringLiteral("panInfo"));
    m_status->setGeometry(14, 0, kPanelWidth - 28, 40);
    m_status->setFont(LayoutFont("Tahoma", 16));
    m_status->setStyleSheet(QStringLiteral("color: white;"));
    m_hints = new StatusHint(m_status, this);
    m_hints->clearOver(this);
    m_hints->clearOver(m_card);
    m_hints->clearOver(info);

    buildToolbar();
    buildCard();
    buildFieldRules();
}

void TfrmScadenzario::buildToolbar()
{
    auto* bar = new ShapeRect(QStringLiteral("panControlli"), Qt::white, QColor(0xA9, 0xBE, 0xD3), m_card, 10);
    bar->setGeometry(0, 0, 196, 560);
    m_hints->clearOver(bar);
    struct Command {
        const char* name;
        Picture picture;
        const char* caption;
        const char* hint;
    };
    const Command commands[] = {
        {"cmdNuovo", Picture::New, "Nuovo", "Prepara la schermata per la registrazione di una nuova scheda."},
        {"cmdDuplica", Picture::ImportLine, "Duplica",
         "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti."},
        {"cmdSalva", Picture::Save, "Salva", "Salva la scheda corrente in archivio."},
        {"cmdTrova", Picture::Find, "Trova", "Trova una scheda in archivio."},
        {"cmdImporta", Picture::Logo, "Anteprima", "Visualizza l'anteprima di stampa."},
        {"cmdStampa", Picture::Print, "Stampa", "Stampa la scheda corrente."},
        {"cmdEsporta", Picture::Export, "Esporta archivio",
         "Esporta le schede in archivio in un file di Microsoft Excel."},
        {"cmdDaConfermare", Picture::Calendar, "Da confermare",
         "Visualizza l'elenco degli appuntamenti in attesa di conferma."},
        {"cmdDaEffettuare", Picture::Unpaid, "Da effettuare",
         "Visualizza il riepilogo dei pagamenti da effettuare, sia scaduti che non."},
        {"cmdEffettuate", Picture::Check, "Effettuati", "Visualizza il riepilogo storico dei pagamenti effettuati."},
        {"cmdGuida", Picture::Help, "Guida", "Visualizza la pagina della guida sensibile al contesto."},
        {"cmdEsci", Picture::Exit, "Esci", "Esci da questa schermata di lavoro."},
    };
    const QFont font = LayoutFont("Verdana", 13, true);
    int y = 10;
    for (const Command& command : commands) {
        auto* b = new DrawnPicture(QLatin1String(command.name),
                                   CaptionedPicturePaint(command.picture, QString::fromUtf8(command.caption), font),
                                   DrawnPicture::Role::Clickable, bar);
        b->setGeometry(8, y, 180, 42);
        m_hints->add(b, QString::fromUtf8(command.hint));
        y += 45;
    }

    auto* arrows = new ShapeRect(QStringLiteral("shpFrecce"), Qt::white, QColor(0xA9, 0xBE, 0xD3), m_card, 10);
    arrows->setGeometry(0, 572, 196, 66);
    m_hints->clearOver(arrows);
    const struct {
        const char* name;
        Picture picture;
        int x;
        const char* hint;
    } arrowButtons[] = {
        {"cmdPrimo", Picture::First, 4, "Visualizza la prima scheda in archivio."},
        {"cmdIndietro", Picture::Previous, 40, "Visualizza la scheda precedente in archivio."},
        {"cmdAvanti", Picture::Next, 122, "Visualizza la scheda successiva in archivio."},
        {"cmdUltimo", Picture::Last, 158, "Visualizza l'ultima scheda in archivio."},
    };
    for (const auto& arrow : arrowButtons) {
        auto* b = new DrawnPicture(QLatin1String(arrow.name), PicturePaint(arrow.picture, 3),
                                   DrawnPicture::Role::Clickable, arrows);
        b->setGeometry(arrow.x, 16, 34, 34);
        m_hints->add(b, QString::fromUtf8(arrow.hint));
    }
    m_position = new QLabel(arrows);
    m_position->setObjectName(QStringLiteral("lblPosizione"));
    m_position->setGeometry(76, 16, 44, 34);
    m_position->setAlignment(Qt::AlignCenter);
    m_position->setFont(LayoutFont("Verdana", 14, true));
    m_position->setStyleSheet(QStringLiteral("color: #1F3B5A;"));
    m_hints->clearOver(m_position);

    const auto bind = [this](const char* name, const std::function<void()>& handler) {
        connect(button(QLatin1String(name)), &QAbstractButton::clicked, this, [handler] { guarded(handler); });
    };
    bind("cmdNuovo", [this] { cmdNuovoClick(); });
    bind("cmdDuplica", [this] { cmdDuplicaClick(); });
    bind("cmdSalva", [this] { cmdSalvaClick(); });
    bind("cmdTrova", [this] { openTool(Tool::Search); });
    bind("cmdImporta", [this] { cmdStampaClick(true); });
    bind("cmdStampa", [this] { cmdStampaClick(false); });
    bind("cmdEsporta", [this] { openTool(Tool::Export); });
    bind("cmdDaConfermare", [this] { openTool(Tool::ToConfirm); });
    bind("cmdDaEffettuare", [this] { openTool(Tool::PaymentsToMake); });
    bind("cmdEffettuate", [this] { openTool(Tool::PaymentsMade); });
    bind("cmdGuida", [this] { imgGuidaClick(); });
    bind("cmdPrimo", [this] { browse(BrowseButton::First); });
    bind("cmdIndietro", [this] { browse(BrowseButton::Previous); });
    bind("cmdAvanti", [this] { browse(BrowseButton::Next); });
    bind("cmdUltimo", [this] { browse(BrowseButton::Last); });
    connect(button(QStringLiteral("cmdEsci")), &QAbstractButton::clicked, this, [this] { close(); });
}

LineEdit* TfrmScadenzario::addEdit(const QString& name, const QString& text, QWidget* parent, int x, int y,
                                   int width, int maxLength)
{
    if (!text.isEmpty())
        addLabel(parent, QStringLiteral("lbl") + name.mid(3), text, QRect(x, y, width, 20), LayoutFont("Verdana", 13));
    auto* edit = new LineEdit(name, parent);
    edit->setGeometry(x, y + 21, width, 28);
    edit->setFont(LayoutFont("Verdana", 16, true));
    edit->setMaximumLength(maxLength);
    m_edits.insert(name, edit);
    return edit;
}

ComboEdit* TfrmScadenzario::addCombo(const QString& name, const QString& text, const QStringList& items,
                                     QWidget* parent, int x, int y, int width)
{
    addLabel(parent, QStringLiteral("lbl") + name.mid(3), text, QRect(x, y, width, 20), LayoutFont("Verdana", 13));
    auto* combo = new ComboEdit(name, parent);
    combo->setGeometry(x, y + 21, width, 30);
    combo->setFont(LayoutFont("Verdana", 16, true));
    combo->addItems(items);
    combo->setSelectedIndex(-1);
    combo->setText(QString());
    combo->setMaxVisibleItems(12);
    m_combos.insert(name, combo);
    return combo;
}

void TfrmScadenzario::buildCard()
{
    auto* sheet = new ShapeRect(QStringLiteral("shpContainer"), Qt::white, QColor(0xA9, 0xBE, 0xD3), m_card, 10);
    sheet->setGeometry(208, 0, 787, 638);
    m_hints->clearOver(sheet);

    // Date and time of the deadline.
    auto* top = new ShapeRect(QStringLiteral("shpSezione01"), QColor(0xEE, 0xF3, 0xF8), Qt::white, sheet, 8);
    top->setGeometry(10, 10, 767, 104);
    m_hints->clearOver(top);
    auto* date = new QGroupBox(QStringLiteral(" Data scadenza: "), top);
    date->setObjectName(QStringLiteral("grpData"));
    date->setGeometry(64, 6, 370, 92);
    date->setFont(LayoutFont("Verdana", 13, true));
    m_hints->clearOver(date);
    auto* dateIcon = new DrawnPicture(QStringLiteral("icoData"), PicturePaint(Picture::Calendar),
                                      DrawnPicture::Role::Decoration, top);
    dateIcon->setGeometry(10, 28, 46, 46);
    addCombo(QStringLiteral("txtGiorno"), QStringLiteral("Giorno:"), numberedItems(32).mid(1), date, 12, 28, 72);
    addCombo(QStringLiteral("txtMese"), QStringLiteral("Mese:"), MonthNames(), date, 96, 28, 150);
    m_yearLabel = addLabel(date, QStringLiteral("lblAnno"), QStringLiteral("ANNO"), QRect(256, 30, 104, 52),
                           LayoutFont("Verdana", 30, true), kBlue, Qt::AlignCenter);
    m_labels.insert(QStringLiteral("lblAnno"), m_yearLabel);

    auto* time = new QGroupBox(QStringLiteral(" Ora appuntamento: "), top);
    time->setObjectName(QStringLiteral("grpOra"));
    time->setGeometry(508, 6, 200, 92);
    time->setFont(LayoutFont("Verdana", 13, true));
    m_hints->clearOver(time);
    auto* timeIcon = new DrawnPicture(QStringLiteral("icoOra"), PicturePaint(Picture::Unpaid),
                                      DrawnPicture::Role::Decoration, top);
    timeIcon->setGeometry(454, 28, 46, 46);
    addCombo(QStringLiteral("txtOreApp"), QStringLiteral("Ore:"), numberedItems(24), time, 14, 28, 80);
    addCombo(QStringLiteral("txtMinutiApp"), QStringLiteral("Minuti:"), numberedItems(60), time, 106, 28, 80);
    auto* decoration = new DrawnPicture(QStringLiteral("imgDecoro"), artwork::PaintMark,
                                        DrawnPicture::Role::Decoration, top);
    decoration->setGeometry(712, 30, 46, 46);

    for (const char* hidden : {"lblData", "lblOra"}) {
        auto* label = new QLabel(sheet);
        label->setObjectName(QLatin1String(hidden));
        label->hide();
        m_labels.insert(label->objectName(), label);
    }

    // The days of warning.
    auto* warning = new ShapeRect(QStringLiteral("shpSezione03"), QColor(0xEE, 0xF3, 0xF8), Qt::white, sheet, 8);
    warning->setGeometry(10, 122, 767, 44);
    m_hints->clearOver(warning);
    const QFont captionFont = LayoutFont("Verdana", 14, true);
    addLabel(warning, QStringLiteral("lblAvvisa"), QStringLiteral("Avvisa n."), QRect(14, 8, 90, 28), captionFont);
    auto* days = new LineEdit(QStringLiteral("txtAvviso"), warning);
    days->setGeometry(108, 8, 64, 28);
    days->setFont(LayoutFont("Verdana", 16, true));
    days->setAlignment(Qt::AlignCenter);
    days->setMaximumLength(3);
    m_edits.insert(days->objectName(), days);
    addLabel(warning, QStringLiteral("lblGiorniPrima"), QStringLiteral("giorni prima della scadenza."),
             QRect(184, 8, 320, 28), captionFont);

    // The contact, the appointment and the payment, two fields a row.
    auto* fields = new ShapeRect(QStringLiteral("shpSezione04"), QColor(0xEE, 0xF3, 0xF8), Qt::white, sheet, 8);
    fields->setGeometry(10, 174, 767, 454);
    m_hints->clearOver(fields);
    constexpr int leftX = 14, rightX = 392, fieldWidth = 330, pitch = 50;
    addEdit(QStringLiteral("txtPagatore"), QStringLiteral("Cognome e nome contatto:"), fields, leftX, 4, fieldWidth, 50);
    addEdit(QStringLiteral("txtCodFisc"), QStringLiteral("Codice fiscale:"), fields, rightX, 4, fieldWidth, 16);
    addEdit(QStringLiteral("txtNumTessera"), QStringLiteral("Comune di residenza:"), fields, leftX, 4 + pitch,
            fieldWidth, 50);
    addEdit(QStringLiteral("txtCarica"), QStringLiteral("Questioni in sospeso:"), fields, rightX, 4 + pitch,
            fieldWidth + 34, 50);
    addEdit(QStringLiteral("txtTelCel"), QStringLiteral("Tel. cellulare:"), fields, leftX, 4 + 2 * pitch, fieldWidth, 30);
    addEdit(QStringLiteral("txtRecapito"), QStringLiteral("Tel. preferenziale:"), fields, rightX, 4 + 2 * pitch,
            fieldWidth + 34, 50);
    addEdit(QStringLiteral("txtAnticipi"), QStringLiteral("Operatore telefonico:"), fields, leftX, 4 + 3 * pitch,
            fieldWidth + 34, 120);
    addEdit(QStringLiteral("txtComplessivo"), QStringLiteral("Luogo appuntamento:"), fields, rightX, 4 + 3 * pitch,
            fieldWidth + 34, 50);
    addEdit(QStringLiteral("txtRateazione"), QStringLiteral("Durata prevista:"), fields, leftX, 4 + 4 * pitch,
            fieldWidth + 34, 120);
    addEdit(QStringLiteral("txtBeneficiario"), QStringLiteral("Agente incaricato:"), fields, rightX, 4 + 4 * pitch,
            fieldWidth + 34, 50);
    addEdit(QStringLiteral("txtDettagli"), QStringLiteral("Causale scadenza:"), fields, leftX, 4 + 5 * pitch, 742, 250);
    addEdit(QStringLiteral("txtOfficina"), QStringLiteral("Modalità di pagamento:"), fields, leftX, 4 + 6 * pitch,
            fieldWidth + 34, 150);
    LineEdit* cost = addEdit(QStringLiteral("txtCosto"), QStringLiteral("Importo in euro:"), fields, rightX,
                             4 + 6 * pitch, 170, 15);
    cost->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cost->setText(QStringLiteral("0,00"));
    addEdit(QStringLiteral("txtContatto"), QStringLiteral("Estremi ricevuta:"), fields, leftX, 4 + 7 * pitch,
            fieldWidth + 34, 50);
    addEdit(QStringLiteral("txtNote"), QStringLiteral("Note:"), fields, leftX, 4 + 8 * pitch, 742, 250);

    // The two flags, on their own ground beside the receipt.
    auto* flagsGround = new ShapeRect(QStringLiteral("bkgEffettuata"), Qt::white, QColor(0xA9, 0xBE, 0xD3), fields, 6);
    flagsGround->setGeometry(rightX, 4 + 7 * pitch, 364, 48);
    m_hints->clearOver(flagsGround);
    const struct {
        const char* name;
        const char* text;
        int y;
        const char* hint;
    } flags[] = {
        {"chkDaConfermare", "Appuntamento da confermare", 2,
         "Spunta questa casella per annotare che l'appuntamento è in attesa di conferma."},
        {"chkEffettuata", "Pagamento effettuato", 24,
         "Spunta questa casella per annotare che il pagamento è stata effettuato."},
    };
    for (const auto& flag : flags) {
        auto* check = new QCheckBox(QString::fromUtf8(flag.text), flagsGround);
        check->setObjectName(QLatin1String(flag.name));
        check->setGeometry(10, flag.y, 340, 22);
        check->setFont(LayoutFont("Verdana", 13, true));
        m_hints->add(check, QString::fromUtf8(flag.hint));
        m_checks.insert(check->objectName(), check);
    }

    // The picker of the contact and the check of the tax code, beside their fields.
    const struct {
        const char* name;
        Picture picture;
        const char* field;
        const char* hint;
    } small[] = {
        {"impPag", Picture::Pick, "txtPagatore", "Importa i dati dall'archivio dei clienti."},
        {"btnCodFisc", Picture::Check, "txtCodFisc", "Controlla il codice fiscale."},
    };
    for (const auto& s : small) {
        const QRect field = m_edits.value(QLatin1String(s.field))->geometry();
        auto* b = new DrawnPicture(QLatin1String(s.name), PicturePaint(s.picture, 2), DrawnPicture::Role::Clickable,
                                   fields);
        b->setGeometry(field.right() + 4, field.top(), 30, 28);
        m_hints->add(b, QString::fromUtf8(s.hint));
    }
    connect(button(QStringLiteral("impPag")), &QAbstractButton::clicked, this,
            [this] { guarded([this] { impPagClick(); }); });
    connect(button(QStringLiteral("btnCodFisc")), &QAbstractButton::clicked, this,
            [this] { guarded([this] { btnCodFiscClick(); }); });
}

void TfrmScadenzario::buildFieldRules()
{
    // The order in which Return and Tab walk the card.
    const char* chain[] = {"txtGiorno",       "txtMese",      "txtOreApp",   "txtMinutiApp", "txtAvviso",
                           "txtPagatore",     "txtCodFisc",   "txtNumTessera", "txtCarica",  "txtTelCel",
                           "txtRecapito",     "txtAnticipi",  "txtComplessivo", "txtRateazione",
                           "txtBeneficiario", "txtDettagli",  "txtOfficina", "txtCosto",     "txtContatto",
                           "txtNote"};
    QList<QWidget*> fields;
    for (const char* name : chain) {
        const QString n = QLatin1String(name);
        fields.append(m_combos.contains(n) ? static_cast<QWidget*>(m_combos.value(n)) : m_edits.value(n));
    }
    for (QWidget* field : fields)
        FocusFrameToggle(field);
    QList<QWidget*> round = fields;
    round.append(fields.first());
    EnterMovesFocusChain(round);

    for (ComboEdit* combo : m_combos) {
        ListOnlyCombo(combo);
        m_exitRules.insert(combo, [combo] { KeepOnlyListedText(combo); });
    }
    UseDigitKeyFilter(m_edits.value(QStringLiteral("txtAvviso")));
    LineEdit* cost = m_edits.value(QStringLiteral("txtCosto"));
    UseAmountKeyFilter(cost);
    const auto costExit = [cost] { cost->setText(AmountFieldExit(cost->text(), 4, QStringLiteral("0,00"))); };
    OnFieldExit(cost, costExit);
    m_exitRules.insert(cost, costExit);
    UpperCaseTyping(m_edits.value(QStringLiteral("txtCodFisc")));

    QWidget* previous = nullptr;
    for (QWidget* field : fields) {
        if (field == m_edits.value(QStringLiteral("txtNote")))
            continue;
        if (previous)
            setTabOrder(previous, field);
        previous = field;
    }
    setTabOrder(previous, m_checks.value(QStringLiteral("chkDaConfermare")));
    setTabOrder(m_checks.value(QStringLiteral("chkDaConfermare")), m_edits.value(QStringLiteral("txtNote")));
    setTabOrder(m_edits.value(QStringLiteral("txtNote")), m_checks.value(QStringLiteral("chkEffettuata")));
}

QAbstractButton* TfrmScadenzario::button(const QString& name) const
{
    return findChild<QAbstractButton*>(name);
}

// --- Window -----------------------------------------------------------------------------------

QString TfrmScadenzario::yearFile() const { return Trim(m_file->text()); }

QDate TfrmScadenzario::calendarDate() const { return m_calendar->selectedDate(); }

void TfrmScadenzario::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintVerticalGradient(painter, rect(), kTop, Qt::white);
}

void TfrmScadenzario::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QPoint origin(std::max(0, (width() - kPanelWidth) / 2), std::max(0, (height() - kPanelHeight) / 2));
    m_start->move(origin);
    m_card->move(origin);
}

void TfrmScadenzario::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        guarded([this] { FormShow(); });
}

void TfrmScadenzario::closeEvent(QCloseEvent* event)
{
    guarded([this] { FormClose(); });
    event->accept();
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
    ShowNavigationWindow(QStringLiteral("frmAvvio"));
    hide();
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

// --- The card ---------------------------------------------------------------------------------

void TfrmScadenzario::ClearDeadlineCard()
{
    for (ComboEdit* combo : m_combos)
        combo->setSelectedIndex(-1);
    for (const char* empty : {"txtGiorno", "txtMese"})
        m_combos.value(QLatin1String(empty))->setText(QString());
    for (const char* zero : {"txtOreApp", "txtMinutiApp"})
        m_combos.value(QLatin1String(zero))->setText(QStringLiteral("00"));
    for (LineEdit* edit : m_edits)
        edit->setText(QString());
    m_edits.value(QStringLiteral("txtCosto"))->setText(QStringLiteral("0,00"));
    for (QCheckBox* check : m_checks)
        check->setChecked(false);
    setPosition(QString());
    TakeFocus(m_combos.value(QStringLiteral("txtGiorno")));
}

void TfrmScadenzario::setPosition(const QString& position) { m_position->setText(position); }

void TfrmScadenzario::cmdNuovoClick() { ClearDeadlineCard(); }

void TfrmScadenzario::settleFocusedField()
{
    QWidget* focused = focusWidget();
    for (auto it = m_exitRules.cbegin(); it != m_exitRules.cend(); ++it)
        if (focused && (focused == it.key() || it.key()->isAncestorOf(focused)))
            it.value()();
}

void TfrmScadenzario::cmdSalvaClick()
{
    // The field being edited applies its exit rule first, so that the card stores what it would
    // show once left (the cost as an amount); the focus stays where it is.
    settleFocusedField();
    for (ComboEdit* combo : m_combos)
        combo->setSelectedIndex(-1);
    LineEdit* cost = m_edits.value(QStringLiteral("txtCosto"));
    if (Trim(cost->text()).isEmpty())
        cost->setText(QStringLiteral("0,00"));

    const FormControls controls(m_card);
    const QStringList names = DeadlineCardControls();
    const auto card = [&] { return controls.read(std::vector<QString>(names.cbegin(), names.cend())); };
    if (const auto failure = FirstDeadlineCheckFailure(card())) {
        platform::dialogs().warning(failure->message);
        TakeFocus(controls.find(failure->focus));
        return;
    }
    if (Trim(cost->text()).isEmpty())
        cost->setText(QStringLiteral("0,00"));
    const QString hour = Trim(m_combos.value(QStringLiteral("txtOreApp"))->text());
    const QString minutes = Trim(m_combos.value(QStringLiteral("txtMinutiApp"))->text());
    m_labels.value(QStringLiteral("lblOra"))->setText(hour + QLatin1Char(':') + minutes);
    const QString month = MonthNumber(m_combos.value(QStringLiteral("txtMese"))->text());
    if (month.isEmpty()) {
        platform::dialogs().warning(UnknownMonthMessage());
        TakeFocus(m_combos.value(QStringLiteral("txtMese")));
        return;
    }
    QLabel* date = m_labels.value(QStringLiteral("lblData"));
    date->setText(Trim(m_combos.value(QStringLiteral("txtGiorno"))->text()) + QLatin1Char('/') + month +
                  QLatin1Char('/') + Trim(m_yearLabel->text()));
    if (!IsValidDateText(date->text())) {
        platform::dialogs().message(MissingDateMessage(date->text()));
        TakeFocus(m_combos.value(QStringLiteral("txtGiorno")));
        return;
    }

    const SaveResult saved = SaveRecordAt(yearFile(), DeadlineRecordFromCard(card()).bytes(), m_position->text());
    if (!saved.ok) {
        platform::dialogs().error(ArchiveAccessMessage());
        return;
    }
    setPosition(saved.position);
    platform::dialogs().information(saved.appended
                                        ? QStringLiteral("La scheda corrente è stata salvata in archivio.")
                                        : RecordOverwrittenMessage());
}

void TfrmScadenzario::cmdDuplicaClick()
{
    if (Trim(m_position->text()).isEmpty()) {
        platform::dialogs().warning(DuplicateRefusedMessage());
        return;
    }
    setPosition(QString());
    if (!TouchRecordFile(yearFile(), DeadlineRecordSize)) {
        platform::dialogs().error(ArchiveAccessMessage());
        return;
    }
    m_combos.value(QStringLiteral("txtGiorno"))->setText(QString());
    m_combos.value(QStringLiteral("txtMese"))->setText(QString());
    m_combos.value(QStringLiteral("txtOreApp"))->setText(QStringLiteral("00"));
    m_combos.value(QStringLiteral("txtMinutiApp"))->setText(QStringLiteral("00"));
    for (ComboEdit* combo : m_combos)
        combo->setSelectedIndex(-1);
    TakeFocus(m_combos.value(QStringLiteral("txtGiorno")));
    platform::dialogs().information(DuplicateReadyMessage());
}

void TfrmScadenzario::browse(BrowseButton which)
{
    // The record is read and decoded whole before the card is touched: a press that fails leaves
    // the card and its position as they were.
    try {
        const BrowseRead read = BrowseRecords(which, m_position->text(), yearFile(), DeadlineRecordSize);
        if (ShowBrowsePress(
                read,
                [this](const BrowseRead& r) {
                    FormControls(m_card).write(DeadlineCardWrites(Record(DeadlineLayout(), r.record)));
                },
                [this](const QString& position) { setPosition(position); }))
            return;
    } catch (...) {
    }
    platform::dialogs().error(ArchiveAccessMessage());
}

void TfrmScadenzario::LoadDeadline(const Record& record, qint64 position)
{
    FormControls(m_card).write(DeadlineCardWrites(record));
    setPosition(QString::number(position));
}

void TfrmScadenzario::btnCodFiscClick() { ShowTaxCodeCheck(this, m_edits.value(QStringLiteral("txtCodFisc"))->text()); }

void TfrmScadenzario::impPagClick() { ShowCustomerSearch(this, QStringLiteral("scadenzario")); }

void TfrmScadenzario::cmdStampaClick(bool preview)
{
    // The card as it stands on screen, saved or not; nothing is read from the year file.
    const QStringList names = DeadlineCardControls();
    const FormTexts card = FormControls(m_card).read(std::vector<QString>(names.cbegin(), names.cend()));
    report::Report sheet = report::MakeDeadlineCardReport();
    report::FillDeadlineCardReport(sheet, card, Clock::now());
    if (preview)
        report::Preview(sheet);
    else
        report::Print(sheet);
}

namespace {

// A window of the diary's tools: a new instance owned by the diary, modal, freed when it closes.
template <typename Window>
void openWindow(QWidget* owner)
{
    Window window(owner);
    window.exec();
}

} // namespace

void TfrmScadenzario::openTool(Tool tool)
{
    switch (tool) {
    case Tool::Search: {
        TfrmTrovaScadenzario search(this);
        search.memory()->setText(QStringLiteral("Scadenzario"));
        search.exec();
        return;
    }
    case Tool::ToConfirm:
        openWindow<TfrmDaConfermare>(this);
        return;
    case Tool::PaymentsToMake:
        openWindow<TfrmConfermati>(this);
        return;
    case Tool::PaymentsMade:
        openWindow<TfrmNonConfermati>(this);
        return;
    case Tool::DayList:
        openWindow<TfrmExpGiornaliere>(this);
        return;
    case Tool::MonthList:
        openWindow<TfrmExpMensili>(this);
        return;
    case Tool::ImminentList:
        openWindow<TfrmExpImminenti>(this);
        return;
    case Tool::Export:
        openWindow<TfrmExpScadenzario>(this);
        return;
    }
}

} // namespace tavorin
