// The customer card: what a user types, what reaches Clienti.pro byte by byte, and browsing a file
// made by hand.
#include "CustomerWindowTest.h"
#include "support/core/TestFiles.h"
#include "support/core/FaultInjection.h"
#include "support/core/WaitingPassOver.h"

#include "core/storage/FileCalls.h"
#include "core/storage/FileErrors.h"
#include "support/core/LockHeldElsewhere.h"
#include "support/ui/WaitHook.h"
#include "core/app/CardMessages.h"
#include "core/storage/RecordFileMessages.h"
#include "core/customers/CustomerRecord.h"
#include "ui/widgets/ComboEdit.h"
#include "ui/widgets/FocusRules.h"
#include "ui/windows/Guida.h"
#include "ui/widgets/LineEdit.h"
#include "ui/dialogs/AllegaCartella.h"
#include "ui/dialogs/CodFisc.h"
#include "ui/dialogs/PartitaIVA.h"
#include "ui/platform/Platform.h"

#include <QApplication>
#include <QScopeGuard>
#include <QElapsedTimer>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <optional>
#include <cerrno>
#include <chrono>
#include <future>
#include <optional>
#include <thread>
#include <utility>
#include <stdexcept>

using namespace tavorin;
using tavorin::testing::CustomerBytes;
using tavorin::testing::CustomerWindowTest;
using tavorin::testing::ModalsDuring;
using tavorin::testing::type;
using Kind = Dialogs::Kind;

namespace {

const QString kAppended = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kOverwritten = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString kEmpty = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString kNoSurname = QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il cognome del cliente.");
const QString kNoName = QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome del cliente.");
const QString kDuplicateNew = QStringLiteral(
    "Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è stata inserita in archivio.");
const QString kDuplicated = QStringLiteral(
    "E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
    "Al termine premere Salva per inserire la scheda in archivio.");
const QString kNoAccess = QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.");
const QString kAccess = kNoAccess + QStringLiteral(
    "\n\r\n\rAccertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");

QByteArray field(const QByteArray& record, int offset, int width)
{
    return record.mid(offset + 1, std::min<int>(quint8(record[offset]), width));
}

} // namespace

TEST_F(CustomerWindowTest, ATypedCardIsStoredAtItsOffsetsThenOverwrittenThenAppended)
{
    answerOk(3);
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Tavorin - Anagrafica Clienti"));
    EXPECT_EQ(focused(), QStringLiteral("txtCognome"));
    type(control(QStringLiteral("txtCognome")), QStringLiteral("Rossi"));
    typeInto(QStringLiteral("txtNome"), QStringLiteral("Nicola "));
    typeInto(QStringLiteral("txtComuneNasc"), QStringLiteral("Forlì"));
    typeInto(QStringLiteral("txtDitta"), QStringLiteral("Rossi & Figli"));
    typeInto(QStringLiteral("txtSesso"), QStringLiteral("m"));
    typeInto(QStringLiteral("txtProvRes"), QStringLiteral("rm"));
    typeInto(QStringLiteral("txtCapRes"), QStringLiteral("00a18"));
    typeInto(QStringLiteral("txtCodFisc"), QStringLiteral("rssncl80a01h501u"));
    typeInto(QStringLiteral("txtNote"), QString(260, QLatin1Char('n')));
    setText(QStringLiteral("lblFile01"), QStringLiteral("/home/negozio/documento.pdf"));
    control<QCheckBox>(QStringLiteral("chkRicontatta"))->click();

    click(QStringLiteral("cmdSalva"));
    EXPECT_EQ(platform.dialogs.texts(), QStringList{kAppended});
    EXPECT_EQ(text(QStringLiteral("lblPosizione")), QStringLiteral("1"));
    QByteArray file = archive();
    ASSERT_EQ(file.size(), 3151);
    EXPECT_EQ(field(file, 0, 50), QByteArray("Rossi"));
    EXPECT_EQ(field(file, 51, 50), QByteArray("Nicola"));
    EXPECT_EQ(field(file, 348, 50), QByteArray("Forl\xEC"));
    EXPECT_EQ(field(file, 102, 50), QByteArray("Rossi & Figli"));
    EXPECT_EQ(field(file, 153, 1), QByteArray("M"));
    EXPECT_EQ(field(file, 257, 2), QByteArray("RM"));
    EXPECT_EQ(field(file, 311, 5), QByteArray("0018"));
    EXPECT_EQ(field(file, 607, 16), QByteArray("RSSNCL80A01H501U"));
    EXPECT_EQ(field(file, 1383, 250), QByteArray(250, 'n')); // no more can be typed
    EXPECT_EQ(file.mid(1642, 3), QByteArray("\x02\x53\xEC", 3));
    EXPECT_EQ(field(file, 1645, 250), QByteArray("/home/negozio/documento.pdf"));
    // What the card shows is not trimmed by the save.
    EXPECT_EQ(text(QStringLiteral("txtNome")), QStringLiteral("Nicola "));

    control<QCheckBox>(QStringLiteral("chkRicontatta"))->click();
    setText(QStringLiteral("txtNome"), QStringLiteral("Nico"));
    click(QStringLiteral("cmdSalva"));
    file = archive();
    ASSERT_EQ(file.size(), 3151);
    EXPECT_EQ(field(file, 51, 50), QByteArray("Nico"));
    EXPECT_EQ(file.mid(1642, 3), QByteArray("\x02\x4E\x6F", 3));
    EXPECT_EQ(text(QStringLiteral("lblPosizione")), QStringLiteral("1"));

    click(QStringLiteral("cmdNuovo"));
    EXPECT_EQ(text(QStringLiteral("txtCognome")), QString());
    EXPECT_EQ(text(QStringLiteral("lblFile01")), QString());
    EXPECT_EQ(text(QStringLiteral("lblPosizione")), QString());
    EXPECT_EQ(focused(), QStringLiteral("txtCognome"));
    setText(QStringLiteral("txtCognome"), QStringLiteral("Verdi"));
    setText(QStringLiteral("txtNome"), QStringLiteral("Anna"));
    click(QStringLiteral("cmdSalva"));
    file = archive();
    ASSERT_EQ(file.size(), 2 * 3151);
    EXPECT_EQ(field(file, 3151, 50), QByteArray("Verdi"));
    EXPECT_EQ(text(QStringLiteral("lblPosizione")), QStringLiteral("2"));
    EXPECT_EQ(platform.dialogs.texts(), (QStringList{kAppended, kOverwritten, kAppended}));
}

