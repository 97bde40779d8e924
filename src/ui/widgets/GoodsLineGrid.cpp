/*
 * Builds a paged grid of goods lines from one table of columns, which fixes the name prefix,
 * caption, place and width of the cells. The pages are all created at once and the lines are
 * numbered straight through them. Turning a page only changes which one is hidden, so cells of the
 * other pages can still be filled and cleared, and the page on show is found again from that
 * hidden state. No amount is worked out here: the grid holds the cells, the rates and the total
 * labels, and passes a request to import a line on as a signal.
 */
#include "ui/widgets/GoodsLineGrid.h"

#include "ui/widgets/Commands.h"

#include "core/common/GoodsLineBlock.h"
#include "core/common/RecordLayout.h"
#include "core/common/Text.h"
#include "ui/widgets/DrawnPicture.h"
#include "ui/widgets/ComboEdit.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/Pictures.h"
#include "ui/widgets/Refusals.h"
#include "ui/widgets/Shapes.h"
#include "ui/widgets/StatusHint.h"
#include "ui/widgets/Theme.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace tavorin {

namespace {

// Pixels within a page. A cell of 24 in a pitch of 32 leaves 8 between two rows.
constexpr int kRowTop = 30;
constexpr int kRowPitch = 32;
constexpr int kCellHeight = 24;
// The import button stands in the gap after the description, which ends at 111 + 228 = 339: it
// covers 344 to 366, and the unit price begins at 373. A change to either column must keep that
// gap.
constexpr int kImportX = 344;

// Rows count from 1 on every page: row 1 stands at 30, row 3 at 30 + 32 * 2 = 94.
int rowY(int row) { return kRowTop + kRowPitch * (row - 1); }

QPushButton* footerButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLabel* hiddenLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Hidden explicitly, so that showing the grid does not show the label with it.
    label->hide();
    return label;
}

// A cell of a goods line: the rate a list to choose from, every other column an edit. The computed
// amounts read in the remark colour.
QWidget* makeCell(const GoodsLineGrid::ColumnSpec& c, const QString& name, QWidget* page)
{
    // Returns before the alignment, length and read-only flag are used, so those values in the
    // rate's entry of Columns() have no effect. The casts in edit() and rate() rely on this choice
    // of type.
    if (c.column == GoodsLineGrid::VatRate) {
        auto* combo = new ComboEdit(name, page);
        combo->setFont(theme::GridCellFont());
        return combo;
    }
    auto* edit = new LineEdit(name, page);
    edit->setFont(theme::GridCellFont());
    edit->setAlignment(c.alignment | Qt::AlignVCenter);
    edit->setMaximumLength(c.maxLength);
    edit->setReadOnly(c.readOnly);
    if (c.column == GoodsLineGrid::Taxable || c.column == GoodsLineGrid::LineTotal) {
        // Only the text colour is set; the other colours still come from the palette the edit
        // inherits.
        QPalette computed;
        computed.setColor(QPalette::Text, theme::Remark);
        edit->setPalette(computed);
    }
    // Part of a quantity or price would read as another number.
    if (c.column != GoodsLineGrid::Description)
        edit->drawWholeInSmallerFont();
    return edit;
}

} // namespace

const std::array<GoodsLineGrid::ColumnSpec, GoodsLineGrid::ColumnCount>& GoodsLineGrid::Columns()
{
    // The entries must stand in the order of Column, because cellName picks one by its column
    // number. A column begins 6 pixels after the one before it ends (40 + 65 = 105, then 111),
    // except the unit price, which leaves room for the import button.
    static const std::array<ColumnSpec, ColumnCount> columns{{
        {Quantity, "txtQuant", GoodsColumns[Quantity].caption, 40, 65, Qt::AlignHCenter, 8, false},
        {Description, "txtDescBene", GoodsColumns[Description].caption, 111, 228, Qt::AlignLeft, 250, false},
        {UnitPrice, "txtPrezzoUni", GoodsColumns[UnitPrice].caption, 373, 110, Qt::AlignRight, 15, false},
        {Discount, "txtPercSconto", GoodsColumns[Discount].caption, 489, 60, Qt::AlignHCenter, 8, false},
        {Taxable, "txtImponibile", GoodsColumns[Taxable].caption, 555, 110, Qt::AlignRight, 0, true},
        {VatRate, "txtPercIva", GoodsColumns[VatRate].caption, 671, 74, Qt::AlignLeft, 0, false},
        {VatNature, "txtEsenz", GoodsColumns[VatNature].caption, 751, 50, Qt::AlignHCenter, 0, true},
        {LineTotal, "txtPrezzoTot", GoodsColumns[LineTotal].caption, 807, 110, Qt::AlignRight, 0, true},
    }};
    return columns;
}

