// The customer card on paper: the PDF file, the preview and the print, read back with pdftotext.
#include "CustomerWindowTest.h"

#include "support/core/FixedClock.h"

#include <QDir>
#include <QRegularExpression>

using namespace tavorin;
using tavorin::testing::CustomerWindowTest;
using tavorin::testing::PdfInfoField;
using tavorin::testing::PdfPageCount;
using tavorin::testing::PdfText;
using Answer = Dialogs::Answer;
using What = tavorin::testing::RecordingDialogs::What;

namespace {

// The first test compares the dialog texts with this whole string, so a change to its wording or
// to the CR LF pairs breaks that test.
const QString kDone = QStringLiteral("L'esportazione della scheda in PDF è terminata con successo.\r\n\r\nSi vuole aprire il file?");

// Blanks folded, so that the text reads as the layout spaces it.
QString folded(const QString& text) { return text.simplified(); }

// Each test starts from a card that is filled in on the form but never saved, so what reaches the
// paper has to come from the fields themselves. The values set in SetUp and the list in rows()
// belong together: change one and the other must follow.
class CustomerCardPrint : public CustomerWindowTest {
protected:
    void SetUp() override
    {
        CustomerWindowTest::SetUp();
        // The surrounding blanks and the empty txtNome must still give "Cognome e nome: Rossi"
        // once the text is folded.
        setText(QStringLiteral("txtCognome"), QStringLiteral(" Rossi "));
        setText(QStringLiteral("txtNome"), QString());
        setText(QStringLiteral("txtComuneNasc"), QStringLiteral("Forlì"));
        setText(QStringLiteral("txtProvNasc"), QStringLiteral("FC"));
        setText(QStringLiteral("txtCarta"), QStringLiteral("4111111111111111"));
        // The 200 x's make the note too long for its row, and FINE marks its tail: rows() looks
        // only for the beginning, "Note: xxxx", while the first test checks that FINE is absent.
        setText(QStringLiteral("txtNote"), QString(200, QLatin1Char('x')) + QStringLiteral("FINE"));
    }
    QString pdfPath() const { return DataFolder::file(QStringLiteral("Cliente.pdf")); }

    // Every row's caption and value, in order, as the card prints them from the fields above.
    static QStringList rows()
    {
        // Captions whose field is left empty end at the colon, and folding closes up the gap where
        // a value would stand: with both dates empty, the release row reads "Data di rilascio: -
        // Scadenza:".
        return {QStringLiteral("SCHEDA ANAGRAFICA CLIENTE"),
                QStringLiteral("Cognome e nome: Rossi"),
                QStringLiteral("Data di nascita:"),
                QStringLiteral("Comune di nascita: Forlì FC"),
                QStringLiteral("Codice Destinatario:"),
                QStringLiteral("Telefono preferenziale:"),
                QStringLiteral("Indirizzo di residenza:"),
                QStringLiteral("Comune di residenza:"),
                QStringLiteral("Denominazione Ditta:"),
                QStringLiteral("Tel. casa:"),
                QStringLiteral("Tel. ufficio:"),
                QStringLiteral("Tel. cellulare:"),
                QStringLiteral("Indirizzo PEC:"),
                QStringLiteral("E-mail:"),
                QStringLiteral("Codice fiscale:"),
                QStringLiteral("Partita IVA:"),
                QStringLiteral("Carta di credito: N. 4111111111111111 - Scadenza:"),
                QStringLiteral("IBAN:"),
                QStringLiteral("Tipo documento:"),
                QStringLiteral("Numero documento:"),
                QStringLiteral("Ente di rilascio:"),
                QStringLiteral("Data di rilascio: - Scadenza:"),
                QStringLiteral("Prodotti e servizi:"),
                QStringLiteral("Questioni in sospeso:"),
                QStringLiteral("Note: xxxx"),
                QStringLiteral("Stampa eseguita in data 05/03/2019 alle ore 09:07:30")};
    }
    // Each search starts where the previous match ended, which is what proves the order. If the
    // 25-character heading is found at 0, the next row is sought from 25 on, so a row printed
    // above its predecessor counts as not found.
    static void expectRowsInOrder(const QString& pdf)
    {
        const QString text = folded(pdf);
        qsizetype at = 0;
        for (const QString& row : rows()) {
            const qsizetype found = text.indexOf(row, at);
            // EXPECT lets the loop go on, and a missing row leaves the position unchanged, so the
            // rows after it are still checked from the last match.
            EXPECT_GE(found, 0) << row.toStdString() << " after " << at << " in " << text.toStdString();
            if (found >= 0)
                at = found + row.size();
        }
    }

private:
    // The last row prints this moment, zero-padded and day first: 05/03/2019 and 09:07:30. As a
    // member, the clock exists before SetUp runs and outlives TearDown.
    tavorin::testing::FixedClock m_clock{QDateTime(QDate(2019, 3, 5), QTime(9, 7, 30))};
};

} // namespace

