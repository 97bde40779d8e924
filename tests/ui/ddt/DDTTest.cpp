// The transport-document window: its show and close, header rules, new document, save and
// browse, read back from the archive file byte by byte.
#include "DdtWindowTest.h"

#include "core/common/Numbers.h"
#include "core/app/CardMessages.h"
#include "core/ddt/DdtRecord.h"
#include "support/core/StoredText.h"
#include "ui/ddt/DDT.h"
#include "ui/ddt/Numerazione.h"
#include "ui/ddt/TrovaDDT.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/ListBox.h"
#include "ui/widgets/ComboEdit.h"
#include "ui/widgets/FormControls.h"
#include "ui/widgets/GoodsLineGrid.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <stdexcept>

using namespace tavorin;
using tavorin::testing::DdtWindow;
using tavorin::testing::type;
using Kind = tavorin::Dialogs::Kind;
using Answer = tavorin::Dialogs::Answer;

namespace {

constexpr int kRecord = 20610;
const QString kAppended = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kOverwritten = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString kEmpty = QStringLiteral("L'archivio non contiene nessuna scheda.");

QByteArray Stored(const QByteArray& file, int index, int offset)
{
    return tavorin::testing::StoredText(file, kRecord, index, offset);
}

TEST_F(DdtWindow, ShowingReadsTheSellerAndRatesAndStartsAnEmptyDocument)
{
    writeSettings("[Dati Venditore]\r\nVenditore=Ditta Bianchi\r\nIndirizzo=Via Roma 1\r\nTelefono=02 1234\r\n"
                  "[Aliquote IVA]\r\nAliquota 1=22,00\r\nAliquota 2=0,00\r\nAliquota 3=0\r\n");
    open();
    EXPECT_EQ(text("txtVenditore"), QStringLiteral("Ditta Bianchi"));
    EXPECT_EQ(text("txtIndirizzoVen"), QStringLiteral("Via Roma 1"));
    EXPECT_EQ(text("txtTelVen"), QStringLiteral("02 1234"));
    EXPECT_EQ(text("memIva02"), QStringLiteral("10,00")); // "0,00" stands for the default
    EXPECT_EQ(text("memIva03"), QStringLiteral("0"));     // any other zero stays as stored
    ComboEdit* rate = control<ComboEdit>("txtPercIva37");
    ASSERT_EQ(rate->count(), 3);
    EXPECT_EQ(rate->itemText(0), QStringLiteral("22,00"));
    EXPECT_EQ(rate->itemText(2), QStringLiteral("0"));

    EXPECT_TRUE(control("panCondizioni")->isVisible());
    EXPECT_FALSE(control("panBeni")->isVisible());
    EXPECT_FALSE(control("btnCondizioni")->isEnabled());
    EXPECT_EQ(focused(), QStringLiteral("txtCognome"));
    for (const char* money : {"txtPrezzo", "txtAcconto", "txtSaldo"})
        EXPECT_EQ(text(QLatin1String(money)), QStringLiteral("0,00"));
    EXPECT_EQ(text("lblTotFattura"), QStringLiteral("---"));
    EXPECT_EQ(text("txtNumero"), QString());
    EXPECT_EQ(text("lblPosizione"), QString());
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Tavorin - Archivio Documenti di Trasporto"));
}

// A new shop's folder, no settings file yet: the first close stores the seller without a question,
// as no other workstation changed a value the file never held.
TEST_F(DdtWindow, ClosingStoresTheSellerTrimmedAndShowsTheMainMenu)
{
    open();
    setText("txtVenditore", "  Ditta Verdi  ");
    setText("txtTelVen", "");
    const size_t boxes = platform.dialogs.shown().size();
    window->close();
    EXPECT_EQ(platform.dialogs.shown().size(), boxes);
    EXPECT_EQ(setting("Dati Venditore", "Venditore"), QStringLiteral("Ditta Verdi"));
    EXPECT_EQ(setting("Dati Venditore", "Telefono"), QStringLiteral("<none>")); // left as it was shown: not written
    EXPECT_TRUE(mainMenu.window.isVisible());
    EXPECT_FALSE(window->isVisible());
}

// --- The seller in the settings is the clerk's, not that of a stored document brought on screen

struct SellerCloseCase {
    const char* name;
    bool bySearch;          // the stored document comes through the search instead of a browse
    const char* typedPhone; // what the clerk types into the phone afterwards; nullptr: nothing
    const char* phone;      // the settings' phone after the close
};

// A document made before the shop moved: the seller's old address and phone.
QByteArray DocumentBeforeTheShopMoved()
{
    FormTexts old;
    old.set("txtNumero", "1");
    old.set("txtCognome", "Rossi");
    old.set("txtVenditore", "Ditta Bianchi");
    old.set("txtIndirizzoVen", "Via Vecchia 9");
    old.set("txtTelVen", "0519999");
    return DdtRecordFromForm(old).bytes();
}

class SellerAfterAStoredDocument : public DdtWindow, public ::testing::WithParamInterface<SellerCloseCase> {};

TEST_P(SellerAfterAStoredDocument, ClosingKeepsTheSettingsSellerAndTakesOnlyWhatTheClerkTyped)
{
    writeSettings("[Dati Venditore]\r\nVenditore=Ditta Bianchi\r\nIndirizzo=Via Nuova 1\r\nTelefono=0511111\r\n");
    writeFile("Archivio_DDT.pro", DocumentBeforeTheShopMoved());
    open();
    if (GetParam().bySearch) {
        TfrmTrovaDDT search(window.get());
        search.memory()->setText(QStringLiteral("ddt"));
        search.show();
        search.search();
        ASSERT_EQ(search.list()->lines().size(), 1);
        search.list()->selectLine(0);
        emit search.list()->doubleClicked();
    } else {
        click("cmdPrimo");
    }
    ASSERT_EQ(text("txtIndirizzoVen"), QStringLiteral("Via Vecchia 9"));
    ASSERT_EQ(text("lblPosizione"), QStringLiteral("1"));
    click("cmdNuovo"); // a new document takes the settings' seller again
    ASSERT_EQ(text("txtIndirizzoVen"), QStringLiteral("Via Nuova 1"));
    if (GetParam().typedPhone)
        setText("txtTelVen", GetParam().typedPhone);
    click("cmdEsci");

    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(setting("Dati Venditore", "Venditore"), QStringLiteral("Ditta Bianchi"));
    EXPECT_EQ(setting("Dati Venditore", "Indirizzo"), QStringLiteral("Via Nuova 1"));
    EXPECT_EQ(setting("Dati Venditore", "Telefono"), QString::fromLatin1(GetParam().phone));

    // The next showing starts from the settings' seller again.
    window->show();
    EXPECT_EQ(text("txtIndirizzoVen"), QStringLiteral("Via Nuova 1"));
}

INSTANTIATE_TEST_SUITE_P(
    Closes, SellerAfterAStoredDocument,
    ::testing::Values(SellerCloseCase{"BrowsedUntouched", false, nullptr, "0511111"},
                      SellerCloseCase{"BrowsedATypedPhoneReachesTheSettings", false, "0512222", "0512222"},
                      SellerCloseCase{"FoundUntouched", true, nullptr, "0511111"},
                      SellerCloseCase{"FoundATypedPhoneReachesTheSettings", true, "0512222", "0512222"}),
    [](const auto& info) { return std::string(info.param.name); });

// The shop moved while the window was open (the settings rewritten by another workstation): a new
// document after browsing an older one starts with the seller the settings hold now, and stores it.
TEST_F(DdtWindow, ANewDocumentAfterABrowseTakesTheSellerTheSettingsHoldNow)
{
    writeSettings("[Dati Venditore]\r\nVenditore=Ditta Bianchi\r\nIndirizzo=Via Roma 1\r\n");
    writeFile("Archivio_DDT.pro", DocumentBeforeTheShopMoved());
    open();
    writeSettings("[Dati Venditore]\r\nVenditore=Ditta Bianchi Srl\r\nIndirizzo=Via Nuova 1\r\n");
    click("cmdPrimo");
    ASSERT_EQ(text("txtIndirizzoVen"), QStringLiteral("Via Vecchia 9"));
    click("cmdNuovo");
    EXPECT_EQ(text("txtVenditore"), QStringLiteral("Ditta Bianchi Srl"));
    EXPECT_EQ(text("txtIndirizzoVen"), QStringLiteral("Via Nuova 1"));
    EXPECT_EQ(text("txtTelVen"), QString());
    for (const auto& [name, value] : {std::pair{"txtCognome", "Verdi"}, std::pair{"txtNome", "Anna"},
                                      std::pair{"txtCausale", "Vendita"}, std::pair{"txtQuant01", "1"},
                                      std::pair{"txtDescBene01", "Sedia"}, std::pair{"txtPrezzoUni01", "10"}})
        setText(name, value);
    platform.dialogs.answer(Answer::Ok);
    click("cmdSalva");
    ASSERT_EQ(platform.dialogs.texts(), QStringList{kAppended});
    const QByteArray file = archive();
    ASSERT_EQ(file.size(), 2 * kRecord);
    EXPECT_EQ(Stored(file, 1, 42), QByteArray("Ditta Bianchi Srl"));
    EXPECT_EQ(Stored(file, 1, 163), QByteArray("Via Nuova 1"));
}

struct Typed {
    const char* field;
    const char* typed;
    const char* shown; // after leaving the field
};

class DdtHeaderRules : public DdtWindow, public ::testing::WithParamInterface<Typed> {};

TEST_P(DdtHeaderRules, TypingAndLeavingGiveTheFieldsRule)
{
    open();
    const QString field = QLatin1String(GetParam().field);
    setText(field, QString());
    typeInto(field, QString::fromUtf8(GetParam().typed));
    const bool refused = qstrcmp(GetParam().typed, GetParam().shown) == 0 && field == QLatin1String("txtSaldo");
    if (refused)
        platform.dialogs.answer(Dialogs::Answer::Ok);
    control("txtNote")->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(text(field), QString::fromUtf8(GetParam().shown));
    if (refused) {
        EXPECT_EQ(focused(), field);
        EXPECT_EQ(platform.dialogs.texts(), QStringList{UnreadableNumberMessage(QStringLiteral("Saldo"), QStringLiteral("1,2,3"))});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, DdtHeaderRules,
    ::testing::Values(Typed{"txtPrezzo", "", "0,00"}, Typed{"txtPrezzo", "0012", "12,00"},
                      Typed{"txtAcconto", "12,34567", "12,3457"}, Typed{"txtSaldo", ",5", "0,50"},
                      Typed{"txtSaldo", "1,2,3", "1,2,3"} /* refused, told */, Typed{"txtPrezzo", "1a.-5", "15,00"},
                      Typed{"txtCodFisc", "ab c1", "ABC1"}, Typed{"txtNumero", "12/B", "12B"},
                      Typed{"txtCapRes", "AB-1 ", "AB-1 "}, Typed{"txtProvRes", "mil", "MI"},
                      Typed{"txtCognome", "D'Àmico & <c>", "D'Àmico & <c>"}));

TEST_F(DdtWindow, NewNumbersFromTheStartAndSaveAppendsThenOverwrites)
{
    writeFile("Impostazioni.ini", "[Numerazione DDT]\r\nInizio=100\r\n");
    open();
    click("cmdNuovo");
    EXPECT_EQ(text("txtNumero"), QStringLiteral("100"));
    EXPECT_EQ(text("txtData"), QStringLiteral("05/03/2024"));
    EXPECT_EQ(focused(), QStringLiteral("txtCognome"));

    fillMandatory();
    typeInto("txtPercSconto01", "10");
    ComboEdit* rate = control<ComboEdit>("txtPercIva01");
    rate->setText(QStringLiteral("22,00"));
    platform.dialogs.answer(Answer::Ok);
    click("cmdSalva");
    ASSERT_EQ(platform.dialogs.texts(), QStringList{kAppended});
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("1"));

    QByteArray file = archive();
    ASSERT_EQ(file.size(), kRecord);
    EXPECT_EQ(Stored(file, 0, 0), QByteArray("100"));
    EXPECT_EQ(Stored(file, 0, 31), QByteArray("05/03/2024"));
    EXPECT_EQ(Stored(file, 0, 42), QByteArray("Ditta Bianchi"));
    EXPECT_EQ(Stored(file, 0, 405), QByteArray("Rossi"));
    EXPECT_EQ(Stored(file, 0, 1955), QByteArray("0,00"));
    EXPECT_EQ(Stored(file, 0, 2254), QByteArray("Vendita"));
    EXPECT_EQ(Stored(file, 0, 4262), QByteArray("2,00"));
    EXPECT_EQ(Stored(file, 0, 4712), QByteArray("Sedia"));
    EXPECT_EQ(Stored(file, 0, 17262), QByteArray("10,00"));
    EXPECT_EQ(Stored(file, 0, 18062), QByteArray("10,00"));
    EXPECT_EQ(Stored(file, 0, 18512), QByteArray("18,00"));   // 2 x 10 less 10 %
    EXPECT_EQ(Stored(file, 0, 19312), QByteArray("22,00"));
    EXPECT_EQ(Stored(file, 0, 19762), QByteArray("21,96"));   // with 22 % VAT
    EXPECT_EQ(Stored(file, 0, 20562), QByteArray("18,00"));
    EXPECT_EQ(Stored(file, 0, 20578), QByteArray("3,96"));
    EXPECT_EQ(Stored(file, 0, 20594), QByteArray("21,96"));
    EXPECT_EQ(file.at(4262 + 5), '\0'); // the bytes after a text are zero

    setText("txtNome", "Maria");
    platform.dialogs.answer(Answer::Ok);
    click("cmdSalva");
    EXPECT_EQ(platform.dialogs.texts().last(), kOverwritten);
    file = archive();
    ASSERT_EQ(file.size(), kRecord);
    EXPECT_EQ(Stored(file, 0, 456), QByteArray("Maria"));
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("1"));

