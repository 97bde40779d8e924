#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>

class QAbstractButton;
class QLabel;
class QPushButton;

namespace tavorin {

class ComboEdit;
class LineEdit;
class StatusHint;

// The goods section of the invoice and transport-document windows: 50 lines of eight cells, ten
// to a page on five pages that lie on one spot, the pager under them and the document total
// beside "Calcola Totale ... >>". Cell NN of a column is named prefix + NN ("txtQuant07"), as the
// stored goods-line block names its fields. The grid lays the lines out and turns the pages; the
// columns' own key, exit and change rules are added by the window through the cell accessors, and
// the article-import buttons only report which line they belong to.
class GoodsLineGrid : public QWidget {
    Q_OBJECT
public:
    enum Column { Quantity, Description, UnitPrice, Discount, Taxable, VatRate, VatNature, LineTotal };
    static constexpr int ColumnCount = 8;
    static constexpr int LineCount = 50;
    static constexpr int PageCount = 5;
    static constexpr int LinesPerPage = 10;

    struct ColumnSpec {
        Column column;
        const char* prefix;   // "txtQuant"
        const char16_t* caption;
        int x;
        int width;
        Qt::Alignment alignment;
        int maxLength;        // typed or pasted characters; 0 for none (nothing can be typed there)
        bool readOnly;        // filled only by code or a picker
    };
    static const std::array<ColumnSpec, ColumnCount>& Columns();

    struct Options {
        QString calculateCaption;          // "Calcola Totale Fattura >>"
        std::array<QString, PageCount> pageBackgrounds; // names of the pages' background shapes
    };
    static Options InvoiceOptions();
    static Options DdtOptions();

    explicit GoodsLineGrid(const Options& options, QWidget* parent = nullptr);

    // Cells, lines numbered 1..50.
    LineEdit* edit(Column column, int line) const; // every column but VatRate
    ComboEdit* rate(int line) const;
    QWidget* cell(Column column, int line) const;
    QAbstractButton* importButton(int line) const;
    static QString cellName(Column column, int line);

    QPushButton* previousButton() const { return m_previous; }
    QPushButton* nextButton() const { return m_next; }
    QPushButton* calculateButton() const { return m_calculate; }
    QLabel* pageLabel() const { return m_pageLabel; }
    QLabel* totalLabel() const { return m_total; }          // lblTotFattura
    QLabel* taxableTotalLabel() const { return m_taxable; } // lblAllImponibile, hidden
    QLabel* taxTotalLabel() const { return m_tax; }         // lblAllImposta, hidden
    QLabel* configuredRate(int index) const { return m_rates[index]; } // memIva01..03, hidden
    QWidget* page(int page) const { return m_pages[page - 1]; }

    // "-----  Linee da 1 a 10  -----" and so on.
    static QString PageText(int page);
    // Shows page 1..5 with its pager state; the focus stays where it is.
    void showGoodsPage(int page);
    // The page on show, read from the panels as the pager reads it.
    int currentPage() const;
    // The pager's clicks: the next or previous page, then the focus in its first quantity.
    void nextPage();
    void previousPage();

    // The item lists of the 50 rate drop-downs: the trimmed texts of memIva01..03, in order.
    // The rate shown on a line stays, and no item is selected afterwards.
    void fillVatRateLists();
    // Empties every cell, column by column (all quantities, then all descriptions, ...).
    void clearLines();

    // The status-line hints of the pager and the import buttons; the page backgrounds and the
    // footer shapes empty the line.
    void addHints(StatusHint& hints);
    // The grid's own background controls (its panel, the page backgrounds, the footer shapes).
    QList<QWidget*> backgrounds() const;

signals:
    // An article-import button was pressed for line 1..50.
    void importRequested(int line);

private:
    // The pager, the total and the hidden rates and totals under the pages.
    void addFooter(const QString& calculateCaption);
    // Page 1..5 over its background shape named `backgroundName`: the column captions and its lines.
    void addPage(int page, const QString& backgroundName);
    // Line 1..50 at height `y` of its page: its number, its cells and its import button.
    void addLine(QWidget* page, int line, int y);

    std::array<QWidget*, PageCount> m_pages{};
    std::array<std::array<QWidget*, LineCount>, ColumnCount> m_cells{};
    std::array<QAbstractButton*, LineCount> m_imports{};
    std::array<QLabel*, 3> m_rates{};
    QList<QWidget*> m_backgrounds;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_calculate = nullptr;
    QLabel* m_pageLabel = nullptr;
    QLabel* m_total = nullptr;
    QLabel* m_taxable = nullptr;
    QLabel* m_tax = nullptr;
};

} // namespace tavorin
