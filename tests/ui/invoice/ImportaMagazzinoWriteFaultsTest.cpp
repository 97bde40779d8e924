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
        import->memory()->setText(QStringLiteral("linea07"));
        import->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(import.get()));
        import->searchButton()->click();
        ListBox* list = import->list();
        const int row = list->lines().indexOf(QRegularExpression(QStringLiteral("^FL-002.*")));
        ASSERT_GE(row, 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(row)).center());
        import->quantity()->setText(QStringLiteral("2,5"));
    }
    Told lowerStock()
    {
        const size_t from = platform.dialogs.shown().size();
        platform.dialogs.answer(Dialogs::Answer::Ok);
        import->findChild<QPushButton*>(QStringLiteral("btnAggiorna"))->click();
        platform.dialogs.dropAnswers();
        EXPECT_FALSE(import->isVisible()) << "the window closes after the import, done or failed";
        const bool filled = text(QStringLiteral("txtDescBene07")) == QStringLiteral("Filtro olio");
        if (ToldBy(platform.dialogs, from, {}, messages::ArchiveError) == Told::Failure) {
            EXPECT_EQ(platform.dialogs.shown().back().what, RecordingDialogs::What::Message);
            EXPECT_FALSE(filled) << "a failed import filled the line";
            return Told::Failure;
        }
        return filled ? Told::Success : Told::Nothing;
    }

    std::unique_ptr<TfrmImportaMagazzino> import;
};

TEST_F(ArticleImportWriteFaults, TheStockIsLoweredWholeOrLeftAndAFailureIsTold)
{
    RunWithEveryFault(WriteScenario{DataFolder::path(), [this] { prepare(); }, [this] { return lowerStock(); }});
}

} // namespace
