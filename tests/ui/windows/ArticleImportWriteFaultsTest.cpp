// The stock update of the article import into a goods line of the invoice and of the transport
// document, on a full disk, with an I/O error and in a read-only folder: every file call of the
// update fails in turn. The article's record is rewritten whole or left as it was; a failure is
// told with the archive message and fills no line, a success fills the line; either way the window
// closes.
#include "ArticleImportOwners.h"
#include "support/core/ArticleFixtures.h"
#include "support/ui/FaultInjection.h"
#include "ui/ddt/DDT.h"
#include "ui/ddt/ImportaMagazzinoDDT.h"
#include "ui/invoice/FattureXML.h"
#include "ui/invoice/ImportaMagazzino.h"
#include "ui/invoice/InvoiceWindowsFixture.h"

#include <QTest>
#include <memory>
#include <ostream>

using namespace tavorin;
using namespace tavorin::testing;

namespace {

// A window with goods lines, shown under its global name, and the import into one of its lines.
struct ImportInto {
    const char* name;
    const char* window; // its global name
    std::function<std::unique_ptr<QWidget>()> make;
    StockImport import; // the owner is the window made
};
void PrintTo(const ImportInto& into, std::ostream* os) { *os << into.name; }

class ArticleImportWriteFaults : public InvoiceWindowsTest, public ::testing::WithParamInterface<ImportInto> {
protected:
    void SetUp() override
    {
        InvoiceWindowsTest::SetUp();
        window = GetParam().make();
        WindowRegistry::add(QLatin1String(GetParam().window), window.get());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        WindowRegistry::remove(QLatin1String(GetParam().window));
        InvoiceWindowsTest::TearDown();
    }
    StockImport stockImport()
    {
        StockImport import = GetParam().import;
        import.owner = [this] { return window.get(); };
        return import;
    }

    std::unique_ptr<QWidget> window;
};

TEST_P(ArticleImportWriteFaults, TheStockIsLoweredWholeOrLeftAndAFailureIsTold)
{
    RunWithEveryFault(StockImportScenario(platform.dialogs, stockImport()));
}

TEST_P(ArticleImportWriteFaults, TheLoweredStockIsOnTheDiskBeforeTheLineIsFilled)
{
    SurvivesAPowerCut(StockImportScenario(platform.dialogs, stockImport()), QStringLiteral("Magazzino.pro"));
}

// Magazzino.pro as the shop has it; the import of line 7 of an invoice open with the filter chosen,
// of line 12 of a transport document with the screws.
INSTANTIATE_TEST_SUITE_P(
    Lines, ArticleImportWriteFaults,
    ::testing::Values(ImportInto{"Invoice", "frmFattureXML", Make<TfrmFattureXML>,
                                 StockImport{.line = QStringLiteral("07"),
                                             .articles = {{"PN-001", "Pneumatico 205/55 R16", "80,0000", "4,00", "10"},
                                                          {"FL-002", "Filtro olio", "12,50", "22,00", "10"}},
                                             .code = QStringLiteral("FL-002"),
                                             .quantity = QStringLiteral("2,5"),
                                             .description = QStringLiteral("Filtro olio"),
                                             .open = ImportOver<TfrmImportaMagazzino>}},
                      ImportInto{"Ddt", "frmDDT", Make<TfrmDDT>,
                                 StockImport{.line = QStringLiteral("12"),
                                             .articles = {{"PN-001", "Pneumatico 205/55 R16", "80,0000", "4,00", "10"},
                                                          {"VT-010", "Viti M6 zincate, scatola da 100", "0,20", "22,00",
                                                           "10", "1,07", "10,70"}},
                                             .code = QStringLiteral("VT-010"),
                                             .quantity = QStringLiteral("2,5"),
                                             .description = QStringLiteral("Viti M6 zincate, scatola da 100"),
                                             .open = ImportOver<TfrmImportaMagazzinoDDT>}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
