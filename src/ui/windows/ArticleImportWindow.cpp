#include "ui/widgets/Theme.h"

#include "ui/widgets/Commands.h"
#include "ui/windows/ArticleImportWindow.h"
#include "ui/windows/Windows.h"

#include "core/common/GoodsLineRules.h"
#include "core/app/ListRules.h"
#include "core/storage/RecordFileMessages.h"
#include "core/common/RecordLayout.h"
#include "core/common/Text.h"
#include "core/warehouse/ArticleLists.h"
#include "core/warehouse/ArticleRecord.h"
#include "core/common/Numbers.h"
#include "ui/windows/AppWindows.h"
#include "ui/windows/ArchiveFailureBox.h"
#include "ui/windows/ArchiveRead.h"
#include "ui/windows/DocumentWindow.h"
#include "ui/widgets/FocusRules.h"
#include "ui/widgets/FormControls.h"
#include "ui/widgets/KeyRules.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/Refusals.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavorin {

namespace {

ListWindow::Options importOptions(const QString& kind)
{
    ListWindow::Options o;
    o.kind = kind;
    o.itemWidth = 1500;
    o.countName = QStringLiteral("lblTrovate");
    o.countBetweenButtons = true;
    o.printTitle = QStringLiteral("Riepilogo articoli in magazzino");
    o.banner = QStringLiteral("Articoli in magazzino");
    o.magnifier = true;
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
    for (int i = 0; i < captions.size(); ++i)
        s.filters.append({controls[i], captions[i]});
    s.countLine = ListCountLine;
    s.stripPicture = Picture::Info;
    s.decorations = {Picture::Stock, Picture::Find, Picture::ImportLine};
    return s;
}


} // namespace

ArticleImportWindow::ArticleImportWindow(const Target& target, QWidget* parent)
    : SearchWindow(importOptions(target.kind), importFilters(), parent)
    , m_target(target)
{
    setWindowTitle(QStringLiteral(" Importa articoli da magazzino"));
    setFixedSize(862, 560);
    setCountLine(ListCountLine(0));

    m_cost = HiddenLabel(this, QStringLiteral("lblCosto"), QStringLiteral("0"));
    m_value = HiddenLabel(this, QStringLiteral("lblValore"), QStringLiteral("0"));
    m_position = HiddenLabel(this, QStringLiteral("lblPosizione"), QStringLiteral("0"));

    // The chosen article: each caption over its value on a pale box, the quantity to unload last.
    auto* chosen = new QGridLayout;
    chosen->setHorizontalSpacing(10);
    chosen->setVerticalSpacing(2);
    const auto caption = [this](const QString& text) {
        auto* label = new QLabel(text, listPage());
        label->setFont(theme::ImportCaptionFont());
        return label;
    };
    const auto value = [this](const QString& name, Qt::Alignment alignment) {
        auto* label = new QLabel(listPage());
        label->setObjectName(name);
        label->setFont(theme::ImportValueFont());
        label->setAlignment(alignment | Qt::AlignVCenter);
        label->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid %2; padding: 2px 4px;")
                                 .arg(theme::Css(theme::ListHeadingFill), theme::Css(theme::ListHeadingEdge)));
        label->setFixedHeight(28);
        return label;
    };
    m_code = value(QStringLiteral("lblCodice"), Qt::AlignLeft);
    m_description = value(QStringLiteral("lblDescrizione"), Qt::AlignLeft);
    m_stock = value(QStringLiteral("lblGiacenza"), Qt::AlignHCenter);
    m_quantity = new LineEdit(QStringLiteral("txtQuant"), listPage());
    m_quantity->setText(QStringLiteral("0"));
    m_quantity->setAlignment(Qt::AlignCenter);
    m_quantity->setMaximumLength(6);
    m_quantity->setFont(theme::ImportQuantityFont());
    m_quantity->setFixedHeight(32);
    // The code, the stock and the quantity in one row, the code wide enough for its thirty
    // characters; the description under them across the window, wrapped, so that each is read whole.
    chosen->addWidget(caption(QStringLiteral("Codice articolo:")), 0, 0);
    chosen->addWidget(m_code, 1, 0);
    chosen->addWidget(caption(QStringLiteral("Giacenza attuale:")), 0, 1);
    chosen->addWidget(m_stock, 1, 1);
    QLabel* quantityCaption = caption(QStringLiteral("Quantità da scaricare:"));
    quantityCaption->setBuddy(m_quantity); // how a refused quantity is named (FieldCaption)
    chosen->addWidget(quantityCaption, 0, 2);
    chosen->addWidget(m_quantity, 1, 2);
    chosen->addWidget(caption(QStringLiteral("Descrizione:")), 2, 0, 1, 3);
    chosen->addWidget(m_description, 3, 0, 1, 3);
    chosen->setColumnStretch(0, 1);
    // The widest capital thirty times over, with the box's padding and border.
    const int codeLength = ArticleRecord::Layout().field(QStringLiteral("Codice")).width;
    m_code->setMinimumWidth(QFontMetrics(m_code->font()).horizontalAdvance(QString(codeLength, QLatin1Char('W'))) + 12);
    m_stock->setMinimumWidth(150); // a stock of fifteen digits whole
    m_quantity->setFixedWidth(170);
    m_description->setWordWrap(true);
    // Three lines hold the longest description of the record.
    m_description->setMinimumHeight(QFontMetrics(m_description->font()).lineSpacing() * 3 + 10);
    m_description->setMaximumHeight(QWIDGETSIZE_MAX);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room on the right for the quantity's focus frame, which stands four pixels round the field.
    chosen->setContentsMargins(0, 0, 6, 0);

    auto* importButtons = new QHBoxLayout;
    auto* keep = new QPushButton(QStringLiteral("Importa articolo senza aggiornare giacenza"), listPage());
    keep->setObjectName(QStringLiteral("btnNonAggiornare"));
    auto* lower = new QPushButton(QStringLiteral("Importa articolo e aggiorna giacenza"), listPage());
    lower->setObjectName(QStringLiteral("btnAggiorna"));
    for (QPushButton* b : {keep, lower}) {
        b->setFont(theme::DialogButtonFont());
        b->setMinimumHeight(30);
        b->setCursor(Qt::PointingHandCursor);
        importButtons->addWidget(b);
    }
    extraLayout()->addLayout(chosen);
    extraLayout()->addLayout(importButtons);

    // The heading of the list.
    auto* hint = new QLabel(QStringLiteral("Richiamare i dati di una scheda selezionandola con un clic."), listPage());
    hint->setFont(theme::InstructionFont());
    hint->setStyleSheet(QStringLiteral("color: white; padding: 3px 4px;"
                                       "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 black, stop:1 %1);")
                            .arg(theme::Css(theme::ListHintBottom)));
    auto* page = static_cast<QVBoxLayout*>(listPage()->layout());
    page->insertWidget(page->indexOf(list()), hint);

    FocusFrameToggle(m_quantity);
    UseAmountKeyFilter(m_quantity);
    EnterMovesFocus(m_quantity, lower);
    OnNumberFieldExit(m_quantity, ImportQuantityExit);

    // A click tells nothing of what its read met: a line that cannot be read is not chosen.
    OnSignal(list(), &QListWidget::itemClicked, this,
             [this](QListWidgetItem* item) { chooseLine(ListBox::lineOf(item), CutTail::LeftUntold); });
    // The quantity being typed is left first, at the door; one that could not be read was told and
    // imports nothing.
    OnClick(lower, this, [this] { importLoweringStock(); });
    OnClick(keep, this, [this] { importKeepingStock(); });
}

