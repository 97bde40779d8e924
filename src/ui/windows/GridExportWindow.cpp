/*
 * Shows an archive's rows in a grid and writes that grid to a spreadsheet file. The options given
 * to the constructor decide the size, columns, texts and file name. The first show fills the grid
 * through fillFromArchive, whose outcome sets m_exportable. A press of cmdEsporta goes to
 * exportGrid, which checks that flag and hands layout() and exportRows() to RunSpreadsheetExport
 * for the questions, the write and the messages. The rows exported are the texts in the grid, so
 * what is typed into an editable cell reaches the file.
 */
#include "ui/windows/GridExportWindow.h"

#include "ui/widgets/Commands.h"

#include <QHeaderView>
#include <algorithm>
#include <QStyleOptionViewItem>
#include <QLabel>
#include <QPainter>
#include <QShowEvent>
#include <QTableWidget>

#include "core/storage/FileErrors.h"
#include "core/app/ListRules.h"
#include "core/common/DataFolder.h"
#include "core/common/Dates.h"
#include "core/common/Numbers.h"
#include "ui/windows/AppWindows.h"
#include "ui/widgets/DrawnPicture.h"
#include "ui/windows/Guida.h"
#include "ui/widgets/Pictures.h"
#include "ui/windows/ArchiveRead.h"
#include "ui/widgets/Shapes.h"
#include "ui/widgets/StatusHint.h"
#include "ui/widgets/Theme.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"

namespace tavorin {

const QString ExportQuestionText = QStringLiteral(
    "L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di schede presenti in "
    "archivio.\r\n\r\nSi vuole esportare i dati adesso?");
const QString ExportDoneQuestionText = QStringLiteral(
    "Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di Excel?");
const QString ExportFailedText = QStringLiteral(
    "Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi che il file di Excel non sia già "
    "aperto.");

QString ExportOfUnreadArchiveText(const QString& fileName)
{
    return QStringLiteral("Attenzione: l'archivio non è stato letto per intero, quindi i dati non sono stati "
                          "esportati.\n\r\n\rIl file \"%1\" non è stato modificato.")
        .arg(fileName);
}

// The order of the tests matters: an unconfirmed failure shows its reason alone, a busy one takes
// the shared file message, and only the rest get the text about Excel.
QString ExportFailedMessage(const FileFailure& failure)
{
    if (failure.unconfirmed)
        return failure.reason;
    if (failure.busy) // the old file, written over in a folder that makes no new one
        return FileFailureMessage(failure);
    // With no reason the general text stands alone, without trailing blank lines.
    return failure.reason.isEmpty() ? ExportFailedText
                                    : ExportFailedText + QStringLiteral("\n\r\n\r") + FailureSentence(failure.reason);
}

// True means the file was written, whatever the answer about opening it; false means the clerk
// declined or the write failed, and the failure has been told by then.
bool RunSpreadsheetExport(const SpreadsheetLayout& layout, const std::vector<QStringList>& rows)
{
    // What throws here goes on to the error boundary, which tells it with its own reason.
    if (!platform::dialogs().ask(ExportQuestionText))
        return false;
    const QString path = DataFolder::file(layout.fileName);
    if (const FileFailure failure = WriteSpreadsheet(path, layout, rows); failure.failed()) {
        platform::dialogs().message(ExportFailedMessage(failure));
        return false;
    }
    // The quotes keep a path with spaces in one piece.
    if (platform::dialogs().ask(ExportDoneQuestionText))
        platform::shell().open(u'"' + path + u'"');
    return true;
}

namespace {

constexpr int kToolbarHeight = 72;
constexpr int kRowHeight = 21;
constexpr int kUnreadLineHeight = 26;

// The banner of the toolbar strip: the program's mark and the window's kind of work.
void PaintBanner(QPainter& p, const QRectF& r)
{
    // The mark is a square with 4 pixels above and below. In a banner 60 high it is 52 wide, and
    // the title starts 68 from the left edge.
    const qreal side = r.height() - 8;
    artwork::PaintMark(p, QRectF(r.left() + 4, r.top() + 4, side, side));
    artwork::PaintTitle(p, QRectF(r.left() + side + 16, r.top(), r.width() - side - 16, r.height()),
                        QStringLiteral("Esportazione dati in Microsoft Excel"), false, 13);
}

} // namespace

// The parameter is moved into m_options, so the body must read m_options and never options. The
// container comes before the build calls because they parent their widgets to it.
GridExportWindow::GridExportWindow(Options options, QWidget* parent)
    : ModalWindow(parent, Frame::Fixed)
    , m_options(std::move(options))
{
    setWindowTitle(m_options.caption);
    setFixedSize(m_options.clientSize);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, theme::ExportGround);
    setPalette(palette);

