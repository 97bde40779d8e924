/*
 * Runs the diary search in two pages of one window: ten filter fields in front, the inherited list
 * page behind them. The constructor builds both and leaves the filters showing; btnCercaClick
 * takes the field texts in the order of DeadlineSearchFilters(), reads the archive and, when the
 * read succeeds, puts the list in place of the filters. From there a picked line goes through
 * pickLine to LoadDeadlineAt if the hidden tag allows it. Only onShown brings the filter page
 * back.
 */
#include "ui/deadlines/TrovaScadenzario.h"

#include "ui/widgets/Commands.h"

#include "core/storage/RecordFileMessages.h"
#include "core/common/Text.h"
#include "core/deadlines/DeadlineLists.h"
#include "core/deadlines/DeadlineRecord.h"
#include "ui/windows/AppWindows.h"
#include "ui/widgets/DrawnPicture.h"
#include "ui/widgets/FocusRules.h"
#include "ui/widgets/KeyRules.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/Pictures.h"
#include "ui/windows/ArchiveRead.h"
#include "ui/widgets/Shapes.h"
#include "ui/widgets/Theme.h"
#include "ui/deadlines/DeadlineFlagListWindow.h"
#include "ui/deadlines/Scadenzario.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavorin {

namespace {

ListWindow::Options searchOptions()
{
    ListWindow::Options o = ListWindow::Options::Search(QStringLiteral("TfrmTrovaScadenzario"),
                                                        QStringLiteral("Riepilogo scadenze e appuntamenti"));
    o.banner = QStringLiteral("Risultati di ricerca");
    o.bannerFigures = true;
    o.magnifier = true;
    o.countBetweenButtons = true;
    return o;
}

// Paired by index with DeadlineSearchFilters(): caption 0 stands above the field of filter 0, and
// so on. A filter moved there without its caption moved here puts the wrong label over a field
// that still works. The last two belong to the wide fields.
const char* const Captions[10] = {"Data scadenza (gg/mm/aaaa):", "Ora appuntamento (HH:MM):", "Cognome e nome contatto:",
                                  "Codice fiscale:",             "Comune di residenza:",      "Questioni in sospeso:",
                                  "Operatore telefonico:",       "Agente incaricato:",        "Causale scadenza:",
                                  "Note:"};

} // namespace

