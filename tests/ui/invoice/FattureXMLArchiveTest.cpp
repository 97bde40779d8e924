// Saving, browsing and numbering invoices in the invoice window, read back from the archive file
// byte by byte.
#include "InvoiceWindowTestSupport.h"

#include "core/app/CardMessages.h"
#include "core/storage/RecordFileMessages.h"
#include "support/core/StoredText.h"
#include "core/storage/RecordFileMessages.h"
#include "core/invoice/InvoiceRecord.h"
#include "ui/widgets/ComboEdit.h"
#include "ui/widgets/GoodsLineGrid.h"
#include "ui/widgets/LineEdit.h"
#include "ui/invoice/FattureXML.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cstring>
#include <optional>

using namespace tavorin;
using tavorin::testing::InvoiceWindowOnFixedDay;
using tavorin::testing::type;
using Answer = tavorin::Dialogs::Answer;
using Kind = tavorin::Dialogs::Kind;

namespace {

constexpr int kRecord = 21676;

const QString kNoAccess = QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.");
const QString kAppended = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kOverwritten = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString kEmpty = QStringLiteral("L'archivio non contiene nessuna scheda.");

// The record layout as the file keeps it, written out here on its own so that the window is
// checked against the file and not against the program's idea of it.
struct StoredField {
    int offset;
    int width;
    QString control;
};

std::vector<StoredField> HandLayout()
{
    std::vector<StoredField> fields = {
        {0, 50, "txtTipoDocumento"}, {51, 10, "txtNumero"}, {62, 10, "txtData"}, {73, 50, "txtDivisa"},
        {124, 80, "txtDenominazioneDitta"}, {205, 60, "txtCognomeDitta"}, {266, 60, "txtNomeDitta"},
        {327, 11, "txtIdCodiceDitta"}, {339, 16, "txtCodFiscDitta"}, {356, 50, "txtRegimeFiscaleDitta"},
        {407, 60, "txtIndirizzoDitta"}, {468, 60, "txtComuneDitta"}, {529, 5, "txtCapDitta"},
        {535, 60, "txtProvDitta"}, {596, 12, "txtTelefonoDitta"}, {609, 120, "txtEmailDitta"},
        {730, 60, "txtUfficioDitta"}, {791, 20, "txtNumeroREADitta"}, {812, 15, "txtCapitaleSociale"},
        {828, 30, "txtSocioUnico"}, {859, 120, "txtStatoLiquidazioneDitta"}, {980, 80, "txtDenominazioneCliente"},
        {1061, 60, "txtCognomeCliente"}, {1122, 60, "txtNomeCliente"}, {1183, 28, "txtIdCodiceCliente"},
        {1212, 16, "txtCodFiscCliente"}, {1229, 50, "txtPaeseCliente"}, {1280, 7, "txtCodiceDest"},
        {1288, 250, "txtPecDest"}, {1539, 60, "txtIndirizzoCliente"}, {1600, 60, "txtComuneCliente"},
        {1661, 5, "txtCapCliente"}, {1667, 2, "txtProvCliente"}, {1670, 50, "txtNazioneCliente"},
        {1721, 200, "txtCausale"}, {1922, 15, "txtImportoBollo"}, {1938, 200, "txtBeneficiario"},
        {2139, 50, "txtCondizioniPagamento"}, {2190, 120, "txtModalitaPagamento"}, {2311, 15, "txtImportoPagamento"},
        {2327, 27, "txtIBAN"}, {2355, 20, "txtNumeroDDT"}, {2376, 10, "txtDataDDT"}, {2387, 250, "txtAnnotazioni"},
    };
    const StoredField columns[] = {{2638, 8, "txtQuant"},       {3088, 250, "txtDescBene"},
                                   {15638, 15, "txtPrezzoUni"}, {16438, 8, "txtPercSconto"},
                                   {16888, 15, "txtImponibile"}, {17688, 5, "txtPercIva"},
                                   {17988, 2, "txtEsenz"},      {18138, 15, "txtPrezzoTot"}};
    for (const StoredField& c : columns)
        for (int line = 1; line <= 50; ++line)
            fields.push_back({c.offset + (line - 1) * (c.width + 1), c.width,
                              c.control + QStringLiteral("%1").arg(line, 2, 10, QLatin1Char('0'))});
    fields.push_back({18938, 15, "lblAllImponibile"});
    fields.push_back({18954, 15, "lblAllImposta"});
    fields.push_back({18970, 15, "lblTotFattura"});
    for (int k = 1; k <= 3; ++k)
        fields.push_back({18986 + (k - 1) * 51, 50, QStringLiteral("RepEsigibilita0%1").arg(k)});
    for (int k = 1; k <= 3; ++k)
        fields.push_back({19139 + (k - 1) * 101, 100, QStringLiteral("RepRife0%1").arg(k)});
    for (int k = 1; k <= 7; ++k)
        fields.push_back({19442 + (k - 1) * 101, 100, QStringLiteral("RepRifeN%1").arg(k)});
    for (int k = 1; k <= 3; ++k)
        fields.push_back({20170 + (k - 1) * 251, 250, QStringLiteral("lblFile0%1").arg(k)});
    for (int k = 1; k <= 3; ++k)
        fields.push_back({20923 + (k - 1) * 251, 250, QStringLiteral("lblDesc0%1").arg(k)});
    return fields;
}

// The seven flags, in stored order.
const char* const kFlags[] = {"optDenominazioneDitta", "optCognomeDitta", "chkDenominazioneCliente",
                              "chkCognomeCliente",     "chkCodiceDest",   "chkPecDest",
                              "chkSaldata"};
constexpr int kFirstFlag = 20149;
const QByteArray kYes("\x02\x53\xEC", 3);
const QByteArray kNo("\x02\x4E\x6F", 3);

// A stored text as the file holds it: the length byte, then the Latin-1 bytes.
void Put(QByteArray& record, int offset, const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    record[offset] = char(bytes.size());
    record.replace(offset + 1, bytes.size(), bytes);
}

// The stored text of a field of record `index` of the file, as bytes.
QByteArray Stored(const QByteArray& file, int index, int offset)
{
    return tavorin::testing::StoredText(file, kRecord, index, offset);
}

class ArchiveWindow : public InvoiceWindowOnFixedDay {};

TEST_F(ArchiveWindow, ANewInvoiceIsAppendedThenOverwrittenInPlaceAndTheNextNewOneAppended)
{
    open();
    press("cmdNuovo");
    EXPECT_EQ(text("txtNumero"), QStringLiteral("00001"));
    EXPECT_EQ(text("txtData"), QStringLiteral("05/03/2024"));
    fillMandatory();

    press("cmdSalva", Answer::Cancel); // the answer makes no difference
    QByteArray file = archive();
    ASSERT_EQ(file.size(), kRecord);
    EXPECT_EQ(file.left(15), QByteArray("\x0E" "TD01 - Fattura"));
    EXPECT_EQ(Stored(file, 0, 51), QByteArray("00001"));
    EXPECT_EQ(Stored(file, 0, 62), QByteArray("05/03/2024"));
    EXPECT_EQ(Stored(file, 0, 73), QByteArray("EUR - Euro"));
    EXPECT_EQ(Stored(file, 0, 356), QByteArray("RF01 - Regime Ordinario"));
    EXPECT_EQ(Stored(file, 0, 1229), QByteArray("IT - Italia"));
    EXPECT_EQ(file.at(1721), '\0'); // an empty reason
    // The totals are computed before the record is written.
    EXPECT_EQ(Stored(file, 0, 2638), QByteArray("2"));
    EXPECT_EQ(Stored(file, 0, 16888), QByteArray("200,00"));
    EXPECT_EQ(Stored(file, 0, 18970), QByteArray("244,00"));
    EXPECT_EQ(text("lblTotFattura"), QStringLiteral("244,00"));
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("1"));

