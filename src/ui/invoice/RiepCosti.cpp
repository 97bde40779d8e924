/*
 * Shows the income summary as a list whose inputs all live in another window. fillList takes the
 * filters and dates from the period window, has the summary built, and puts its lines in the list
 * and its facts in the labels above. Those labels are also a store: print reads the interval and
 * total back from them, so the paper repeats what the screen shows. The period window is looked up
 * afresh on each use and may be missing, in which case filling stops early. Closing this window
 * tells the period window to hide its waiting text.
 */
#include "ui/invoice/RiepCosti.h"

#include "ui/widgets/Commands.h"

#include "core/app/Manual.h"
#include "core/common/Dates.h"
#include "core/common/Text.h"
#include "core/invoice/IncomeSummary.h"
#include "ui/invoice/MenuRiepCosti.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/ListReport.h"
#include "ui/platform/Platform.h"
#include "ui/widgets/DrawnPicture.h"
#include "ui/widgets/Pictures.h"
#include "ui/widgets/Theme.h"
#include "ui/windows/AppWindows.h"
#include "ui/windows/Guida.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>

namespace tavorin {

namespace {

// Kept as a free function because the result is an argument of the base constructor, which runs
// before any member of TfrmRiepCosti exists.
ListWindow::Options incomeListOptions()
{
    ListWindow::Options o;
    o.kind = QStringLiteral("TfrmRiepCosti");
    o.findTextLifetime = FindTextLifetime::UntilExit;
    o.enterMovesToFind = false;
    o.closeName = QStringLiteral("btnEsci");
    o.closeText = QStringLiteral("Esci");
    o.printText = QStringLiteral("Stampa riepilogo");
    o.printTitle = QStringLiteral("Riepilogo incassi percepiti");
    o.findHint = QStringLiteral(
        "Immettere una o più parole consecutive presenti nella fattura in elenco da cercare e premere il pulsante Trova.");
    o.frame = ModalWindow::Frame::Normal;
    return o;
}

// The parent owns the label. Bold picks the caption font rather than adding weight to the fact
// font, so the two looks are changed in the theme.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, bool bold = false)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(bold ? theme::IncomeFactCaptionFont() : theme::IncomeFactFont());
    return label;
}

// The registered instance wins over the owner, even when the owner is a period window too. The
// result is null when nothing is registered and the owner is absent or of another type, so callers
// test it.
TfrmMenuRiepCosti* periodWindow(QWidget* owner)
{
    if (auto* window = WindowRegistry::get<TfrmMenuRiepCosti>(QStringLiteral("frmMenuRiepCosti")))
        return window;
    return qobject_cast<TfrmMenuRiepCosti*>(owner);
}

} // namespace

const QString TfrmRiepCosti::HelpTitle = QStringLiteral("Applicazione Riepilogo incassi percepiti.");

QString TfrmRiepCosti::HelpText()
{
    // The namespace has to be spelled out: inside this method the bare name would find the member
    // HelpText, which takes no arguments.
    return tavorin::HelpText({
        QStringLiteral("La funzione fornisce il riepilogo delle fatture emesse in un qualsiasi intervallo di tempo; il "
                       "codice fiscale del cliente e la descrizione del bene o servizio riportato nella linea 1 "
                       "possono essere usati come filtri di ricerca facoltativi."),
        QStringLiteral("Vi si accede dall'area delle fatture con il pulsante che mostra il riepilogo degli incassi "
                       "percepiti: si indicano, se si desidera, il codice fiscale del cliente e la descrizione della "
                       "linea 1, si scelgono le date di inizio e di fine dell'intervallo e si preme Visualizza "
                       "riepilogo."),
        QStringLiteral("Il riepilogo elenca ogni fattura del periodo con il suo numero progressivo, la data di "
                       "emissione, la denominazione del cliente, il codice fiscale, la descrizione del bene o "
                       "servizio e il totale fatturato."),
        QStringLiteral("Lasciando in bianco i campi di ricerca si ottengono tutti gli importi incassati "
                       "nell'intervallo; il pulsante Stampa riepilogo stampa l'elenco su carta."),
    });
}

