// The summary section of the invoice window: the VAT summary by rate and by nature, "CALCOLA  >>"
// with the data-check icon, and the section totals; the check-and-summary run that "CALCOLA  >>"
// and "Controlla dati inseriti" share.
#include "ui/invoice/FattureXML.h"
#include "ui/widgets/Theme.h"

#include "ui/widgets/Commands.h"
#include "core/common/FormTexts.h"
#include "core/common/Numbers.h"
#include "core/common/RecordLayout.h"
#include "core/common/Text.h"
#include "core/invoice/InvoiceCheckRun.h"
#include "core/invoice/InvoiceRecord.h"
#include "ui/windows/AppWindows.h"
#include "ui/widgets/DrawnPicture.h"
#include "ui/widgets/FieldCaption.h"
#include "ui/widgets/ComboEdit.h"
#include "ui/widgets/FocusRules.h"
#include "ui/widgets/FormControls.h"
#include "ui/widgets/Refusals.h"
#include "ui/widgets/GoodsLineGrid.h"
#include "ui/widgets/GoodsLineGridRules.h"
#include "ui/widgets/KeyRules.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/Shapes.h"
#include "ui/widgets/StatusHint.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace tavorin {

namespace {

// Lays out the VAT summary as a table of named cells and runs the check that fills it. The cells,
// the rate rows' combos and the totals are filed in members as they are built. A run collects the
// window's texts by control name, passes them to RunInvoiceCheck with the configured rates and a
// callback for the line totals, writes the returned texts back and then acts on how the run ended.
// The summary and XML sections must be built before connectCheckButtons, which uses the button
// pointers they set.
struct SummaryColumn {
    // First part of a cell's control name, completed by the row: "repIva" and "01" give
    // "repIva01". The mixed capitals matter, since the comparisons while building are
    // case-sensitive.
    const char* prefix;
    const char16_t* caption;
    int x;
    int width;
    // Horizontal part only; the vertical centring is added when the edit is built. The
    // chargeability combos do not use it.
    Qt::Alignment alignment;
};

// Left to right: rate, nature, taxable amount, tax, chargeability, legal reference.
const SummaryColumn kColumns[] = {
    {"repIva", u"% IVA:", 10, 74, Qt::AlignHCenter},
    {"repEsenz", u"Esenz.", 92, 60, Qt::AlignHCenter},
    {"repImponibile", u"Imponibile:", 160, 136, Qt::AlignRight},
    {"repImposta", u"Imposta:", 304, 136, Qt::AlignRight},
    {"RepEsigibilita", u"Esegibilità IVA:", 448, 226, Qt::AlignLeft},
    {"RepRife", u"Riferimento normativo:", 682, 236, Qt::AlignLeft},
};

// The headings end at 6 + 18 = 24, which leaves 4 pixels above the first row.
constexpr int kFirstRowY = 28;
// A cell of 24 plus a gap of 5. The tenth row starts at 28 + 9 * 29 = 289 and ends at 313, inside
// the table's height of 326; an eleventh would not fit.
constexpr int kRowPitch = 29;

} // namespace