    setText("txtCausale", "Saldo");
    press("cmdSalva", Answer::Ok);
    file = archive();
    ASSERT_EQ(file.size(), kRecord);
    EXPECT_EQ(Stored(file, 0, 1721), QByteArray("Saldo"));
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("1"));

    press("cmdNuovo");
    EXPECT_EQ(text("txtNumero"), QStringLiteral("00002"));
    EXPECT_EQ(text("lblPosizione"), QString());
    fillMandatory();
    press("cmdSalva", Answer::Ok);
    file = archive();
    ASSERT_EQ(file.size(), 2 * kRecord);
    EXPECT_EQ(Stored(file, 0, 51), QByteArray("00001"));
    EXPECT_EQ(Stored(file, 1, 51), QByteArray("00002"));
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("2"));
    EXPECT_EQ(boxes(), (Boxes{{Kind::Information, kAppended},
                              {Kind::Information, kOverwritten},
                              {Kind::Information, kAppended}}));
}

// The ticks on screen and the seven flags stored from them.
struct FlagCase {
    const char* name;
    std::vector<const char*> ticked; // the rest of the seven unticked
    std::array<bool, 7> stored;
};

class SavedFlags : public ArchiveWindow, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(SavedFlags, TheSecondOfAPairIsTheOppositeOfTheFirst)
{
    open();
    press("cmdNuovo");
    fillMandatory();
    for (const char* name : kFlags)
        if (QLatin1String(name) != QLatin1String("optCognomeDitta") && QLatin1String(name) != QLatin1String("optDenominazioneDitta"))
            control<QAbstractButton>(name)->setChecked(false);
    for (const char* name : GetParam().ticked)
        control<QAbstractButton>(name)->setChecked(true);
    press("cmdSalva", Answer::Ok);
    const QByteArray file = archive();
    ASSERT_EQ(file.size(), kRecord);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(file.mid(kFirstFlag + 3 * k, 3), GetParam().stored[size_t(k)] ? kYes : kNo) << kFlags[k];
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, SavedFlags,
    ::testing::Values(
        FlagCase{"SurnameOfTheIssuerNothingElse", {"optCognomeDitta"}, {false, true, false, true, false, true, false}},
        FlagCase{"CompanyNamesRecipientCodePaid",
                 {"optDenominazioneDitta", "chkDenominazioneCliente", "chkCodiceDest", "chkSaldata"},
                 {true, false, true, false, true, false, true}},
        // Both boxes of a pair ticked: the first decides.
        FlagCase{"BothBoxesOfEachPair",
                 {"optCognomeDitta", "chkDenominazioneCliente", "chkCognomeCliente", "chkCodiceDest", "chkPecDest"},
                 {false, true, true, false, true, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// A field still being edited when "Salva" is clicked, and what its exit rule makes of the text.
struct EditedCase {
    const char* field;
    InvoiceSection section;
    const char* typed;
    int offset;
    const char* stored;
};

class EditedField : public ArchiveWindow, public ::testing::WithParamInterface<EditedCase> {};

TEST_P(EditedField, AppliesItsExitRuleBeforeTheSave)
{
    const EditedCase& c = GetParam();
    open();
    press("cmdNuovo");
    fillMandatory();
    window->ShowSection(c.section);
    auto* field = control<QLineEdit>(c.field);
    field->setText(QString());
    field->setFocus();
    type(field, QString::fromLatin1(c.typed));
    press("cmdSalva", Answer::Ok);
    EXPECT_EQ(Stored(archive(), 0, c.offset), QByteArray(c.stored));
    EXPECT_EQ(field->text(), QString::fromLatin1(c.stored));
    EXPECT_NE(focused(), QString::fromLatin1(c.field));
    EXPECT_EQ(window->openSection(), c.section);
}

INSTANTIATE_TEST_SUITE_P(Fields, EditedField,
                         ::testing::Values(EditedCase{"txtImportoBollo", InvoiceSection::OtherData, "2", 1922, "2,00"},
                                           EditedCase{"txtQuant01", InvoiceSection::Goods, "2", 2638, "2,00"},
                                           EditedCase{"txtPrezzoUni01", InvoiceSection::Goods, "12,5", 15638,
                                                      "12,50"}),
                         [](const auto& info) { return std::string(info.param.field); });

// Texts as long as their fields are stored whole (a longer one is refused: ShownIsStoredTest).
TEST_F(ArchiveWindow, AccentsAreStoredInWindows1252AndTextsAsLongAsTheirFieldWhole)
{
    open();
    press("cmdNuovo");
    fillMandatory();
    const QString email = QStringLiteral("amministrazione.") + QString(95, QLatin1Char('x')) + QStringLiteral("@rossi.it");
    ASSERT_EQ(email.size(), 120);
    setText("txtEmailDitta", email);
    setText("txtCausale", QStringLiteral("  Però è così: 10 €  "));
    setText("txtDescBene01", QString(250, QLatin1Char('d')));
    press("cmdSalva", Answer::Ok);

    const QByteArray file = archive();
    EXPECT_EQ(Stored(file, 0, 1721), QByteArray("Per\xF2 \xE8 cos\xEC: 10 \x80"));
    EXPECT_EQ(Stored(file, 0, 609), email.left(120).toLatin1());
    EXPECT_EQ(Stored(file, 0, 3088), QByteArray(250, 'd'));

    press("cmdNuovo");
    press("cmdPrimo");
    EXPECT_EQ(text("txtCausale"), QStringLiteral("Però è così: 10 €"));
    EXPECT_EQ(text("txtEmailDitta"), email.left(120));
    EXPECT_EQ(text("txtDescBene01"), QString(250, QLatin1Char('d')));
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("1"));
}

// A discount past 100 % would store a line that bills a negative amount: "Salva" refuses it with
// the data check's words, on the line's page, and stores nothing.
TEST_F(ArchiveWindow, ADiscountOutsideZeroToAHundredIsRefusedAndNothingStored)
{
    open();
    press("cmdNuovo");
    fillMandatory();
    setText("txtQuant13", "1");
    setText("txtPrezzoUni13", "10");
    setText("txtPercSconto13", "150");
    window->ShowSection(InvoiceSection::Summary);

    press("cmdSalva", Answer::Ok);
    EXPECT_EQ(boxes(), (Boxes{{Kind::Warning, QStringLiteral("Attenzione: lo sconto della linea 13 deve contenere una "
                                                             "percentuale da 0,00 a 100,00 con due decimali.")}}));
    EXPECT_EQ(window->openSection(), InvoiceSection::Goods);
    EXPECT_EQ(window->goods()->currentPage(), 2);
    EXPECT_EQ(focused(), QStringLiteral("txtPercSconto13"));
    EXPECT_EQ(archive().size(), 0);
    EXPECT_EQ(text("lblPosizione"), QString());

    // A full discount bills nothing, and is stored.
    setText("txtPercSconto13", "100");
    press("cmdSalva", Answer::Ok);
    EXPECT_EQ(archive().size(), kRecord);
}

// The eight fields a save needs, with the warning, the section and the goods page that show it.
struct MandatoryCase {
    const char* field;
    const char* message;
    InvoiceSection section; // where the window stands afterwards
    bool goodsPageOne;
};

class SaveCheck : public ArchiveWindow, public ::testing::WithParamInterface<MandatoryCase> {};

TEST_P(SaveCheck, WarnsShowsTheFieldAndWritesNothing)
{
    open();
    press("cmdNuovo");
    fillMandatory();
    setText(GetParam().field, "   ");
    window->goods()->showGoodsPage(3);
    window->ShowSection(InvoiceSection::Summary);

    press("cmdSalva", Answer::Cancel);
    EXPECT_EQ(boxes(), (Boxes{{Kind::Warning, QString::fromUtf8(GetParam().message)}}));
    EXPECT_EQ(window->openSection(), GetParam().section);
    EXPECT_EQ(window->goods()->currentPage(), GetParam().goodsPageOne ? 1 : 3);
    if (GetParam().goodsPageOne) {
        EXPECT_EQ(text("lblScorri"), QStringLiteral("-----  Linee da 1 a 10  -----"));
    }
    EXPECT_EQ(focused(), QString::fromLatin1(GetParam().field));
    EXPECT_EQ(text("lblTotFattura"), QStringLiteral("---")); // nothing computed
    EXPECT_EQ(archive().size(), 0); // as the new invoice left it
    EXPECT_EQ(text("lblPosizione"), QString());
}

INSTANTIATE_TEST_SUITE_P(
    Fields, SaveCheck,
    ::testing::Values(
        MandatoryCase{"txtTipoDocumento", "Attenzione: è obbligatorio indicare la tipologia di documento.",
                      InvoiceSection::Summary, false},
        MandatoryCase{"txtNumero", "Attenzione: è obbligatorio indicare il numero progressivo attribuito al documento.",
                      InvoiceSection::Summary, false},
        MandatoryCase{"txtData", "Attenzione: è obbligatorio indicare la data di emissione del documento.",
                      InvoiceSection::Summary, false},
        MandatoryCase{"txtDenominazioneDitta",
                      "Attenzione: è obbligatorio indicare la denominazione della Ditta emittente.\n\r\n\rSe tale "
                      "denominazione non esiste, ripetere il cognome e nome del titolare nello stesso campo.",
                      InvoiceSection::Issuer, false},
        MandatoryCase{"txtDenominazioneCliente",
                      "Attenzione: è obbligatorio indicare la denominazione della Ditta del cliente.\n\r\n\rSe tale "
                      "denominazione non esiste, ripetere il cognome e nome del cliente nello stesso campo.",
                      InvoiceSection::Customer, false},
        MandatoryCase{"txtQuant01",
                      "Attenzione: è obbligatorio compilare il campo della quantità nella prima linea relativa ai "
                      "beni e servizi forniti.",
                      InvoiceSection::Goods, true},
        MandatoryCase{"txtDescBene01",
                      "Attenzione: è obbligatorio compilare il campo della descrizione nella prima linea relativa "
                      "ai beni e servizi forniti.",
                      InvoiceSection::Goods, true},
        MandatoryCase{"txtPrezzoUni01",
                      "Attenzione: è obbligatorio compilare il campo del prezzo unitario nella prima linea relativa "
                      "ai beni e servizi forniti.",
                      InvoiceSection::Goods, true}),
    [](const auto& info) { return std::string(info.param.field); });

TEST_F(ArchiveWindow, ASaveThatCannotWriteKeepsTheWindowAndItsPosition)
{
    open();
    press("cmdNuovo");
    fillMandatory();
    setText("lblPosizione", "1"); // a stored invoice on screen...
    const QString gone = DataFolder::file(QStringLiteral("gone"));
    DataFolder::set(gone); // ...whose folder went away
    press("cmdSalva", Answer::Ok);
    // The box, and why on a line of its own: a folder gone is no question of privileges.
    const QString why = QStringLiteral("Impossibile aprire il file \"%1/Archivio_Fatture.sdi\": il file o la cartella non esiste.").arg(gone);
    EXPECT_EQ(boxes(), (Boxes{{Kind::Error, kNoAccess + QStringLiteral("\n\r\n\r") + why}}));
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("1"));
    EXPECT_EQ(text("txtNumero"), QStringLiteral("00001"));
    EXPECT_EQ(text("lblTotFattura"), QStringLiteral("244,00")); // the totals had run
}

// A failure that is no archive's is told with its own reason, never as the archive box's guess at
// the privileges of writing: a quantity the program set that is no number is named by its field.
TEST_F(ArchiveWindow, ATotalThatCannotBeComputedEndsTheSaveWithItsOwnReason)
{
    open();
    press("cmdNuovo");
    fillMandatory();
    setText("txtQuant02", "1,2,3");
    setText("txtPrezzoUni02", "5");
    const qsizetype before = platform.dialogs.texts().size();
    platform.dialogs.answer(Dialogs::Answer::Ok);
    press("cmdSalva");
    EXPECT_EQ(platform.dialogs.texts().mid(before),
              QStringList{QString::fromUtf8("Attenzione: il valore \"1,2,3\" indicato in \"Quant. della linea 2\" non è "
                                            "un numero valido.\n\r\n\rCorreggere il valore oppure cancellarlo.")});
    EXPECT_EQ(focused(), QStringLiteral("txtQuant02"));
    EXPECT_EQ(text("txtPrezzoTot01"), QStringLiteral("244,00")); // computed before the faulty line
    EXPECT_EQ(archive().size(), 0);
    EXPECT_EQ(text("lblPosizione"), QString());
}

TEST_F(ArchiveWindow, TheArchiveButtonsWriteTheirHints)
{
    open();
    const std::pair<const char*, const char*> hints[] = {
        {"cmdNuovo", "Prepara la schermata per l'emissione di una nuova fattura."},
        {"cmdSalva", "Salva in archivio la fattura corrente."},
        {"cmdPrimo", "Visualizza la prima fattura in archivio."},
        {"cmdIndietro", "Visualizza la fattura precedente in archivio."},
        {"cmdAvanti", "Visualizza la fattura successiva in archivio."},
        {"cmdUltimo", "Visualizza l'ultima fattura in archivio."},
    };
    for (const auto& [button, hint] : hints) {
        QTest::mouseMove(control(QString::fromLatin1(button)));
        EXPECT_EQ(text("panInfo"), QString::fromUtf8(hint)) << button;
    }
}

// --- Browsing --------------------------------------------------------------------------------------

// An invoice in every field, written by hand: each field holds a text of its own, a few with
// blanks around them; its line total and document totals are not what the rates would give.
struct HandInvoice {
    QByteArray record = QByteArray(kRecord, '\0');
    std::vector<std::pair<QString, QString>> shown; // control, text expected on screen
};

HandInvoice MakeHandInvoice()
{
    HandInvoice invoice;
    int serial = 0;
    // The amounts the totals read are numbers, so that the invoice can be saved again.
    const std::pair<const char*, const char*> amounts[] = {
        {"txtQuant", "3,00"}, {"txtPrezzoUni", "1,5000"}, {"txtPercSconto", "5,00"}, {"txtPercIva", "4,00"}};
    for (const StoredField& f : HandLayout()) {
        QString value = QStringLiteral("%1é%2").arg(f.control.mid(3), QString::number(++serial));
        if (f.width <= 5)
            value = QString::number(serial % 100);
        for (const auto& [prefix, amount] : amounts)
            if (f.control.size() == int(std::strlen(prefix)) + 2 && f.control.startsWith(QLatin1String(prefix)))
                value = QString::fromLatin1(amount);
        value = value.right(f.width);
        invoice.shown.emplace_back(f.control, value);
        Put(invoice.record, f.offset, serial % 7 == 0 && f.width > value.size() ? value + QLatin1Char(' ') : value);
    }
    const auto set = [&](const QString& control, const QString& text, int offset) {
        Put(invoice.record, offset, text);
        for (auto& [name, expected] : invoice.shown)
            if (name == control)
                expected = text.trimmed();
    };
    set("txtQuant01", "2,00", 2638);
    set("txtPrezzoUni01", "100,0000", 15638);
    set("txtPercSconto01", "", 16438);
    set("txtImponibile01", "200,0000", 16888);
    set("txtPercIva01", "22,00", 17688);
    set("txtEsenz01", "N3", 17988); // a rate and a nature both stored: both shown
    set("txtPrezzoTot01", "999,9900", 18138);
    set("txtPercIva02", "", 17688 + 6);
    set("txtEsenz02", "N2", 17988 + 3);
    set("lblTotFattura", "  12,34 ", 18970);
    set("RepEsigibilita01", "S - Scissione dei pagamenti", 18986);
    // Company name of the issuer; the customer by surname (both stored flags "No"); the recipient
    // code (the PEC flag, also "Sì", is not read); paid.
    const QByteArray flags[] = {kYes, kNo, kNo, kNo, kYes, kYes, kYes};
    for (int k = 0; k < 7; ++k)
        invoice.record.replace(kFirstFlag + 3 * k, 3, flags[k]);
    return invoice;
}

// A record that holds only its document type and number.
QByteArray NumberedInvoiceRecord(const QString& number)
{
    QByteArray record(kRecord, '\0');
    Put(record, 0, "TD01 - Fattura");
    Put(record, 51, number);
    return record;
}

TEST_F(ArchiveWindow, BrowsingShowsEveryStoredValueExactly)
{
    const HandInvoice invoice = MakeHandInvoice();
    writeArchive(NumberedInvoiceRecord("00001") + invoice.record);
    open();
    press("cmdNuovo");
    // The screen shows other rates and natures, so that their change rules run while loading.
    for (int line = 1; line <= 50; ++line) {
        setText(QStringLiteral("txtPercIva%1").arg(line, 2, 10, QLatin1Char('0')), line % 2 ? "10,00" : "");
        setText(QStringLiteral("txtEsenz%1").arg(line, 2, 10, QLatin1Char('0')), line % 2 ? "" : "N1");
    }
    control<QAbstractButton>("optCognomeDitta")->setChecked(true);

    press("cmdUltimo");
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("2"));
    for (const auto& [name, expected] : invoice.shown)
        EXPECT_EQ(text(name), expected) << name.toStdString();
    EXPECT_EQ(text("txtPrezzoTot01"), QStringLiteral("999,9900"));
    EXPECT_EQ(text("lblTotFattura"), QStringLiteral("12,34"));
    EXPECT_EQ(text("txtPercIva02"), QString());
    EXPECT_EQ(text("txtEsenz02"), QStringLiteral("N2"));
    EXPECT_TRUE(checked("optDenominazioneDitta"));
    EXPECT_FALSE(checked("optCognomeDitta"));
    EXPECT_FALSE(checked("chkDenominazioneCliente"));
    EXPECT_TRUE(checked("chkCognomeCliente"));
    EXPECT_TRUE(checked("chkCodiceDest"));
    EXPECT_FALSE(checked("chkPecDest"));
    EXPECT_TRUE(checked("chkSaldata"));
    EXPECT_TRUE(boxes().empty());

    // Saving it again stores what was loaded, its totals recomputed from its lines.
    press("cmdSalva", Answer::Ok);
    const QByteArray file = archive();
    ASSERT_EQ(file.size(), 2 * kRecord);
    EXPECT_EQ(Stored(file, 1, 1721), text("txtCausale").toLatin1());
    EXPECT_EQ(Stored(file, 1, 18138), QByteArray("244,00"));
    EXPECT_EQ(Stored(file, 1, 18138 + 16), QByteArray("4,275")); // 3 × 1,5 less 5 %, no rate
    EXPECT_EQ(Stored(file, 1, 18138 + 32), QByteArray("4,446")); // with 4 %
    EXPECT_EQ(file.mid(kRecord + kFirstFlag, 21), kYes + kNo + kNo + kYes + kYes + kNo + kYes);
}

// One press of a browse button from a position, over an archive of three invoices numbered
// 00001 to 00003 (or none); `loads` is the number of the invoice shown afterwards, if any.
struct BrowseCase {
    const char* name;
    const char* button;
    const char* position;
    int stored;
    const char* loads;      // nullptr: nothing loaded
    const char* positionAfter;
    const char* box;        // nullptr: no box; "empty": the empty archive's; else the archive box's reason
};

class BrowsePress : public ArchiveWindow, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(BrowsePress, MovesByThePositionShown)
{
    const BrowseCase& c = GetParam();
    QByteArray file;
    for (int i = 1; i <= c.stored; ++i)
        file += NumberedInvoiceRecord(QStringLiteral("0000%1").arg(i));
    if (c.stored > 0)
        writeArchive(file);
    open();
    setText("txtNumero", "on screen");
    setText("lblPosizione", c.position);
    setText("txtTotDocumento", "122,00");
    setText("repImponibile02", "100,00");
    setText("repImponibileN7", "50,00");
    control<QPushButton>("btnCreaXML")->setEnabled(true);
    window->ShowSection(InvoiceSection::Goods);
    window->goods()->showGoodsPage(3);
    const bool boxShown = c.box != nullptr;