GoodsLineGrid::Options GoodsLineGrid::InvoiceOptions()
{
    // The background names go by page: page p takes entry p - 1.
    return {QStringLiteral("Calcola Totale Fattura >>"),
            {QStringLiteral("sfoLinea01"), QStringLiteral("sfoSezBeni02"), QStringLiteral("sfoBeni03"),
             QStringLiteral("sfoBeni04"), QStringLiteral("sfoBeni05")}};
}

GoodsLineGrid::Options GoodsLineGrid::DdtOptions()
{
    return {QStringLiteral("Calcola Totale >>"),
            {QStringLiteral("sfoLinee01"), QStringLiteral("sfoLinee02"), QStringLiteral("sfoLinee03"),
             QStringLiteral("sfoLinee04"), QStringLiteral("sfoLinee05")}};
}

QString GoodsLineGrid::cellName(Column column, int line)
{
    return QString::fromLatin1(Columns()[column].prefix) + LineSuffix(line);
}

QString GoodsLineGrid::PageText(int page)
{
    // Page 2 reads from LinesPerPage + 1 to LinesPerPage * 2.
    return QStringLiteral("-----  Linee da %1 a %2  -----").arg(LinesPerPage * (page - 1) + 1).arg(LinesPerPage * page);
}

GoodsLineGrid::GoodsLineGrid(const Options& options, QWidget* parent)
    : QWidget(parent)
{
    resize(946, 426);
    m_backgrounds << this;
    // The footer comes first in the focus order, then the pages line by line.
    addFooter(options.calculateCaption);
    for (int p = 1; p <= PageCount; ++p)
        addPage(p, options.pageBackgrounds[p - 1]);

    // A page turned hides the field being edited: its exit rule runs first.
    OnClick(m_next, this, [this] { nextPage(); });
    OnClick(m_previous, this, [this] { previousPage(); });
    // Comes last, since it needs every page as well as the buttons and the label made by
    // addFooter.
    showGoodsPage(1);
}

void GoodsLineGrid::addFooter(const QString& calculateCaption)
{
    auto* footer = new ShapeRect(QStringLiteral("sfoBottom_Sez_03"), Qt::white, QColor(), this);
    footer->setGeometry(8, 376, 550, 42);
    auto* calculateShape = new ShapeRect(QStringLiteral("sfoCalcola"), theme::CalculateGround, QColor(), this);
    calculateShape->setGeometry(564, 376, 374, 42);
    // Under everything else, the calculation's ground lowest.
    footer->lower();
    calculateShape->lower();
    m_backgrounds << footer << calculateShape;

    m_previous = footerButton(this, QStringLiteral("btnIndietro"), QStringLiteral("<< Indietro"), QRect(15, 384, 140, 28));
    m_next = footerButton(this, QStringLiteral("btnAvanti"), QStringLiteral("Avanti >>"), QRect(411, 384, 140, 28));
    m_calculate = footerButton(this, QStringLiteral("btnCalcolaTotFattura"), calculateCaption, QRect(571, 384, 186, 28));

    m_pageLabel = new QLabel(PageText(1), this);
    m_pageLabel->setObjectName(QStringLiteral("lblScorri"));
    m_pageLabel->setGeometry(160, 388, 246, 20);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    m_pageLabel->setFont(theme::GridPageFont());
    m_pageLabel->setStyleSheet(QStringLiteral("color: %1;").arg(theme::Css(theme::GridPageLabel)));

    m_total = new QLabel(QStringLiteral("---"), this);
    m_total->setObjectName(QStringLiteral("lblTotFattura"));
    // Wide enough for the longest total in its font, beside the button that works it out.
    m_total->setGeometry(762, 388, 170, 20);
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_total->setFont(theme::GridTotalFont());
    m_total->setStyleSheet(QStringLiteral("color: %1;").arg(theme::Css(theme::Remark)));

    // The choices for the rate cells are copied from these labels by fillVatRateLists; a text
    // changed here later reaches the lists only when that runs again.
    for (int i = 0; i < 3; ++i)
        m_rates[i] = hiddenLabel(this, QStringLiteral("memIva") + LineSuffix(i + 1), QStringLiteral("0,00"));
    m_taxable = hiddenLabel(this, QStringLiteral("lblAllImponibile"), QStringLiteral("---"));
    m_tax = hiddenLabel(this, QStringLiteral("lblAllImposta"), QStringLiteral("---"));
}

