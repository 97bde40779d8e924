/*
 * Turns one year's invoices into a chart of twelve monthly sums. The window has two panels in the
 * same grid cell: one asks for the year, the other holds the chart with its buttons and a hint
 * line. Opening a year reads the archive, copies each sum into a hidden label and into the chart,
 * and then swaps the panels; a failed read leaves the year panel in place. Printing asks for a
 * number of copies and hands the printer to the same chart widget. When the program shows the
 * window again, it goes back to the year panel with an empty chart.
 */
#include "ui/invoice/Statistiche.h"

#include "ui/widgets/Commands.h"

#include "core/app/Manual.h"
#include "core/common/Clock.h"
#include "core/common/Dates.h"
#include "core/app/ListRules.h"
#include "core/common/Numbers.h"
#include "core/common/Text.h"
#include "core/invoice/IncomeSummary.h"
#include "ui/windows/AppWindows.h"
#include "ui/widgets/DrawnPicture.h"
#include "ui/windows/Guida.h"
#include "ui/widgets/FocusRules.h"
#include "ui/widgets/KeyRules.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/Pictures.h"
#include "ui/windows/ArchiveRead.h"
#include "ui/widgets/Shapes.h"
#include "ui/widgets/StatusHint.h"
#include "ui/windows/Navigation.h"
#include "ui/widgets/Theme.h"
#include "ui/windows/Windows.h"
#include "ui/invoice/RevenueChart.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tavorin {

namespace {


struct Month {
    const char* label; // the hidden label that holds the month's sum
    QColor colour;
};
// The position in this table is the month's index everywhere: the hidden labels are created in
// this order, and btnApriClick uses the same index for the sums, the month names and these
// colours. Moving a row would put a sum under another month's label and colour.
const Month kMonths[12] = {
    {"memGennaio", theme::MonthColours[0]},   {"memFebbraio", theme::MonthColours[1]},
    {"memMarzo", theme::MonthColours[2]},     {"memAprile", theme::MonthColours[3]},
    {"memMaggio", theme::MonthColours[4]},    {"memGiugno", theme::MonthColours[5]},
    {"memLuglio", theme::MonthColours[6]},    {"memAgosto", theme::MonthColours[7]},
    {"memSettembre", theme::MonthColours[8]}, {"memOttobre", theme::MonthColours[9]},
    {"memNovembre", theme::MonthColours[10]}, {"memDicembre", theme::MonthColours[11]},
};

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                  const QColor& colour = theme::Ink)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    // The transparent background lets the card, panel or strip behind the text show through. The
    // font is set separately, so this sheet carries the colour alone.
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(theme::Css(colour)));
    return label;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFont(theme::ButtonFont());
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumSize(200, 34);
    return button;
}

// The chart's heading: its picture beside the title and the two lines that explain it.
struct ChartHeading {
    QHBoxLayout* layout;
    QLabel* picture;
    QLabel* title;
};

// The widgets belong to the panel, while the layout has no parent until the caller adds it to the
// panel's own. The title is created empty because its text depends on the year, and btnApriClick
// writes it.
ChartHeading chartHeading(QWidget* panel)
{
    auto* head = new QHBoxLayout;
    auto* picture = new QLabel(panel);
    picture->setObjectName(QStringLiteral("imgFattura"));
    picture->setPixmap(DrawPicture(Picture::Chart, QSize(48, 48)));
    // Without tracking, Qt sends mouse moves only while a button is held down. The picture is one
    // of the surfaces that clear the hint line, so it has to notice a bare pointer.
    picture->setMouseTracking(true);
    head->addWidget(picture);
    auto* lines = new QVBoxLayout;
    auto* title = makeLabel(panel, QStringLiteral("lblTitolo"), QString(), theme::ToolTitleFont(), theme::ChartTitle);
    lines->addWidget(title);
    lines->addWidget(makeLabel(panel, QStringLiteral("lblRigo04"),
                               QStringLiteral("Il presente grafico statistico mostra gli incassi al lordo dell'IVA relativi "
                                              "a ciascun mese dell'anno in base alle fatture emesse."),
                               theme::ChartNoteFont()));
    lines->addWidget(makeLabel(panel, QStringLiteral("lblRigo05"),
                               QStringLiteral("Servirsi dei pulsanti in calce per visualizzare il tipo di grafico "
                                              "desiderato e per mandarlo in stampa."),
                               theme::ChartNoteFont()));
    head->addLayout(lines, 1);
    return {head, picture, title};
}