    // Nuovo again proposes the start plus the one stored document.
    click("cmdNuovo");
    EXPECT_EQ(text("txtNumero"), QStringLiteral("101"));
    EXPECT_EQ(text("lblPosizione"), QString());
    EXPECT_EQ(text("txtCognome"), QString());
    EXPECT_EQ(text("txtVenditore"), QStringLiteral("Ditta Bianchi"));
}

// An amount still being typed when "Salva" is pressed takes its exit rule first: one it cannot read
// is told and nothing is stored; mended, it is stored as the field then shows it.
TEST_F(DdtWindow, SaveRunsTheTypedAmountsExitRuleAndStoresNothingItCannotRead)
{
    open();
    click("cmdNuovo");
    fillMandatory();
    control<QPushButton>("btnCondizioni")->click();
    control("txtSaldo")->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(focused(), QStringLiteral("txtSaldo"));
    type(control("txtSaldo"), QStringLiteral("12,,5"));
    platform.dialogs.answer(Answer::Ok);
    click("cmdSalva");
    QCoreApplication::processEvents();
    EXPECT_EQ(platform.dialogs.texts(), QStringList{UnreadableNumberMessage(QStringLiteral("Saldo"), QStringLiteral("12,,5"))});
    EXPECT_EQ(focused(), QStringLiteral("txtSaldo"));
    EXPECT_TRUE(archive().isEmpty());

    type(control("txtSaldo"), QStringLiteral("12,5"));
    platform.dialogs.answer(Answer::Ok);
    click("cmdSalva");
    EXPECT_EQ(text("txtSaldo"), QStringLiteral("12,50"));
    EXPECT_FALSE(archive().isEmpty());
}

