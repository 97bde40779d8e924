#pragma once
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/storage/RecordArchive.h"
#include "core/app/SpreadsheetExport.h"
#include "ui/windows/Windows.h"

class QAbstractButton;
class QLabel;
class QTableWidget;

namespace tavorin {

class StatusHint;

// The export flow of every spreadsheet export: asks first (No writes nothing), writes the file
// beside the executable, then offers to open it and on Yes hands its quoted full path to the
// shell. A file that cannot be written gives the message ExportFailedText with why under it
// (ExportFailedMessage). Returns true when the file was written.
bool RunSpreadsheetExport(const SpreadsheetLayout& layout, const std::vector<QStringList>& rows);

extern const QString ExportQuestionText;
extern const QString ExportDoneQuestionText;
extern const QString ExportFailedText;
// The box of an export whose file could not be written: its text and why; a write the system could
// not confirm is told in its own words instead, and a busy file under the busy head.
QString ExportFailedMessage(const FileFailure& failure);
// "Esporta" on a grid whose archive could not be read whole: nothing is written over `fileName`.
QString ExportOfUnreadArchiveText(const QString& fileName);

// One column of an export grid after the row number: its header and width in the window, whether
// the user may type into its cells, and its header cell in the file (the title defaults to the
// grid header).
struct GridExportColumn {
    GridExportColumn(QString header, int gridWidth, int exportWidth, bool editable = false, QString name = {},
                     QString exportTitle = {}, SpreadsheetCell cells = SpreadsheetCell::Text)
        : header(std::move(header))
        , gridWidth(gridWidth)
        , exportWidth(exportWidth)
        , editable(editable)
        , name(std::move(name))
        , exportTitle(std::move(exportTitle))
        , cells(cells)
    {
    }

    QString header;
    int gridWidth;
    int exportWidth;
    bool editable;
    QString name;        // the column's own name ("colNumero"), when it has one
    QString exportTitle; // when the file's title differs from the grid header
    SpreadsheetCell cells; // amounts are numbers in the file; everything else text, as shown
};

// The base of every export window: a white toolbar strip with the banner imgLogo, the hand icoHand
// and the pictures cmdEsporta, cmdGuida and cmdEsci; the grid grdRecords ("N." in column 0, the
// subclass's columns after it, ten empty rows until filled; every heading whole, and every amount,
// quantity and date written into a cell whole, its column widened as it needs); the status line
// panInfo. Shown, it fills the grid once (fillGrid); cmdEsporta writes the grid as it stands at that
// moment, every row, columns 1 to C, through the export flow. A grid whose last fill could not read
// its archive (or failed otherwise) says so in the line "lblArchivioNonLetto" under it, which the
// grid makes room for (the status line's hints come and go), and is not exported: the file it would
// write over stays as it is.
class GridExportWindow : public ModalWindow {
    Q_OBJECT
public:
    struct Options {
        QString caption;                       // " Esporta archivio clienti in Microsoft Excel"
        QString fileName;                      // "Clienti.xls"
        QString sheetName;                     // "Riepilogo Clienti"
        std::vector<GridExportColumn> columns; // grid columns 1 to C
        QString helpTitle;
        QString helpText;                      // paragraphs joined by "\r\n\r\n"
        QSize clientSize{862, 560};
        // Where the grid stands; a window with controls above the grid moves it down.
        QRect gridGeometry{20, 88, 821, 409};
        int designRows = 10;
        QString statusText = QStringLiteral("Esportazione archivio in Microsoft Excel.");
    };

    explicit GridExportWindow(Options options, QWidget* parent = nullptr);

    const Options& options() const { return m_options; }
    QTableWidget* grid() const { return m_grid; }       // grdRecords
    QLabel* statusLine() const { return m_status; }     // panInfo
    QLabel* unreadLine() const { return m_unreadLine; } // lblArchivioNonLetto
    StatusHint* hints() const { return m_hints; }       // for the subclass's own controls
    QWidget* container() const { return m_container; }  // panContainer: the subclass's controls go here

    // The file's layout: its name, sheet name and the header cells of columns 1 to C.
    SpreadsheetLayout layout() const;
    // Every grid row, from the first to the last, as the cells of columns 1 to C.
    std::vector<QStringList> exportRows() const;

    // Filling: the row count, and a row's cells. setRecordRow writes `number` into "N." and
    // `cells` into columns 1, 2, ... (trimmed texts are the caller's business).
    void setRowCount(int rows);
    void setRecordRow(int row, int number, const QStringList& cells);
    void setCell(int row, int column, const QString& text);
    QString cell(int row, int column) const;
    // The grid column of a named column ("colNote"); -1 when none has that name. "colNum" is 0.
    int columnOf(const QString& name) const;

    // cmdEsporta: the export flow for this window's file.
    void exportGrid();

protected:
    // Fills the grid when the window is shown, adding to `met` what its reads returned; false when
    // its own read said the archive could not be read whole. Through fillFromArchive: what it
    // throws is told by the error boundary, and the rows filled so far stay.
    virtual bool fillGrid(ArchiveReadOutcome& met)
    {
        (void)met;
        return true;
    }
    // One fill of the grid from the archive (`fill` as fillGrid), told as every window's read is
    // (ReadArchiveForWindow); the grid may be exported only after a fill that read its archive.
    void fillFromArchive(const std::function<bool(ArchiveReadOutcome& met)>& fill);

    void showEvent(QShowEvent* event) override;

private:
    void buildToolbar();
    void buildGrid();
    void buildStatusLine();
    void buildUnreadLine();
    void showUnread(bool unread);
    void widenForValue(int column, const QString& text);

    Options m_options;
    QWidget* m_container = nullptr;
    QTableWidget* m_grid = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_unreadLine = nullptr;
    StatusHint* m_hints = nullptr;
    bool m_filled = false;
    bool m_exportable = false; // the last fill read its archive whole
};

} // namespace tavorin