    press(c.button, boxShown ? std::optional(Answer::Ok) : std::nullopt);
    EXPECT_EQ(text("txtNumero"), QString::fromLatin1(c.loads ? c.loads : "on screen"));
    EXPECT_EQ(text("lblPosizione"), QString::fromLatin1(c.positionAfter));
    if (boxShown)
        EXPECT_EQ(boxes(), (Boxes{{std::strcmp(c.box, "empty") == 0 ? Kind::Information : Kind::Error,
                                   std::strcmp(c.box, "empty") == 0
                                       ? kEmpty
                                       : kNoAccess + QStringLiteral("\n\r\n\r") + QString::fromUtf8(c.box)}}));
    else
        EXPECT_TRUE(boxes().empty());
    // Every press empties the summary; only an invoice brought on screen needs a new data check.
    EXPECT_EQ(text("txtTotDocumento"), QStringLiteral("---"));
    EXPECT_EQ(text("repImponibile02"), QString());
    EXPECT_EQ(text("repImponibileN7"), QString());
    EXPECT_EQ(control<QPushButton>("btnCreaXML")->isEnabled(), c.loads == nullptr);
    // The user goes on where he was: the section and the page of goods lines stay.
    EXPECT_EQ(window->openSection(), InvoiceSection::Goods);
    EXPECT_EQ(window->goods()->currentPage(), 3);
    EXPECT_TRUE(QFile::exists(archivePath())); // a missing archive is created empty
}

INSTANTIATE_TEST_SUITE_P(
    Positions, BrowsePress,
    ::testing::Values(BrowseCase{"FirstFromANewInvoice", "cmdPrimo", "", 3, "00001", "1", nullptr},
                      BrowseCase{"LastFromANewInvoice", "cmdUltimo", "", 3, "00003", "3", nullptr},
                      BrowseCase{"NextFromANewInvoice", "cmdAvanti", "", 3, "00001", "1", nullptr},
                      BrowseCase{"PreviousFromANewInvoice", "cmdIndietro", "", 3, "00001", "1", nullptr},
                      BrowseCase{"NextFromTheSecond", "cmdAvanti", "2", 3, "00003", "3", nullptr},
                      BrowseCase{"PreviousFromTheSecond", "cmdIndietro", " 2 ", 3, "00001", "1", nullptr},
                      BrowseCase{"NextAtTheLast", "cmdAvanti", "3", 3, nullptr, "3", nullptr},
                      BrowseCase{"PreviousAtTheFirst", "cmdIndietro", "1", 3, nullptr, "1", nullptr},
                      BrowseCase{"FirstOnAnEmptyArchive", "cmdPrimo", "", 0, nullptr, "", "empty"},
                      BrowseCase{"LastOnAnEmptyArchive", "cmdUltimo", "4", 0, nullptr, "4", "empty"},
                      BrowseCase{"PreviousOnAnEmptyArchive", "cmdIndietro", "", 0, nullptr, "", "empty"},
                      BrowseCase{"PreviousAtOneOnAnEmptyArchive", "cmdIndietro", "1", 0, nullptr, "1", nullptr},
                      BrowseCase{"NextOnAnEmptyArchive", "cmdAvanti", "2", 0, nullptr, "", "empty"},
                      // A position that names no stored invoice loads nothing and keeps its text.
                      BrowseCase{"UnreadablePosition", "cmdAvanti", "abc", 3, nullptr, "abc",
                                 "La posizione \"abc\" non corrisponde a nessuna scheda in archivio."},
                      BrowseCase{"PositionBeyondTheArchive", "cmdIndietro", "9", 3, nullptr, "9",
                                 "La posizione \"9\" non corrisponde a nessuna scheda in archivio."}),
    [](const auto& info) { return std::string(info.param.name); });

// --- New invoice ----------------------------------------------------------------------------------

// The numbering start in the settings file and the archive: the number proposed.
struct NumberCase {
    const char* name;
    const char* settings; // nullptr: no settings file
    int storedBytes;      // the archive's size; -1: no archive
    const char* number;   // nullptr: the start is not a number
    const char* start;    // lblInizio afterwards
};

class NewInvoice : public ArchiveWindow, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NewInvoice, NumbersFromTheStartAndTheStoredInvoices)
{
    const NumberCase& c = GetParam();
    if (c.settings)
        writeSettings(c.settings);
    if (c.storedBytes >= 0)
        writeArchive(QByteArray(c.storedBytes, '\0'));
    open();
    setText("txtNumero", "00003");
    setText("txtData", "01/01/2024");
    setText("txtDenominazioneCliente", "Bianchi Spa");
    setText("lblPosizione", "3");
    control<QPushButton>("btnCreaXML")->setEnabled(true);
    window->ShowSection(InvoiceSection::Goods);