// The status strip under the chart: the line the hints are written on, in its framed shape.
struct StatusStrip {
    ShapeRect* shape;
    QLabel* line;
};

// Both parts are returned because they have different jobs: hints are written on the line, while
// the shape around it is one of the surfaces that clear them.
StatusStrip statusStrip(QWidget* panel)
{
    auto* shape = new ShapeRect(QStringLiteral("shpInfo"), theme::ChartStatusFill, theme::PanelEdge, panel, 4);
    shape->setFixedHeight(26);
    shape->setMouseTracking(true);
    auto* layout = new QHBoxLayout(shape);
    layout->setContentsMargins(8, 0, 8, 0);
    auto* line = makeLabel(shape, QStringLiteral("panInfo"), QStringLiteral("Grafico statistico delle vendite annuali."),
                           theme::ChartStatusFont());
    layout->addWidget(line);
    return {shape, line};
}

} // namespace

const QString TfrmStatistiche::HelpTitle = QStringLiteral("Applicazione Grafici statistici fatturato.");

QString TfrmStatistiche::HelpText()
{
    return tavorin::HelpText({
        QStringLiteral("Lo strumento mostra e stampa i grafici degli incassi mensili ricavati dalle fatture emesse "
                       "nell'anno solare scelto, sotto forma di torta o di barre tridimensionali. Gli importi sono "
                       "comprensivi di IVA e i totali sono arrotondati all'euro."),
        QStringLiteral("Indicare per prima cosa l'anno solare di interesse, poi premere il pulsante Apri per aprire "
                       "il grafico degli incassi."),
        QStringLiteral("Il grafico presenta dodici barre tridimensionali, una per ciascun mese: più alta è la barra, "
                       "maggiore è l'incasso del mese. Il pulsante in calce Visualizza grafico a torta mostra gli "
                       "stessi importi sotto forma di torta; il pulsante Visualizza grafico a barre torna alle barre."),
        QStringLiteral("Il pulsante Stampa grafico stampa il grafico visualizzato con gli importi di ciascun mese."),
    });
}

TfrmStatistiche::TfrmStatistiche(QWidget* parent)
    : InvoiceAreaWindow(parent)
{
    setObjectName(QStringLiteral("frmStatistiche"));
    setWindowTitle(QStringLiteral(" Tavorin - Grafici statistici fatturato"));
    setMouseTracking(true);

    // The year panel and the chart panel share the window, one shown at a time.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(24, 18, 24, 14);
    // Both panels go into cell 0,0 of this layout. The year panel stays visible and addChartPanel
    // hides its own, so the window starts with the question.
    addYearPanel(layout);
    addChartPanel(layout);
}