TfrmTrovaScadenzario::TfrmTrovaScadenzario(QWidget* parent)
    : ListWindow(searchOptions(), parent)
{
    setWindowTitle(QStringLiteral(" Trova scadenze e appuntamenti in archivio"));
    setCountLine(ListCountLine(0));

    m_filterPage = new QWidget(this);
    m_filterPage->setObjectName(QStringLiteral("panAvvio"));
    m_filterPage->setMinimumSize(833, 529);
    windowLayout()->insertWidget(0, m_filterPage);

    auto* strip = new ShapeRect(QStringLiteral("shpIstruzioni"), Qt::white, theme::FrameEdge, m_filterPage, 8);
    strip->setGeometry(0, 0, 833, 78);
    const char* lines[] = {
        ("Immettere nei campi prescelti una o più parole consecutive presenti nelle schede da trovare e premere il "
         "pulsante Cerca."),
        "Lasciare in bianco tutti gli altri campi.",
        "Per ogni ricerca è possibile utilizzare uno o più campi contemporaneamente."};
    for (int i = 0; i < 3; ++i) {
        auto* line = new QLabel(QString::fromUtf8(lines[i]), strip);
        line->setObjectName(QStringLiteral("lblIstruzioni0%1").arg(i + 1));
        line->setGeometry(84, 6 + i * 22, 740, 22);
        line->setFont(theme::InstructionFont());
        line->setWordWrap(true);
    }

    auto* stripPicture = new DrawnPicture(QStringLiteral("imgIstruzioni"), PicturePaint(Picture::Info, 2),
                                          DrawnPicture::Role::Decoration, strip);
    stripPicture->setGeometry(12, 7, 64, 64);

    auto* fields = new ShapeRect(QStringLiteral("shpFiltri"), Qt::white, theme::FrameEdge, m_filterPage, 8);
    fields->setGeometry(0, 88, 833, 380);
    // The edits in filter order, used for both the Enter chain and the Tab order.
    QList<QWidget*> chain;
    const auto& filters = DeadlineSearchFilters();
    for (int i = 0; i < 10; ++i) {
        const QString name = QLatin1String(filters[size_t(i)].edit);
        // Filters 0 to 7 fill two columns of four rows, 60 pixels apart; 8 and 9 each take a whole
        // row below. Filter 3 goes to x 494, y 10 + 1 * 60 = 70; filter 9 to x 150, y 10 + 5 * 60
        // = 310, its edit ending at 362 within the 380 of the frame. The wide edit's 664 reaches
        // the right edge of the second column: 494 + 320 - 150.
        const bool wide = i >= 8;
        const int x = wide || i % 2 == 0 ? 150 : 494;
        const int y = 10 + (wide ? 4 + (i - 8) : i / 2) * 60;
        auto* caption = new QLabel(QString::fromUtf8(Captions[i]), fields);
        // The first three letters of the edit's name give way to "lbl": "txtData" gets the caption
        // "lblData".
        caption->setObjectName(QStringLiteral("lbl") + name.mid(3));
        caption->setGeometry(x, y, 320, 22);
        caption->setFont(theme::SearchCaptionFont());
        auto* edit = new LineEdit(name, fields);
        edit->setGeometry(x, y + 24, wide ? 664 : 320, 28);
        edit->setFont(theme::SearchFilterFont());
        FocusFrameToggle(edit);
        m_filters.insert(name, edit);
        chain.append(edit);
    }
    // The names must be set before the lookups below: findChild matches on them and would return
    // null, which is used at once.
    for (const char* picture : {"imgDecoro01", "imgDecoro02", "imgDecoro03"}) {
        auto* decoration = new QLabel(fields);
        decoration->setObjectName(QLatin1String(picture));
    }
    auto* glass = fields->findChild<QLabel*>(QStringLiteral("imgDecoro01"));
    glass->setGeometry(30, 30, 90, 90);
    glass->setPixmap(DrawPicture(Picture::Find, QSize(90, 90)));
    auto* calendar = fields->findChild<QLabel*>(QStringLiteral("imgDecoro02"));
    calendar->setGeometry(30, 150, 90, 90);
    calendar->setPixmap(DrawPicture(Picture::Calendar, QSize(90, 90)));
    auto* clock = fields->findChild<QLabel*>(QStringLiteral("imgDecoro03"));
    clock->setGeometry(30, 270, 90, 90);
    clock->setPixmap(DrawPicture(Picture::Unpaid, QSize(90, 90)));
    // The first edit is entered a second time, so that the last one also has a successor for
    // Enter.
    chain.append(chain.first());
    EnterMovesFocusChain(chain);

    auto* close = new QPushButton(QStringLiteral("Chiudi"), m_filterPage);
    close->setObjectName(QStringLiteral("btnAnnulla"));
    close->setGeometry(0, 489, 150, 34);
    m_search = new QPushButton(QStringLiteral("Cerca"), m_filterPage);
    m_search->setObjectName(QStringLiteral("btnCerca"));
    m_search->setGeometry(683, 489, 150, 34);
    for (QPushButton* b : {close, m_search}) {
        b->setFont(theme::DialogButtonFont());
        b->setCursor(Qt::PointingHandCursor);
    }
    m_waiting = new QLabel(SearchWaitingText, m_filterPage);
    m_waiting->setObjectName(QStringLiteral("lblAttendere"));
    m_waiting->setGeometry(170, 489, 493, 34);
    m_waiting->setAlignment(Qt::AlignCenter);
    m_waiting->setFont(theme::DiarySearchWaitFont());
    m_waiting->setStyleSheet(QStringLiteral("color: %1;").arg(theme::Css(theme::Tally)));
    m_waiting->hide();
    setSearchWaitingLine(m_waiting);
    // Ten edits plus the repeated first make 11 entries, so this makes the nine links between real
    // edits and stops before the repeat. Going one step further would tie the last edit back to
    // the first and not on to the buttons.
    for (int i = 0; i < chain.size() - 2; ++i)
        setTabOrder(chain[i], chain[i + 1]);
    setTabOrder(chain[chain.size() - 2], close);
    setTabOrder(close, m_search);
    // The list page walks from the find text to "Trova", then the list, the print and the close.
    setTabOrder(findEdit(), findButton());
    setTabOrder(findButton(), list());
    setTabOrder(list(), printButton());
    setTabOrder(printButton(), closeButton());

    m_count = HiddenLabel(this, QStringLiteral("lblConta"), QStringLiteral("0"));
    m_memory = HiddenLabel(this, QStringLiteral("lblMemory"));

    CloseWindowClick(close, this);
    // A button emits pressed before clicked, so the waiting line is asked for before the click
    // handler starts the search, which holds up the window until it ends.
    OnSignal(m_search, &QPushButton::pressed, this, [this] { showSearchWaiting(); }, FocusedField::KeptAsTyped);
    OnClick(m_search, this, [this] { btnCercaClick(); });
    listPage()->hide();
}