TEST_F(DdtWindow, SaveStopsAtTheFirstMissingFieldInItsSection)
{
    open();
    click("cmdNuovo");
    fillMandatory();
    control<QPushButton>("btnAvanti")->click(); // another line page is on show
    setText("txtPrezzoUni01", QString());
    control<QPushButton>("btnCondizioni")->click();
    platform.dialogs.answer(Answer::Cancel);
    click("cmdSalva");
    ASSERT_EQ(platform.dialogs.shown().size(), 1u);
    EXPECT_EQ(platform.dialogs.shown()[0].kind, Kind::Warning);
    EXPECT_EQ(platform.dialogs.shown()[0].text,
              QStringLiteral("Attenzione: è obbligatorio compilare il campo del prezzo unitario nella prima linea "
                             "relativa ai beni e servizi forniti."));
    EXPECT_TRUE(control("panBeni")->isVisible());
    EXPECT_TRUE(control("panLinee01")->isVisible());
    EXPECT_EQ(text("lblScorri"), QStringLiteral("-----  Linee da 1 a 10  -----"));
    EXPECT_EQ(focused(), QStringLiteral("txtPrezzoUni01"));
    EXPECT_TRUE(archive().isEmpty());

    setText("txtCausale", QString());
    platform.dialogs.answer(Answer::Ok);
    click("cmdSalva");
    EXPECT_TRUE(control("panCondizioni")->isVisible());
    EXPECT_EQ(focused(), QStringLiteral("txtCausale"));
}

