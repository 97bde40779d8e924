// The article card on paper: Articolo.pdf and the print, read back with pdftotext.
#include "WarehouseFixture.h"

#include "support/core/FixedClock.h"

using namespace tavorin;
using tavorin::testing::PdfInfoField;
using tavorin::testing::PdfPageCount;
using tavorin::testing::PdfText;
using Answer = Dialogs::Answer;
using What = tavorin::testing::RecordingDialogs::What;

namespace {

// Puts a known article into the card while the clock stands at 2 November 2024, 16:04:05, so the
// footer with its date and time can be matched to the second. The tests make the paper through the
// PDF button or the print button, then read the resulting file back.
class ArticleCardPrint : public tavorin::testing::WarehouseTest {
protected:
    void SetUp() override
    {
        WarehouseTest::SetUp();
        // Typed with a blank on either side, while the expected row holds the bare "ART-01".
        setText(QStringLiteral("txtCodice"), QStringLiteral(" ART-01 "));
        setText(QStringLiteral("txtDescrizione"), QStringLiteral("Caldaia a condensazione"));
        setText(QStringLiteral("txtGiacenza"), QStringLiteral("4"));
        setText(QStringLiteral("memConsumo"), QStringLiteral("80 cm"));
        // Left empty, so the expected row has no number between "Preavviso sottoscorta:" and
        // "pezzi rimasti".
        setText(QStringLiteral("txtSottoscorta"), QString());
    }
    // Looks for each row after the end of the last one found, so a row printed out of turn fails
    // like a missing one.
    static void expectRowsInOrder(const QString& pdf)
    {
        const QStringList rows = {
            QStringLiteral("SCHEDA ARTICOLO"),
            QStringLiteral("Codice articolo: ART-01"),
            QStringLiteral("Descrizione in fattura: Caldaia a condensazione"),
            QStringLiteral("Giacenza: 4"),
            QStringLiteral("Preavviso sottoscorta: pezzi rimasti"),
            QStringLiteral("Altezza: 80 cm"),
            QStringLiteral("Note:"),
            QStringLiteral("Stampa eseguita in data 02/11/2024 alle ore 16:04:05"),
        };
        // Folds line breaks and runs of blanks into one blank, since gaps between columns would
        // otherwise break the match.
        const QString text = pdf.simplified();
        qsizetype at = 0;
        for (const QString& row : rows) {
            const qsizetype found = text.indexOf(row, at);
            EXPECT_GE(found, 0) << row.toStdString() << " in " << text.toStdString();
            // A row not found leaves the position alone, so the rows after it are still checked.
            // With the title found at 0, the next search starts at 15.
            if (found >= 0)
                at = found + row.size();
        }
    }

private:
    tavorin::testing::FixedClock m_clock{QDateTime(QDate(2024, 11, 2), QTime(16, 4, 5))};
};

} // namespace

TEST_F(ArticleCardPrint, ThePdfHoldsTheRowsInOrderAndOpensOnYes)
{
    const QString path = DataFolder::file(QStringLiteral("Articolo.pdf"));
    // Set before the click, because the question is answered while the click is still being
    // handled.
    platform.dialogs.answer(Answer::Yes);
    click(QStringLiteral("cmdPDF"));
    expectRowsInOrder(PdfText(path));
    EXPECT_EQ(PdfPageCount(path), 1);
    EXPECT_EQ(PdfInfoField(path, QStringLiteral("Title")), QStringLiteral("Scheda informativa"));
    EXPECT_EQ(PdfInfoField(path, QStringLiteral("Subject")), QStringLiteral("Scheda informativa"));
    EXPECT_EQ(PdfInfoField(path, QStringLiteral("Author")), QStringLiteral("Quellaro Software"));
    EXPECT_EQ(PdfInfoField(path, QStringLiteral("Creator")), QStringLiteral("Quellaro Software"));
    EXPECT_EQ(platform.shell.opened, QStringList{QLatin1Char('"') + path + QLatin1Char('"')});
    platform.dialogs.answer(Answer::No);
    click(QStringLiteral("cmdPDF"));
    // Still the one opening from the first click: after No the PDF is not handed to the shell.
    EXPECT_EQ(platform.shell.opened.size(), 1);
}

TEST_F(ArticleCardPrint, PrintingGoesThroughThePrintDialogWithoutPreview)
{
    const QString printed = DataFolder::file(QStringLiteral("stampa.pdf"));
    platform.dialogs.printTo(printed);
    click(QStringLiteral("cmdStampa"));
    // One dialog in the whole run, the print dialog itself, is what shows that no preview came
    // first.
    ASSERT_EQ(platform.dialogs.shown().size(), 1u);
    EXPECT_EQ(platform.dialogs.shown()[0].what, What::Print);
    EXPECT_EQ(platform.dialogs.shown()[0].text, QStringLiteral("Scheda informativa"));
    expectRowsInOrder(PdfText(printed));
}

// The widest amounts and numbers the record holds print with every digit inside their rows, on paper
// and in the PDF file.
TEST_F(ArticleCardPrint, TheWidestAmountsPrintWholeInsideTheirRows)
{
    const std::pair<const char*, const char*> widest[] = {
        {"txtGiacenza", "-12345678901234"}, {"txtCosto", "123456789012,34"},  {"txtValore", "-12345678901,23"},
        {"txtPrezzo", "987654321098,76"},   {"txtPrezzo_con_Iva", "999999999999,99"}};
    // The typed strings are also the expected ones, so a digit lost between field and paper shows
    // up.
    QStringList printed;
    for (const auto& [control, text] : widest) {
        setText(QLatin1String(control), QLatin1String(text));
        printed.append(QLatin1String(text));
    }
    const QString paper = DataFolder::file(QStringLiteral("stampa.pdf"));
    platform.dialogs.printTo(paper);
    click(QStringLiteral("cmdStampa"));
    tavorin::testing::ExpectPrintedInsideTheirObjects(paper, card->ArticleCardReport(), printed);

    const QString file = DataFolder::file(QStringLiteral("Articolo.pdf"));
    platform.dialogs.answer(Answer::No);
    click(QStringLiteral("cmdPDF"));
    tavorin::testing::ExpectPrintedInsideTheirObjects(file, card->ArticleCardReport(), printed);
}
