// What the invoice window declares and stores, pressed as a clerk presses it: a line is summed into
// one VAT row however the rates are set, the data check refuses a value the exchange system's
// schema would refuse (typed or kept in a stored record) and writes no file, and an amount too
// large for its field is refused where it is computed, so the record holds what the window shows.
// The written XML and the archive's bytes are read back on their own.
#include "InvoiceWindowTestSupport.h"
#include "support/core/TestFiles.h"

#include "core/common/Numbers.h"
#include "core/invoice/InvoiceRecord.h"
#include "support/core/FaultInjection.h"
#include "support/core/SampleInvoice.h"
#include "support/core/StoredText.h"
#include "support/core/XmlLint.h"
#include "ui/invoice/AliquoteIva.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/ComboEdit.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace tavorin;
using tavorin::testing::InvoiceWindowTest;
using tavorin::testing::ExchangeSystemRules;
using tavorin::testing::type;
using tavorin::testing::XmlLint;
using tavorin::testing::ReadWrittenSums;
using tavorin::testing::WrittenSums;
using Answer = tavorin::Dialogs::Answer;
using Kind = tavorin::Dialogs::Kind;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

const QString kSuccess = S("Controllo dati completato con successo.\n\r\n\rE' ora possibile creare il file XML.");
const QString kAppended = S("La scheda corrente è stata inserita in archivio.");

// The archive record's fields these tests read, as the file lays them out: offset of the length
// byte, then the text.
constexpr int kRecord = 21676;
struct StoredAt {
    const char* control;
    int offset;
};
const StoredAt kData{"txtData", 62};
const StoredAt kNumeroDdt{"txtNumeroDDT", 2355};
const StoredAt kDataDdt{"txtDataDDT", 2376};

using tavorin::testing::StoredText;
void Put(QByteArray& record, int offset, const QByteArray& text)
{
    record[offset] = char(text.size());
    record.replace(offset + 1, text.size(), text);
}

// An invoice that passes the data check (the sample's head, its issuer named by its company name),
// whose one goods line the tests complete.
tavorin::testing::TypedTexts Invoice()
{
    tavorin::testing::TypedTexts typed = tavorin::testing::SampleInvoiceHead();
    typed.insert(typed.end(), {{"txtQuant01", "1,00"},
                               {"txtDescBene01", "Trapano a percussione 800 W"},
                               {"txtPrezzoUni01", "40,00"}});
    return typed;
}
const tavorin::testing::TypedTexts kInvoice = Invoice();

class InvoiceSums : public InvoiceWindowTest {
protected:
    void SetUp() override
    {
        InvoiceWindowTest::SetUp();
        ASSERT_TRUE(m_out.isValid());
    }

    void openInvoice()
    {
        open();
        click("optDenominazioneDitta");
        for (const auto& [name, value] : kInvoice)
            setText(S(name), S(value));
    }
    // Picks item `row` of line 01's rate list with the mouse, as the clerk does.
    void pickRate(int row)
    {
        clickTab("03");
        auto* rate = control<ComboEdit>("txtPercIva01");
        ASSERT_NE(rate, nullptr);
        tavorin::testing::pickItem(rate, row);
    }
    // Clicks into an amount field, types as the keyboard does, and leaves it.
    void typeAmount(const char* name, const char* typed)
    {
        auto* field = control<LineEdit>(S(name));
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        type(field, S(typed));
        control("txtDescBene01")->setFocus(Qt::TabFocusReason);
    }
    // Presses a button with `answers` scripted for the boxes it brings up.
    void press(const char* button, std::initializer_list<Answer> answers = {})
    {
        for (Answer a : answers)
            platform.dialogs.answer(a);
        click(S(button));
    }
    void dataCheck(std::initializer_list<Answer> answers = {Answer::Ok})
    {
        clickTab("05");
        press("btnControlloDati", answers);
    }
    QString out(const char* name) const { return m_out.filePath(S(name)); }
    QStringList filesWritten() const { return QDir(m_out.path()).entryList(QDir::Files | QDir::Hidden); }
    QByteArray archive() const
    {
        // No archive yet (nothing was stored) reads as empty.
        return tavorin::testing::ReadTestFileIfThere(DataFolder::file(QStringLiteral("Archivio_Fatture.sdi")), QByteArray());
    }
    QString applicationFocus() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

private:
    QTemporaryDir m_out;
};