// A discount past 100 % would store a line that bills a negative amount: "Salva" refuses it with
// the invoice data check's words, on the line's page, and stores nothing.
TEST_F(DdtWindow, ADiscountOutsideZeroToAHundredIsRefusedAndNothingStored)
{
    open();
    click("cmdNuovo");
    fillMandatory();
    setText("txtQuant13", "1");
    setText("txtPrezzoUni13", "10");
    setText("txtPercSconto13", "150");
    control<QPushButton>("btnCondizioni")->click();
    platform.dialogs.answer(Answer::Ok);
    click("cmdSalva");
    EXPECT_EQ(platform.dialogs.texts(), QStringList{QStringLiteral("Attenzione: lo sconto della linea 13 deve contenere "
                                                                   "una percentuale da 0,00 a 100,00 con due decimali.")});
    EXPECT_EQ(platform.dialogs.shown()[0].kind, Kind::Warning);
    EXPECT_TRUE(control("panBeni")->isVisible());
    EXPECT_EQ(text("lblScorri"), QStringLiteral("-----  Linee da 11 a 20  -----"));
    EXPECT_EQ(focused(), QStringLiteral("txtPercSconto13"));
    EXPECT_TRUE(archive().isEmpty());
}

// A line too large for its stored fields is refused where the totals are computed, and the save
// then stores nothing: never an amount cut at its field, nor totals its lines do not make.
TEST_F(DdtWindow, TheLargestLineIsRefusedAndTheSaveStoresNothing)
{
    const QString refused = QStringLiteral("Attenzione: l'importo della linea 01 è troppo grande per essere registrato."
                                           "\n\r\n\rRidurre la quantità o il prezzo unitario.");
    open();
    click("cmdNuovo");
    fillMandatory();
    control<ComboEdit>("txtPercIva01")->setText(QStringLiteral("22,00"));
    click("btnCalcolaTotFattura");
    ASSERT_EQ(text("lblTotFattura"), QStringLiteral("24,40"));

    for (const auto& [field, typed] : {std::pair{"txtQuant01", "99999999"}, std::pair{"txtPrezzoUni01", "999999999999999"}}) {
        setText(QLatin1String(field), QString());
        typeInto(QLatin1String(field), QLatin1String(typed));
    }
    control("txtDescBene01")->setFocus(Qt::TabFocusReason); // the price's exit rule
    // The offsets of line 01 and the totals in the record, and the controls they come from.
    const std::pair<const char*, int> fields[] = {
        {"txtQuant01", 4262},       {"txtPrezzoUni01", 17262},  {"txtImponibile01", 18512}, {"txtPrezzoTot01", 19762},
        {"lblAllImponibile", 20562}, {"lblAllImposta", 20578}, {"lblTotFattura", 20594},
    };
    QStringList before;
    for (const auto& [name, offset] : fields)
        before << text(QLatin1String(name));
    platform.dialogs.answer(Answer::Ok);
    click("btnCalcolaTotFattura");
    ASSERT_EQ(platform.dialogs.texts(), QStringList{refused});
    EXPECT_EQ(platform.dialogs.shown()[0].kind, Kind::Warning);
    QStringList after;
    for (const auto& [name, offset] : fields)
        after << text(QLatin1String(name));
    EXPECT_EQ(after, before);
    EXPECT_EQ(text("txtQuant01"), QStringLiteral("99999999,00"));

    // "Salva" is refused again and stores nothing: the warning is the last word.
    const QByteArray stored = archive();
    platform.dialogs.answer(Answer::Ok);
    click("cmdSalva");
    EXPECT_EQ(platform.dialogs.texts(), QStringList({refused, refused}));
    EXPECT_EQ(archive(), stored);
    EXPECT_EQ(text("lblPosizione"), QString());
}

