/*
 * Collects the filters and the period for the summary of income received, checks them and opens
 * the summary. The constructor builds the page in parts and binds the fields last. A mouse press
 * on the view button shows the waiting text through eventFilter; the click that follows runs
 * checkFields, which stores the two dates in hidden labels, and TfrmRiepCosti opens if the check
 * passes. The accessors give the filters and those dates. Both ends of the interval share the one
 * typed year, so a period cannot cross from one year into the next. showEvent resets the fields at
 * a new visit.
 */
#include "ui/invoice/MenuRiepCosti.h"

#include "ui/widgets/Commands.h"

#include "core/common/Clock.h"
#include "core/common/Dates.h"
#include "core/common/Text.h"
#include "core/invoice/IncomeSummary.h"
#include "ui/windows/AppWindows.h"
#include "ui/widgets/DrawnPicture.h"
#include "ui/widgets/ComboEdit.h"
#include "ui/widgets/FocusRules.h"
#include "ui/widgets/KeyRules.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/Pictures.h"
#include "ui/widgets/Shapes.h"
#include "ui/windows/Navigation.h"
#include "ui/widgets/Theme.h"
#include "ui/windows/Windows.h"
#include "ui/invoice/RiepCosti.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"

#include <QScopeGuard>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

namespace tavorin {

namespace {

// The default font suits the field captions. Labels that are changed or looked up later get an
// object name; plain captions go without one.
QLabel* makeLabel(QWidget* parent, const QString& text, const QRect& geometry,
                  const QFont& font = theme::IncomeCaptionFont(), const QString& name = QString())
{
    auto* label = new QLabel(text, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(theme::Css(theme::Ink)));
    label->setGeometry(geometry);
    return label;
}

// The maximum length has to fit the longest item: 2 for a day, 9 for a month such as "Settembre".
ComboEdit* makeCombo(QWidget* parent, const QString& name, const QStringList& items, int maximumLength,
                     const QRect& geometry)
{
    auto* combo = new ComboEdit(name, parent);
    combo->addItems(items);
    combo->edit()->setMaximumLength(maximumLength);
    combo->setFont(theme::DateChoiceFont());
    combo->setGeometry(geometry);
    // Picked from the list only: every key is dropped, Backspace and Delete too.
    ListOnlyKeys(combo);
    return combo;
}

} // namespace

TfrmMenuRiepCosti::TfrmMenuRiepCosti(QWidget* parent)
    : InvoiceAreaWindow(parent)
{
    setObjectName(QStringLiteral("frmMenuRiepCosti"));
    setWindowTitle(QStringLiteral(" Tavorin - Riepilogo incassi percepiti"));

    auto* container = new QWidget(this);
    container->setObjectName(QStringLiteral("panContainer"));
    // A fixed size makes the layout centre the page instead of stretching it, which the hand-set
    // positions inside rely on.
    container->setFixedSize(960, 640);
    buildHeading(container);

    auto* card = new ShapeRect(QStringLiteral("sfoRiepilogo"), theme::PanelVeil, theme::PanelEdge,
                               container, 14);
    card->setGeometry(30, 146, 900, 490);
    buildFilters(card);
    buildPeriod(card);
    QPushButton* exitButton = buildCommands(card);
    // Comes last, as it connects fields that the three build steps before it create. The exit
    // button is handed over because it is not kept in a member.
    bindFields(exitButton);

    // The page stays centred in the maximised window.
    auto* layout = new QGridLayout(this);
    layout->addWidget(container, 0, 0, Qt::AlignCenter);
}

// The window's title and the introduction on its band, over the gradient.
void TfrmMenuRiepCosti::buildHeading(QWidget* container)
{
    auto* icon = new QLabel(container);
    icon->setPixmap(DrawPicture(Picture::Find, QSize(56, 56)));
    icon->setGeometry(30, 14, 56, 56);
    auto* title = makeLabel(container, QStringLiteral("Riepilogo incassi percepiti"), QRect(102, 20, 700, 44),
                            theme::IncomeTitleFont());
    // A new style sheet replaces the one makeLabel set, so the transparent background has to be
    // repeated beside the colour.
    title->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // The introduction on a dark band of its own: white text straight on the gradient would fade
    // where the gradient pales.
    auto* band = new ShapeRect(QStringLiteral("sfoIntroduzione"), theme::TextBand, QColor(), container, 10);
    band->setGeometry(30, 76, 900, 62);
    auto* intro1 = makeLabel(band,
                             QStringLiteral("E' possibile visualizzare il riepilogo per intervallo di tempo degli incassi "
                                            "percepiti. Se si desidera, si può indirizzare la ricerca alle fatture emesse"),
                             QRect(14, 8, 872, 23), theme::IncomeIntroFont(), QStringLiteral("lblIntroduzione01"));
    // The introduction is one sentence broken by hand over two labels; new wording needs the break
    // chosen again so that both lines fit 872 pixels.
    intro1->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    auto* intro2 = makeLabel(band,
                             QStringLiteral("a un determinato cliente oppure a quelle contenenti la descrizione di uno "
                                            "specifico bene o servizio nella linea 1."),
                             QRect(14, 31, 872, 23), theme::IncomeIntroFont(), QStringLiteral("lblIntroduzione02"));
    intro2->setStyleSheet(intro1->styleSheet());
}

// Year, customer and description: what narrows the summary.
void TfrmMenuRiepCosti::buildFilters(QWidget* card)
{
    makeLabel(card, QStringLiteral("Compilare i campi sottostanti e premere il pulsante Visualizza riepilogo."),
              QRect(24, 14, 800, 22), theme::LeadFont());
    makeLabel(card,
              QStringLiteral("Indicare l'anno solare di interesse, il codice fiscale del cliente e la descrizione del "
                             "bene o servizio riportato nella linea 1."),
              QRect(24, 42, 812, 20), theme::IncomeHintFont());
    makeLabel(card,
              QStringLiteral("Per ottenere il riepilogo di tutte le fatture emesse nell'intervallo di tempo, lasciare in "
                             "bianco i campi di testo."),
              QRect(24, 62, 812, 20), theme::IncomeHintFont());

    makeLabel(card, QStringLiteral("Anno:"), QRect(24, 96, 120, 22));
    m_year = new LineEdit(QStringLiteral("txtAnno"), card);
    // Four digits hold a full year, the form showEvent fills in.
    m_year->setMaximumLength(4);
    m_year->setFont(theme::IncomeYearFont());
    m_year->setGeometry(24, 120, 90, 30);
    makeLabel(card, QStringLiteral("Codice fiscale cliente:"), QRect(140, 96, 220, 22));
    m_taxCode = new LineEdit(QStringLiteral("txtCodFiscCliente"), card);
    // An Italian personal tax code has 16 characters and a company's has 11, so both fit.
    m_taxCode->setMaximumLength(16);
    m_taxCode->setFont(theme::IncomeFilterFont());
    m_taxCode->setGeometry(140, 120, 230, 30);
    makeLabel(card, QStringLiteral("Descrizione bene o servizio (linea 1):"), QRect(396, 96, 480, 22));
    m_description = new LineEdit(QStringLiteral("txtDescBene01"), card);
    m_description->setMaximumLength(250);
    m_description->setFont(theme::IncomeFilterFont());
    m_description->setGeometry(396, 120, 480, 30);
}

// The two ends of the interval, each a day and a month of the year typed above.
void TfrmMenuRiepCosti::buildPeriod(QWidget* card)
{
    makeLabel(card,
              QStringLiteral("Indicare l'intervallo di tempo relativo al periodo da riepilogare in base alla data di "
                             "emissione delle fatture."),
              QRect(24, 172, 812, 20), theme::IncomeHintFont());

    // The groups stand side by side: the first covers 24 to 444 and the second 456 to 876, which
    // leaves 24 pixels free on either side of the 900 wide card.
    const auto makeGroup = [card](const QString& title, int left) {
        auto* group = new QGroupBox(title, card);
        group->setFont(theme::GroupTitleFont());
        group->setGeometry(left, 200, 420, 110);
        return group;
    };
    QGroupBox* startGroup = makeGroup(QStringLiteral(" Data inizio intervallo: "), 24);
    QGroupBox* endGroup = makeGroup(QStringLiteral(" Data fine intervallo: "), 456);
    // Builds one end of the interval and hands its three widgets back through the pointer
    // arguments, so the same code sets the start and the end members. The suffix tells them apart
    // by name: "txtGiorno" becomes "txtGiornoInizio" or "txtGiornoFine".
    const auto fillGroup = [](QGroupBox* group, const QString& suffix, ComboEdit** day, ComboEdit** month,
                              QLabel** year) {
        makeLabel(group, QStringLiteral("Giorno:"), QRect(16, 30, 80, 20), theme::DateCaptionFont());
        *day = makeCombo(group, QStringLiteral("txtGiorno") + suffix, TwoDigitItems(1, 31), 2, QRect(16, 54, 80, 32));
        makeLabel(group, QStringLiteral("Mese:"), QRect(112, 30, 120, 20), theme::DateCaptionFont());
        *month = makeCombo(group, QStringLiteral("txtMese") + suffix, MonthNames(), 9, QRect(112, 54, 170, 32));
        *year = makeLabel(group, QStringLiteral("ANNO"), QRect(298, 58, 90, 26), theme::DateYearFont(),
                          QStringLiteral("lblAnno") + suffix);
    };
    // Must run before bindFields, which uses the six members filled here and on the next line.
    fillGroup(startGroup, QStringLiteral("Inizio"), &m_startDay, &m_startMonth, &m_startYear);
    fillGroup(endGroup, QStringLiteral("Fine"), &m_endDay, &m_endMonth, &m_endYear);

    // These hold the dates made by the last checkFields, where startDate() and endDate() read
    // them. They are empty until the first check.
    m_startDate = HiddenLabel(card, QStringLiteral("lblDataInizio"));
    m_endDate = HiddenLabel(card, QStringLiteral("lblDataFine"));
}

// The waiting text, "Visualizza riepilogo", "Esci" and the picture; gives "Esci".
QPushButton* TfrmMenuRiepCosti::buildCommands(QWidget* card)
{
    m_waiting = makeLabel(card, QStringLiteral("Caricamento riepilogo in corso. Attendere..."), QRect(24, 336, 500, 24),
                          theme::IncomeWaitFont(), QStringLiteral("lblAttendere"));
    m_waiting->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(theme::Css(theme::Attention)));
    // Hidden before the window is first shown, so the text does not flash up with the page.
    m_waiting->hide();