TEST_F(CustomerWindowTest, SurnameAndFirstNameAreNeededBeforeAnyFileIsTouched)
{
    answerOk(2);
    setText(QStringLiteral("txtCognome"), QStringLiteral("   "));
    setText(QStringLiteral("txtNome"), QStringLiteral("Anna"));
    click(QStringLiteral("cmdSalva"));
    setText(QStringLiteral("txtCognome"), QStringLiteral("Verdi"));
    setText(QStringLiteral("txtNome"), QString());
    click(QStringLiteral("cmdSalva"));
    EXPECT_EQ(platform.dialogs.texts(), (QStringList{kNoSurname, kNoName}));
    for (const auto& box : platform.dialogs.shown())
        EXPECT_EQ(box.kind, Kind::Warning);
    EXPECT_EQ(focused(), QStringLiteral("txtNome"));
    EXPECT_FALSE(QFile::exists(archivePath()));
}

TEST_F(CustomerWindowTest, BrowsingShowsEveryFieldOfAFileMadeByHand)
{
    const QByteArray first = CustomerBytes({{0, "Bianchi"}, {51, "Lucia"}, {102, "Bianchi S.r.l."}, {153, "F"},
                                            {155, "333 1234567"}, {206, "Via Roma 1"}, {257, "TO"},
                                            {260, "Torino"}, {311, "10100"}, {317, "01/02/1970"},
                                            {348, "Cuneo"}, {399, "CN"}, {402, "011 111"}, {433, "011 222"},
                                            {464, "347 333"}, {495, "lucia@pec.it"}, {556, "lucia@posta.it"},
                                            {607, "BNCLCU70B41D205X"}, {624, "4111111111111111"}, {655, "12/29"},
                                            {686, "01234567897"}, {698, "IT60X0542811101000000123456"},
                                            {726, "Carta d'identit\xE0"}, {757, "AB123"}, {808, "Comune"},
                                            {859, "01/01/2020"}, {870, "01/01/2030"}, {881, "Caff\xE8"},
                                            {1132, "Preventivo"}, {1383, "Nessuna"}, {1634, "0000000"},
                                            {1642, "S\xEC"}, {1645, "/a"}, {1896, "/b"}, {2147, "/c"},
                                            {2398, "uno"}, {2649, "due"}, {2900, "tre"}});
    const QByteArray second = CustomerBytes({{0, "Neri"}, {51, "Paolo"}, {1642, "No"}});
    const QByteArray third = CustomerBytes({{0, "Gialli"}}); // its flag neither "Sì" nor "No"
    writeArchive(first + second + third);

    click(QStringLiteral("cmdAvanti")); // a new card: the first record
    EXPECT_EQ(text(QStringLiteral("lblPosizione")), QStringLiteral("1"));
    const std::pair<const char*, QString> shown[] = {
        {"txtCognome", "Bianchi"},       {"txtNome", "Lucia"},
        {"txtDitta", "Bianchi S.r.l."},  {"txtSesso", "F"},
        {"txtRecapito", "333 1234567"},  {"txtIndirizzoRes", "Via Roma 1"},
        {"txtProvRes", "TO"},            {"txtComuneRes", "Torino"},
        {"txtCapRes", "10100"},          {"txtDataNasc", "01/02/1970"},
        {"txtComuneNasc", "Cuneo"},      {"txtProvNasc", "CN"},
        {"txtTelCasa", "011 111"},       {"txtTelUff", "011 222"},
        {"txtTelCel", "347 333"},        {"txtPec", "lucia@pec.it"},
        {"txtEmail", "lucia@posta.it"},  {"txtCodFisc", "BNCLCU70B41D205X"},
        {"txtCarta", "4111111111111111"}, {"txtScadeCarta", "12/29"},
        {"txtPartitaIva", "01234567897"}, {"txtIban", "IT60X0542811101000000123456"},
        {"txtTipoPat", "Carta d'identità"}, {"txtNumPat", "AB123"},
        {"txtEnteRil", "Comune"},        {"txtDataRil", "01/01/2020"},
        {"txtDataSca", "01/01/2030"},    {"txtConducente", "Caffè"},
        {"txtQuestioni", "Preventivo"},  {"txtNote", "Nessuna"},
        {"txtCodiceDest", "0000000"},    {"lblFile01", "/a"},
        {"lblFile02", "/b"},             {"lblFile03", "/c"},
        {"lblDesc01", "uno"},            {"lblDesc02", "due"},
        {"lblDesc03", "tre"},
    };
    for (const auto& [name, value] : shown)
        EXPECT_EQ(text(QLatin1String(name)), value) << name;
    EXPECT_TRUE(control<QCheckBox>(QStringLiteral("chkRicontatta"))->isChecked());

    click(QStringLiteral("cmdIndietro")); // on record 1: nothing
    EXPECT_EQ(text(QStringLiteral("lblPosizione")), QStringLiteral("1"));
    click(QStringLiteral("cmdUltimo"));
    EXPECT_EQ(text(QStringLiteral("lblPosizione")), QStringLiteral("3"));
    EXPECT_EQ(text(QStringLiteral("txtCognome")), QStringLiteral("Gialli"));
    EXPECT_EQ(text(QStringLiteral("lblFile01")), QString());
    EXPECT_TRUE(control<QCheckBox>(QStringLiteral("chkRicontatta"))->isChecked()); // kept as it was
    click(QStringLiteral("cmdAvanti")); // on the last: nothing
    EXPECT_EQ(text(QStringLiteral("lblPosizione")), QStringLiteral("3"));
    click(QStringLiteral("cmdIndietro"));
    EXPECT_EQ(text(QStringLiteral("txtNome")), QStringLiteral("Paolo"));
    EXPECT_FALSE(control<QCheckBox>(QStringLiteral("chkRicontatta"))->isChecked());
    click(QStringLiteral("cmdPrimo"));
    EXPECT_EQ(text(QStringLiteral("txtCognome")), QStringLiteral("Bianchi"));
    EXPECT_TRUE(platform.dialogs.texts().isEmpty());
}