int ArticleImportWindow::LineOfTag(const QString& tag)
{
    const QString t = Trim(tag);
    if (t.size() != 7 || !t.startsWith(QLatin1String("linea")) || !IsAllDigits(t.mid(5)))
        return 0;
    const int line = t.mid(5).toInt();
    return line >= 1 && line <= 50 ? line : 0;
}

ArchiveLines ArticleImportWindow::findLines(const QStringList& filters)
{
    return SearchArticlesToImport(filters, CutTail::SetAside);
}

ArchiveReadOutcome ArticleImportWindow::chooseLine(const ListLine& line, CutTail cut)
{
    // A choice that cannot be read keeps what the labels showed.
    const ArticleLookup lookup = ReadArticleAt(line.position, cut);
    if (!lookup.read || !lookup.article)
        return lookup.read;
    m_chosen = lookup.article;
    m_chosenLine = line;
    m_code->setText(m_chosen->code);
    m_description->setText(m_chosen->description);
    m_stock->setText(m_chosen->stock);
    m_cost->setText(m_chosen->cost);
    m_value->setText(m_chosen->value);
    m_position->setText(QString::number(m_chosen->position));
    return lookup.read;
}

void ArticleImportWindow::failArchive(const FileFailure& failure)
{
    platform::dialogs().message(ArchiveFailureMessage(failure));
    close();
}

bool ArticleImportWindow::chooseLineTelling(const ListLine& line)
{
    if (ReadArchiveForWindow([&](ArchiveReadOutcome& met) {
            met.add(chooseLine(line, CutTail::SetAside));
            return true;
        }))
        return true;
    close(); // the archive's box has told why
    return false;
}

void ArticleImportWindow::runForLine(int line)
{
    memory()->setText(QStringLiteral("linea") + LineSuffix(line));
    exec();
}