void GoodsLineGrid::addPage(int p, const QString& backgroundName)
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("panLinee") + LineSuffix(p));
    page->setGeometry(8, 8, 930, 360);
    m_pages[p - 1] = page;
    // A refused cell of a page not on show brings its page (TellRefusal).
    OnReveal(page, [this, p] { showGoodsPage(p); });
    // Made before the captions and the cells, because Qt stacks later siblings above earlier ones:
    // the ground stays behind them.
    auto* background = new ShapeRect(backgroundName, theme::SummaryGround, Qt::white, page);
    background->setGeometry(6, 6, 918, 348);
    m_backgrounds << page << background;

    for (const ColumnSpec& c : Columns()) {
        auto* caption = new QLabel(QString::fromUtf16(c.caption), page);
        caption->setFont(theme::GridCaptionFont());
        caption->move(c.column == LineTotal ? 808 : c.x, 12);
        caption->adjustSize();
    }
    // The row places the line on its page, while the line number goes on from page to page: row 1
    // of page 2 is line LinesPerPage + 1.
    for (int row = 1; row <= LinesPerPage; ++row)
        addLine(page, LinesPerPage * (p - 1) + row, rowY(row));
    page->setVisible(p == 1);
}

void GoodsLineGrid::addLine(QWidget* page, int line, int y)
{
    auto* number = new QLabel(QStringLiteral("%1.").arg(line), page);
    number->setObjectName(QStringLiteral("lblRiga") + LineSuffix(line));
    number->setFont(theme::GridLineNumberFont());
    number->setStyleSheet(QStringLiteral("color: %1;").arg(theme::Css(theme::Remark)));
    // The numbers end just before the quantity, the one-digit ones in line with the two-digit
    // ones: "50." whole in its font, clear of the quantity's frame.
    number->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The width is 40 - 6 = 34, so the number ends at 38, two pixels short of the quantity.
    number->setGeometry(4, y + 4, Columns().front().x - 6, kCellHeight - 4);

    // Qt's default Tab order is the order of creation, so the focus runs along the line as the
    // columns are listed; the import picture takes no focus.
    for (const ColumnSpec& c : Columns()) {
        QWidget* cell = makeCell(c, cellName(c.column, line), page);
        cell->setGeometry(c.x, y, c.width, kCellHeight);
        // Its caption stands over the column: the clerk knows a cell by the column and the line.
        cell->setAccessibleName(GoodsCellCaption(cellName(c.column, line)));
        m_cells[c.column][line - 1] = cell;

        if (c.column == Description) {
            auto* import = new DrawnPicture(QStringLiteral("impLinea") + LineSuffix(line),
                                             PicturePaint(Picture::ImportLine), DrawnPicture::Role::Clickable, page);
            import->setGeometry(kImportX, y + 1, 22, 22);
            // Handed on: the window's handler of importRequested is the command.
            OnClick(import, this, [this, line] { emit importRequested(line); }, FocusedField::KeptAsTyped);
            m_imports[line - 1] = import;
        }
    }
}

LineEdit* GoodsLineGrid::edit(Column column, int line) const
{
    // The rate's cell is a ComboEdit, which must not be cast to LineEdit, so callers get null for
    // that column and use rate() instead. Lines count from 1 and are not checked.
    return column == VatRate ? nullptr : static_cast<LineEdit*>(m_cells[column][line - 1]);
}