    // An archive cut inside its last record gives the number after its whole invoices, and the cut
    // is told.
    const bool cut = c.storedBytes > 0 && c.storedBytes % kRecord != 0;
    press("cmdNuovo", c.number && !cut ? std::nullopt : std::optional(Answer::Ok));
    EXPECT_EQ(text("txtNumero"), QString::fromLatin1(c.number ? c.number : ""));
    EXPECT_EQ(text("txtData"), c.number ? QStringLiteral("05/03/2024") : QString());
    if (c.number && cut) {
        EXPECT_EQ(boxes(), (Boxes{{Kind::Warning, CutArchiveMessage({archivePath(), c.storedBytes / kRecord,
                                                                      c.storedBytes % kRecord,
                                                                      archivePath() + QStringLiteral(".scheda-tronca"),
                                                                      {}})}}));
    } else if (c.number) {
        EXPECT_EQ(boxes(), Boxes{});
    } else { // the start that is no whole number is told, naming the file and the key
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes().at(0).first, Kind::Warning);
        EXPECT_TRUE(boxes().at(0).second.contains(settingsPath()));
        EXPECT_TRUE(boxes().at(0).second.contains(QStringLiteral("\"Inizio\" = \"abc\": non è un numero intero")));
    }
    EXPECT_EQ(text("lblInizio"), QString::fromLatin1(c.start));
    // Cleared in both cases: the reset runs before the start is read as a number.
    EXPECT_EQ(text("txtDenominazioneCliente"), QString());
    EXPECT_EQ(text("lblPosizione"), QString());
    EXPECT_EQ(window->openSection(), InvoiceSection::Issuer);
    EXPECT_EQ(focused(), QStringLiteral("txtDenominazioneDitta"));
    EXPECT_FALSE(control<QPushButton>("btnCreaXML")->isEnabled());
    EXPECT_TRUE(QFile::exists(archivePath()));
}

