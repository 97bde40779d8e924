// "Crea file XML" writes the file of an invoice as the archive holds it: one never saved, or changed
// since its save, is saved first on the clerk's "Sì" with every check of "Salva", or nothing is
// written; so no number reaches the exchange system that the next invoice is proposed again. And
// the recipient code the file carries is one the exchange system takes in a file between private
// parties: 7 characters, never a public office's 6.
#include "InvoiceWindowTestSupport.h"

#include "core/invoice/InvoiceRecord.h"
#include "support/core/SampleInvoice.h"
#include "support/core/XmlLint.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace tavorin;
using tavorin::testing::InvoiceWindowOnFixedDay;
using tavorin::testing::XmlLint;
using Answer = tavorin::Dialogs::Answer;
using Kind = tavorin::Dialogs::Kind;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

constexpr int kRecord = 21676;
const QString kSuccess = S("Controllo dati completato con successo.\n\r\n\rE' ora possibile creare il file XML.");
const QString kAppended = S("La scheda corrente è stata inserita in archivio.");
const QString kWhy = S("\n\r\n\rIl file XML si crea soltanto di una fattura salvata in archivio così come è mostrata: "
                       "il numero inviato al Sistema di Interscambio resta registrato e non è proposto a "
                       "un'altra fattura.\n\r\n\rSi vuole salvare la fattura adesso?");
const QString kAskNew = S("Attenzione: la fattura non è ancora stata salvata in archivio.") + kWhy;
const QString kAskChanged = S("Attenzione: la fattura è stata modificata dopo l'ultimo salvataggio.") + kWhy;
const QString kNoCompanyName =
    S("Attenzione: è obbligatorio indicare la denominazione della Ditta del cliente.\n\r\n\r"
      "Se tale denominazione non esiste, ripetere il cognome e nome del cliente nello stesso campo.");

class XmlOfStoredInvoice : public InvoiceWindowOnFixedDay {
protected:
    void SetUp() override
    {
        InvoiceWindowOnFixedDay::SetUp();
        ASSERT_TRUE(m_out.isValid());
        open();
    }

    // "Nuovo", then the sample invoice typed under the number and date it proposed.
    void newInvoice()
    {
        press("cmdNuovo");
        click(QStringLiteral("optDenominazioneDitta"));
        for (const auto& [name, value] : tavorin::testing::SampleInvoiceTyped())
            if (QLatin1String(name) != QLatin1String("txtNumero") && QLatin1String(name) != QLatin1String("txtData"))
                setText(S(name), S(value));
        clickTab(QStringLiteral("03"));
        tavorin::testing::pickItem(control<ComboEdit>(QStringLiteral("txtPercIva01")), 0);
    }
    // "Controlla dati inseriti", which must complete: it is usable whether the invoice is stored or not.
    void dataCheck() { ASSERT_EQ(checkData(), (Boxes{{Kind::Information, kSuccess}})); }
    Boxes checkData()
    {
        clickTab(QStringLiteral("05"));
        forgetBoxes();
        press("btnControlloDati", Answer::Ok);
        const Boxes told = boxes();
        forgetBoxes();
        return told;
    }
    // "Crea file XML" with `answers` for its boxes, then, where `fileAsked`, a new file of the
    // test's folder for the file dialog. Gives the boxes it showed; the file dialog it asked for is
    // counted apart.
    Boxes createXml(std::initializer_list<Answer> answers, bool fileAsked)
    {
        using What = tavorin::testing::RecordingDialogs::What;
        const size_t before = platform.dialogs.shown().size();
        for (Answer a : answers)
            platform.dialogs.answer(a);
        if (fileAsked)
            platform.dialogs.answerFile(m_out.filePath(QStringLiteral("file%1.xml").arg(files().size() + 1)));
        click(QStringLiteral("btnCreaXML"));
        EXPECT_EQ(platform.dialogs.unusedAnswers(), 0u);
        Boxes shown;
        m_fileAsked = false;
        for (size_t i = before; i < platform.dialogs.shown().size(); ++i) {
            const auto& one = platform.dialogs.shown()[i];
            if (one.what == What::SaveFile)
                m_fileAsked = true;
            else
                shown.emplace_back(one.kind, one.text);
        }
        EXPECT_EQ(m_fileAsked, fileAsked);
        return shown;
    }

    QString m_outPath() const { return m_out.path(); }
    QStringList files() const { return QDir(m_out.path()).entryList(QDir::Files | QDir::Hidden); }
    // The number each file written carries.
    QStringList numbersWritten() const
    {
        QStringList numbers;
        for (const QString& name : files()) {
            QFile f(QDir(m_out.path()).filePath(name));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("<Numero>([^<]*)</Numero>")).match(QString::fromUtf8(f.readAll()));
            numbers << (m.hasMatch() ? m.captured(1) : QStringLiteral("<none>"));
        }
        return numbers;
    }
    // The number of each stored invoice, in file order.
    QStringList numbersStored() const
    {
        QStringList numbers;
        const QByteArray bytes = archive();
        EXPECT_EQ(bytes.size() % kRecord, 0);
        for (qsizetype at = 0; at + kRecord <= bytes.size(); at += kRecord) {
            const int length = quint8(bytes[at + 51]);
            numbers << QString::fromLatin1(bytes.mid(at + 52, length));
        }
        return numbers;
    }

    bool m_fileAsked = false;