TEST_F(CustomerWindowTest, AnEmptyArchiveIsCreatedAndSaidSoAndNextEmptiesThePosition)
{
    answerOk(4);
    click(QStringLiteral("cmdPrimo"));
    EXPECT_TRUE(QFile::exists(archivePath()));
    EXPECT_EQ(archive().size(), 0);
    setText(QStringLiteral("lblPosizione"), QStringLiteral("4"));
    click(QStringLiteral("cmdIndietro"));
    EXPECT_EQ(text(QStringLiteral("lblPosizione")), QStringLiteral("4"));
    click(QStringLiteral("cmdAvanti"));
    EXPECT_EQ(text(QStringLiteral("lblPosizione")), QString());
    click(QStringLiteral("cmdUltimo"));
    EXPECT_EQ(platform.dialogs.texts(), (QStringList{kEmpty, kEmpty, kEmpty, kEmpty}));
}

TEST_F(CustomerWindowTest, ADamagedArchiveIsBrowsedWithinItsWidthsAndAHalfRecordIsNotShown)
{
    answerOk(2);
    QByteArray damaged = CustomerBytes({{0, "Rossi"}});
    damaged[153] = char(0xC8); // a length far above the sex field's width of 1
    damaged[154] = 'M';
    damaged[155] = 'X';
    writeArchive(damaged + QByteArray(1000, 'x')); // and a stray piece of a second record
    click(QStringLiteral("cmdUltimo"));
    EXPECT_EQ(text(QStringLiteral("lblPosizione")), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("txtSesso")), QStringLiteral("M"));
    click(QStringLiteral("cmdAvanti"));
    EXPECT_EQ(text(QStringLiteral("lblPosizione")), QStringLiteral("1"));

    // The first browse tells the cut tail and sets it aside (ACutTailIsToldOnceSetAsideAndTheArchiveGoesOn).
    EXPECT_EQ(platform.dialogs.texts().size(), 1);

    // A position that names no stored record is an archive error, told as it is (no privileges are
    // at fault), and the card stays as it was.
    setText(QStringLiteral("lblPosizione"), QStringLiteral("9"));
    click(QStringLiteral("cmdIndietro"));
    EXPECT_EQ(platform.dialogs.texts().mid(1),
              QStringList{kNoAccess
                          + QStringLiteral("\n\r\n\rLa posizione \"9\" non corrisponde a nessuna scheda in archivio.")});
    EXPECT_EQ(text(QStringLiteral("lblPosizione")), QStringLiteral("9"));
    EXPECT_EQ(text(QStringLiteral("txtCognome")), QStringLiteral("Rossi"));
}

// An archive cut inside its second record (a copy that stopped). Whichever meets the cut first, a
// browse or a new card's save, tells it once, naming the file, its whole records and the file beside
// it that now holds the cut bytes; the archive goes on with its whole records at once: the new card
// is appended after them, and nothing is told of the cut again.
TEST_F(CustomerWindowTest, ACutTailIsToldOnceSetAsideAndTheArchiveGoesOn)
{
    const QByteArray whole = CustomerBytes({{0, "Rossi"}, {51, "Anna"}});
    const QByteArray tail = CustomerBytes({{0, "Verdi"}}).left(1200);
    const QString aside = archivePath() + QStringLiteral(".scheda-tronca");
    const QString told = QString::fromUtf8("Attenzione: l'archivio \"%1\" è incompleto: contiene una sola scheda intera, "
                                           "seguita da 1200 byte di una scheda tronca che non si può leggere.\n\r\n\r"
                                           "I byte della scheda tronca sono stati messi da parte nel file \"%2\", a "
                                           "disposizione di un tecnico; l'archivio prosegue con le sue schede intere.")
                             .arg(archivePath());
    const auto setAside = [](const QString& path) {
        return tavorin::testing::ReadTestFileIfThere(path, "<missing>");
    };
    const auto saveNew = [&](const char* surname) {
        click(QStringLiteral("cmdNuovo"));
        typeInto(QStringLiteral("txtCognome"), QString::fromLatin1(surname));
        typeInto(QStringLiteral("txtNome"), QStringLiteral("Luca"));
        click(QStringLiteral("cmdSalva"));
    };

    // The browse meets it first.
    writeArchive(whole + tail);
    answerOk(2);
    click(QStringLiteral("cmdUltimo"));
    EXPECT_EQ(platform.dialogs.texts(), QStringList{told.arg(aside)});
    EXPECT_EQ(platform.dialogs.shown().back().kind, Dialogs::Kind::Warning);
    EXPECT_EQ(text(QStringLiteral("lblPosizione")), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("txtCognome")), QStringLiteral("Rossi"));
    EXPECT_EQ(archive(), whole);
    EXPECT_EQ(setAside(aside), tail);
    saveNew("Bianchi");
    click(QStringLiteral("cmdUltimo"));
    EXPECT_EQ(platform.dialogs.texts().mid(1), QStringList{kAppended});
    EXPECT_EQ(text(QStringLiteral("lblPosizione")), QStringLiteral("2"));
    EXPECT_EQ(archive().left(whole.size()), whole);
    EXPECT_EQ(field(archive(), whole.size(), 50), QByteArray("Bianchi"));

    // The save meets it first: the same box once, before the save's own.
    writeArchive(whole + tail);
    answerOk(2);
    saveNew("Neri");
    EXPECT_EQ(platform.dialogs.texts().mid(2), (QStringList{told.arg(aside + QStringLiteral("-2")), kAppended}));
    EXPECT_EQ(text(QStringLiteral("lblPosizione")), QStringLiteral("2"));
    EXPECT_EQ(archive().size(), 2 * whole.size());
    EXPECT_EQ(setAside(aside + QStringLiteral("-2")), tail);
    EXPECT_EQ(setAside(aside), tail) << "a tail set aside before stays";
}

// "Duplica" on a card whose archive the system no longer lets this account open: the box, the
// privileges of writing (the system refused them) and why.
TEST_F(CustomerWindowTest, DuplicaOverAnArchiveThatCannotBeOpenedTellsWhy)
{
    writeArchive(CustomerBytes({{0, "Bianchi"}}));
    click(QStringLiteral("cmdPrimo"));
    answerOk(1);
    const QByteArray path = QFile::encodeName(archivePath());
    tavorin::testing::NestedPlan faultPlan([&](const filecalls::CallSite& site) {
        if (site.call == filecalls::Call::OpenToWrite && site.path && path == site.path)
            return filecalls::Verdict{EACCES};
        return filecalls::Verdict{};
    });
    click(QStringLiteral("cmdDuplica"));
    faultPlan.remove();
    EXPECT_EQ(platform.dialogs.texts(),
              QStringList{kAccess + QStringLiteral("\n\r\n\rImpossibile aprire il file \"%1\": permesso negato.").arg(archivePath())});
}

