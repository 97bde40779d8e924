// The customer window on a full disk, with an I/O error and in a read-only folder: every file call
// of a save, an export and a card PDF fails in turn, and the clerk's files are never half written
// nor the failure told as success.
#include "CustomerWindowTest.h"
#include "support/ui/RecordWindowWriteFaults.h"

#include "ui/customers/ExpClienti.h"

#include <QDir>

using namespace tavorin;
using namespace tavorin::testing;

class CustomerWriteFaults : public CustomerWindowTest {
protected:
    // Two customers, an old export and an old card PDF.
    RecordWindow record()
    {
        return {.folder = DataFolder::path(),
                .files = {{"Clienti.pro", CustomerBytes({{0, "Rossi"}, {51, "Mario"}}) + CustomerBytes({{0, "Neri"}, {51, "Ugo"}})},
                          {"Clienti.xls", "old export"},
                          {"Cliente.pdf", "old card"}},
                .open = [this] { click(QStringLiteral("cmdNuovo")); },
                .window = [this] { return window.get(); },
                .fields = {{"txtCognome", "Bianchi"}, {"txtNome", "Anna"}},
                .file = QStringLiteral("Clienti.pro"),
                .exports = {{"ExpClienti", [] { return std::make_unique<TfrmExpClienti>(); }}}};
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(CustomerWriteFaults, RecordWindowWriteFaults, CustomerWriteFaults);

namespace {

TEST_F(CustomerWriteFaults, AFolderThatMakesNoNewFileStillTakesTheExportOverTheOldOne)
{
    LayFolder(DataFolder::path(), record().files);
    TfrmExpClienti exporter;
    exporter.show();
    Told told = Told::Nothing;
    {
        NoNewFilesFolder shared;
        told = PressExport(platform.dialogs, &exporter);
    }
    EXPECT_EQ(told, Told::Success);
    const QByteArray workbook = ReadFolder(DataFolder::path()).files[QStringLiteral("Clienti.xls")];
    EXPECT_TRUE(workbook.contains("Rossi") && workbook.contains("Neri")) << workbook.left(200).toStdString();
}

TEST_F(CustomerWriteFaults, TheCardPdfReplacesTheOldOneWholeOrLeavesIt)
{
    RunWithEveryFault(CardPdfScenario(platform.dialogs, record()));
}

} // namespace
