#pragma once
#include "core/warehouse/ArticleImport.h"
#include "ui/windows/ArchiveRead.h"
#include "ui/windows/SearchWindow.h"

namespace tavorin {

class DocumentWindow;

// The base of the article imports into a goods line (the invoice's and the transport
// document's): the article search, the chosen article, the quantity to unload and the two import
// buttons. The caller tag "linea01".."linea50" in lblMemory names the line; the article's
// description, price and rate go into that line of the document window on screen, and an import
// that lowers the stock also writes the quantity it took.
class ArticleImportWindow : public SearchWindow {
    Q_OBJECT
public:
    // What tells one import from the other.
    struct Target {
        QString kind;                // the window's class name: keys its remembered find text
        QString document;            // the start-up instance that receives the line ("frmDDT")
        StockValueRounding rounding; // how the stock value of a lowered stock is rounded
    };

    ArticleImportWindow(const Target& target, QWidget* parent = nullptr);

    LineEdit* quantity() const { return m_quantity; }

    // The goods line of a tag: "linea07" gives 7; any other text 0.
    static int LineOfTag(const QString& tag);

    // Opens the window for goods line `line` (1..50) and returns once it has closed.
    void runForLine(int line);

    // "Importa articolo e aggiorna giacenza" and "Importa articolo senza aggiornare giacenza".
    void importLoweringStock();
    void importKeepingStock();

protected:
    ArchiveLines findLines(const QStringList& filters) override;

private:
    // Loads the article a list line stands for into the labels, reading it as `cut` chooses; what
    // the read met comes back (a failure: the archive could not be read, the labels kept).
    ArchiveReadOutcome chooseLine(const ListLine& line, CutTail cut);
    // chooseLine as an import makes it: an archive that cannot be read is told with its reason,
    // and the window closes with the line unfilled (false).
    bool chooseLineTelling(const ListLine& line);
    // An archive that cannot be written during an import: its box, then the window closes with the
    // line unfilled.
    void failArchive(const FileFailure& failure);
    // Description, price and rate, in this order, into the goods line of the caller tag; with
    // `taken` (the quantity an import took off the stock) that quantity first, as a key in the
    // quantity would leave the line: its taxable amount and total to be worked out again.
    void fill(const ChosenArticle& article, const QString& taken = {});

    // The earlier import of a line, put back before another import that then did not go
    // through, taken off the stock again; told when it cannot be.
    void takeAgain(DocumentWindow& document, const TakenStock& earlier);

    Target m_target;

    QLabel* m_code = nullptr;
    QLabel* m_description = nullptr;
    QLabel* m_stock = nullptr;
    QLabel* m_cost = nullptr;
    QLabel* m_value = nullptr;
    QLabel* m_position = nullptr;
    LineEdit* m_quantity = nullptr;
    std::optional<ChosenArticle> m_chosen;
    ListLine m_chosenLine;
};

} // namespace tavorin