TEST_F(CustomerWindowTest, DuplicaTurnsAStoredCardIntoANewOneWithoutAttachments)
{
    answerOk(3);
    click(QStringLiteral("cmdDuplica"));
    EXPECT_EQ(platform.dialogs.texts(), QStringList{kDuplicateNew});
    EXPECT_FALSE(QFile::exists(archivePath()));

    writeArchive(CustomerBytes({{0, "Bianchi"}, {51, "Lucia"}, {1642, "S\xEC"}, {1645, "/scan.pdf"}, {2398, "Documento"}}));
    click(QStringLiteral("cmdPrimo"));
    click(QStringLiteral("cmdDuplica"));
    EXPECT_EQ(platform.dialogs.texts().last(), kDuplicated);
    EXPECT_EQ(text(QStringLiteral("lblPosizione")), QString());
    EXPECT_EQ(text(QStringLiteral("lblFile01")), QString());
    EXPECT_EQ(text(QStringLiteral("lblDesc01")), QString());
    EXPECT_EQ(text(QStringLiteral("txtCognome")), QStringLiteral("Bianchi"));
    EXPECT_TRUE(control<QCheckBox>(QStringLiteral("chkRicontatta"))->isChecked());

    setText(QStringLiteral("txtNome"), QStringLiteral("Marco"));
    click(QStringLiteral("cmdSalva"));
    const QByteArray file = archive();
    ASSERT_EQ(file.size(), 2 * 3151);
    EXPECT_EQ(field(file, 51, 50), QByteArray("Lucia"));
    EXPECT_EQ(field(file, 1645, 250), QByteArray("/scan.pdf"));
    EXPECT_EQ(field(file, 3151 + 51, 50), QByteArray("Marco"));
    EXPECT_EQ(field(file, 3151 + 1645, 250), QByteArray());
    EXPECT_EQ(text(QStringLiteral("lblPosizione")), QStringLiteral("2"));
}

TEST_F(CustomerWindowTest, TheFieldsTakeOnlyTheirKeys)
{
    struct Case {
        const char* field;
        QString typed;
        QString shown;
    };
    const Case cases[] = {
        {"txtCognome", QStringLiteral("D'Angelo & C. £°è"), QStringLiteral("D'Angelo  C. ")},
        {"txtDitta", QStringLiteral("Rossi & Figli €"), QStringLiteral("Rossi & Figli €")},
        {"txtProvRes", QStringLiteral("r&m"), QStringLiteral("RM")},
        {"txtProvNasc", QStringLiteral("rò"), QStringLiteral("Rò")},
        {"txtSesso", QStringLiteral("f"), QStringLiteral("F")},
        {"txtCapRes", QStringLiteral("0a0 12"), QStringLiteral("0012")},
        {"txtPartitaIva", QStringLiteral("12x34"), QStringLiteral("1234")},
        {"txtCodFisc", QStringLiteral(" rss"), QStringLiteral("RSS")},
        {"txtEmail", QStringLiteral("a b@c.it "), QStringLiteral("ab@c.it")},
        {"txtCodiceDest", QStringLiteral("abc1234x"), QStringLiteral("ABC1234")},
    };
    for (const Case& c : cases) {
        typeInto(QLatin1String(c.field), c.typed);
        EXPECT_EQ(text(QLatin1String(c.field)), c.shown) << c.field;
    }
}

TEST_F(CustomerWindowTest, AnIbanPastedWithItsBlanksAndLineBreakIsStoredWithout)
{
    answerOk();
    typeInto(QStringLiteral("txtCognome"), QStringLiteral("Rossi"));
    typeInto(QStringLiteral("txtNome"), QStringLiteral("Nicola"));
    auto* iban = control<LineEdit>(QStringLiteral("txtIban"));
    iban->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("it60 x054 2811 1010 0000 0123 456\n"));
    QTest::keyClick(iban, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(iban->text(), QStringLiteral("IT60X0542811101000000123456"));

    click(QStringLiteral("cmdSalva"));
    EXPECT_EQ(platform.dialogs.texts(), QStringList{kAppended});
    EXPECT_EQ(field(archive(), 698, 27), QByteArray("IT60X0542811101000000123456"));
}

TEST_F(CustomerWindowTest, EnterWalksTheCardAndGoesRoundLeavingProvincesUpperCased)
{
    QWidget* province = control(QStringLiteral("txtProvRes"));
    province->setFocus(Qt::TabFocusReason);
    static_cast<ComboEdit*>(province)->setText(QStringLiteral(" mi "));
    QTest::keyClick(province, Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("txtComuneRes"));
    EXPECT_EQ(text(QStringLiteral("txtProvRes")), QStringLiteral("MI"));

    control(QStringLiteral("txtCodiceDest"))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control(QStringLiteral("txtCodiceDest")), Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("txtCognome"));
    EXPECT_TRUE(platform.dialogs.texts().isEmpty()); // Enter presses nothing

    // Tab passes the flag between the pending questions and the notes.
    control(QStringLiteral("txtQuestioni"))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focused(), QStringLiteral("chkRicontatta"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focused(), QStringLiteral("txtNote"));
}

