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

const QStringList kSaved = {QStringLiteral("La scheda corrente è stata inserita in archivio."),
                            QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.")};
const QStringList kArchiveError = {QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.")};
const QStringList kExported = {QStringLiteral("Le schede in archivio sono state esportate con successo.")};
const QStringList kExportFailed = {QStringLiteral("Attenzione: il sistema non permette di esportare i dati.")};
const QStringList kPdfDone = {QStringLiteral("L'esportazione della scheda in PDF è terminata con successo.")};
const QStringList kFileError = {QStringLiteral("Impossibile ")};

class ArticleWriteFaults : public WarehouseTest {
protected:
    // The folder as a shop has it: two articles, an old export and an old card PDF.
    void layFolder()
    {
        QDir folder(DataFolder::path());
        for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
            folder.remove(name);
        writeArchive({Article({{"Codice", "PN-001"}, {"Descrizione", "Pneumatico"}, {"Giacenza", "4"}}),
                      Article({{"Codice", "FL-002"}, {"Descrizione", "Filtro olio"}, {"Giacenza", "10"}})});
        lay(QStringLiteral("Magazzino.xls"), "old export");
        lay(QStringLiteral("Articolo.pdf"), "old card");
    }
    void lay(const QString& name, const QByteArray& bytes)
    {
        QFile f(DataFolder::file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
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
        const size_t from = platform.dialogs.shown().size();
        for (Answer a : answers)
            platform.dialogs.answer(a);
        click(button);
        platform.dialogs.dropAnswers();
        return ToldBy(platform.dialogs, from, success, failure);
    }
    WriteScenario cardSave(const QString& position)
    {
        return {DataFolder::path(), [this, position] { layFolder(); showCard(position); },
                [this] {
                    const Told told = press(QStringLiteral("cmdSalva"), {Answer::Ok}, kSaved, kArchiveError);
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
                                        const size_t from = platform.dialogs.shown().size();
                                        platform.dialogs.answer(Answer::Yes); // export now
                                        platform.dialogs.answer(Answer::No);  // do not open it
                                        exporter->findChild<QAbstractButton*>(QStringLiteral("cmdEsporta"))->click();
                                        platform.dialogs.dropAnswers();
                                        exporter.reset();
                                        return ToldBy(platform.dialogs, from, kExported, kExportFailed);
                                    }});
}

TEST_F(ArticleWriteFaults, TheCardPdfReplacesTheOldOneWholeOrLeavesIt)
{
    WriteScenario pdf{DataFolder::path(), [this] { layFolder(); showCard(QString()); },
                      [this] { return press(QStringLiteral("cmdPDF"), {Answer::No}, kPdfDone, kFileError); }};
    pdf.normalize = WithWholePdfs;
    RunWithEveryFault(pdf);
}

} // namespace