// Puts the window back to its first page with an empty list and find text. The filter texts are
// left as they are. The focus line needs a filter named "txtData": for a missing name the hash
// gives null.
void TfrmTrovaScadenzario::onShown()
{
    forgetFindText();
    findEdit()->clear();
    list()->clear();
    listPage()->hide();
    m_filterPage->show();
    m_filters.value(QStringLiteral("txtData"))->setFocus(Qt::OtherFocusReason);
}

void TfrmTrovaScadenzario::btnCercaClick()
{
    // One text for each filter, blanks included, so that a text's place in the list tells which
    // field it came from. They go to the search untrimmed.
    QStringList filters;
    for (const DeadlineFilter& filter : DeadlineSearchFilters())
        filters.append(m_filters.value(QLatin1String(filter.edit))->text());
    // A field of spaces counts as empty: "Rossi" in one field and two spaces in another give 1.
    // The figure goes to a hidden label and does not decide whether the search runs.
    int filled = 0;
    for (const QString& text : filters)
        filled += Trim(text).isEmpty() ? 0 : 1;
    m_count->setText(QString::number(filled));

    // Without a diary window there is no year file to name: the search gets an empty one and the
    // lambda answers false.
    auto* diary = WindowRegistry::get<TfrmScadenzario>(QStringLiteral("frmScadenzario"));
    list()->clear();
    // The search runs from its own button, not the list's fill: it reads the archive itself.
    const bool read = readArchive([&](ArchiveReadOutcome& met) {
        const ArchiveLines search = SearchDeadlines(diary ? diary->yearFile() : QString(), filters, CutTail::SetAside);
        met.add(search.read);
        list()->addLines(search.lines);
        return diary != nullptr;
    });
    // The filter page is still showing with its texts, so the user can try again from there.
    if (!read)
        return;
    setCountLine(ListCountLine(list()->lineCount()));
    m_filterPage->hide();
    listPage()->show();
    findEdit()->clear();
    findEdit()->setFocus(Qt::OtherFocusReason);
}

// The tag is compared trimmed but with its case: " Scadenzario " loads the record, "scadenzario"
// does not. The caller sets it through memory() before running the window; with an empty tag a
// pick loads nothing.
void TfrmTrovaScadenzario::pickLine(const std::optional<ListLine>& line)
{
    // Only the diary's own tag loads the chosen record; the window closes whatever the load finds.
    pickAndClose(line, [this](const ListLine& picked) {
        if (Trim(m_memory->text()) == QStringLiteral("Scadenzario"))
            LoadDeadlineAt(picked.position);
    });
}

// The base class goes first because it may refuse the close; the waiting line is taken away only
// once the event is accepted.
void TfrmTrovaScadenzario::closeEvent(QCloseEvent* event)
{
    ListWindow::closeEvent(event);
    if (event->isAccepted())
        m_waiting->hide();
}

} // namespace tavorin