TEST_F(CustomerWindowTest, TheCheckButtonsOpenTheirDialogsPrefilledAndTheMailGoesToTheShell)
{
    struct Case {
        const char* button;
        const char* field;
        QString typed;
        QString dialog;
        const char* dialogField;
    };
    const Case cases[] = {
        {"btnCodFisc", "txtCodFisc", QStringLiteral(" RSSNCL80A01H501U "), QStringLiteral("TfrmCodFisc"), "txtCodFisc"},
        {"btnCodFisc", "txtCodFisc", QStringLiteral("01234567897"), QStringLiteral("TfrmPartitaIva"), "txtPartitaIva"},
        {"btnCodFisc", "txtCodFisc", QString(), QStringLiteral("TfrmCodFisc"), "txtCodFisc"},
        {"btnPartitaIva", "txtPartitaIva", QStringLiteral("01234567897"), QStringLiteral("TfrmPartitaIva"), "txtPartitaIva"},
        {"btnIban", "txtIban", QStringLiteral("IT60X0542811101000000123456"), QStringLiteral("TfrmIban"), "txtIban"},
        {"btnCarta", "txtCarta", QStringLiteral("4111111111111111"), QStringLiteral("TfrmCarta"), "txtNumero"},
    };
    for (const Case& c : cases) {
        setText(QLatin1String(c.field), c.typed);
        QString prefilled;
        const QStringList opened = ModalsDuring([&] { click(QLatin1String(c.button)); }, [&](QWidget* modal) {
            prefilled = TextOf(modal->findChild<QWidget*>(QLatin1String(c.dialogField))).value_or(QStringLiteral("?"));
        });
        EXPECT_EQ(opened, QStringList{c.dialog}) << c.button;
        EXPECT_EQ(prefilled, c.typed.trimmed()) << c.button;
    }

    setText(QStringLiteral("txtEmail"), QStringLiteral(" lucia@posta.it "));
    click(QStringLiteral("btnEmail"));
    setText(QStringLiteral("txtEmail"), QString());
    click(QStringLiteral("btnEmail"));
    EXPECT_EQ(platform.shell.opened,
              (QStringList{QStringLiteral("\"mailto:lucia@posta.it\""), QStringLiteral("\"mailto:\"")}));
}

// A check dialog opens with its prefilled code focused and selected: End and Backspace erase the
// code's last character, a code typed replaces it.
TEST_F(CustomerWindowTest, TheTaxCodeCheckOpensWithTheCodeSelected)
{
    setText(QStringLiteral("txtCodFisc"), QStringLiteral("RSSNCL80A01H501U"));
    QString corrected;
    QString retyped;
    ModalsDuring([&] { click(QStringLiteral("btnCodFisc")); }, [&](QWidget* modal) {
        ASSERT_TRUE(tavorin::testing::WaitUntilActive(modal));
        QWidget* entry = QApplication::focusWidget();
        ASSERT_EQ(entry, modal->findChild<QWidget*>(QStringLiteral("txtCodFisc")));
        QTest::keyClick(entry, Qt::Key_End);
        QTest::keyClick(entry, Qt::Key_Backspace);
        tavorin::testing::type(entry, QStringLiteral("X"));
        corrected = TextOf(entry).value_or(QString());
        TakeFocus(entry);
        tavorin::testing::type(entry, QStringLiteral("BNCMRA"));
        retyped = TextOf(entry).value_or(QString());
    });
    EXPECT_EQ(corrected, QStringLiteral("RSSNCL80A01H501X"));
    EXPECT_EQ(retyped, QStringLiteral("BNCMRA"));
}

TEST_F(CustomerWindowTest, TheAttachmentDialogAndTheHelpOpenOverTheCard)
{
    setText(QStringLiteral("lblFile02"), QStringLiteral(" /doc.pdf "));
    QString path;
    QString tag;
    EXPECT_EQ(ModalsDuring([&] { click(QStringLiteral("cmdFile")); },
                           [&](QWidget* modal) {
                               path = TextOf(modal->findChild<QWidget*>(QStringLiteral("txtFile02"))).value_or(QString());
                               tag = TextOf(modal->findChild<QWidget*>(QStringLiteral("lblMemory"))).value_or(QString());
                           }),
              QStringList{QStringLiteral("TfrmAllegaCartella")});
    EXPECT_EQ(path, QStringLiteral("/doc.pdf"));
    EXPECT_EQ(tag, QStringLiteral("clienti"));

    QString title;
    QString help;
    EXPECT_EQ(ModalsDuring([&] { click(QStringLiteral("cmdGuida")); },
                           [&](QWidget* modal) {
                               auto* guide = static_cast<TfrmGuida*>(modal);
                               title = guide->lblTitolo()->text();
                               help = guide->txtGuida()->toPlainText();
                           }),
              QStringList{QStringLiteral("TfrmGuida")});
    EXPECT_EQ(title, QStringLiteral("Applicazione Anagrafica Clienti."));
    EXPECT_EQ(help.split(QStringLiteral("\n\n")).size(), 10);
}