TEST_F(DdtWindow, BrowsingShowsEveryStoredValueExactly)
{
    // Two stored documents; the second has a line whose rate and nature both stand, as stored.
    QByteArray file;
    for (int n = 1; n <= 2; ++n) {
        FormTexts form;
        form.set("txtNumero", QString::number(n));
        form.set("txtCognome", QStringLiteral("  Cliente %1 ").arg(n));
        form.set("txtPrezzo", "12,5");
        form.set("txtQuant03", "1,00");
        form.set("txtPercIva03", "4,00"); // not among the rates offered
        form.set("txtEsenz03", "N2");
        form.set("txtPrezzoTot03", "104,00");
        form.set("lblAllImponibile", "100,00");
        form.set("lblTotFattura", "104,00");
        file += DdtRecordFromForm(form).bytes();
    }
    writeFile("Archivio_DDT.pro", file); // whole records (a cut archive is told: the customer card's test)
    open();
    control<ComboEdit>("txtPercIva03")->setText(QStringLiteral("22,00"));

    click("cmdAvanti");
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("1"));
    EXPECT_EQ(text("txtCognome"), QStringLiteral("Cliente 1"));
    click("cmdUltimo");
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("2"));
    EXPECT_EQ(text("txtNumero"), QStringLiteral("2"));
    EXPECT_EQ(text("txtPrezzo"), QStringLiteral("12,5")); // loaded texts are not normalised
    EXPECT_EQ(text("txtPercIva03"), QStringLiteral("4,00"));
    EXPECT_EQ(text("txtEsenz03"), QStringLiteral("N2"));
    EXPECT_EQ(text("txtPrezzoTot03"), QStringLiteral("104,00"));
    EXPECT_EQ(text("lblTotFattura"), QStringLiteral("104,00"));
    EXPECT_EQ(text("lblAllImposta"), QString());

    click("cmdAvanti"); // at the last: nothing, no message
    click("cmdIndietro");
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("1"));
    click("cmdIndietro"); // at the first: nothing
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("1"));
    EXPECT_TRUE(platform.dialogs.texts().isEmpty());
}