TfrmRiepCosti::TfrmRiepCosti(QWidget* parent)
    : ListWindow(incomeListOptions(), parent)
{
    setWindowTitle(QStringLiteral(" Tavorin - Riepilogo incassi percepiti"));
    setWindowState(Qt::WindowMaximized);
    resize(1100, 680);

    auto* facts = new QGridLayout;
    facts->setHorizontalSpacing(12);
    facts->addWidget(makeLabel(listPage(), QStringLiteral("lblTipologia"), QStringLiteral("Codice fiscale cliente:"), true), 0, 0);
    // This placeholder and the ones for the interval and the total stay on screen until fillList
    // replaces them, so they also show when it returns early.
    m_taxCode = makeLabel(listPage(), QStringLiteral("titTipologia"), QStringLiteral("- - -"));
    facts->addWidget(m_taxCode, 0, 1);
    facts->addWidget(makeLabel(listPage(), QStringLiteral("infIntervallo"), QStringLiteral("Intervallo selezionato:"), true), 1, 0);
    m_interval = makeLabel(listPage(), QStringLiteral("lblIntervallo"), QStringLiteral("Dal gg/mm/aaaa al gg/mm/aaaa"));
    facts->addWidget(m_interval, 1, 1);
    facts->addWidget(makeLabel(listPage(), QStringLiteral("infTotKmPercorsi"), QStringLiteral("Totale importi incassati:"), true), 2, 0);
    m_total = makeLabel(listPage(), QStringLiteral("lblTotCosti"), QStringLiteral("0,00"), true);
    m_total->setStyleSheet(QStringLiteral("color: %1;").arg(theme::Css(theme::Tally)));
    facts->addWidget(m_total, 2, 1);
    addFigure(m_total);
    // The empty third column takes the spare width, which keeps captions and values together on
    // the left and pushes the help picture, spanning all three rows, to the right.
    facts->setColumnStretch(2, 1);
    auto* help = new DrawnPicture(QStringLiteral("imgGuida"), PicturePaint(Picture::Help, 4),
                                  DrawnPicture::Role::Clickable, listPage());
    help->setFixedSize(48, 48);
    facts->addWidget(help, 0, 3, 3, 1, Qt::AlignRight | Qt::AlignVCenter);
    extraLayout()->addLayout(facts);

    m_filterCount = HiddenLabel(listPage(), QStringLiteral("lblConta"));

    OnClick(help, this, [this] { OpenHelpWindow(this, HelpTitle, HelpText()); });
}

// Works in two stages. The filter labels are set first from the period window alone; the interval,
// the total and the invoice lines follow only when both dates parse and a summary was built.
void TfrmRiepCosti::fillList()
{
    TfrmMenuRiepCosti* period = periodWindow(parentWidget());
    if (!period)
        return;
    const QString taxCode = period->taxCodeFilter();
    const QString description = period->descriptionFilter();
    const SearchRule rule({taxCode, description});
    m_filterCount->setText(QString::number(rule.filledFilters()));
    // Blanks alone count as no tax code and show the dashes. Trimming is for display only: the
    // summary below gets the text as it was typed.
    m_taxCode->setText(Trim(taxCode).isEmpty() ? QStringLiteral("- - -") : Trim(taxCode));

    const std::optional<QDate> start = ParseDateText(period->startDate());
    const std::optional<QDate> end = ParseDateText(period->endDate());
    // Stops before the archive is read if either date fails to parse. With a good start and an
    // unreadable end, the interval label still says "Dal gg/mm/aaaa al gg/mm/aaaa" on a first
    // fill.
    if (!start || !end)
        return;
    const ArchiveResult<IncomeSummary> built = BuildIncomeSummary({taxCode, description, *start, *end}, CutTail::SetAside);
    // The outcome of the read is handed on before the value is tested, so it is not lost when
    // there is no summary.
    addArchiveLines({}, built.read);
    const std::optional<IncomeSummary>& summary = built.value;
    if (!summary)
        return; // no total of nothing: the archive could not be read
    list()->addLines(summary->lines);
    m_interval->setText(IntervalText(period->startDate(), period->endDate()));
    m_total->setText(summary->total);
}

void TfrmRiepCosti::print()
{
    // Refuses an empty list before asking for confirmation, so no sheet is printed with only the
    // closing lines.
    if (list()->count() == 0) {
        platform::dialogs().warning(
            QStringLiteral("Operazione di stampa non applicabile: il riepilogo non contiene nessuna voce."));
        return;
    }
    if (!platform::dialogs().ask(QStringLiteral("Si vuole stampare il presente riepilogo?")))
        return;
    // The closing lines are added to a local copy, so the list on screen keeps only its own
    // entries. With 1.250,00 in the total label, the last line reads "TOTALE IMPORTI INCASSATI:  €
    // 1.250,00".
    QStringList lines = list()->lines();
    lines << QStringLiteral("- - - - - - - - - - - - - - - -")
          << QStringLiteral("INTERVALLO SELEZIONATO:    ") + Trim(m_interval->text())
          << QStringLiteral("TOTALE IMPORTI INCASSATI:  € ") + Trim(m_total->text());
    report::PrintListReport(printTitle(), lines, QStringLiteral("Stampa eseguita in data [DATE] alle ore [TIME]"));
}

void TfrmRiepCosti::closeEvent(QCloseEvent* event)
{
    ListWindow::closeEvent(event);
    if (TfrmMenuRiepCosti* period = periodWindow(parentWidget()))
        period->hideWaitingText();
}

} // namespace tavorin