void TfrmStatistiche::addYearPanel(QGridLayout* layout)
{
    m_yearPanel = new QWidget(this);
    m_yearPanel->setObjectName(QStringLiteral("panAvvio"));
    layout->addWidget(m_yearPanel, 0, 0);
    auto* yearLayout = new QGridLayout(m_yearPanel);
    auto* card = new ShapeRect(QStringLiteral("sfoAnno"), theme::MenuVeil, theme::PanelEdge,
                               m_yearPanel, 14);
    // The card has no layout: its children sit at fixed coordinates that assume this size. The
    // exit picture, for instance, starts at 486,226 and is 56 wide and high, so it ends at 542,282
    // and leaves 18 pixels on the right and below. A new size means moving the children too.
    card->setFixedSize(560, 300);
    yearLayout->addWidget(card, 0, 0, Qt::AlignCenter);

    auto* cardIcon = new QLabel(card);
    cardIcon->setPixmap(DrawPicture(Picture::Chart, QSize(56, 56)));
    cardIcon->setGeometry(30, 26, 56, 56);
    auto* cardTitle = makeLabel(card, QStringLiteral("lblIntestazione"), QStringLiteral("Grafici statistici fatturato"),
                                theme::ChartCardTitleFont(), theme::ChartTitle);
    cardTitle->setGeometry(100, 36, 440, 34);
    auto* prompt = makeLabel(card, QStringLiteral("lblApri"), QStringLiteral("Indicare l'anno solare e premere Apri."),
                            theme::PromptFont());
    prompt->setGeometry(30, 104, 500, 24);
    m_year = new LineEdit(QStringLiteral("txtAnno"), card);
    // Four characters is also the length btnApriClick insists on, so its check is there for years
    // typed too short.
    m_year->setMaximumLength(4);
    m_year->setFont(theme::ChartYearFont());
    m_year->setAlignment(Qt::AlignCenter);
    m_year->setGeometry(30, 140, 200, 60);
    m_open = makeButton(card, QStringLiteral("btnApri"), QStringLiteral("Apri"));
    m_open->setGeometry(250, 150, 140, 40);
    auto* help = new DrawnPicture(QStringLiteral("imgGuida"), PicturePaint(Picture::Help, 4),
                                  DrawnPicture::Role::Clickable, card);
    help->setGeometry(420, 226, 56, 56);
    auto* exit = new DrawnPicture(QStringLiteral("imgEsci"), PicturePaint(Picture::Exit, 4),
                                  DrawnPicture::Role::Clickable, card);
    exit->setGeometry(486, 226, 56, 56);

    // Holds the archive's path: btnApriClick writes it here and reads it back as the file to open.
    m_file = HiddenLabel(m_yearPanel, QStringLiteral("lblFile"));
    // Appending in table order is what makes m_months[m] the label of kMonths[m]. The labels are
    // children of the year panel but are never laid out or shown; they only store text.
    for (const Month& month : kMonths) {
        auto* label = new QLabel(QStringLiteral("0"), m_yearPanel);
        label->setObjectName(QString::fromLatin1(month.label));
        label->hide();
        m_months.append(label);
    }

    UseDigitKeyFilter(m_year);
    EnterMovesFocus(m_year, m_open);
    OnClick(m_open, this, [this] { btnApriClick(); });
    OnClick(help, this, [this] { imgGuidaClick(); });
    CloseWindowClick(exit, this);
}

