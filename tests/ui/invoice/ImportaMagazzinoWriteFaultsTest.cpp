// The stock update of the article import into an invoice line on a full disk, with an I/O error
// and in a read-only folder: every file call of the update fails in turn. The article's record is
// rewritten whole or left as it was; a failure is told with the archive message and fills no line,
// a success fills the line; either way the window closes.
#include "InvoiceWindowTestSupport.h"

#include "support/ArticleFixtures.h"
#include "support/FaultInjection.h"
#include "ui/common/ListBox.h"
#include "ui/invoice/ImportaMagazzino.h"

#include <QDir>
#include <QPushButton>
#include <QRegularExpression>

using namespace tavorin;
using namespace tavorin::testing;

namespace {


const std::vector<StoredArticle> kArticles = {
    {"PN-001", "Pneumatico 205/55 R16", "80,0000", "4,00", "10"},
    {"FL-002", "Filtro olio", "12,50", "22,00", "10"},
};

class ArticleImportWriteFaults : public InvoiceOnScreenTest {
protected:
    void TearDown() override
    {
        import.reset(); // before the invoice window that owns it
        InvoiceOnScreenTest::TearDown();
    }

    // Magazzino.pro as the shop has it; the import of line 7 open with the filter chosen.
    void prepare()
    {
        EmptyFolder(DataFolder::path());
        WriteArticleFile(DataFolder::file(QStringLiteral("Magazzino.pro")), ArticleFileBytes(kArticles));
        setText(QStringLiteral("txtDescBene07"), QString());
        platform.dialogs.dropAnswers();
        import = std::make_unique<TfrmImportaMagazzino>(window.get());
        ChooseArticleToImport(import.get(), QStringLiteral("linea07"), QStringLiteral("FL-002"), QStringLiteral("2,5"));
    }
    Told lowerStock()
    {
        return LowerStock(platform.dialogs, import.get(), [this] { return text(QStringLiteral("txtDescBene07")) == QStringLiteral("Filtro olio"); });
    }

    std::unique_ptr<TfrmImportaMagazzino> import;
};

TEST_F(ArticleImportWriteFaults, TheStockIsLoweredWholeOrLeftAndAFailureIsTold)
{
    RunWithEveryFault(WriteScenario{DataFolder::path(), [this] { prepare(); }, [this] { return lowerStock(); }});
}

TEST_F(ArticleImportWriteFaults, TheLoweredStockIsOnTheDiskBeforeTheLineIsFilled)
{
    SurvivesAPowerCut(WriteScenario{DataFolder::path(), [this] { prepare(); }, [this] { return lowerStock(); }},
                      QStringLiteral("Magazzino.pro"));
}

} // namespace