    m_container = new QWidget(this);
    m_container->setObjectName(QStringLiteral("panContainer"));
    m_container->setGeometry(QRect(QPoint(0, 0), m_options.clientSize));

    buildStatusLine(); // first: the hints write into it
    buildToolbar();
    buildGrid();
    buildUnreadLine();
    m_hints->clearOver(this);
    m_hints->clearOver(m_container);
    CentreOnScreen(this);
}

void GridExportWindow::buildToolbar()
{
    auto* strip = new ShapeRect(QStringLiteral("shpSfondo"), Qt::white, theme::ExportToolbarEdge, m_container);
    strip->setGeometry(0, 0, m_options.clientSize.width(), kToolbarHeight);
    m_hints->clearOver(strip);

    auto* banner = new DrawnPicture(QStringLiteral("imgLogo"), PaintBanner, DrawnPicture::Role::Decoration, strip);
    banner->setGeometry(16, 6, 420, kToolbarHeight - 12);

    // The position in this table is also the index used for the click handlers below, so a tool
    // moved here must be moved there too.
    struct Tool {
        const char* name;
        Picture picture;
        const char16_t* hint;
    };
    const Tool tools[] = {
        {"cmdEsporta", Picture::Export, u"Esporta l'archivio in formato Microsoft Excel."},
        {"cmdGuida", Picture::Help, u"Visualizza la pagina della guida sensibile al contesto."},
        {"cmdEsci", Picture::Exit, u"Esci da questo ambiente di lavoro."},
    };
    constexpr int side = 52;
    constexpr int pitch = 60;
    // Leaves 16 pixels free at the right: the gap after the last button is added back. With three
    // tools on a window 800 wide, x starts at 800 - 16 - 180 + 8 = 612, and the last button runs
    // from 732 to 784.
    int x = m_options.clientSize.width() - 16 - pitch * int(std::size(tools)) + (pitch - side);
    auto* hand = new DrawnPicture(QStringLiteral("icoHand"), PicturePaint(Picture::Hand, 6),
                                  DrawnPicture::Role::Decoration, strip);
    // Ends 6 pixels before the first button (x - 50 + 44).
    hand->setGeometry(x - 50, (kToolbarHeight - 40) / 2, 44, 40);
    std::vector<QAbstractButton*> buttons;
    for (const Tool& tool : tools) {
        auto* button = new DrawnPicture(QString::fromLatin1(tool.name), PicturePaint(tool.picture, 4),
                                        DrawnPicture::Role::Clickable, strip);
        button->setGeometry(x, (kToolbarHeight - side) / 2, side, side);
        m_hints->add(button, QString::fromUtf16(tool.hint));
        buttons.push_back(button);
        x += pitch;
    }
    OnClick(buttons[0], this, [this] { exportGrid(); });
    OnClick(buttons[1], this, [this] { OpenHelpWindow(this, m_options.helpTitle, m_options.helpText); });
    CloseWindowClick(buttons[2], this);
}

