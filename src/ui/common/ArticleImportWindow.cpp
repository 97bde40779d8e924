/*
 * Lets the user search the warehouse articles, choose one and copy it into a goods line of another
 * window, with or without lowering its stock. A click on a result runs chooseLine, which looks the
 * article up and shows it in the labels. The lowering import works on that remembered article,
 * while the other looks the selected line up again. Both end in fill, which takes the goods line
 * from the tag in memory() and leaves the writing to the subclass's fillLine. The tag must
 * therefore be set before an import button is pressed.
 */
#include "ui/common/ArticleImportWindow.h"
#include "ui/common/Windows.h"

#include "core/common/ListRules.h"
#include "core/common/Text.h"
#include "core/warehouse/ArticleLists.h"
#include "ui/app/AppWindows.h"
#include "ui/common/FocusRules.h"
#include "ui/common/KeyRules.h"
#include "ui/common/LineEdit.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace tavorin {

namespace {

ListWindow::Options importOptions()
{
    ListWindow::Options o;
    o.kind = QStringLiteral("ArticleImportWindow");
    o.itemWidth = 1500;
    o.countName = QStringLiteral("lblTrovate");
    o.printTitle = QStringLiteral("Riepilogo articoli in magazzino");
    return o;
}

SearchWindow::SearchOptions importFilters()
{
    const QStringList captions = {
        QStringLiteral("Codice articolo:"), QStringLiteral("Tipologia:"),  QStringLiteral("Marca:"),
        QStringLiteral("Modello:"),         QStringLiteral("Descrizione in fattura:"), QStringLiteral("Accessori:"),
        QStringLiteral("Fornitore:"),       QStringLiteral("Estremi documento di acquisto:"),
        QStringLiteral("Collocazione in magazzino:"), QStringLiteral("Note:"),
    };
    SearchWindow::SearchOptions s;
    const QStringList controls = ArticleSearchFilterControls();
    // Captions and control names are paired by position, so the names from
    // ArticleSearchFilterControls must come in the same order as the captions and be at least as
    // many. Adding or moving a filter means changing both lists.
    for (int i = 0; i < captions.size(); ++i)
        s.filters.append({controls[i], captions[i]});
    s.countLine = ListCountLine;
    return s;
}


} // namespace

ArticleImportWindow::ArticleImportWindow(QWidget* parent)
    : SearchWindow(importOptions(), importFilters(), parent)
{
    setWindowTitle(QStringLiteral(" Importa articoli da magazzino"));
    setFixedSize(862, 560);
    setCountLine(ListCountLine(0));

    // These three labels are not shown; chooseLine writes the chosen article's cost, value and
    // position into them.
    m_cost = HiddenLabel(this, QStringLiteral("lblCosto"), QStringLiteral("0"));
    m_value = HiddenLabel(this, QStringLiteral("lblValore"), QStringLiteral("0"));
    m_position = HiddenLabel(this, QStringLiteral("lblPosizione"), QStringLiteral("0"));

    auto* chosen = new QGridLayout;
    chosen->setHorizontalSpacing(10);
    chosen->setVerticalSpacing(2);
    const auto caption = [this](const QString& text) {
        auto* label = new QLabel(text, listPage());
        label->setFont(LayoutFont("Verdana", 12, true));
        return label;
    };
    const auto value = [this](const QString& name) {
        auto* label = new QLabel(listPage());
        label->setObjectName(name);
        label->setFont(LayoutFont("Verdana", 12));
        return label;
    };
    m_code = value(QStringLiteral("lblCodice"));
    m_description = value(QStringLiteral("lblDescrizione"));
    m_stock = value(QStringLiteral("lblGiacenza"));
    chosen->addWidget(caption(QStringLiteral("Codice articolo:")), 0, 0);
    chosen->addWidget(m_code, 0, 1);
    chosen->addWidget(caption(QStringLiteral("Descrizione:")), 1, 0);
    chosen->addWidget(m_description, 1, 1);
    chosen->addWidget(caption(QStringLiteral("Giacenza attuale:")), 2, 0);
    chosen->addWidget(m_stock, 2, 1);
    // The middle column takes the spare width, so a long description gets the room and the
    // captions keep their size.
    chosen->setColumnStretch(1, 1);

    auto* quantityBox = new QVBoxLayout;
    quantityBox->addWidget(caption(QStringLiteral("Quantità da scaricare:")));
    m_quantity = new LineEdit(QStringLiteral("txtQuant"), listPage());
    m_quantity->setText(QStringLiteral("0"));
    m_quantity->setAlignment(Qt::AlignCenter);
    m_quantity->setMaximumLength(6);
    m_quantity->setFont(LayoutFont("Verdana", 15, true));
    m_quantity->setFixedWidth(120);
    quantityBox->addWidget(m_quantity);
    // Row 0, column 2, three rows high and one wide: the quantity stands beside all three lines of
    // the chosen article.
    chosen->addLayout(quantityBox, 0, 2, 3, 1);

    auto* importButtons = new QHBoxLayout;
    auto* lower = new QPushButton(QStringLiteral("Importa articolo e aggiorna giacenza"), listPage());
    lower->setObjectName(QStringLiteral("btnAggiorna"));
    auto* keep = new QPushButton(QStringLiteral("Importa articolo senza aggiornare giacenza"), listPage());
    keep->setObjectName(QStringLiteral("btnNonAggiornare"));
    for (QPushButton* b : {lower, keep}) {
        b->setFont(LayoutFont("Verdana", 12));
        b->setMinimumHeight(30);
        b->setCursor(Qt::PointingHandCursor);
        importButtons->addWidget(b);
    }
    extraLayout()->addLayout(chosen);
    extraLayout()->addLayout(importButtons);

    auto* hint = new QLabel(QStringLiteral("Richiamare i dati di una scheda selezionandola con un clic."), listPage());
    hint->setFont(LayoutFont("Verdana", 12));
    hint->setStyleSheet(QStringLiteral("color: #DC143C;"));
    // Index 0 puts the hint above the article's details and the buttons, although it is created
    // after them.
    extraLayout()->insertWidget(0, hint);

    FocusFrameToggle(m_quantity);
    UseAmountKeyFilter(m_quantity);
    EnterMovesFocus(m_quantity, lower);
    // The quantity is tidied when the focus leaves the field, not at each key, so a half-typed
    // number is left alone.
    OnFieldExit(m_quantity, [this] { m_quantity->setText(ImportQuantityExit(m_quantity->text())); });

    connect(list(), &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { guarded([this, item] { chooseLine(item->text()); }); });
    connect(lower, &QPushButton::clicked, this, [this] { guarded([this] { importLoweringStock(); }); });
    connect(keep, &QPushButton::clicked, this, [this] { guarded([this] { importKeepingStock(); }); });
}