INSTANTIATE_TEST_SUITE_P(
    Starts, NewInvoice,
    ::testing::Values(NumberCase{"NoSettingsNoArchive", nullptr, -1, "00001", "1"},
                      NumberCase{"StartSevenEmptyArchive", "[Numerazione Fatture]\r\nInizio=7\r\n", 0, "00007", "7"},
                      NumberCase{"FortyOneStoredAndAPartialRecord", "[Numerazione Fatture]\r\nInizio=1\r\n",
                                 41 * kRecord + 100, "00042", "1"},
                      NumberCase{"BlankStartReadsAsOne", "[Numerazione Fatture]\r\nInizio=   \r\n", 2 * kRecord,
                                 "00003", "1"},
                      NumberCase{"SixDigitsAreNeverCut", "[Numerazione Fatture]\r\nInizio=99999\r\n", kRecord,
                                 "100000", "99999"},
                      NumberCase{"StartOfLetters", "[Numerazione Fatture]\r\nInizio=abc\r\n", kRecord, nullptr,
                                 "abc"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArchiveWindow, ANewInvoiceWithoutAnArchiveKeepsTheWindowAsItWas)
{
    open();
    setText("txtNumero", "00003");
    setText("txtDenominazioneCliente", "Bianchi Spa");
    setText("lblPosizione", "3");
    const QString gone = DataFolder::file(QStringLiteral("gone"));
    DataFolder::set(gone);
    press("cmdNuovo", Answer::Ok);
    const QString why = QStringLiteral("Impossibile aprire il file \"%1/Archivio_Fatture.sdi\": il file o la cartella non esiste.").arg(gone);
    EXPECT_EQ(boxes(), (Boxes{{Kind::Error, kNoAccess + QStringLiteral("\n\r\n\r") + why}}));
    EXPECT_EQ(text("txtNumero"), QStringLiteral("00003"));
    EXPECT_EQ(text("txtDenominazioneCliente"), QStringLiteral("Bianchi Spa"));
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("3"));
}

TEST_F(ArchiveWindow, ANewInvoiceAfterAStoredOneIsAppended)
{
    writeArchive(NumberedInvoiceRecord("00001") + NumberedInvoiceRecord("00002") + NumberedInvoiceRecord("00003"));
    open();
    press("cmdUltimo");
    press("cmdNuovo");
    EXPECT_EQ(text("txtNumero"), QStringLiteral("00004"));
    fillMandatory();
    press("cmdSalva", Answer::Ok);
    const QByteArray file = archive();
    ASSERT_EQ(file.size(), 4 * kRecord);
    EXPECT_EQ(Stored(file, 2, 51), QByteArray("00003"));
    EXPECT_EQ(Stored(file, 3, 51), QByteArray("00004"));
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("4"));
}

} // namespace