// --- One row per rate ----------------------------------------------------------------------------

// Two configured rates that come out as one text, set as the shop sets them.
struct EqualRatesCase {
    const char* name;
    const char* settings; // the settings file as laid on the disk; none: set in the VAT-rate window
    QStringList stored; // the three rates in the settings file
    const char* rate;   // the text both rows show and the line takes
    const char* tax;
    const char* total;
};

// "Impostazione aliquote IVA": rate 1 cleared (kept as 0,00, which reads as its default 22,00) and
// 22 typed as rate 2.
void ClearRateOneAndType22AsRateTwo()
{
    TfrmAliquoteIva rates;
    rates.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&rates));
    const auto retype = [&](int index, const QString& text) {
        LineEdit* edit = rates.rate(index);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        type(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    };
    retype(0, QString());
    retype(1, QStringLiteral("22"));
    rates.findChild<QPushButton*>(QStringLiteral("btnApplica"))->click();
    EXPECT_FALSE(rates.isVisible());
}

const EqualRatesCase kEqualRates[] = {
    {"RatesWindowClearedRateOne", nullptr, {"0,00", "22,00", "<none>"}, "22,00", "8,80", "48,80"},
    {"SettingsFileWithTwiceTen", "[Aliquote IVA]\r\nAliquota 1=10,00\r\nAliquota 2=10,00\r\nAliquota 3=5,00\r\n",
     {"10,00", "10,00", "5,00"}, "10,00", "4,00", "44,00"},
};

class EqualRates : public InvoiceSums, public ::testing::WithParamInterface<EqualRatesCase> {};

TEST_P(EqualRates, TheLineIsSummedAndDeclaredOnceAndStoredAsShown)
{
    const EqualRatesCase& c = GetParam();
    if (c.settings)
        writeSettings(c.settings);
    else
        ClearRateOneAndType22AsRateTwo();
    EXPECT_EQ(QStringList({setting("Aliquote IVA", "Aliquota 1"), setting("Aliquote IVA", "Aliquota 2"),
                           setting("Aliquote IVA", "Aliquota 3")}),
              c.stored);
    openInvoice();
    pickRate(1); // the second rate of the list, the one just set equal to the first
    ASSERT_EQ(text("txtPercIva01"), S(c.rate));

    clickTab("04");
    press("btnRiepilogo");
    EXPECT_TRUE(platform.dialogs.shown().empty());
    EXPECT_EQ(text("repIva01"), S(c.rate));
    EXPECT_EQ(text("repImponibile01"), QStringLiteral("40,00"));
    EXPECT_EQ(text("repImposta01"), S(c.tax));
    EXPECT_EQ(text("repImponibile02"), QString());
    EXPECT_EQ(text("repImposta02"), QString());
    EXPECT_EQ(text("txtTotImponibile"), QStringLiteral("40,00"));
    EXPECT_EQ(text("txtTotImposta"), S(c.tax));
    EXPECT_EQ(text("txtTotDocumento"), S(c.total));

    dataCheck();
    ASSERT_EQ(platform.dialogs.texts(), QStringList{kSuccess});
    press("cmdSalva", {Answer::Ok}); // the file is written of a stored invoice
    const QString path = out("IT01234567890_00042.xml");
    platform.dialogs.answerFile(path);
    press("btnCreaXML");
    EXPECT_EQ(platform.dialogs.texts(), QStringList({kSuccess, kAppended})); // written without a word
    EXPECT_EQ(XmlLint(path), QString());
    EXPECT_EQ(ExchangeSystemRules(path), QString());
    const WrittenSums written = ReadWrittenSums(path);
    const QString xmlRate = S(c.rate).replace(QLatin1Char(','), QLatin1Char('.'));
    EXPECT_EQ(written.rows, QStringList{xmlRate + QStringLiteral(" 40.00 ") + S(c.tax).replace(QLatin1Char(','), QLatin1Char('.'))});
    EXPECT_EQ(written.total, S(c.total).replace(QLatin1Char(','), QLatin1Char('.')));

    // The record keeps the totals the window shows.
    const QByteArray record = archive();
    ASSERT_EQ(record.size(), kRecord);
    EXPECT_EQ(StoredText(record, 18938), QByteArray("40,00"));
    EXPECT_EQ(StoredText(record, 18954), S(c.tax).toLatin1());
    EXPECT_EQ(StoredText(record, 18970), S(c.total).toLatin1());
}