ComboEdit* GoodsLineGrid::rate(int line) const { return static_cast<ComboEdit*>(m_cells[VatRate][line - 1]); }

QWidget* GoodsLineGrid::cell(Column column, int line) const { return m_cells[column][line - 1]; }

QAbstractButton* GoodsLineGrid::importButton(int line) const { return m_imports[line - 1]; }

// `page` must lie between 1 and PageCount: any other value hides all the pages, and currentPage
// then gives 0. The focus is left to the caller.
void GoodsLineGrid::showGoodsPage(int page)
{
    for (int p = 1; p <= PageCount; ++p)
        m_pages[p - 1]->setVisible(p == page);
    m_previous->setEnabled(page > 1);
    m_next->setEnabled(page < PageCount);
    m_pageLabel->setText(PageText(page));
}

int GoodsLineGrid::currentPage() const
{
    // Asks isHidden, not isVisible: a page that is to be shown counts as visible only once its
    // window is, so isVisible would find none before then.
    for (int p = 1; p <= PageCount; ++p)
        if (!m_pages[p - 1]->isHidden())
            return p;
    return 0;
}

void GoodsLineGrid::nextPage()
{
    // Stops short of the last page, from which there is nowhere to go.
    for (int p = 1; p < PageCount; ++p) {
        if (!m_pages[p - 1]->isHidden()) {
            showGoodsPage(p + 1);
            // The first line of the new page: from page 2, line LinesPerPage * 2 + 1.
            cell(Quantity, LinesPerPage * p + 1)->setFocus(Qt::OtherFocusReason);
            // Without this return the loop would next meet the page just shown and turn again, on
            // to the last one.
            return;
        }
    }
}

void GoodsLineGrid::previousPage()
{
    // Starts at 2, as page 1 has none before it. From page 3 it shows page 2 and focuses line
    // LinesPerPage + 1.
    for (int p = 2; p <= PageCount; ++p) {
        if (!m_pages[p - 1]->isHidden()) {
            showGoodsPage(p - 1);
            cell(Quantity, LinesPerPage * (p - 2) + 1)->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void GoodsLineGrid::fillVatRateLists()
{
    QStringList items;
    for (QLabel* rate : m_rates)
        items << Trim(rate->text());
    for (int line = 1; line <= LineCount; ++line) {
        ComboEdit* combo = rate(line);
        // Kept aside because refilling the list overwrites the edit's text. It is put back even
        // when the new list no longer contains it.
        const QString shown = combo->text();
        // Both are silenced until the end of this pass, so that refilling a list does not pass for
        // a change of the line's rate.
        const QSignalBlocker blockEdit(combo->lineEdit());
        const QSignalBlocker blockCombo(combo);
        combo->clear();
        combo->addItems(items);
        // Adding items to an empty list selects the first one. Dropping that selection also
        // empties the edit, so the text can be restored only after this.
        combo->setCurrentIndex(-1);
        combo->lineEdit()->setText(shown);
    }
}

// Empties the lines of all pages, computed cells included, since read-only stops typing but not
// code. Signals are not blocked, so a change handler may run while later cells are still filled.
// The rate lists, the totals and the page on show stay as they are.
void GoodsLineGrid::clearLines()
{
    for (const ColumnSpec& c : Columns()) {
        for (int line = 1; line <= LineCount; ++line) {
            if (c.column == VatRate)
                rate(line)->setText(QString());
            else
                edit(c.column, line)->setText(QString());
        }
    }
}

void GoodsLineGrid::addHints(StatusHint& hints)
{
    hints.add(m_next, QStringLiteral("Visualizza la pagina successiva dell'elenco dei beni e servizi."));
    hints.add(m_previous, QStringLiteral("Visualizza la pagina precedente dell'elenco dei beni e servizi."));
    for (QAbstractButton* import : m_imports)
        hints.add(import, QStringLiteral("Importa i dati dal magazzino."));
    // The grid itself, the footer grounds, the pages and their grounds: the surfaces around the
    // controls that carry a hint.
    for (QWidget* background : m_backgrounds)
        hints.clearOver(background);
}

// A copy of the list, but the widgets in it still belong to the grid.
QList<QWidget*> GoodsLineGrid::backgrounds() const { return m_backgrounds; }

} // namespace tavorin
