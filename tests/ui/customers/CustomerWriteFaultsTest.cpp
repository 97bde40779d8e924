// The customer window on a full disk, with an I/O error and in a read-only folder: every file call
// of a save, an export and a card PDF fails in turn, and the clerk's files are never half written
// nor the failure told as success.
#include "CustomerWindowTest.h"
#include "support/FaultInjection.h"

#include "ui/customers/ExpClienti.h"

#include <QDir>

using namespace tavorin;
using namespace tavorin::testing;
using Answer = Dialogs::Answer;

namespace {


class CustomerWriteFaults : public CustomerWindowTest {
protected:
    // The folder as a shop has it: two customers, an old export and an old card PDF.
    void layFolder()
    {
        EmptyFolder(DataFolder::path());
        writeArchive(CustomerBytes({{0, "Rossi"}, {51, "Mario"}}) + CustomerBytes({{0, "Neri"}, {51, "Ugo"}}));
        lay(QStringLiteral("Clienti.xls"), "old export");
        lay(QStringLiteral("Cliente.pdf"), "old card");
    }
    void lay(const QString& name, const QByteArray& bytes) { LayFile(DataFolder::file(name), bytes); }
    void showCard(const QString& position)
    {
        platform.dialogs.dropAnswers();
        click(QStringLiteral("cmdNuovo"));
        setText(QStringLiteral("txtCognome"), QStringLiteral("Bianchi"));
        setText(QStringLiteral("txtNome"), QStringLiteral("Anna"));
        setText(QStringLiteral("lblPosizione"), position);
    }
    Told press(const QString& button, std::initializer_list<Answer> answers, const QStringList& success,
               const QStringList& failure)
    {
        return Press(platform.dialogs, control<QAbstractButton>(button), answers, success, failure);
    }
    WriteScenario cardSave(const QString& position)
    {
        return {DataFolder::path(), [this, position] { layFolder(); showCard(position); },
                [this] { return press(QStringLiteral("cmdSalva"), {Answer::Ok}, messages::CardSaved, messages::ArchiveError); }};
    }
};

TEST_F(CustomerWriteFaults, ANewCardIsAppendedWholeOrNotAtAll) { RunWithEveryFault(cardSave(QString())); }

TEST_F(CustomerWriteFaults, AStoredCardIsRewrittenWholeOrLeftAsItWas) { RunWithEveryFault(cardSave(QStringLiteral("2"))); }

TEST_F(CustomerWriteFaults, ASavedCardIsOnTheDiskBeforeItIsConfirmed)
{
    for (const QString& position : {QString(), QStringLiteral("2")})
        SurvivesAPowerCut(cardSave(position), QStringLiteral("Clienti.pro"));
}

TEST_F(CustomerWriteFaults, TheExportReplacesTheOldWorkbookWholeOrLeavesIt)
{
    std::unique_ptr<TfrmExpClienti> exporter;
    RunWithEveryFault(WriteScenario{DataFolder::path(),
                                    [&] {
                                        layFolder();
                                        exporter = std::make_unique<TfrmExpClienti>();
                                        exporter->show();
                                    },
                                    [&] {
                                        const Told told = PressExport(platform.dialogs, exporter.get());
                                        exporter.reset();
                                        return told;
                                    }});
}

TEST_F(CustomerWriteFaults, AFolderThatMakesNoNewFileStillTakesTheExportOverTheOldOne)
{
    layFolder();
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
    WriteScenario pdf{DataFolder::path(), [this] { layFolder(); showCard(QString()); },
                      [this] { return press(QStringLiteral("cmdPDF"), {Answer::No}, messages::PdfDone, messages::FileError); }};
    pdf.normalize = WithWholePdfs;
    RunWithEveryFault(pdf);
}

} // namespace