INSTANTIATE_TEST_SUITE_P(InvoiceWindow, EqualRates, ::testing::ValuesIn(kEqualRates),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Values the schema refuses ------------------------------------------------------------------

// A value the file may not carry, typed into the window or kept in a stored record that the window
// cannot edit: the data check stops on its field.
struct RefusedValueCase {
    const char* name;
    const char* typedField; // typed into this field, or
    const char* typed;
    std::vector<std::pair<StoredAt, const char*>> stored; // laid into the stored record's bytes
    const char* message;
    const char* section; // the section shown afterwards
    const char* focus;
};

const QString kFromTheRecord = S("\n\r\n\rIl dato proviene dalla scheda archiviata o dalle impostazioni e nella "
                                 "finestra non si scrive a mano: sceglierla di nuovo con il calendario.");

const RefusedValueCase kRefusedValues[] = {
    {"OneDigitCustomerPostcode", "txtCapCliente", "2", {},
     "Attenzione: il campo \"CAP\" del cliente deve essere composto da 5 cifre.", "02", "txtCapCliente"},
    // Both dates damaged: the document's date is the first the check meets.
    {"StoredDateOf31April", nullptr, nullptr,
     {{kData, "31/04/2019"}, {kNumeroDdt, "DDT12"}, {kDataDdt, "29/02/2019"}},
     "Attenzione: il campo \"Data emissione\" deve contenere una data esistente, non anteriore al 01/01/1970, "
     "nella forma gg/mm/aaaa.",
     "05", "txtData"},
    {"StoredDdtDateOf29February2019", nullptr, nullptr, {{kNumeroDdt, "DDT12"}, {kDataDdt, "29/02/2019"}},
     "Attenzione: il campo \"Data DDT\" deve contenere una data esistente nella forma gg/mm/aaaa.", "06",
     "txtDataDDT"},
};

class RefusedValue : public InvoiceSums, public ::testing::WithParamInterface<RefusedValueCase> {};

TEST_P(RefusedValue, StopsTheDataCheckOnItsFieldAndNoFileIsWritten)
{
    const RefusedValueCase& c = GetParam();
    openInvoice();
    pickRate(0);
    QString expected = S(c.message);
    if (c.typedField) {
        clickTab("02");
        auto* field = control<LineEdit>(S(c.typedField));
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        type(field, S(c.typed));
        EXPECT_EQ(field->text(), S(c.typed));
    } else {
        // The invoice as saved, then its record's bytes damaged on the disk and browsed to.
        press("cmdSalva", {Answer::Ok});
        QByteArray record = archive();
        ASSERT_EQ(record.size(), kRecord);
        for (const auto& [field, bytes] : c.stored)
            Put(record, field.offset, QByteArray(bytes));
        writeArchive(record);
        press("cmdNuovo");
        press("cmdPrimo");
        for (const auto& [field, bytes] : c.stored)
            ASSERT_EQ(text(S(field.control)), S(bytes));
        expected += kFromTheRecord;
        platform.dialogs = {};
    }

    dataCheck({Answer::Ok});
    ASSERT_EQ(platform.dialogs.shown().size(), 1u); // the warning, no success
    EXPECT_EQ(platform.dialogs.shown()[0].kind, Kind::Warning);
    EXPECT_EQ(platform.dialogs.shown()[0].text, expected);
    EXPECT_TRUE(control(QStringLiteral("panSezione") + S(c.section))->isVisible());
    EXPECT_EQ(applicationFocus(), S(c.focus));
    EXPECT_FALSE(control("btnCreaXML")->isEnabled());
    press("btnCreaXML"); // a disabled button writes nothing
    EXPECT_EQ(platform.dialogs.shown().size(), 1u);
    EXPECT_TRUE(filesWritten().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(InvoiceWindow, RefusedValue, ::testing::ValuesIn(kRefusedValues),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Payment data the file would leave out -------------------------------------------------------

// The clerk's payment data that the file cannot carry is told by the data check, on its field, in
// place of the success that would let the file go without it.
struct DroppedPaymentCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> typed;
    const char* focus;
    const char* named; // the warning names the clerk's choice
};

class DroppedPayment : public InvoiceSums, public ::testing::WithParamInterface<DroppedPaymentCase> {};

TEST_P(DroppedPayment, TheDataCheckNamesItOnItsFieldInsteadOfSuccess)
{
    const DroppedPaymentCase& c = GetParam();
    openInvoice();
    pickRate(0);
    clickTab("06");
    for (const auto& [name, value] : c.typed)
        setText(S(name), S(value));
    clickTab("04");
    press("btnRiepilogo");
    dataCheck({Answer::Ok});
    ASSERT_EQ(platform.dialogs.shown().size(), 1u);
    EXPECT_EQ(platform.dialogs.shown()[0].kind, Kind::Warning);
    EXPECT_TRUE(platform.dialogs.shown()[0].text.contains(S(c.named))) << platform.dialogs.shown()[0].text.toStdString();
    EXPECT_TRUE(control("panSezione06")->isVisible());
    EXPECT_EQ(applicationFocus(), S(c.focus));
    EXPECT_FALSE(control("btnCreaXML")->isEnabled());
}

const DroppedPaymentCase kDroppedPayments[] = {
    {"TermsAndMethodWithoutAmount",
     {{"txtCondizioniPagamento", "TP02 - Pagamento completo"}, {"txtModalitaPagamento", "MP05 - Bonifico"}},
     "txtImportoPagamento",
     "condizioni \"TP02 - Pagamento completo\", modalità \"MP05 - Bonifico\""},
    {"AnIbanOf26",
     {{"txtCondizioniPagamento", "TP02 - Pagamento completo"}, {"txtModalitaPagamento", "MP05 - Bonifico"},
      {"txtImportoPagamento", "40,00"}, {"txtIBAN", "IT60X054281110100000012345"}},
     "txtIBAN",
     "\"IT60X054281110100000012345\""},
};

INSTANTIATE_TEST_SUITE_P(InvoiceWindow, DroppedPayment, ::testing::ValuesIn(kDroppedPayments),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The file's name ----------------------------------------------------------------------------

// The exchange system refuses a file whose name it has already received: the number 00042 typed
// again in a new year does not get last year's file name, and the clerk is told why; asked again,
// the name stays the one given.
TEST_F(InvoiceSums, ANumberOfLastYearTypedAgainGetsAFileNameOfItsOwn)
{
    FormTexts lastYear = tavorin::testing::SampleInvoiceTexts();
    lastYear.set(QStringLiteral("txtData"), QStringLiteral("05/03/2018"));
    writeArchive(InvoiceRecordFromForm(lastYear).bytes());
    openInvoice();
    pickRate(0);
    clickTab("04");
    press("btnRiepilogo");
    dataCheck();
    ASSERT_EQ(platform.dialogs.texts(), QStringList{kSuccess});
    press("cmdSalva", {Answer::Ok}); // the file is written of a stored invoice

    const QString path = out("IT01234567890_A0042.xml");
    platform.dialogs.answer(Answer::Ok);
    platform.dialogs.answerFile(path);
    press("btnCreaXML");
    EXPECT_EQ(platform.dialogs.texts(),
              QStringList({kSuccess, kAppended,
                           S("Attenzione: il nome di file IT01234567890_00042.xml è già stato dato alla fattura n. "
                             "00042 del 05/03/2018.\n\r\n\rIl Sistema di Interscambio rifiuta un file con un nome già "
                             "ricevuto: per questa fattura il progressivo invio diventa A0042 e il nome di file "
                             "proposto è IT01234567890_A0042.xml.")}));
    EXPECT_EQ(platform.dialogs.shown().back().file.fileName, QStringLiteral("IT01234567890_A0042.xml"));
    EXPECT_EQ(text("txtProgressivo"), QStringLiteral("A0042"));
    EXPECT_EQ(XmlLint(path), QString());
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("<ProgressivoInvio>A0042</ProgressivoInvio>"));

    platform.dialogs = {};
    platform.dialogs.answerFile(path);
    press("btnCreaXML");
    EXPECT_TRUE(platform.dialogs.texts().isEmpty());
    EXPECT_EQ(platform.dialogs.shown().back().file.fileName, QStringLiteral("IT01234567890_A0042.xml"));
}

// The names already given are read from the archive: one that cannot be read is told with its
// reason, and no name is proposed that might be another invoice's, so no file is asked for.
TEST_F(InvoiceSums, AnArchiveThatCannotBeReadGivesNoFileName)
{
    writeArchive(InvoiceRecordFromForm(tavorin::testing::SampleInvoiceTexts()).bytes());
    open();
    press("cmdPrimo"); // the file is written of a stored invoice
    ASSERT_EQ(text("lblPosizione"), QStringLiteral("1"));
    clickTab("04");
    press("btnRiepilogo");
    dataCheck();
    ASSERT_EQ(platform.dialogs.texts(), QStringList{kSuccess});

    {
        const tavorin::testing::UnreadableFile refused(QStringLiteral("Archivio_Fatture.sdi"));
        press("btnCreaXML");
    }
    EXPECT_EQ(platform.dialogs.texts(),
              QStringList({kSuccess, tavorin::testing::RefusedArchiveMessage(DataFolder::file(QStringLiteral("Archivio_Fatture.sdi")))}));
    for (const auto& shown : platform.dialogs.shown())
        EXPECT_NE(shown.what, tavorin::testing::RecordingDialogs::What::SaveFile);
    EXPECT_TRUE(filesWritten().isEmpty());
}

// --- Amounts that fit their fields --------------------------------------------------------------

TEST_F(InvoiceSums, TheLargestLineIsRefusedWhereItIsComputedAndTheRecordHoldsWhatTheWindowShows)
{
    const QString refused = S("Attenzione: l'importo della linea 01 è troppo grande per essere registrato."
                              "\n\r\n\rRidurre la quantità o il prezzo unitario.");
    openInvoice();
    pickRate(0);
    press("btnCalcolaTotFattura");
    ASSERT_EQ(text("txtImponibile01"), QStringLiteral("40,00"));
    ASSERT_EQ(text("lblTotFattura"), QStringLiteral("48,80"));

    typeAmount("txtQuant01", "99999999");
    typeAmount("txtPrezzoUni01", "999999999999999");
    // Typing made the line's results stale; the refused computation leaves every text as it was.
    const char* const line[] = {"txtQuant01", "txtPrezzoUni01", "txtImponibile01", "txtPrezzoTot01",
                                "lblAllImponibile", "lblAllImposta", "lblTotFattura"};
    QStringList before;
    for (const char* name : line)
        before << text(S(name));
    press("btnCalcolaTotFattura", {Answer::Ok});
    EXPECT_EQ(boxes(), (std::vector<std::pair<Kind, QString>>{{Kind::Warning, refused}}));
    QStringList after;
    for (const char* name : line)
        after << text(S(name));
    EXPECT_EQ(after, before);
    EXPECT_EQ(text("txtQuant01"), QStringLiteral("99999999,00"));
    EXPECT_EQ(text("txtPrezzoUni01"), QStringLiteral("999999999999999,00"));

    // The data check refuses it on the line too, and enables no file.
    platform.dialogs = {};
    dataCheck();
    ASSERT_EQ(platform.dialogs.texts(), QStringList{refused});
    EXPECT_TRUE(control("panSezione03")->isVisible());
    EXPECT_EQ(applicationFocus(), QStringLiteral("txtQuant01"));
    EXPECT_FALSE(control("btnCreaXML")->isEnabled());

    // "Salva" computes again, is refused again, and stores nothing: the warning is the last word,
    // or the record would hold totals its lines do not make.
    platform.dialogs = {};
    const QByteArray stored = archive();
    press("cmdSalva", {Answer::Ok});
    EXPECT_EQ(boxes(), (std::vector<std::pair<Kind, QString>>{{Kind::Warning, refused}}));
    EXPECT_EQ(archive(), stored);
    EXPECT_EQ(text("lblPosizione"), QString());
}

} // namespace

// --- The issuer of a new invoice ----------------------------------------------------------------

namespace {

QByteArray IssuerSettingsAt(const char* address)
{
    return QByteArray("[Ditta Emittente]\r\nDenominazione Ditta=Ferramenta Rossi & Figli S.r.l.\r\n"
                      "Partita Iva=01234567897\r\nCodice Fiscale=01234567890\r\n"
                      "Regime Fiscale=RF01 - Regime Ordinario\r\nIndirizzo Sede=")
        + address
        + "\r\nComune Sede=Agrigento\r\nCap Sede=92100\r\nProvincia Sede=AG - Agrigento\r\n"
          "Inserimento Xml=Affermativo\r\n";
}

} // namespace

// The shop moved while the window was open (the settings rewritten by another workstation); the
// clerk browses to an invoice made before and presses "Nuovo": the new invoice, saved, checked and
// written, declares the issuer the settings hold now, not the one of the invoice browsed to.
TEST_F(InvoiceSums, ANewInvoiceAfterABrowseDeclaresTheIssuerTheSettingsHoldNow)
{
    writeSettings(IssuerSettingsAt("Via Atenea 12"));
    QByteArray stored;
    for (const char* number : {"00001", "00002"}) {
        FormTexts before = tavorin::testing::SampleInvoiceTexts();
        before.set(QStringLiteral("txtNumero"), QString::fromLatin1(number));
        before.set(QStringLiteral("txtIndirizzoDitta"), QStringLiteral("Via Vecchia 9"));
        before.set(QStringLiteral("txtTelefonoDitta"), QStringLiteral("0922999999"));
        stored += InvoiceRecordFromForm(before).bytes();
    }
    writeArchive(stored);
    open();
    writeSettings(IssuerSettingsAt("Via Nuova 1"));
    press("cmdUltimo");
    ASSERT_EQ(text("txtNumero"), QStringLiteral("00002"));
    ASSERT_EQ(text("txtIndirizzoDitta"), QStringLiteral("Via Vecchia 9"));

    press("cmdNuovo");
    EXPECT_EQ(text("txtNumero"), QStringLiteral("00003"));
    EXPECT_EQ(text("txtIndirizzoDitta"), QStringLiteral("Via Nuova 1"));
    EXPECT_EQ(text("txtTelefonoDitta"), QString()) << "the old invoice's phone, which the settings do not hold";
    EXPECT_EQ(text("txtCognomeDitta"), QString());
    for (const auto& [name, value] : tavorin::testing::SampleCustomer())
        setText(S(name), S(value));
    for (const auto& [name, value] : tavorin::testing::SampleGoodsLine())
        setText(S(name), S(value));
    pickRate(0);
    clickTab("04");
    press("btnRiepilogo");
    dataCheck();
    ASSERT_EQ(platform.dialogs.texts(), QStringList{kSuccess});
    press("cmdSalva", {Answer::Ok}); // the file is written of a stored invoice
    ASSERT_EQ(platform.dialogs.texts(), QStringList({kSuccess, kAppended}));
    const QString path = out("IT01234567890_00003.xml");
    platform.dialogs.answerFile(path);
    press("btnCreaXML");
    EXPECT_EQ(XmlLint(path), QString());
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray xml = written.readAll();
    EXPECT_TRUE(xml.contains("<Indirizzo>Via Nuova 1</Indirizzo>")) << xml.constData();
    EXPECT_FALSE(xml.contains("Via Vecchia 9"));
    EXPECT_FALSE(xml.contains("0922999999"));
    EXPECT_EQ(StoredText(archive().mid(2 * kRecord), 407), QByteArray("Via Nuova 1"));

    // Nothing of the clerk's changed the issuer: the close leaves the settings as they are.
    click(QStringLiteral("cmdEsci"));
    EXPECT_EQ(setting("Ditta Emittente", "Indirizzo Sede"), QStringLiteral("Via Nuova 1"));
    EXPECT_EQ(setting("Ditta Emittente", "Telefono Preferenziale"), QStringLiteral("<none>"));
}