// Two documents of the same long seller: the browse to the second writes the texts the seller's
// fields already hold, and they still show their first character.
TEST_F(DdtWindow, BrowsingToTheSameLongSellerShowsItFromItsStart)
{
    QByteArray file;
    for (int n = 1; n <= 2; ++n) {
        FormTexts form;
        form.set("txtNumero", QString::number(n));
        form.set("txtVenditore", QStringLiteral("Servizi dell'Etna di Giovanni Bianchi e figli S.n.c."));
        form.set("txtIndirizzoVen", QStringLiteral("Via Vittorio Emanuele 123, San Giovanni la Punta (Catania)"));
        file += DdtRecordFromForm(form).bytes();
    }
    writeFile("Archivio_DDT.pro", file);
    open();
    for (const char* press : {"cmdAvanti", "cmdAvanti"}) {
        click(QLatin1String(press));
        for (const char* name : {"txtVenditore", "txtIndirizzoVen"})
            EXPECT_EQ(control<QLineEdit>(QLatin1String(name))->cursorPosition(), 0) << name << " at " << text("lblPosizione").toStdString();
    }
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("2"));
}

TEST_F(DdtWindow, AnEmptyArchiveIsANoticeAndAnUnreadablePositionChangesNothing)
{
    open();
    platform.dialogs.answer(Answer::Ok);
    click("cmdAvanti");
    EXPECT_EQ(platform.dialogs.texts(), QStringList{kEmpty});
    EXPECT_EQ(text("lblPosizione"), QString());

    FormTexts form;
    form.set("txtNumero", "9");
    writeFile("Archivio_DDT.pro", DdtRecordFromForm(form).bytes());
    setText("lblPosizione", "abc");
    setText("txtCognome", "Kept");
    platform.dialogs.answer(Answer::Ok);
    click("cmdAvanti");
    EXPECT_EQ(platform.dialogs.shown().back().kind, Kind::Error);
    EXPECT_EQ(text("txtCognome"), QStringLiteral("Kept"));
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("abc"));
}