    m_view = new QPushButton(QStringLiteral("Visualizza riepilogo"), card);
    m_view->setObjectName(QStringLiteral("btnVisualizza"));
    m_view->setFont(theme::ToolCardButtonFont());
    m_view->setCursor(Qt::PointingHandCursor);
    m_view->setGeometry(24, 380, 260, 44);
    auto* exitButton = new QPushButton(QStringLiteral("Esci"), card);
    exitButton->setObjectName(QStringLiteral("btnEsci"));
    exitButton->setFont(theme::ToolCardButtonFont());
    exitButton->setCursor(Qt::PointingHandCursor);
    exitButton->setGeometry(300, 380, 140, 44);
    auto* picture = new DrawnPicture(QStringLiteral("imgRiepilogo"), PicturePaint(Picture::Chart, 4),
                                     DrawnPicture::Role::Decoration, card);
    picture->setGeometry(776, 366, 96, 96);
    return exitButton;
}

// Fields: keys, typing and leaving, the Enter and Tab orders, the commands' handlers.
void TfrmMenuRiepCosti::bindFields(QPushButton* exitButton)
{
    UseDigitKeyFilter(m_year);
    // Copies the year beside both dates as it is typed: "202" shows as 202 at once, without
    // waiting for the field to be left. checkFields passes these labels on, so they count as input
    // and are not mere decoration.
    OnSignal(
        m_year, &QLineEdit::textChanged, this,
        [this] {
            m_startYear->setText(Trim(m_year->text()));
            m_endYear->setText(Trim(m_year->text()));
        },
        FocusedField::KeptAsTyped);
    UseCodeKeyFilter(m_taxCode);
    UpperCaseTyping(m_taxCode);
    // The day is compared with the same list that filled the box, and anything else is emptied on
    // leaving. The chosen month plays no part here: 31 stays whatever the month. The handler
    // captures the pointer by value, since the loop variable is gone when it runs.
    for (ComboEdit* day : {m_startDay, m_endDay})
        OnFieldExit(day, [day] {
            if (!TwoDigitItems(1, 31).contains(Trim(day->text())))
                day->setText(QString());
        });
    for (ComboEdit* month : {m_startMonth, m_endMonth})
        OnFieldExit(month, [month] {
            // A result of 0 means the text is no month name; the box is then emptied, so a wrong
            // text does not linger in it.
            if (MonthOfName(month->text()) == 0)
                month->setText(QString());
        });
    // The same order as the Tab chain below, ending on the view button. A new field has to be put
    // into both.
    EnterMovesFocusChain({m_year, m_taxCode, m_description, m_startDay, m_startMonth, m_endDay, m_endMonth, m_view});

    // Each call places its second widget right after its first, so the pairs must follow one
    // another in this order to form a single chain.
    setTabOrder(m_year, m_taxCode);
    setTabOrder(m_taxCode, m_description);
    setTabOrder(m_description, m_startDay);
    setTabOrder(m_startDay, m_startMonth);
    setTabOrder(m_startMonth, m_endDay);
    setTabOrder(m_endDay, m_endMonth);
    setTabOrder(m_endMonth, m_view);
    setTabOrder(m_view, exitButton);

    // Needed for eventFilter to see the mouse press before the button does.
    m_view->installEventFilter(this);
    OnClick(m_view, this, [this] { btnVisualizzaClick(); });
    CloseWindowClick(exitButton, this);
}

