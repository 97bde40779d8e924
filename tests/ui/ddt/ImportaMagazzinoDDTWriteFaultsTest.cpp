// The stock update of the article import into a transport-document line on a full disk, with an
// I/O error and in a read-only folder: every file call of the update fails in turn. The article's
// record is rewritten whole or left as it was; a failure is told with the archive message and fills
// no line, a success fills the line; either way the window closes.
#include "ui/invoice/InvoiceWindowsFixture.h"

#include "support/ArticleFixtures.h"
#include "support/FaultInjection.h"
#include "ui/common/FormControls.h"
#include "ui/common/LineEdit.h"
#include "ui/common/ListBox.h"
#include "ui/ddt/DDT.h"
#include "ui/ddt/ImportaMagazzinoDDT.h"

#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <memory>

using namespace tavorin;
using namespace tavorin::testing;

namespace {


const std::vector<StoredArticle> kArticles = {
    {"PN-001", "Pneumatico 205/55 R16", "80,0000", "4,00", "10"},
    {"VT-010", "Viti M6 zincate, scatola da 100", "0,20", "22,00", "10", "1,07", "10,70"},
};

class DdtArticleImportWriteFaults : public InvoiceWindowsTest {
protected:
    void SetUp() override
    {
        InvoiceWindowsTest::SetUp();
        window = std::make_unique<TfrmDDT>();
        WindowRegistry::add(QStringLiteral("frmDDT"), window.get());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override
    {
        import.reset();
        window.reset();
        WindowRegistry::remove(QStringLiteral("frmDDT"));
        InvoiceWindowsTest::TearDown();
    }
    QString description() const
    {
        return TextOf(window->findChild<QWidget*>(QStringLiteral("txtDescBene12"))).value_or(QStringLiteral("<none>"));
    }

    // Magazzino.pro as the shop has it; the import of line 12 open with the screws chosen.
    void prepare()
    {
        EmptyFolder(DataFolder::path());
        WriteArticleFile(DataFolder::file(QStringLiteral("Magazzino.pro")), ArticleFileBytes(kArticles));
        ASSERT_TRUE(SetTextOf(window->findChild<QWidget*>(QStringLiteral("txtDescBene12")), QString()));
        platform.dialogs.dropAnswers();
        import = std::make_unique<TfrmImportaMagazzinoDDT>(window.get());
        ChooseArticleToImport(import.get(), QStringLiteral("linea12"), QStringLiteral("VT-010"), QStringLiteral("2,5"));
    }
    Told lowerStock()
    {
        return LowerStock(platform.dialogs, import.get(), [this] { return description() == QStringLiteral("Viti M6 zincate, scatola da 100"); });
    }

    std::unique_ptr<TfrmDDT> window;
    std::unique_ptr<TfrmImportaMagazzinoDDT> import;
};

TEST_F(DdtArticleImportWriteFaults, TheStockIsLoweredWholeOrLeftAndAFailureIsTold)
{
    RunWithEveryFault(WriteScenario{DataFolder::path(), [this] { prepare(); }, [this] { return lowerStock(); }});
}

TEST_F(DdtArticleImportWriteFaults, TheLoweredStockIsOnTheDiskBeforeTheLineIsFilled)
{
    SurvivesAPowerCut(WriteScenario{DataFolder::path(), [this] { prepare(); }, [this] { return lowerStock(); }},
                      QStringLiteral("Magazzino.pro"));
}

} // namespace