TEST_F(DdtWindow, TheNumberingWindowWorksOnImpostazioniUnderTheTagDdt)
{
    writeFile("Impostazioni.ini", "[Numerazione DDT]\r\nInizio=25\r\n");
    {
        TfrmNumerazione numbering;
        numbering.memory()->setText(QStringLiteral("ddt"));
        numbering.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&numbering));
        EXPECT_EQ(numbering.start()->text(), QStringLiteral("25"));
        numbering.start()->setText(QStringLiteral("00012"));
        QTest::mouseClick(numbering.findChild<QPushButton*>("btnApplica"), Qt::LeftButton);
    }
    EXPECT_EQ(IniFile(DataFolder::file("Impostazioni.ini")).read("Numerazione DDT", "Inizio"), QStringLiteral("12"));
    {
        TfrmNumerazione numbering;
        numbering.memory()->setText(QStringLiteral("fatture"));
        numbering.show();
        EXPECT_EQ(numbering.start()->text(), QStringLiteral("1"));
        EXPECT_EQ(numbering.windowTitle(), QStringLiteral(" Impostazione inizio numerazione"));
    }
}

} // namespace

namespace {

// A document window whose command names a button it lacks.
class DocumentNamingAMissingButton : public TfrmDDT {
public:
    DocumentNamingAMissingButton() { onClick("cmdNessuno", [] {}); }
};

} // namespace

TEST_F(DdtWindow, ACommandOfAButtonTheWindowLacksFailsWhereTheWindowIsMade)
{
    EXPECT_THROW(DocumentNamingAMissingButton(), std::logic_error);
}

// Another workstation changed the transport's purpose that the clerk changed too, since the document
// was shown: the question names the field by the caption the window shows beside it.
TEST_F(DdtWindow, AFieldBothChangedIsNamedByItsCaption)
{
    open();
    click("cmdNuovo");
    fillMandatory();
    platform.dialogs.answer(Answer::Ok);
    click("cmdSalva");
    ASSERT_EQ(platform.dialogs.texts(), QStringList{kAppended});
    DdtRecord other(archive());
    other.setText(QStringLiteral("Causale"), QStringLiteral("Reso"));
    writeFile(QStringLiteral("Archivio_DDT.pro"), other.bytes());

    setText("txtCausale", "Conto visione");
    platform.dialogs.answer(Answer::Yes);
    platform.dialogs.answer(Answer::Ok);
    click("cmdSalva");
    EXPECT_EQ(platform.dialogs.texts().mid(1),
              (QStringList{FieldChangedElsewhereQuestion(QStringLiteral("Causale del trasporto"),
                                                         QStringLiteral("Reso"), QStringLiteral("Conto visione")),
                           kOverwritten}));
    EXPECT_EQ(Stored(archive(), 0, 2254), QByteArray("Conto visione"));
}