// The filters are returned as they stand in the fields, untrimmed, and they can be empty; the
// dates are the ones the last check stored, not what the boxes show now.
QString TfrmMenuRiepCosti::taxCodeFilter() const { return m_taxCode->text(); }
QString TfrmMenuRiepCosti::descriptionFilter() const { return m_description->text(); }
QString TfrmMenuRiepCosti::startDate() const { return m_startDate->text(); }
QString TfrmMenuRiepCosti::endDate() const { return m_endDate->text(); }
// After a passed check the waiting text is still up while the summary opens, so it has to be taken
// away from there.
void TfrmMenuRiepCosti::hideWaitingText() { m_waiting->hide(); }

// The press comes before the release that makes the click, so the text is already up when the
// click handler starts its work. The event is passed on to the base class and not swallowed;
// otherwise the button would not react to the press.
bool TfrmMenuRiepCosti::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::MouseButtonPress)
        m_waiting->show();
    return QWidget::eventFilter(watched, event);
}

// Returns true if the summary may open. On a refusal it hides the waiting text, tells the reason
// and puts the focus on the field concerned.
bool TfrmMenuRiepCosti::checkFields()
{
    // The seven texts are matched by position, so two of them swapped would still compile: the
    // year, then day, month and year of the start, then the same for the end.
    const IncomePeriodCheck check =
        CheckIncomePeriod({m_year->text(), m_startDay->text(), m_startMonth->text(), m_startYear->text(),
                           m_endDay->text(), m_endMonth->text(), m_endYear->text()});
    // Stored before the result is looked at, so after a refusal too the labels hold what this
    // check returned and not the dates of an earlier one.
    m_startDate->setText(check.start);
    m_endDate->setText(check.end);
    if (check.failure.isEmpty())
        return true;
    m_waiting->hide();
    using Field = IncomePeriodField;
    // The check names a field by an enum value and knows nothing of widgets; this table translates
    // it. A further field the check can point at needs its own entry.
    const std::pair<Field, QWidget*> fields[] = {{Field::Year, m_year},         {Field::StartDay, m_startDay},
                                                 {Field::StartMonth, m_startMonth}, {Field::EndDay, m_endDay},
                                                 {Field::EndMonth, m_endMonth}};
    QWidget* focus = nullptr;
    for (const auto& [field, control] : fields)
        if (field == check.focus)
            focus = control;
    // The two kinds of refusal differ in order as well as in looks: a plain one moves the focus
    // first and then shows its message, while a warning is shown first and the focus moves once it
    // is closed.
    if (check.plain) {
        if (focus)
            TakeFocus(focus);
        platform::dialogs().message(check.failure);
    } else {
        platform::dialogs().warning(check.failure);
        TakeFocus(focus);
    }
    return false;
}

