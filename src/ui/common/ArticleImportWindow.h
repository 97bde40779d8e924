#pragma once
#include "core/warehouse/ArticleImport.h"
#include "ui/common/SearchWindow.h"

namespace tavorin {

// The base of the article imports into a goods line (the invoice's and the transport
// document's): the article search, the chosen article, the quantity to unload and the two import
// buttons. The caller tag "linea01".."linea50" in lblMemory names the line; the subclass writes
// the article's description, price and rate into that line of its window.
class ArticleImportWindow : public SearchWindow {
    Q_OBJECT
public:
    explicit ArticleImportWindow(QWidget* parent = nullptr);

    LineEdit* quantity() const { return m_quantity; }

    // The goods line of a tag: "linea07" gives 7; any other text 0.
    static int LineOfTag(const QString& tag);

    // "Importa articolo e aggiorna giacenza" and "Importa articolo senza aggiornare giacenza".
    void importLoweringStock();
    void importKeepingStock();

protected:
    // Writes description, price and rate, in this order, into goods line `line` (1..50).
    virtual void fillLine(int line, const ChosenArticle& article) = 0;

    std::optional<QStringList> findLines(const QStringList& filters) override;

private:
    void chooseLine(const QString& line);
    // The chosen article, chosen again when the selection moved without a click.
    bool selectionChosen();
    void fill(const ChosenArticle& article);

    QLabel* m_code = nullptr;
    QLabel* m_description = nullptr;
    QLabel* m_stock = nullptr;
    QLabel* m_cost = nullptr;
    QLabel* m_value = nullptr;
    QLabel* m_position = nullptr;
    LineEdit* m_quantity = nullptr;
    std::optional<ChosenArticle> m_chosen;
    QString m_chosenLine;
};

} // namespace tavorin
