// The article card on a full disk, with an I/O error and in a read-only folder: every file call
// of a save, the export and the card PDF fails in turn, and the clerk's files are never half
// written nor the failure told as success.
#include "WarehouseFixture.h"
#include "support/FaultInjection.h"

#include "ui/warehouse/ExpMagazzino.h"

#include <QDir>

using namespace tavorin;
using namespace tavorin::testing;
using Answer = Dialogs::Answer;

namespace {


class ArticleWriteFaults : public WarehouseTest {
protected:
    // The folder as a shop has it: two articles, an old export and an old card PDF.
    void layFolder()
    {
        EmptyFolder(DataFolder::path());
        writeArchive({Article({{"Codice", "PN-001"}, {"Descrizione", "Pneumatico"}, {"Giacenza", "4"}}),
                      Article({{"Codice", "FL-002"}, {"Descrizione", "Filtro olio"}, {"Giacenza", "10"}})});
        lay(QStringLiteral("Magazzino.xls"), "old export");
        lay(QStringLiteral("Articolo.pdf"), "old card");
    }
    void lay(const QString& name, const QByteArray& bytes) { LayFile(DataFolder::file(name), bytes); }
    void showCard(const QString& position)
    {
        platform.dialogs.dropAnswers();
        click(QStringLiteral("cmdNuovo"));
        setText(QStringLiteral("txtCodice"), QStringLiteral("VT-010"));
        setText(QStringLiteral("txtDescrizione"), QStringLiteral("Viti M6"));
        setText(QStringLiteral("txtGiacenza"), QStringLiteral("7"));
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
                [this] {
                    const Told told = press(QStringLiteral("cmdSalva"), {Answer::Ok}, messages::CardSaved, messages::ArchiveError);
                    if (told == Told::Failure) {
                        EXPECT_EQ(platform.dialogs.shown().back().kind, Dialogs::Kind::Warning)
                            << "the article card's archive error is a warning box";
                    }
                    return told;
                }};
    }
};

TEST_F(ArticleWriteFaults, ANewArticleIsAppendedWholeOrNotAtAll) { RunWithEveryFault(cardSave(QString())); }

TEST_F(ArticleWriteFaults, AStoredArticleIsRewrittenWholeOrLeftAsItWas)
{
    RunWithEveryFault(cardSave(QStringLiteral("2")));
}

TEST_F(ArticleWriteFaults, ASavedArticleIsOnTheDiskBeforeItIsConfirmed)
{
    for (const QString& position : {QString(), QStringLiteral("2")})
        SurvivesAPowerCut(cardSave(position), QStringLiteral("Magazzino.pro"));
}

TEST_F(ArticleWriteFaults, TheExportReplacesTheOldWorkbookWholeOrLeavesIt)
{
    std::unique_ptr<TfrmExpMagazzino> exporter;
    RunWithEveryFault(WriteScenario{DataFolder::path(),
                                    [&] {
                                        layFolder();
                                        exporter = std::make_unique<TfrmExpMagazzino>(card.get());
                                        exporter->show();
                                    },
                                    [&] {
                                        const Told told = PressExport(platform.dialogs, exporter.get());
                                        exporter.reset();
                                        return told;
                                    }});
}

TEST_F(ArticleWriteFaults, TheCardPdfReplacesTheOldOneWholeOrLeavesIt)
{
    WriteScenario pdf{DataFolder::path(), [this] { layFolder(); showCard(QString()); },
                      [this] { return press(QStringLiteral("cmdPDF"), {Answer::No}, messages::PdfDone, messages::FileError); }};
    pdf.normalize = WithWholePdfs;
    RunWithEveryFault(pdf);
}

} // namespace