// The prefix is 5 characters and the number exactly 2 digits. "linea07" gives 7, "linea7" fails on
// its length, and "linea00" and "linea51" fall outside 1 to 50, so all three of these give 0.
// Blanks around the tag are ignored.
int ArticleImportWindow::LineOfTag(const QString& tag)
{
    const QString t = Trim(tag);
    if (t.size() != 7 || !t.startsWith(QLatin1String("linea")) || !IsAllDigits(t.mid(5)))
        return 0;
    const int line = t.mid(5).toInt();
    return line >= 1 && line <= 50 ? line : 0;
}

std::optional<QStringList> ArticleImportWindow::findLines(const QStringList& filters)
{
    return SearchArticlesToImport(filters);
}

void ArticleImportWindow::chooseLine(const QString& line)
{
    // A choice that cannot be read keeps what the labels showed.
    const ArticleLookup lookup = FindArticleByLine(line);
    if (!lookup.ok || !lookup.article)
        return;
    // The article and the list line it came from are kept together; selectionChosen compares that
    // line with the current selection to see whether the choice is out of date.
    m_chosen = lookup.article;
    m_chosenLine = line;
    m_code->setText(m_chosen->code);
    m_description->setText(m_chosen->description);
    m_stock->setText(m_chosen->stock);
    m_cost->setText(m_chosen->cost);
    m_value->setText(m_chosen->value);
    m_position->setText(QString::number(m_chosen->position));
}

// True means that a line is selected, not that an article was found for it, so the caller still
// has to test m_chosen. With nothing selected it warns the user and gives false, and the window
// stays open.
bool ArticleImportWindow::selectionChosen()
{
    if (list()->selectedLine() < 0) {
        platform::dialogs().warning(NoArticleChosenMessage());
        return false;
    }
    // The selection may have moved by the keyboard or a find since the last click.
    if (!m_chosen || m_chosenLine != list()->selectedText())
        chooseLine(list()->selectedText());
    return true;
}

void ArticleImportWindow::fill(const ChosenArticle& article)
{
    // LineOfTag gives 0 for a tag it does not recognise. The condition is then false and fillLine
    // is not called, so subclasses get only numbers from 1 to 50.
    if (const int line = LineOfTag(memory()->text()))
        fillLine(line, article);
}

void ArticleImportWindow::importLoweringStock()
{
    if (!selectionChosen())
        return;
    // A blank quantity counts as 0, and the field shows that before the stock is worked out.
    if (Trim(m_quantity->text()).isEmpty())
        m_quantity->setText(QStringLiteral("0"));
    if (!m_chosen) {
        close(); // no record gives the line any more
        return;
    }
    const StockUpdate update = LowerArticleStock(*m_chosen, m_quantity->text());
    switch (update.outcome) {
    case StockUpdate::Outcome::AboveStock:
        platform::dialogs().warning(QuantityAboveStockMessage());
        // Returns without closing, so the user can correct the quantity and try again. The other
        // outcomes go on to close the window.
        return;
    case StockUpdate::Outcome::Done:
        // The labels and the goods line take the article as it stands after the update, not the
        // copy remembered when it was chosen.
        m_stock->setText(update.article.stock);
        m_value->setText(update.article.value);
        fill(update.article);
        break;
    case StockUpdate::Outcome::Gone:
    case StockUpdate::Outcome::Failed:
        break;
    }
    close();
}

// Leaves the stock and the quantity field out of it: the selected line is looked up afresh and
// only the article's data goes to the goods line. It does not touch m_chosen or the labels.
void ArticleImportWindow::importKeepingStock()
{
    if (list()->selectedLine() < 0) {
        platform::dialogs().warning(NoArticleChosenMessage());
        return;
    }
    const ArticleLookup lookup = FindArticleByLine(list()->selectedText());
    if (lookup.ok && lookup.article)
        fill(*lookup.article);
    close();
}

} // namespace tavorin