void TfrmMenuRiepCosti::btnVisualizzaClick()
{
    // An archive that cannot be read is told by the list, which reads it, with its reason; what
    // else goes wrong reaches the error boundary with its own. Either way the waiting text goes.
    // On a throw the waiting text goes here; otherwise the checks and the summary see to it.
    auto hideWaiting = qScopeGuard([this] { m_waiting->hide(); });
    // The check has to run first, as it also writes the dates that startDate() and endDate() give
    // out.
    if (checkFields())
        ShowModal<TfrmRiepCosti>(this);
    hideWaiting.dismiss();
}

void TfrmMenuRiepCosti::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Restoring the window from minimised arrives as a spontaneous event; returning here keeps
    // what the user has typed.
    if (event->spontaneous())
        return;
    guarded([this] {
        m_taxCode->clear();
        m_description->clear();
        // Clears the selection as well as the text, so no day or month is chosen at the start and
        // the user has to pick the interval anew.
        for (ComboEdit* combo : {m_startDay, m_startMonth, m_endDay, m_endMonth}) {
            combo->setSelectedIndex(-1);
            combo->setText(QString());
        }
        // Today's year as four digits, for example 2024, which is just what the field's length
        // allows.
        m_year->setText(Clock::today().toString(QStringLiteral("yyyy")));
        // Set directly and not left to textChanged, which QLineEdit does not emit when the new
        // text equals the old one, as on a second visit in the same year.
        m_startYear->setText(Trim(m_year->text()));
        m_endYear->setText(Trim(m_year->text()));
        m_waiting->hide();
        // The year is already filled in, so typing starts at the first empty field.
        m_taxCode->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace tavorin