void ArticleImportWindow::fill(const ChosenArticle& article, const QString& taken)
{
    const int line = LineOfTag(memory()->text());
    QWidget* document = WindowRegistry::find(m_target.document);
    if (!line || !document)
        return;
    const QString nn = LineSuffix(line);
    std::vector<FormWrite> writes;
    if (!taken.isEmpty()) {
        // The line bills what the stock gave, so line, totals and warehouse agree.
        writes.push_back({QStringLiteral("txtQuant") + nn, taken});
        for (const FormWrite& stale : AmountKeyWrites(line))
            writes.push_back(stale);
    }
    // The rate last: its change rule empties the line total and, for a rate, the nature code.
    writes.push_back({QStringLiteral("txtDescBene") + nn, article.description});
    writes.push_back({QStringLiteral("txtPrezzoUni") + nn, article.price});
    writes.push_back({QStringLiteral("txtPercIva") + nn, article.rate});
    FormControls(document).write(writes);
}

void ArticleImportWindow::importLoweringStock()
{
    if (list()->selectedLine() < 0) {
        platform::dialogs().warning(NoArticleChosenMessage());
        return;
    }
    // A quantity put there otherwise than by typing (no exit rule read it) is told as the field
    // tells it, before any stock moves back or forth.
    if (!NumbersReadable({m_quantity}))
        return;
    if (Trim(m_quantity->text()).isEmpty())
        m_quantity->setText(QStringLiteral("0"));
    // The selection may have moved by the keyboard or a find since the last click.
    const ListLine selected = *list()->selectedListLine();
    if ((!m_chosen || m_chosenLine != selected) && !chooseLineTelling(selected))
        return;
    if (!m_chosen) {
        close(); // no record gives the line any more
        return;
    }
    // An earlier import into this line took stock the line no longer bills once filled again: it
    // goes back first, so the stock checked is what the shelf holds without it.
    auto* document = qobject_cast<DocumentWindow*>(WindowRegistry::find(m_target.document));
    const int line = LineOfTag(memory()->text());
    std::optional<TakenStock> earlier;
    if (document && line && !document->putBackStockOf(line, &earlier)) {
        close();
        return;
    }
    const StockUpdate update = LowerArticleStock(*m_chosen, m_quantity->text(), m_target.rounding);
    if (earlier && update.outcome != StockUpdate::Outcome::Done)
        takeAgain(*document, *earlier); // the line still bills the earlier import
    if (document && line && update.outcome == StockUpdate::Outcome::Done && update.quantity > 0)
        document->stockTaken(TakenFor(line, update));
    switch (update.outcome) {
    case StockUpdate::Outcome::AboveStock:
        platform::dialogs().warning(QuantityAboveStockMessage());
        return;
    case StockUpdate::Outcome::Refused:
        TellRefusal(this, update.refusal);
        return;
    case StockUpdate::Outcome::BadQuantity:
        // As for a quantity above the stock: nothing written, the window open with the quantity.
        platform::dialogs().warning(BadQuantityMessage());
        return;
    case StockUpdate::Outcome::Done:
        m_stock->setText(update.article.stock);
        m_value->setText(update.article.value);
        fill(update.article, update.taken);
        break;
    case StockUpdate::Outcome::Failed: {
        // The archive is as it was and the line stays empty: the clerk must know the stock was
        // not lowered.
        failArchive(update.failure);
        return;
    }
    case StockUpdate::Outcome::Gone:
    case StockUpdate::Outcome::NotANumber:
        break;
    }
    close();
}

void ArticleImportWindow::takeAgain(DocumentWindow& document, const TakenStock& earlier)
{
    ChosenArticle article;
    article.code = earlier.code;
    article.position = earlier.position;
    const StockUpdate again = LowerArticleStock(article, NumberToText(earlier.taken), m_target.rounding);
    if (again.outcome == StockUpdate::Outcome::Done)
        document.stockTaken(TakenFor(earlier.line, again));
    else
        platform::dialogs().warning(EarlierImportPutBackMessage(earlier));
}

void ArticleImportWindow::importKeepingStock()
{
    if (list()->selectedLine() < 0) {
        platform::dialogs().warning(NoArticleChosenMessage());
        return;
    }
    ArticleLookup lookup;
    const ListLine selected = *list()->selectedListLine();
    if (!ReadArchiveForWindow([&](ArchiveReadOutcome& met) {
            lookup = ReadArticleAt(selected.position, CutTail::SetAside);
            met.add(lookup.read);
            return true;
        })) {
        close(); // the archive's box has told why
        return;
    }
    if (lookup.article)
        fill(*lookup.article);
    close();
}

} // namespace tavorin