// The panel is stacked from heading to chart, buttons and status strip. The hints are set up last
// because they need the finished strip to write on and the buttons to describe.
void TfrmStatistiche::addChartPanel(QGridLayout* layout)
{
    m_chartPanel = new QWidget(this);
    m_chartPanel->setObjectName(QStringLiteral("panContainer"));
    m_chartPanel->setMouseTracking(true);
    m_chartPanel->setAttribute(Qt::WA_StyledBackground);
    // The selector names this one panel. A rule without it would pass down to the child widgets
    // and give each of them the border as well.
    m_chartPanel->setStyleSheet(QStringLiteral("#panContainer { background: %1; border: 1px solid %2; border-radius: 12px; }")
                                    .arg(theme::Css(theme::PanelVeil), theme::Css(theme::PanelEdge)));
    layout->addWidget(m_chartPanel, 0, 0);
    auto* chartLayout = new QVBoxLayout(m_chartPanel);
    chartLayout->setContentsMargins(16, 12, 16, 12);
    chartLayout->setSpacing(6);

    const ChartHeading heading = chartHeading(m_chartPanel);
    m_title = heading.title;
    chartLayout->addLayout(heading.layout);

    m_chart = new RevenueChart(QStringLiteral("ChartStats"), m_chartPanel);
    // The stretch factor gives the chart the spare height, so enlarging the window enlarges the
    // drawing and not the heading or the buttons.
    chartLayout->addWidget(m_chart, 1);

    auto* buttons = new QHBoxLayout;
    auto* bars = makeButton(m_chartPanel, QStringLiteral("btnBarre"), QStringLiteral("Visualizza grafico a barre"));
    auto* pie = makeButton(m_chartPanel, QStringLiteral("btnTorta"), QStringLiteral("Visualizza grafico a torta"));
    auto* print = makeButton(m_chartPanel, QStringLiteral("btnStampa"), QStringLiteral("Stampa grafico"));
    auto* leave = makeButton(m_chartPanel, QStringLiteral("btnEsci"), QStringLiteral("Esci"));
    // Lowers only the width that makeButton sets; the minimum height of 34 stays, so the row keeps
    // one height.
    leave->setMinimumWidth(110);
    auto* chartHelp = new DrawnPicture(QStringLiteral("cmdGuida"), PicturePaint(Picture::Help, 4),
                                       DrawnPicture::Role::Clickable, m_chartPanel);
    chartHelp->setFixedSize(40, 40);
    buttons->addWidget(bars);
    buttons->addWidget(pie);
    buttons->addWidget(print);
    buttons->addStretch(1);
    buttons->addWidget(chartHelp);
    buttons->addWidget(leave);
    chartLayout->addLayout(buttons);

    const StatusStrip status = statusStrip(m_chartPanel);
    chartLayout->addWidget(status.shape);
    // Stays hidden until btnApriClick has a year's figures to show.
    m_chartPanel->hide();

    auto* hints = new StatusHint(status.line, this);
    hints->add(pie, QStringLiteral("Visualizza le statistiche degli incassi sotto forma di grafico a torta tridimensionale."));
    hints->add(bars, QStringLiteral("Visualizza le statistiche degli incassi sotto forma di grafico a barre tridimensionali."));
    hints->add(print, QStringLiteral("Stampa il grafico corrente."));
    hints->add(leave, QStringLiteral("Esci da questo ambiente di lavoro."));
    hints->add(chartHelp, QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    // These are the surfaces around the buttons. A pointer leaving a button lands on one of them,
    // and the hint is cleared there. The casts are needed because a braced list in a range loop
    // must have a single element type.
    for (QWidget* background : {static_cast<QWidget*>(this), m_chartPanel, static_cast<QWidget*>(m_chart),
                                static_cast<QWidget*>(heading.picture), static_cast<QWidget*>(status.shape)})
        hints->clearOver(background);

    OnClick(bars, this, [this] { m_chart->setStyle(RevenueChart::Style::Bars); });
    OnClick(pie, this, [this] { m_chart->setStyle(RevenueChart::Style::Pie); });
    OnClick(print, this, [this] { btnStampaClick(); });
    OnClick(chartHelp, this, [this] { imgGuidaClick(); });
    CloseWindowClick(leave, this);
}

void TfrmStatistiche::btnApriClick()
{
    // Tested before anything is written, so a refused year leaves the title, the sums and the
    // chart as they were and puts the cursor back in the field.
    if (m_year->text().size() != 4) {
        platform::dialogs().warning(QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."));
        TakeFocus(m_year);
        return;
    }
    const QString year = Trim(m_year->text());
    m_file->setText(InvoiceArchivePath());
    m_title->setText(QStringLiteral("Rappresentazione grafica delle fatture emesse nell'anno ") + year
                     + QStringLiteral("."));
    // Every sum goes back to zero before the read, so a previous year's figures cannot remain
    // beside the new title.
    for (QLabel* month : m_months)
        month->setText(QStringLiteral("0"));

    // An archive that cannot be read leaves the year panel on screen, and says so: a press of
    // "Apri" that shows nothing must not pass for a year without invoices. One read whole draws its
    // totals; a cut tail or a record it could not read is told once they are drawn.
    ReadArchiveForWindow(
        [&](ArchiveReadOutcome& met) {
            const ArchiveResult<MonthlyRevenue> read = ReadMonthlyRevenue(year, CutTail::SetAside, Trim(m_file->text()));
            // Recorded before the value is tested, so the outcome is known to the caller of this
            // lambda even when it returns false.
            met.add(read.read);
            const std::optional<MonthlyRevenue>& revenue = read.value;
            if (!revenue)
                return false;
            m_chart->clear();
            // One index ties four sequences together. For m = 2, the third sum is written to
            // memMarzo and added to the chart with MonthNames()[2] and the colour of kMonths[2].
            // Label and chart take the same text, which is only converted to a number for the
            // chart.
            for (int m = 0; m < 12; ++m) {
                m_months[m]->setText((*revenue)[size_t(m)]);
                m_chart->addPoint(TextToNumber((*revenue)[size_t(m)]), MonthNames()[m], kMonths[m].colour);
            }
            // The panels change places only after all twelve points are in, so a half-filled chart
            // is not put on screen.
            m_yearPanel->hide();
            m_chartPanel->show();
            return true;
        },
        [this] {
            // No month reads as a month without invoices, nor keeps an earlier year's bars.
            m_chart->clear();
            for (QLabel* month : m_months)
                month->setText(UnreadFigureText());
        });
}

// A refusal at any of the three questions (confirmation, copies, printer) ends the method before
// anything is drawn.
void TfrmStatistiche::btnStampaClick()
{
    if (!platform::dialogs().ask(QStringLiteral("Si vuole stampare il presente grafico statistico?")))
        return;
    const std::optional<QString> entry =
        platform::dialogs().input(QStringLiteral("Numero copie da stampare"), QStringLiteral("Copie:"), QStringLiteral("1"));
    if (!entry)
        return;
    // One copy is the fallback. A blank entry or one that is not all digits skips the conversion
    // and keeps it; a run of digits that fails to convert is set back to it. So "3" gives 3, while
    // an empty box and "2a" both give 1.
    qint64 copies = 1;
    if (!Trim(*entry).isEmpty() && IsAllDigits(*entry) && !TryTextToInteger(*entry, &copies))
        copies = 1;
    // The number is narrowed to int just below. 3000000000 fits in 64 bits but exceeds the int
    // limit of 2147483647, so it becomes 1 here instead of a wrapped value.
    if (copies > std::numeric_limits<int>::max())
        copies = 1; // more copies than a printer can be asked for: one
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Grafici statistici fatturato"));
    // Set before the print dialog so that the printer arrives there with the requested number. The
    // count is read back from the printer afterwards, not from the local variable, so a change
    // made in between is the one that applies.
    printer.setCopyCount(int(copies));
    if (!platform::dialogs().print(printer))
        return;
    // Applied after the dialog, so landscape and the 10 mm margins replace whatever page layout
    // was left on the printer by then.
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    // A printer whose driver makes the copies gets one; otherwise every copy is drawn.
    m_chart->print(printer, printer.supportsMultipleCopies() ? std::min(printer.copyCount(), 1) : printer.copyCount());
}

void TfrmStatistiche::imgGuidaClick() { OpenHelpWindow(this, HelpTitle, HelpText()); }

// Puts the window back to its starting state each time the program shows it, so the same window
// can be used again for another year.
void TfrmStatistiche::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Resetting then would throw away the chart the user had open.
    if (event->spontaneous())
        return;
    guarded([this] {
        // The current year is written with four digits, so it already meets the length check and
        // "Apri" can be pressed without typing.
        m_year->setText(Clock::today().toString(QStringLiteral("yyyy")));
        m_chart->clear();
        m_chartPanel->hide();
        m_yearPanel->show();
        // Focus is requested last, once the panel that holds the field is the one being shown.
        m_year->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace tavorin