void GridExportWindow::buildGrid()
{
    // Grid column 0 holds the row number, so entry i of m_options.columns is grid column i + 1
    // throughout this class.
    const int columns = int(m_options.columns.size()) + 1;
    m_grid = new QTableWidget(m_options.designRows, columns, m_container);
    m_grid->setObjectName(QStringLiteral("grdRecords"));
    m_grid->setGeometry(m_options.gridGeometry);
    m_grid->setAlternatingRowColors(true);
    m_grid->setFont(theme::ExportGridFont());
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_grid->horizontalHeader()->setFont(theme::ExportGridHeadingFont());
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // These triggers hold for the whole grid; the flags that setCell gives each item decide which
    // columns really open an editor.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    m_grid->setStyleSheet(QStringLiteral("QTableWidget { alternate-background-color: %1; background: white; }").arg(theme::Css(theme::ExportAlternateRow)));

    QStringList headers{QStringLiteral("N.")};
    for (const GridExportColumn& column : m_options.columns)
        headers << column.header;
    m_grid->setHorizontalHeaderLabels(headers);
    // A starting width only: widenForValue can grow this column too, as row numbers are numbers.
    m_grid->setColumnWidth(0, 60);
    // A heading shows whole: its column is at least as wide as the heading needs.
    for (int c = 1; c < columns; ++c)
        m_grid->setColumnWidth(c, std::max(m_options.columns[size_t(c - 1)].gridWidth,
                                           m_grid->horizontalHeader()->sectionSizeHint(c)));
    // Every cell gets an item even while blank, because Qt treats a cell without one as editable,
    // whatever the column's option says.
    for (int r = 0; r < m_options.designRows; ++r)
        for (int c = 0; c < columns; ++c)
            setCell(r, c, QString());
    m_hints->clearOver(m_grid);
    // The viewport is a widget of its own and takes the mouse over the cells, so it is registered
    // beside the grid.
    m_hints->clearOver(m_grid->viewport());
}

void GridExportWindow::buildStatusLine()
{
    const QSize size = m_options.clientSize;
    auto* bar = new ShapeRect(QStringLiteral("shpInfo"), theme::ExportStatusFill, QColor(), m_container, 4);
    bar->setGeometry(20, size.height() - 50, size.width() - 41, 36);
    m_status = new QLabel(m_options.statusText, bar);
    m_status->setObjectName(QStringLiteral("panInfo"));
    m_status->setGeometry(12, 0, bar->width() - 24, bar->height());
    m_status->setFont(theme::ExportStatusFont());
    m_status->setStyleSheet(QStringLiteral("color: white;"));
    m_hints = new StatusHint(m_status, this);
    m_hints->clearOver(bar);
}

// Under the grid, in the room the grid gives up while it is shown.
void GridExportWindow::buildUnreadLine()
{
    m_unreadLine = MakeUnreadLine(m_container);
    const QRect grid = m_options.gridGeometry;
    // QRect::bottom() is the last row inside, hence the + 1. For a grid at top 100 and 300 high,
    // bottom() is 399 and the line starts at 374, ending where the full grid ends; showUnread
    // shortens the grid to stop at 374.
    m_unreadLine->setGeometry(grid.left(), grid.bottom() + 1 - kUnreadLineHeight, grid.width(), kUnreadLineHeight);
    m_hints->clearOver(m_unreadLine);
}

void GridExportWindow::showUnread(bool unread)
{
    // Worked out from the geometry in the options, not the current one, so repeated calls never
    // shrink the grid twice.
    m_grid->setGeometry(m_options.gridGeometry.adjusted(0, 0, 0, unread ? -kUnreadLineHeight : 0));
    m_unreadLine->setVisible(unread);
}

// Walks the same columns in the same order as exportRows, so each title and width meets its own
// cells. The number column is in neither.
SpreadsheetLayout GridExportWindow::layout() const
{
    SpreadsheetLayout layout{m_options.fileName, m_options.sheetName, {}};
    for (const GridExportColumn& column : m_options.columns)
        layout.columns.push_back(
            {column.exportTitle.isEmpty() ? column.header : column.exportTitle, column.exportWidth, column.cells});
    return layout;
}

std::vector<QStringList> GridExportWindow::exportRows() const
{
    std::vector<QStringList> rows;
    rows.reserve(size_t(m_grid->rowCount()));
    // Blank rows go out as well, so the row count has to match the records by the time of an
    // export.
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 1; c <= int(m_options.columns.size()); ++c)
            cells << cell(r, c);
        rows.push_back(cells);
    }
    return rows;
}

void GridExportWindow::setRowCount(int rows)
{
    const int before = m_grid->rowCount();
    m_grid->setRowCount(rows);
    // Only added rows are blanked: going from 20 to 25 touches rows 20 to 24. Rows that stay keep
    // their texts until setRecordRow replaces them, and when the count shrinks the loop does
    // nothing.
    for (int r = before; r < rows; ++r)
        for (int c = 0; c < m_grid->columnCount(); ++c)
            setCell(r, c, QString());
}