// --- The issuer in the settings is the clerk's, not that of an invoice browsed to

namespace {

struct IssuerCloseCase {
    const char* name;
    const char* typedPhone; // what the clerk types into the phone after the browse; nullptr: nothing
    const char* phone;      // the settings' phone after the close
};

class IssuerAfterABrowse : public ArchiveWindow, public ::testing::WithParamInterface<IssuerCloseCase> {};

} // namespace

TEST_P(IssuerAfterABrowse, ClosingKeepsTheSettingsIssuerAndTakesOnlyWhatTheClerkTyped)
{
    writeSettings("[Ditta Emittente]\r\nDenominazione Ditta=Rossi Srl\r\nIndirizzo Sede=Via Nuova 1\r\n"
                  "Telefono Preferenziale=0511111\r\nInserimento Xml=Affermativo\r\n");
    // An invoice made before the shop moved, its issuer named by surname and name.
    QByteArray old = NumberedInvoiceRecord("00001");
    Put(old, 124, QStringLiteral("Rossi Srl"));
    Put(old, 407, QStringLiteral("Via Vecchia 9"));
    Put(old, 596, QStringLiteral("0519999"));
    old.replace(kFirstFlag, 3, kNo);
    old.replace(kFirstFlag + 3, 3, kYes);
    writeArchive(old);
    open();
    press("cmdUltimo");
    ASSERT_EQ(text("txtIndirizzoDitta"), QStringLiteral("Via Vecchia 9"));
    ASSERT_TRUE(checked("optCognomeDitta"));
    press("cmdNuovo"); // a new invoice takes the settings' issuer again
    ASSERT_EQ(text("txtIndirizzoDitta"), QStringLiteral("Via Nuova 1"));
    ASSERT_TRUE(checked("optDenominazioneDitta"));
    if (GetParam().typedPhone)
        setText("txtTelefonoDitta", GetParam().typedPhone);
    click("cmdEsci");

    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(setting("Ditta Emittente", "Indirizzo Sede"), QStringLiteral("Via Nuova 1"));
    EXPECT_EQ(setting("Ditta Emittente", "Inserimento Xml"), QStringLiteral("Affermativo"));
    EXPECT_EQ(setting("Ditta Emittente", "Denominazione Ditta"), QStringLiteral("Rossi Srl"));
    EXPECT_EQ(setting("Ditta Emittente", "Telefono Preferenziale"), QString::fromLatin1(GetParam().phone));

    // The next showing starts from the settings' issuer again.
    window->show();
    EXPECT_EQ(text("txtIndirizzoDitta"), QStringLiteral("Via Nuova 1"));
    EXPECT_TRUE(checked("optDenominazioneDitta"));
}