private:
    QTemporaryDir m_out;
};

// A new invoice never saved: "No" writes nothing and stores nothing; "Sì" stores it with the save's
// own box and then writes its file, and the next "Nuovo" proposes the next number.
TEST_F(XmlOfStoredInvoice, ANewInvoiceIsStoredOnYesBeforeItsFileIsWritten)
{
    newInvoice();
    const QString number = text("txtNumero");
    ASSERT_FALSE(number.isEmpty());
    dataCheck(); // usable before a save
    ASSERT_TRUE(control<QPushButton>("btnCreaXML")->isEnabled());

    EXPECT_EQ(createXml({Answer::No}, false), (Boxes{{Kind::Confirmation, kAskNew}}));
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(archive().isEmpty());
    EXPECT_EQ(text("lblPosizione"), QString());

    EXPECT_EQ(createXml({Answer::Yes, Answer::Ok}, true),
              (Boxes{{Kind::Confirmation, kAskNew}, {Kind::Information, kAppended}}));
    EXPECT_EQ(numbersStored(), QStringList{number});
    EXPECT_EQ(numbersWritten(), QStringList{number});
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("1"));
    ASSERT_EQ(files().size(), 1);
    EXPECT_EQ(XmlLint(QDir(m_outPath()).filePath(files().front())), QString());

    // Stored as shown: written again without a question, and the archive as it was.
    const QByteArray stored = archive();
    EXPECT_EQ(createXml({}, true), Boxes{});
    EXPECT_EQ(archive(), stored);
    EXPECT_EQ(numbersWritten(), QStringList({number, number}));

    press("cmdNuovo");
    EXPECT_FALSE(text("txtNumero").isEmpty());
    EXPECT_NE(text("txtNumero"), number);
}

// "Sì" runs the very save of "Salva": a private customer without "Denominazione Ditta", which the
// data check takes and the save refuses, stores nothing and no file is written; "Nuovo" then may
// propose the same number again, since no file carries it.
TEST_F(XmlOfStoredInvoice, ASaveRefusedOnYesWritesNoFile)
{
    newInvoice();
    const QString number = text("txtNumero");
    clickTab(QStringLiteral("02"));
    click(QStringLiteral("chkCognomeCliente"));
    ASSERT_FALSE(checked(QStringLiteral("chkDenominazioneCliente")));
    setText(QStringLiteral("txtDenominazioneCliente"), QString());
    setText(QStringLiteral("txtCognomeCliente"), QStringLiteral("Bianchi"));
    setText(QStringLiteral("txtNomeCliente"), QStringLiteral("Anna"));
    dataCheck();

    EXPECT_EQ(createXml({Answer::Yes, Answer::Ok}, false),
              (Boxes{{Kind::Confirmation, kAskNew}, {Kind::Warning, kNoCompanyName}}));
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(archive().isEmpty());
    EXPECT_EQ(focused(), QStringLiteral("txtDenominazioneCliente"));

    // Mended and asked again: stored, then written.
    setText(QStringLiteral("txtDenominazioneCliente"), QStringLiteral("Anna Bianchi"));
    EXPECT_EQ(createXml({Answer::Yes, Answer::Ok}, true),
              (Boxes{{Kind::Confirmation, kAskNew}, {Kind::Information, kAppended}}));
    EXPECT_EQ(numbersStored(), QStringList{number});
    EXPECT_EQ(numbersWritten(), QStringList{number});
}

// A stored invoice browsed to and changed: asked; "No" leaves the archive and the folder as they
// were; "Sì" stores the change over its record and writes the file of what was stored. Browsed to
// and left as it is, it is not asked about.
TEST_F(XmlOfStoredInvoice, AStoredInvoiceChangedIsStoredAgainBeforeItsFile)
{
    newInvoice();
    const QString number = text("txtNumero");
    dataCheck();
    press("cmdSalva", Answer::Ok);
    press("cmdNuovo");
    const QString next = text("txtNumero");
    press("cmdPrimo");
    ASSERT_EQ(text("txtNumero"), number);
    dataCheck();
    EXPECT_EQ(createXml({}, true), Boxes{}); // browsed as stored
    EXPECT_EQ(numbersWritten(), QStringList{number});

    const QByteArray before = archive();
    clickTab(QStringLiteral("03"));
    setText(QStringLiteral("txtDescBene01"), QStringLiteral("Trapano a batteria 18 V"));
    dataCheck();
    EXPECT_EQ(createXml({Answer::No}, false), (Boxes{{Kind::Confirmation, kAskChanged}}));
    EXPECT_EQ(archive(), before);
    EXPECT_EQ(files().size(), 1);

    EXPECT_EQ(createXml({Answer::Yes, Answer::Ok}, true).front(), (std::pair{Kind::Confirmation, kAskChanged}));
    EXPECT_EQ(archive().size(), kRecord); // over its own record
    EXPECT_TRUE(archive().contains("Trapano a batteria 18 V"));
    EXPECT_EQ(numbersStored(), QStringList{number});
    EXPECT_EQ(numbersWritten(), QStringList({number, number}));
    QFile second(QDir(m_outPath()).filePath(QStringLiteral("file2.xml")));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_TRUE(second.readAll().contains("Trapano a batteria 18 V"));

    press("cmdNuovo");
    EXPECT_EQ(text("txtNumero"), next);
}