void GridExportWindow::setRecordRow(int row, int number, const QStringList& cells)
{
    setCell(row, 0, QString::number(number));
    // A list shorter than the columns leaves the remaining cells empty, since value() gives an
    // empty string past the end; surplus entries are ignored.
    for (int c = 1; c < m_grid->columnCount(); ++c)
        setCell(row, c, cells.value(c - 1));
}

void GridExportWindow::setCell(int row, int column, const QString& text)
{
    QTableWidgetItem* item = m_grid->item(row, column);
    // Flags are set once, when the item is made; later calls change only the text. The number
    // column is never editable.
    if (!item) {
        item = new QTableWidgetItem;
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (column > 0 && m_options.columns[size_t(column - 1)].editable)
            flags |= Qt::ItemIsEditable;
        item->setFlags(flags);
        m_grid->setItem(row, column, item);
    }
    item->setText(text);
    widenForValue(column, text);
}

void GridExportWindow::widenForValue(int column, const QString& text)
{
    // An amount, a quantity or a date shows whole, never cut into another number: its column grows
    // to the widest one it holds. A text keeps the column's width and is elided as usual.
    double number = 0;
    // Only whether the text parses counts; the number itself is not used.
    if (text.isEmpty() || !(TryTextToNumber(text, &number) || IsValidDateText(text)))
        return;
    QStyleOptionViewItem option;
    option.initFrom(m_grid);
    option.font = m_grid->font();
    option.fontMetrics = QFontMetrics(option.font);
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = text;
    // The style measures the text with its own item margins, as it would when drawing it.
    // showGrid() adds one pixel for the grid line when that is shown.
    const int needed = m_grid->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), m_grid).width()
                       + m_grid->showGrid();
    // Columns only grow here, so one stays wide after its widest value is replaced.
    if (needed > m_grid->columnWidth(column))
        m_grid->setColumnWidth(column, needed);
}

QString GridExportWindow::cell(int row, int column) const
{
    const QTableWidgetItem* item = m_grid->item(row, column);
    return item ? item->text() : QString();
}

// Gives the grid column for a name: 0 for colNum, 3 for the third option column, -1 when nothing
// matches. An empty name never matches, so unnamed columns cannot be found by mistake.
int GridExportWindow::columnOf(const QString& name) const
{
    if (name == QLatin1String("colNum"))
        return 0;
    for (size_t c = 0; c < m_options.columns.size(); ++c)
        if (!name.isEmpty() && m_options.columns[c].name == name)
            return int(c) + 1;
    return -1;
}

void GridExportWindow::exportGrid()
{
    // A cell still being typed into counts as typed: the pictures take no focus, so the editor
    // is still open when cmdEsporta is pressed.
    // The view's editors live on its viewport; any other widget there is passed over by commitData.
    for (QWidget* editor : m_grid->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (editor->isVisible())
            QMetaObject::invokeMethod(m_grid, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, editor));
    // Rows that stand for an archive not read would replace a good file with an empty or short one.
    if (!m_exportable) {
        platform::dialogs().message(ExportOfUnreadArchiveText(m_options.fileName));
        return;
    }
    RunSpreadsheetExport(layout(), exportRows());
}

void GridExportWindow::showEvent(QShowEvent* event)
{
    ModalWindow::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore after minimising, and must
    // not fill the grid.
    if (m_filled || event->spontaneous())
        return;
    // Set before the fill, so another show arriving while it runs does not start a second one.
    m_filled = true;
    fillFromArchive([this](ArchiveReadOutcome& met) { return fillGrid(met); });
}

void GridExportWindow::fillFromArchive(const std::function<bool(ArchiveReadOutcome& met)>& fill)
{
    // Cleared first and set only from a read that returns: if the fill throws, the assignment
    // below never happens and exportGrid keeps refusing.
    m_exportable = false;
    showUnread(false);
    // What the fill throws is told with its own reason; the rows filled so far stay, not exported.
    guarded([&] { m_exportable = ReadArchiveForWindow(fill, [this] { showUnread(true); }); });
}

} // namespace tavorin
