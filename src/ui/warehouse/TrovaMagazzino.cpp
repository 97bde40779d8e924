/*
 * Searches the stock by up to ten filters and lists the articles found. filterOptions() pairs
 * control names with captions for the base class, which passes the filter texts to findLines() and
 * the chosen line to pickLine(). The search itself is done by SearchArticles().
 */
#include "ui/warehouse/TrovaMagazzino.h"

#include "core/app/ListRules.h"
#include "core/common/Text.h"
#include "core/warehouse/ArticleLists.h"
#include "core/warehouse/ArticleRecord.h"
#include "ui/warehouse/ArticleListWindow.h"
#include "ui/windows/Windows.h"

#include <QLabel>
#include <QShowEvent>

namespace tavorin {

namespace {

SearchWindow::SearchOptions filterOptions()
{
    const char16_t* const captions[] = {u"Codice articolo:", u"Tipologia:", u"Marca:",
                                        u"Modello:",         u"Descrizione:", u"Accessori:",
                                        u"Fornitore:",       u"Estremi documento di acquisto:",
                                        u"Collocazione in magazzino:", u"Note:"};
    SearchWindow::SearchOptions s;
    const QStringList controls = ArticleSearchFilterControls();
    // Controls and captions are paired by index, so their orders must agree. The array has ten
    // captions: an eleventh control would read past its end.
    for (int i = 0; i < controls.size(); ++i)
        s.filters.append({controls[i], QString::fromUtf16(captions[i])});
    s.countLine = ListCountLine;
    return s;
}

} // namespace

TfrmTrovaMagazzino::TfrmTrovaMagazzino(QWidget* parent)
    : SearchWindow(
          [] {
              Options o = ArticleListOptions(QStringLiteral("TfrmTrovaMagazzino"));
              o.countName = QStringLiteral("lblTrovate");
              o.printTitle = QStringLiteral("Riepilogo articoli in magazzino");
              return o;
          }(),
          filterOptions(), parent)
{
    setObjectName(QStringLiteral("frmTrovaMagazzino"));
    setWindowTitle(QStringLiteral(" Trova articoli in magazzino"));
    setFixedSize(862, 560);
    setCountLine(ListCountLine(0));
}

ArchiveLines TfrmTrovaMagazzino::findLines(const QStringList& filters)
{
    return SearchArticles(filters, CutTail::SetAside);
}

void TfrmTrovaMagazzino::pickLine(const std::optional<ListLine>& line)
{
    // The tag is tested inside the callback, so under a tag other than "magazzino" no article is
    // loaded from here.
    loadAndClose(line, [](const QString& tag, const ListLine& chosen) {
        if (tag == QStringLiteral("magazzino"))
            LoadArticleAt(chosen.position);
    });
}

} // namespace tavorin
