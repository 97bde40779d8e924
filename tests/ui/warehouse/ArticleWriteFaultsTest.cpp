// The article card on a full disk, with an I/O error and in a read-only folder: every file call
// of a save, the export and the card PDF fails in turn, and the clerk's files are never half
// written nor the failure told as success.
#include "WarehouseFixture.h"
#include "support/ui/RecordWindowWriteFaults.h"

#include "ui/warehouse/ExpMagazzino.h"

#include <QDir>

using namespace tavorin;
using namespace tavorin::testing;

class ArticleWriteFaults : public WarehouseTest {
protected:
    // Two articles, an old export and an old card PDF.
    RecordWindow record()
    {
        const ArticleRecord tyre = Article({{"Codice", "PN-001"}, {"Descrizione", "Pneumatico"}, {"Giacenza", "4"}});
        const ArticleRecord filter = Article({{"Codice", "FL-002"}, {"Descrizione", "Filtro olio"}, {"Giacenza", "10"}});
        return {.folder = DataFolder::path(),
                .files = {{"Magazzino.pro", tyre.bytes() + filter.bytes()}, {"Magazzino.xls", "old export"}, {"Articolo.pdf", "old card"}},
                .open = [this] { click(QStringLiteral("cmdNuovo")); },
                .window = [this] { return card.get(); },
                .fields = {{"txtCodice", "VT-010"}, {"txtDescrizione", "Viti M6"}, {"txtGiacenza", "7"}},
                .file = QStringLiteral("Magazzino.pro"),
                .failureBox = Dialogs::Kind::Warning, // the article card's archive error is a warning
                .exports = {{"ExpMagazzino", [this] { return std::make_unique<TfrmExpMagazzino>(card.get()); }}}};
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(ArticleWriteFaults, RecordWindowWriteFaults, ArticleWriteFaults);

namespace {

TEST_F(ArticleWriteFaults, TheCardPdfReplacesTheOldOneWholeOrLeavesIt)
{
    RunWithEveryFault(CardPdfScenario(platform.dialogs, record()));
}

} // namespace