// Builds ten rows by six columns, then the icon, the button and the totals beneath. Row and column
// together decide what a cell is: a combo or an edit, open to typing or not, blank or preset.
void TfrmFattureXML::buildSummarySection(QWidget* panel)
{
    auto* table = new QWidget(panel);
    table->setObjectName(QStringLiteral("panRiepilogo"));
    table->setGeometry(8, 8, 930, 326);
    // Created before the headings and cells so that, as the oldest sibling, it stays behind them.
    auto* background = new ShapeRect(QStringLiteral("sfoRiepilogo"), theme::SummaryGround, Qt::white, table, 6);
    background->setGeometry(table->rect());
    hints()->clearOver(table);
    hints()->clearOver(background);

    for (const SummaryColumn& c : kColumns) {
        auto* title = new QLabel(QString::fromUtf16(c.caption), table);
        title->setFont(theme::CaptionFont());
        title->setStyleSheet(QStringLiteral("color: %1;").arg(theme::Css(theme::Caption)));
        title->setGeometry(c.x, 6, c.width, 18);
    }

    // Rows 01 to 03 stand for the configured rates, rows N1 to N7 for the VAT natures.
    QStringList rows{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")};
    for (int n = 1; n <= 7; ++n)
        rows << QStringLiteral("N%1").arg(n);
    const QStringList chargeability{QStringLiteral("D - Esigibilità differita"),
                                    QStringLiteral("I - Esigibilità immediata"),
                                    QStringLiteral("S - Scissione dei pagamenti")};
    // The index gives both the row's height on screen and, for the rate rows, the slot in
    // m_chargeability. The rate rows must therefore stay first, at 0 to 2.
    for (int r = 0; r < rows.size(); ++r) {
        const QString row = rows[r];
        const bool natureRow = row.startsWith(QLatin1Char('N'));
        const int y = kFirstRowY + r * kRowPitch;
        for (const SummaryColumn& c : kColumns) {
            const QString name = QString::fromLatin1(c.prefix) + row;
            // A cell has no caption of its own, only its column's heading over its row: the clerk
            // asked about one knows it by both ("Riferimento normativo N1").
            const QString cellName = CaptionInSentence(QString::fromUtf16(c.caption)) + QLatin1Char(' ') + row;
            if (QLatin1String(c.prefix) == QLatin1String("RepEsigibilita")) {
                auto* combo = new ComboEdit(name, table);
                combo->setAccessibleName(cellName);
                combo->setGeometry(c.x, y, c.width, 24);
                combo->setFont(theme::SummaryChoiceFont());
                if (natureRow) {
                    // A VAT nature has no chargeability to choose: the combo gets no items, shows
                    // dashes and is left out of m_chargeability.
                    combo->edit()->setReadOnly(true);
                    combo->setText(QStringLiteral("---"));
                } else {
                    combo->addItems(chargeability);
                    // Together with the empty text below, leaves a rate row without a choice until
                    // one is made.
                    combo->setSelectedIndex(-1);
                    combo->setText(QString());
                    PickOnlyCombo(combo);
                    m_chargeability[r] = combo;
                }
                continue;
            }
            auto* edit = new LineEdit(name, table);
            edit->setAccessibleName(cellName);
            edit->setGeometry(c.x, y, c.width, 24);
            edit->setFont(QLatin1String(c.prefix) != QLatin1String("RepRife") ? theme::SummaryCellFont()
                                                                      : theme::SummaryReferenceFont());
            edit->setAlignment(c.alignment | Qt::AlignVCenter);
            // The legal reference is the one edit of the row open to typing, up to 100 characters.
            // The others are read-only and get their values from code.
            if (QLatin1String(c.prefix) == QLatin1String("RepRife")) {
                edit->setMaximumLength(100);
                UseTextKeyFilter(edit);
            } else {
                edit->setReadOnly(true);
            }
            // Presets the cells that do not apply to the row. Row N2 shows "---" as rate and tax,
            // "N2" as nature and a blank taxable amount; row 01 shows "---" as nature and leaves
            // its rate and amounts blank.
            const QLatin1String prefix(c.prefix);
            if (prefix == QLatin1String("repEsenz"))
                edit->setText(natureRow ? row : QStringLiteral("---"));
            else if (natureRow && (prefix == QLatin1String("repIva") || prefix == QLatin1String("repImposta")))
                edit->setText(QStringLiteral("---"));
            m_summaryEdits.insert(name, edit);
        }
    }

    m_checkIcon = new QLabel(panel);
    m_checkIcon->setObjectName(QStringLiteral("icoControlloDati"));
    m_checkIcon->setPixmap(DrawPicture(Picture::Hand, QSize(48, 48)));
    m_checkIcon->setGeometry(24, 350, 48, 48);
    m_summaryButton = addButton(QStringLiteral("btnRiepilogo"), QStringLiteral("CALCOLA  >>"), panel,
                                QRect(80, 354, 180, 40), InvoiceCheckProfile::of(InvoiceCheckMode::Summary).statusHint);

    struct Total {
        const char* name;
        const char16_t* caption;
        int x;
    };
    const Total totals[] = {
        {"txtTotImponibile", u"Tot. imponibile:", 330},
        {"txtTotImposta", u"Tot. imposta:", 530},
        {"txtTotDocumento", u"Tot. fattura:", 730},
    };
    for (const Total& t : totals) {
        auto* title = new QLabel(QString::fromUtf16(t.caption), panel);
        title->setFont(theme::CaptionFont());
        title->setStyleSheet(QStringLiteral("color: %1;").arg(theme::Css(theme::Caption)));
        title->setGeometry(t.x, 346, 190, 18);
        title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The dashes stand until a run writes a total. The label is filed by name because
        // invoiceTexts also asks for the totals by name.
        auto* value = new QLabel(QStringLiteral("---"), panel);
        value->setObjectName(QString::fromLatin1(t.name));
        value->setFont(theme::SummaryTotalFont());
        value->setStyleSheet(QStringLiteral("color: %1;").arg(theme::Css(theme::Remark)));
        value->setGeometry(t.x, 368, 190, 26);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_labels.insert(value->objectName(), value);
    }
}

// --- The check-and-summary run --------------------------------------------------------------------

void TfrmFattureXML::connectCheckButtons()
{
    OnClick(m_summaryButton, this, [this] { btnRiepilogoClick(); });
    OnClick(m_dataCheckButton, this, [this] { btnControlloDatiClick(); });
    // Hands the handler's result on to OnClick, unlike the two above, whose lambdas return
    // nothing.
    OnClick(m_createXmlButton, this, [this] { return btnCreaXMLClick(); });
}

void TfrmFattureXML::btnRiepilogoClick() { runInvoiceCheck(InvoiceCheckMode::Summary); }

// The mode selects a profile and is passed on to the run; the steps here are the same for both.
// The results are put on screen before any message appears, so the user reads it with the figures
// already in place.
void TfrmFattureXML::runInvoiceCheck(InvoiceCheckMode mode)
{
    const InvoiceCheckProfile& profile = InvoiceCheckProfile::of(mode);
    // Whatever the end of the run, the icon stops blinking and stays on show.
    m_timer->stop();
    // The timer may have been stopped while the icon was in the hidden half of a blink.
    m_checkIcon->setVisible(true);
    // Switched off before the run because the endings with a refusal return without touching the
    // button. It can only come back on through a completed run, so data that failed the check
    // leaves it disabled.
    if (profile.drivesCreateXml)
        m_createXmlButton->setEnabled(false);

    const FormControls controls(this);
    // The order is that of the summary rows: index 0 belongs to row 01, index 2 to row 03.
    const std::array<QString, 3> rates{m_goods->configuredRate(0)->text(), m_goods->configuredRate(1)->text(),
                                       m_goods->configuredRate(2)->text()};
    // The window's own line totals; the run goes on from what they left on screen.
    const auto lineTotals = [this](FormTexts& texts) {
        // A refusal does not end the callback: the line texts are still copied into the run's
        // texts, replacing entries of the same name, and the refusal is returned afterwards.
        const std::optional<Refusal> refused = CalculateGoodsLineTotals(*m_goods); // the run's to report
        const FormTexts computed = GoodsLineTexts(*m_goods);
        for (auto it = computed.values().cbegin(); it != computed.values().cend(); ++it)
            texts.set(it.key(), it.value());
        return refused;
    };
    // The run works on texts and not on widgets; lineTotals is the one part handed to it that
    // reaches into the window's grid.
    const InvoiceCheckResult result = RunInvoiceCheck(mode, invoiceTexts(controls), rates, lineTotals);

    // What the run got as far as stays on screen, also when it stopped.
    std::vector<FormWrite> writes;
    // Only the texts the run reports as written go back to the window; the other controls keep
    // what they hold.
    for (auto it = result.written.values().cbegin(); it != result.written.values().cend(); ++it)
        writes.push_back({it.key(), it.value()});
    controls.write(writes);

    switch (result.end) {
    case InvoiceCheckResult::End::MissingField:
    case InvoiceCheckResult::End::Refused:
        TellRefusal(this, {result.failure.message, result.failure.focus});
        return;
    case InvoiceCheckResult::End::Completed:
        // A completed run may have nothing to say, and then no dialog opens.
        if (!result.message.isEmpty())
            platform::dialogs().information(result.message);
        // The value is optional: when it is absent the button keeps its present state, and
        // otherwise it is set to true or false as the run decided.
        if (result.createXmlEnabled)
            m_createXmlButton->setEnabled(*result.createXmlEnabled);
        return;
    }
}

FormTexts TfrmFattureXML::invoiceTexts(const FormControls& controls)
{
    // The lambda runs on the first call only and the list is then shared by later calls. That
    // works because it holds names alone, nothing that belongs to one window.
    static const std::vector<QString> names = [] {
        std::vector<QString> all = InvoiceRecord::Controls();
        for (const char* name : {"txtTotImponibile", "txtTotImposta", "txtTotDocumento", "txtCodFiscTra",
                                 "txtProgressivo", "lblNumVoce"})
            all.push_back(QString::fromLatin1(name));
        // Adds nine names, three columns for each rate row. LineSuffix has to give the same "01"
        // to "03" that buildSummarySection uses for its rows.
        for (int row = 1; row <= 3; ++row)
            for (const char* column : {"repIva", "repImponibile", "repImposta"})
                all.push_back(QString::fromLatin1(column) + LineSuffix(row));
        // For the natures only the taxable amount is read, as their rate and tax cells hold
        // nothing but dashes.
        for (int row = 1; row <= 7; ++row)
            all.push_back(QStringLiteral("repImponibileN%1").arg(row));
        return all;
    }();
    return controls.read(names);
}

} // namespace tavorin