INSTANTIATE_TEST_SUITE_P(Closes, IssuerAfterABrowse,
                         ::testing::Values(IssuerCloseCase{"Untouched", nullptr, "0511111"},
                                           IssuerCloseCase{"ATypedPhoneReachesTheSettings", "0512222", "0512222"}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the clerk typed into the issuer before "Nuovo" is the clerk's and stays, due at the close;
// every other value comes from the settings as another workstation left them meanwhile.
TEST_F(ArchiveWindow, ANewInvoiceTakesTheSettingsAsTheyAreNowButKeepsWhatTheClerkTyped)
{
    writeSettings("[Ditta Emittente]\r\nDenominazione Ditta=Rossi Srl\r\nIndirizzo Sede=Via Nuova 1\r\n"
                  "Telefono Preferenziale=0511111\r\nInserimento Xml=Affermativo\r\n");
    open();
    setText("txtTelefonoDitta", "0512222");
    writeSettings("[Ditta Emittente]\r\nDenominazione Ditta=Rossi Srl\r\nIndirizzo Sede=Via Nuovissima 2\r\n"
                  "Telefono Preferenziale=0511111\r\nInserimento Xml=Negativo\r\n");
    press("cmdNuovo");
    EXPECT_EQ(text("txtIndirizzoDitta"), QStringLiteral("Via Nuovissima 2"));
    EXPECT_TRUE(checked("optCognomeDitta"));
    EXPECT_EQ(text("txtTelefonoDitta"), QStringLiteral("0512222"));
    // The address changes once more elsewhere: what "Nuovo" read is no change of the clerk's.
    writeSettings("[Ditta Emittente]\r\nDenominazione Ditta=Rossi Srl\r\nIndirizzo Sede=Via Terza 3\r\n"
                  "Telefono Preferenziale=0511111\r\nInserimento Xml=Negativo\r\n");
    click("cmdEsci");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(setting("Ditta Emittente", "Indirizzo Sede"), QStringLiteral("Via Terza 3"));
    EXPECT_EQ(setting("Ditta Emittente", "Inserimento Xml"), QStringLiteral("Negativo"));
    EXPECT_EQ(setting("Ditta Emittente", "Telefono Preferenziale"), QStringLiteral("0512222"));
}

// The settings file became unreadable after the window opened: "Nuovo" tells it once and guesses
// nothing: no issuer, regime or number of its own, and the close writes nothing over the file.
TEST_F(ArchiveWindow, ANewInvoiceOverAnUnreadableSettingsFileTellsItOnceAndGuessesNothing)
{
    writeSettings("[Ditta Emittente]\r\nDenominazione Ditta=Rossi Srl\r\nRegime Fiscale=RF02 - Regime Contribuenti minimi\r\n"
                  "[Numerazione Fatture]\r\nInizio=7\r\n");
    writeArchive(NumberedInvoiceRecord("00001"));
    open();
    press("cmdUltimo");
    ASSERT_TRUE(QFile::remove(settingsPath()));
    ASSERT_TRUE(QDir().mkdir(settingsPath()));
    press("cmdNuovo");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(boxes().at(0).second.contains(settingsPath()));
    EXPECT_EQ(text("txtDenominazioneDitta"), QString());
    EXPECT_EQ(text("txtRegimeFiscaleDitta"), QString()) << "a regime guessed for the one the file holds";
    EXPECT_EQ(text("txtNumero"), QString());
    EXPECT_EQ(text("lblPosizione"), QString());
    click("cmdEsci");
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(QFileInfo(settingsPath()).isDir());
}

// Another workstation changed a field of the invoice the clerk changed too, since it was shown:
// the question names the field as the window shows it, by its caption, or a summary cell by its
// column's heading and its row.
namespace {
struct InvoiceNamedField {
    const char* control;
    const char* field;
    const char* caption;
    const char* theirs;
    const char* mine;
};

void PrintTo(const InvoiceNamedField& f, std::ostream* os) { *os << f.control; }
} // namespace

class InvoiceMergeQuestion : public ArchiveWindow, public ::testing::WithParamInterface<InvoiceNamedField> {};

TEST_P(InvoiceMergeQuestion, NamesTheFieldAsTheWindowShowsIt)
{
    const InvoiceNamedField& f = GetParam();
    open();
    press("cmdNuovo");
    fillMandatory();
    press("cmdSalva", Answer::Ok);
    InvoiceRecord other(archive());
    other.setText(QLatin1String(f.field), QString::fromUtf8(f.theirs));
    writeArchive(other.bytes());
    forgetBoxes();

    setText(f.control, QString::fromUtf8(f.mine));
    press("cmdSalva", {Answer::No, Answer::Ok});
    EXPECT_EQ(boxes(), (Boxes{{Kind::Confirmation, FieldChangedElsewhereQuestion(QString::fromUtf8(f.caption),
                                                                             QString::fromUtf8(f.theirs),
                                                                             QString::fromUtf8(f.mine))},
                              {Kind::Information, kOverwritten}}));
    EXPECT_EQ(InvoiceRecord(archive()).text(QLatin1String(f.field)), QString::fromUtf8(f.theirs));
}

INSTANTIATE_TEST_SUITE_P(
    EachKindOfField, InvoiceMergeQuestion,
    ::testing::Values(InvoiceNamedField{"txtCausale", "Causale", "Causale fattura", "Acconto", "Saldo"},
                      InvoiceNamedField{"RepRife02", "RepRife02", "Riferimento normativo 02", "art. 10", "art. 15"},
                      InvoiceNamedField{"RepRifeN3", "RepRifeN3", "Riferimento normativo N3", "art. 8", "art. 9"},
                      InvoiceNamedField{"RepEsigibilita01", "RepEsigibilita01", "Esegibilità IVA 01",
                                        "D - Esigibilità differita", "S - Scissione dei pagamenti"}),
    [](const auto& info) { return std::string(info.param.control); });