TEST_F(CustomerWindowTest, HintsGoToTheStatusLineAndClosingShowsTheMainMenu)
{
    window->resize(1016, 713); // the whole card in view, as on the shop's screen
    const auto moveOver = [this](const char* name) {
        QWidget* target = control(QLatin1String(name));
        const QPointF at(target->width() - 3, 3);
        QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        return text(QStringLiteral("panInfo"));
    };
    EXPECT_EQ(text(QStringLiteral("panInfo")), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    const std::pair<const char*, const char*> hints[] = {
        {"cmdDuplica", "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti."},
        {"cmdEsporta", "Esporta le schede in archivio in un file di Microsoft Excel."},
        {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
        {"btnIban", "Controlla l'IBAN."},
        {"chkRicontatta", "Annota che il cliente è da ricontattare per questioni in sospeso."},
    };
    for (const auto& [name, hint] : hints) {
        EXPECT_EQ(moveOver(name), QString::fromUtf8(hint)) << name;
        EXPECT_EQ(moveOver("sfoSezione02"), QString());
    }

    setText(QStringLiteral("txtCognome"), QStringLiteral("Rossi"));
    mainMenu.window.hide();
    click(QStringLiteral("cmdEsci"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(mainMenu.window.isVisible());
    EXPECT_TRUE(platform.dialogs.texts().isEmpty());
    window->show(); // every showing starts on an empty card
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(text(QStringLiteral("txtCognome")), QString());
    EXPECT_EQ(focused(), QStringLiteral("txtCognome"));
}

// Two customers of the same long town and company: the second browse writes the texts the fields
// already hold, and each field still shows its first character, not the end of its text.
TEST_F(CustomerWindowTest, BrowsingToTheSameLongTextsShowsEachFieldFromItsStart)
{
    const QByteArray town = "San Giovanni la Punta (Catania)";
    const QByteArray company = "Servizi dell'Etna di Giovanni Bianchi e figli";
    writeArchive(CustomerBytes({{0, "Bianchi"}, {102, company}, {260, town}})
                 + CustomerBytes({{0, "Neri"}, {102, company}, {260, town}}));
    for (const char* press : {"cmdAvanti", "cmdAvanti"}) {
        click(QLatin1String(press));
        for (const char* name : {"txtComuneRes", "txtDitta"}) {
            auto* field = control<QLineEdit>(QLatin1String(name));
            EXPECT_EQ(field->cursorPosition(), 0) << name << " at " << text(QStringLiteral("lblPosizione")).toStdString();
        }
    }
    EXPECT_EQ(text(QStringLiteral("lblPosizione")), QStringLiteral("2"));
}

// Every command of the column keeps its label clear of its face's right edge: the rightmost
// pixel of lettering (anything darker than the pale face, inside its border) leaves six blank
// pixels before the border.
TEST_F(CustomerWindowTest, EveryCommandsLabelStandsClearOfItsFacesEdge)
{
    for (const char* name : {"cmdNuovo", "cmdDuplica", "cmdFile", "cmdSalva", "cmdTrova", "cmdAnteprima", "cmdStampa",
                             "cmdPDF", "cmdRicontatta", "cmdEsporta", "cmdGuida", "cmdEsci"}) {
        QWidget* command = control(QLatin1String(name));
        const QImage face = command->grab().toImage();
        int right = -1;
        for (int y = 3; y < face.height() - 3; ++y)
            for (int x = face.height(); x < face.width() - 2; ++x)
                if (qGray(face.pixel(x, y)) < 190)
                    right = std::max(right, x);
        ASSERT_GE(right, 0) << name << " shows no label";
        EXPECT_LE(right, face.width() - 8) << name << " lettering up to " << right << " of " << face.width();
    }
}

namespace {

// A card whose command names a button the card lacks.
class CardNamingAMissingButton : public TfrmClienti {
public:
    CardNamingAMissingButton() { onClick("cmdNessuno", [] {}); }
};

} // namespace

TEST_F(CustomerWindowTest, ACommandOfAButtonTheCardLacksFailsWhereTheCardIsMade)
{
    EXPECT_THROW(CardNamingAMissingButton(), std::logic_error);
}

// A save that fails keeps the archive box and adds, on a line of its own, why the file layer
// failed; and says so when the archive could not be put back as it was. Only a system that refused
// the account the file sends the clerk to the privileges of writing.
TEST_F(CustomerWindowTest, AFailedSaveKeepsTheArchiveBoxAndAddsWhyOnALineOfItsOwn)
{
    using filecalls::Call;
    using filecalls::Verdict;
    const QString write = QStringLiteral("Impossibile scrivere il file \"%1\": ").arg(archivePath());
    const QString damaged = QStringLiteral(" (e non è stato possibile riportarlo com'era).")
                            + QStringLiteral("\n\r\n\rL'archivio potrebbe essere danneggiato: farne una copia prima di salvare altre schede.");
    const struct {
        const char* name;
        int error;
        bool cutBackFails;
        QString told;
    } cases[] = {
        {"the record taken back", ENOSPC, false, kNoAccess + QStringLiteral("\n\r\n\r") + write + QStringLiteral("disco pieno.")},
        {"the file left neither old nor new", ENOSPC, true,
         kNoAccess + QStringLiteral("\n\r\n\r") + write + QStringLiteral("disco pieno") + damaged},
        {"a disk that failed", EIO, false,
         kNoAccess + QStringLiteral("\n\r\n\r") + write + QStringLiteral("errore di lettura o scrittura del disco.")},
        {"a folder made read-only", EROFS, false,
         kAccess + QStringLiteral("\n\r\n\r") + write + QStringLiteral("cartella in sola lettura.")},
        {"the account refused", EACCES, false, kAccess + QStringLiteral("\n\r\n\r") + write + QStringLiteral("permesso negato.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeArchive(CustomerBytes({{0, "Bianchi"}}));
        const qsizetype before = platform.dialogs.texts().size();
        typeInto(QStringLiteral("txtCognome"), QStringLiteral("Rossi"));
        typeInto(QStringLiteral("txtNome"), QStringLiteral("Nicola"));
        answerOk(1);
        tavorin::testing::NestedPlan faultPlan([&](const filecalls::CallSite& site) {
            if (site.call == Call::Write)
                return Verdict{c.error};
            if (site.call == Call::Truncate && c.cutBackFails)
                return Verdict{EIO};
            return Verdict{};
        });
        click(QStringLiteral("cmdSalva"));
        faultPlan.remove();
        ASSERT_EQ(platform.dialogs.texts().size(), before + 1);
        EXPECT_EQ(platform.dialogs.texts().last(), c.told);
        EXPECT_EQ(text(QStringLiteral("lblPosizione")), QString());
        EXPECT_EQ(archive(), CustomerBytes({{0, "Bianchi"}}));
    }
}

// Another workstation (a process of its own) holds the archive's lock longer than a reader waits,
// on a share whose locks stop reads: a browse tells the archive in use, under the busy head as a
// save does, and the card stays as it was.
TEST_F(CustomerWindowTest, ABrowseMeetingAnotherWorkstationsLockTellsItIsBusy)
{
    if (!tavorin::testing::AnothersLockStopsReads())
        GTEST_SKIP() << "on a share without SMB's rules a browse reads the held archive at once";
    writeArchive(CustomerBytes({{0, "Bianchi"}}) + CustomerBytes({{0, "Verdi"}}));
    click(QStringLiteral("cmdPrimo"));
    const qsizetype boxes = platform.dialogs.texts().size();
    {
        tavorin::testing::LockHeldElsewhere other(archivePath(), tavorin::testing::PastThePatience{});
        ASSERT_TRUE(other.held());
        answerOk(1);
        click(QStringLiteral("cmdAvanti"));
        other.letGo();
    }
    ASSERT_EQ(platform.dialogs.texts().size(), boxes + 1);
    EXPECT_EQ(platform.dialogs.texts().last(),
              BusyArchiveHeadText() + QStringLiteral("\n\r\n\rImpossibile leggere il file \"%1\": %2.").arg(archivePath(), BusyArchiveReason()));
    EXPECT_EQ(text(QStringLiteral("lblPosizione")), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("txtCognome")), QStringLiteral("Bianchi"));
}

// Another workstation (a process of its own) holds the archive's lock for half a minute, as one
// whose server stalls inside its save, or that left the network there. "Salva" waits a few seconds
// with the card painting and a busy cursor, then tells that the archive is busy, writes nothing
// and keeps the card as typed; once the lock is gone, "Salva" again stores it.
TEST_F(CustomerWindowTest, ASaveMeetingAnotherWorkstationsLockTellsItIsBusyAndSavesLater)
{
    writeArchive(CustomerBytes({{0, "Bianchi"}}));
    click(QStringLiteral("cmdPrimo"));
    typeInto(QStringLiteral("txtNome"), QStringLiteral("Nicola"));
    const QByteArray before = archive();
    tavorin::testing::LockHeldElsewhere other(archivePath(), tavorin::testing::PastThePatience{});
    ASSERT_TRUE(other.held());

    // An event that reaches the card meanwhile, as the desktop's request to paint it does: sent
    // once the save is seen waiting for the lock.
    std::promise<void> waitBegan;
    bool announced = false;
    std::optional<tavorin::testing::WaitsCounted> waits(std::in_place);
    std::optional<tavorin::testing::WaitingPassOver> announcing(std::in_place, [&](filecalls::Waiting step, int) {
        if (step == filecalls::Waiting::Begin && !std::exchange(announced, true))
            waitBegan.set_value();
    });
    // Whether the event was answered, and whether the save was still waiting then (counted by the
    // waits begun and ended, on this thread, rather than timed).
    bool answered = false;
    bool answeredWhileWaiting = false;
    Qt::CursorShape cursorThen = Qt::ArrowCursor;
    std::thread desktop([&, began = waitBegan.get_future()] {
        if (began.wait_for(std::chrono::seconds(20)) != std::future_status::ready)
            return; // the save never waited: no event, and the test fails on it
        QMetaObject::invokeMethod(
            window.get(),
            [&] {
                answered = true;
                answeredWhileWaiting = waits->waiting();
                cursorThen = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
                window->update();
            },
            Qt::QueuedConnection);
    });
    answerOk(1);
    const qsizetype boxes = platform.dialogs.texts().size();
    click(QStringLiteral("cmdSalva"));
    desktop.join();
    announcing.reset();
    const int begun = waits->begun();
    const bool stillWaiting = waits->waiting();
    waits.reset();

    ASSERT_EQ(platform.dialogs.texts().size(), boxes + 1);
    EXPECT_EQ(platform.dialogs.texts().last(),
              BusyArchiveHeadText() + QStringLiteral("\n\r\n\rImpossibile scrivere il file \"%1\": %2.").arg(archivePath(), BusyArchiveReason()));
    // One wait of the press's patience, not the other workstation's whole stall.
    EXPECT_EQ(begun, 1);
    EXPECT_FALSE(stillWaiting);
    EXPECT_TRUE(answered && answeredWhileWaiting) << "the card answered no event while it waited";
    EXPECT_EQ(cursorThen, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(text(QStringLiteral("txtNome")), QStringLiteral("Nicola"));
    other.letGo(); // (a share whose locks are mandatory lets no one read the file before)
    EXPECT_EQ(archive(), before);
    answerOk(1);
    click(QStringLiteral("cmdSalva"));
    EXPECT_EQ(platform.dialogs.texts().last(), kOverwritten);
    EXPECT_EQ(field(archive(), 51, 50), QByteArray("Nicola"));
}

// No key or click comes in between a save and its file. While "Salva" waits for another
// workstation's lock, the clerk types into the field being edited and clicks "Nuovo": until the
// save has ended the field and the card stay as they were, and the save stores what the card showed
// when "Salva" was pressed. Then the key and the click are taken.
TEST_F(CustomerWindowTest, KeysAndClicksDuringALockWaitAreTakenOnlyOnceTheSaveHasEnded)
{
    writeArchive(CustomerBytes({{0, "Bianchi"}}));
    click(QStringLiteral("cmdPrimo"));
    typeInto(QStringLiteral("txtNome"), QStringLiteral("Nicola"));
    tavorin::testing::LockHeldElsewhere other(archivePath(), tavorin::testing::UntilLetGo{});
    ASSERT_TRUE(other.held());

    QWidget* name = control(QStringLiteral("txtNome"));
    QWidget* newCard = control(QStringLiteral("cmdNuovo"));
    const QPoint onNewCard = newCard->rect().center();
    // What the card showed at the pauses of the wait after the key and the click came.
    QStringList namesWhileWaiting;
    QStringList positionsWhileWaiting;
    int pauses = 0;
    tavorin::testing::WaitingPassInstead watching([&](filecalls::Waiting step, int fd) {
        if (step == filecalls::Waiting::Pause && ++pauses == 1) {
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
                QCoreApplication::postEvent(name, new QKeyEvent(type, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                QCoreApplication::postEvent(newCard, new QMouseEvent(type, onNewCard, newCard->mapToGlobal(onNewCard),
                                                                     Qt::LeftButton, type == QEvent::MouseButtonPress
                                                                                         ? Qt::LeftButton : Qt::NoButton,
                                                                     Qt::NoModifier));
        }
        platform::WaitWithWindowsPainting(step, fd);
        if (step != filecalls::Waiting::Pause || pauses < 2)
            return;
        namesWhileWaiting.append(text(QStringLiteral("txtNome")));
        positionsWhileWaiting.append(text(QStringLiteral("lblPosizione")));
        if (pauses == 3)
            other.letGo(); // the other workstation's save is over
    });
    answerOk(1);
    click(QStringLiteral("cmdSalva"));
    watching.remove();

    ASSERT_GE(pauses, 3) << "the save did not wait for the lock";
    EXPECT_EQ(namesWhileWaiting, QStringList(2, QStringLiteral("Nicola")));
    EXPECT_EQ(positionsWhileWaiting, QStringList(2, QStringLiteral("1")));
    EXPECT_EQ(platform.dialogs.texts().last(), kOverwritten);
    EXPECT_EQ(field(archive(), 51, 50), QByteArray("Nicola"));
    // Taken now, in their order: the key, then "Nuovo", which empties the card.
    EXPECT_TRUE(QTest::qWaitFor([&] { return text(QStringLiteral("lblPosizione")).isEmpty(); }));
    EXPECT_EQ(text(QStringLiteral("txtNome")), QString());
}

// The clerk closes the card (its close box) while "Salva" waits for another workstation's lock on
// the archive. The card stays, as typed, until the save is over and its box answered: a lock let go
// within the patience stores the change, and the card closes then; one kept longer is told busy
// over the card that still shows the change, and the card stays with it, for the clerk to save
// again or to close knowing it is not stored.
class CardClosedWhileSaving : public CustomerWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CardClosedWhileSaving, ClosesOnlyOnceTheSaveIsOverAndItsBoxAnswered)
{
    const bool letGoInTime = GetParam();
    writeArchive(CustomerBytes({{0, "Bianchi"}}));
    click(QStringLiteral("cmdPrimo"));
    typeInto(QStringLiteral("txtNome"), QStringLiteral("Nicola"));
    const QByteArray before = archive();
    std::optional<tavorin::testing::LockHeldElsewhere> other;
    if (letGoInTime)
        other.emplace(archivePath());
    else
        other.emplace(archivePath(), tavorin::testing::PastThePatience{});
    ASSERT_TRUE(other->held());
    const auto letGo = qScopeGuard([&] { other->letGo(); }); // whatever the test's outcome

    int pauses = 0;
    int shownPauses = 0;
    bool closeAccepted = true;
    const qsizetype boxes = platform.dialogs.texts().size();
    {
        const tavorin::testing::WaitHook hook([&](filecalls::Waiting step) {
            if (step != filecalls::Waiting::Pause)
                return;
            if (++pauses == 1)
                closeAccepted = tavorin::testing::CloseAsTheDesktopAsks(window.get());
            else if (window->isVisible())
                ++shownPauses;
        });
        answerOk(1);
        click(QStringLiteral("cmdSalva"));
        ASSERT_GE(pauses, 2) << "the save did not wait for the lock";
        // The save's box was answered over the card as typed.
        EXPECT_TRUE(window->isVisible()) << "the card closed before its save was over";
        EXPECT_EQ(text(QStringLiteral("txtNome")), QStringLiteral("Nicola"));
    }
    other->letGo();
    QCoreApplication::sendPostedEvents(); // the close, handed on

    EXPECT_FALSE(closeAccepted);
    EXPECT_EQ(shownPauses, pauses - 1) << "the card left during the save's wait";
    ASSERT_EQ(platform.dialogs.texts().size(), boxes + 1);
    EXPECT_EQ(window->isVisible(), !letGoInTime) << "a close is acted on once its save stored the card, only then";
    EXPECT_EQ(text(QStringLiteral("txtNome")), QStringLiteral("Nicola"));
    if (letGoInTime) {
        EXPECT_EQ(platform.dialogs.texts().last(), kOverwritten);
        EXPECT_EQ(field(archive(), 51, 50), QByteArray("Nicola"));
    } else {
        EXPECT_TRUE(platform.dialogs.texts().last().startsWith(BusyArchiveHeadText()))
            << platform.dialogs.texts().last().toStdString();
        EXPECT_EQ(archive(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Locks, CardClosedWhileSaving, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "LetGoInTime" : "KeptLonger"; });

// Another workstation changed the field the clerk changed too, since the card was shown: the
// question names the field as the clerk knows it, by the caption beside it.
namespace {
struct NamedField {
    const char* control;
    const char* field;
    const char* caption;
};
} // namespace

class CardMergeQuestion : public CustomerWindowTest, public ::testing::WithParamInterface<NamedField> {};

TEST_P(CardMergeQuestion, NamesTheFieldByItsCaption)
{
    const NamedField& f = GetParam();
    const QString field = QLatin1String(f.field);
    CustomerRecord record;
    record.setText(QStringLiteral("Cognome"), QStringLiteral("Rossi"));
    record.setText(QStringLiteral("Nome"), QStringLiteral("Mario"));
    writeArchive(record.bytes());
    click(QStringLiteral("cmdPrimo"));
    record.setText(field, QStringLiteral("MO"));
    writeArchive(record.bytes()); // the other workstation's save
    setText(QLatin1String(f.control), QStringLiteral("BO"));
    platform.dialogs.answer(Dialogs::Answer::No);
    answerOk();
    click(QStringLiteral("cmdSalva"));
    EXPECT_EQ(platform.dialogs.texts(),
              (QStringList{FieldChangedElsewhereQuestion(QString::fromUtf8(f.caption), QStringLiteral("MO"),
                                                         QStringLiteral("BO")),
                           kOverwritten}));
    EXPECT_EQ(CustomerRecord(archive()).text(field), QStringLiteral("MO"));
}

INSTANTIATE_TEST_SUITE_P(EachKindOfField, CardMergeQuestion,
                         ::testing::Values(NamedField{"txtTelCasa", "TelCasa", "Tel. casa"},
                                           NamedField{"txtProvRes", "ProvRes", "Prov."},
                                           NamedField{"txtCarta", "Carta", "Carta di credito n."},
                                           NamedField{"txtCodiceDest", "CodiceDest",
                                                      "Codice Destinatario (attribuito da SdI)"},
                                           // kept in a hidden label: named as the attachments window captions it
                                           NamedField{"lblDesc02", "lblDesc02", "Descrizione 2° file allegato"}),
                         [](const auto& info) { return std::string(info.param.control); });

// An attachment's path longer than its field, as the attachments window writes it: stored cut it
// would name another file, so "Salva" refuses it, naming it as that window captions it, and writes
// nothing; the card and its archive stay as they were. The path that fits is stored whole.
TEST_F(CustomerWindowTest, AnAttachmentPathLongerThanItsFieldIsRefusedAtTheSaveNamingIt)
{
    setText(QStringLiteral("txtCognome"), QStringLiteral("Verdi"));
    setText(QStringLiteral("txtNome"), QStringLiteral("Anna"));
    const QString path = QStringLiteral("/srv/documenti/") + QString(236, u'x'); // 251 characters
    setText(QStringLiteral("lblFile01"), path);
    answerOk(1);
    click(QStringLiteral("cmdSalva"));
    EXPECT_EQ(platform.dialogs.texts(),
              QStringList{QStringLiteral("Attenzione: il campo \"Percorso 1° file allegato\" può contenere al massimo 250 "
                                         "caratteri, il testo indicato ne ha 251.\n\r\n\rAccorciare il testo prima di "
                                         "salvare.")});
    EXPECT_FALSE(QFile::exists(archivePath()));
    EXPECT_EQ(text(QStringLiteral("lblPosizione")), QString());
    EXPECT_EQ(text(QStringLiteral("lblFile01")), path);

    setText(QStringLiteral("lblFile01"), path.left(250));
    answerOk(1);
    click(QStringLiteral("cmdSalva"));
    EXPECT_EQ(platform.dialogs.texts().back(), kAppended);
    const QByteArray record = archive();
    ASSERT_EQ(record.size(), tavorin::testing::kCustomerRecord);
    const int offset = CustomerRecord::Layout().field(QStringLiteral("lblFile01")).offset;
    EXPECT_EQ(field(record, offset, 250), path.left(250).toLatin1());
}