TEST_F(CustomerCardPrint, ThePdfHoldsEveryRowInOrderOnOnePageAndOpensOnYes)
{
    // The answer has to be set before the click, because the question comes up while the click is
    // being handled.
    platform.dialogs.answer(Answer::Yes);
    click(QStringLiteral("cmdPDF"));
    ASSERT_TRUE(QFile::exists(pdfPath()));
    expectRowsInOrder(PdfText(pdfPath()));
    EXPECT_FALSE(PdfText(pdfPath()).contains(QStringLiteral("FINE"))); // cut at the row's edge
    EXPECT_EQ(PdfPageCount(pdfPath()), 1);
    EXPECT_EQ(PdfInfoField(pdfPath(), QStringLiteral("Title")), QStringLiteral("Scheda informativa"));
    EXPECT_EQ(PdfInfoField(pdfPath(), QStringLiteral("Subject")), QStringLiteral("Scheda informativa"));
    EXPECT_EQ(PdfInfoField(pdfPath(), QStringLiteral("Author")), QStringLiteral("Quellaro Software"));
    EXPECT_EQ(PdfInfoField(pdfPath(), QStringLiteral("Creator")), QStringLiteral("Quellaro Software"));
    EXPECT_EQ(platform.dialogs.texts(), QStringList{kDone});
    // The path is handed over in double quotes, and comparing the whole list also proves that the
    // file was opened just once.
    EXPECT_EQ(platform.shell.opened, QStringList{QLatin1Char('"') + pdfPath() + QLatin1Char('"')});

    // A changed card, not saved: the second file replaces the first; No leaves it unopened.
    setText(QStringLiteral("txtNome"), QStringLiteral("Mario"));
    platform.dialogs.answer(Answer::No);
    click(QStringLiteral("cmdPDF"));
    EXPECT_TRUE(folded(PdfText(pdfPath())).contains(QStringLiteral("Cognome e nome: Rossi Mario")));
    // The list still holds the entry from the first click, so a size of 1 means that No added
    // nothing.
    EXPECT_EQ(platform.shell.opened.size(), 1);
    EXPECT_FALSE(QFile::exists(archivePath())); // the customer file is not read
}

TEST_F(CustomerCardPrint, APdfThatCannotBeWrittenIsReportedAndNothingIsAsked)
{
    ASSERT_TRUE(QDir().mkpath(pdfPath())); // a folder in the file's place
    click(QStringLiteral("cmdPDF"));
    // ASSERT stops the test here if the list is empty, before the next line indexes it. A single
    // entry of kind Message also shows that the question about opening the file did not follow.
    ASSERT_EQ(platform.dialogs.shown().size(), 1u);
    EXPECT_EQ(platform.dialogs.shown()[0].what, What::Message);
    EXPECT_TRUE(platform.shell.opened.isEmpty());
}

// Both outputs go to PDF files and are held against the same rows(), rather than against each
// other.
TEST_F(CustomerCardPrint, ThePreviewAndThePrintShowTheSamePage)
{
    const QString preview = DataFolder::file(QStringLiteral("anteprima.pdf"));
    platform.dialogs.setPreviewFile(preview);
    click(QStringLiteral("cmdAnteprima"));
    ASSERT_EQ(platform.dialogs.shown().size(), 1u);
    EXPECT_EQ(platform.dialogs.shown()[0].what, What::Preview);
    EXPECT_EQ(platform.dialogs.shown()[0].text, QStringLiteral("Scheda informativa"));
    expectRowsInOrder(PdfText(preview));
    EXPECT_EQ(PdfPageCount(preview), 1);

    const QString printed = DataFolder::file(QStringLiteral("stampa.pdf"));
    platform.dialogs.printTo(printed);
    click(QStringLiteral("cmdStampa"));
    expectRowsInOrder(PdfText(printed));
    platform.dialogs.cancelPrint();
    click(QStringLiteral("cmdStampa"));
    // The preview left one entry, so the two clicks on cmdStampa, one printed and one cancelled,
    // add exactly two. An extra message after either would make it four.
    EXPECT_EQ(platform.dialogs.shown().size(), 3u);
}