// Another workstation stored the number meanwhile: the save of "Sì" gives the invoice the next free
// number, and the file carries the number stored, not the one the window showed before.
TEST_F(XmlOfStoredInvoice, TheFileCarriesTheNumberTheSaveGave)
{
    newInvoice();
    const QString number = text("txtNumero");
    dataCheck();
    FormTexts other = tavorin::testing::SampleInvoiceTexts();
    other.set(QStringLiteral("txtNumero"), number);
    other.set(QStringLiteral("txtData"), text("txtData"));
    writeArchive(InvoiceRecordFromForm(other).bytes());

    // Asked, the number clash, the save's box, and the file name the other invoice's file holds.
    const Boxes told = createXml({Answer::Yes, Answer::Yes, Answer::Ok, Answer::Ok}, true);
    ASSERT_EQ(told.size(), 4u);
    EXPECT_EQ(told[0], (std::pair{Kind::Confirmation, kAskNew}));
    const QString given = text("txtNumero");
    EXPECT_NE(given, number);
    EXPECT_EQ(numbersStored(), QStringList({number, given}));
    EXPECT_EQ(numbersWritten(), QStringList{given});
}

// --- The recipient code ---------------------------------------------------------------------------

struct RecipientCase {
    const char* name;
    const char* code; // typed with "Inserisci in XML" ticked; none: left blank, the PEC ticked
    bool refused;
    const char* written; // what the file carries
};

const RecipientCase kRecipients[] = {
    {"PublicOfficeOfSix", "UFK2LT", true, nullptr},
    {"PrivateOfSeven", "ABC1234", false, "<CodiceDestinatario>ABC1234</CodiceDestinatario>"},
    {"SevenZeros", "0000000", false, "<CodiceDestinatario>0000000</CodiceDestinatario>"},
    {"AbroadSevenX", "XXXXXXX", false, "<CodiceDestinatario>XXXXXXX</CodiceDestinatario>"},
    {"BlankWithPec", nullptr, false,
     "<CodiceDestinatario>0000000</CodiceDestinatario><PECDestinatario>bianchi@pec.example.it</PECDestinatario>"},
};

const QString kPublicOffice =
    S("Attenzione: il campo \"Codice Destinatario (attribuito da SdI)\" del cliente deve essere composto da 7 "
      "lettere maiuscole o cifre.\n\r\n\rUn codice di 6 caratteri è quello di un ufficio della Pubblica "
      "Amministrazione: le fatture alla Pubblica Amministrazione (formato FPA12) non si creano con questo "
      "programma.");

class RecipientCode : public XmlOfStoredInvoice, public ::testing::WithParamInterface<RecipientCase> {};

// What "Controlla dati" says of the code, and what "Crea file XML" writes of the stored invoice: a
// public office's code is refused by both, even once the invoice is stored.
TEST_P(RecipientCode, TheCheckAndTheFile)
{
    const RecipientCase& c = GetParam();
    newInvoice();
    clickTab(QStringLiteral("02"));
    if (c.code) {
        click(QStringLiteral("chkCodiceDest"));
        setText(QStringLiteral("txtCodiceDest"), S(c.code));
    }
    ASSERT_EQ(checked(QStringLiteral("chkCodiceDest")), c.code != nullptr);
    const Boxes told = checkData();
    const QString focusAfterCheck = focused();
    press("cmdSalva", Answer::Ok);
    ASSERT_EQ(numbersStored().size(), 1);
    if (c.refused) {
        EXPECT_EQ(told, (Boxes{{Kind::Warning, kPublicOffice}}));
        EXPECT_EQ(focusAfterCheck, QStringLiteral("txtCodiceDest"));
        EXPECT_FALSE(control<QPushButton>("btnCreaXML")->isEnabled());
        control<QPushButton>("btnCreaXML")->setEnabled(true); // as a check before the code was typed left it
        EXPECT_EQ(createXml({Answer::Ok}, false), (Boxes{{Kind::Warning, kPublicOffice}}));
        EXPECT_TRUE(files().isEmpty());
        return;
    }
    EXPECT_EQ(told, (Boxes{{Kind::Information, kSuccess}}));
    EXPECT_EQ(text("txtCodiceDest"), c.code ? S(c.code) : QStringLiteral("0000000"));
    EXPECT_EQ(createXml({}, true), Boxes{});
    ASSERT_EQ(files().size(), 1);
    const QString path = QDir(m_outPath()).filePath(files().front());
    EXPECT_EQ(XmlLint(path), QString());
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains(QByteArray(c.written))) << c.written;
}

INSTANTIATE_TEST_SUITE_P(InvoiceWindow, RecipientCode, ::testing::ValuesIn(kRecipients),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
