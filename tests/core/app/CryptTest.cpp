/*
 * Checks the password file from the cipher up: the hex form of a stored value, the login that
 * compares an entry with it, the change that replaces it, and both while another process holds the
 * file. The file tests share the PasswordFile fixture, which points the data folder at a temporary
 * directory before a test and resets it afterwards. The login and change tables name the file's
 * starting state with a Store value, which the test body sets up before it makes the call.
 * Messages are compared word for word, so a changed text fails here too.
 */
#include "core/app/Crypt.h"
#include "support/core/TestFiles.h"
#include "support/core/WaitingPassOver.h"
#include "core/common/DataFolder.h"
#include "core/storage/FileCalls.h"
#include "core/storage/IniFile.h"
#include "support/core/LockHeldElsewhere.h"
#include "support/core/SettingsFileValues.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <optional>
#include <gtest/gtest.h>
#include <ostream>

using namespace tavorin;
using tavorin::testing::WriteSettingValue;

namespace {

// Begins with code 0, so the round trip also shows that a null character does not cut the text
// short.
QString allCodes()
{
    QString text;
    for (int code = 0; code < 256; ++code)
        text.append(QChar(code));
    return text;
}

struct CipherCase {
    // Becomes the end of the test's name, so it must be unique in its table and made of letters,
    // digits and underscores. The same goes for the names in the login and change tables.
    const char* name;
    QString text;
};

class CipherRoundTrip : public ::testing::TestWithParam<CipherCase> {};

// Each character takes two hex digits, so a text of 14 letters gives 28. The pattern also matches
// an empty string, which the empty case needs. Enciphering writes upper case, but deciphering has
// to take lower-case digits as well.
TEST_P(CipherRoundTrip, GivesUpperCaseHexThatDeciphersBack)
{
    const QString text = GetParam().text;
    const QString hex = EncipherAccessValue(text);
    EXPECT_EQ(hex.size(), text.size() * 2);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]*$")).match(hex).hasMatch()) << hex.toStdString();
    EXPECT_EQ(DecipherAccessValue(hex), text);
    EXPECT_EQ(DecipherAccessValue(hex.toLower()), text);
}

INSTANTIATE_TEST_SUITE_P(Texts, CipherRoundTrip,
                         ::testing::Values(CipherCase{"empty", QString()},
                                           CipherCase{"installed", QStringLiteral("PRUGNOLAVOROSA")},
                                           CipherCase{"latin", QStringLiteral("CITTÀ È PERÒ ÿ ß 1234 !?")},
                                           CipherCase{"repeated", QString(40, QLatin1Char('A'))},
                                           CipherCase{"every_code", allCodes()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AccessValue, TheInstalledValueStaysReadable)
{
    // Installed files and every changed password depend on the seed and the two constants.
    EXPECT_EQ(EncipherAccessValue(QStringLiteral("PRUGNOLAVOROSA")), QStringLiteral("2AFDBAE781BFC520CB8F14A0CCFE"));
}

// The state update once multiplied in a signed int and overflowed for these (undefined behaviour,
// found under UndefinedBehaviorSanitizer); the stored values are the ones written before the mend.
TEST(AccessValue, StoredValuesStayByteForByteWhereTheStateUpdateWraps)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("NUOVA"), QStringLiteral("348B96EA08")},
        {QStringLiteral("ZANZARA 2019"), QStringLiteral("20C09005042347096BBF5403")},
        {QStringLiteral("ÿÿÿÿ"), QStringLiteral("85120D8C")},
    };
    for (const auto& [password, stored] : cases) {
        EXPECT_EQ(EncipherAccessValue(password), stored) << password.toStdString();
        EXPECT_EQ(DecipherAccessValue(stored), password) << password.toStdString();
    }
}

TEST(AccessValue, DecipheringIgnoresAnOddLastCharacterAndKeepsLowBytes)
{
    // Two characters give four digits. The fifth, added below, has no partner to make a pair with
    // and is dropped.
    const QString hex = EncipherAccessValue(QStringLiteral("OK"));
    EXPECT_EQ(DecipherAccessValue(hex + QLatin1Char('7')), QStringLiteral("OK"));
    // Only the low byte of a character is stored: the euro sign comes back as U+00AC.
    EXPECT_EQ(DecipherAccessValue(EncipherAccessValue(QStringLiteral("€"))), QString(QChar(0xAC)));
}

TEST(AccessValue, APairThatIsNotHexadecimalIsAnError)
{
    const QString good = EncipherAccessValue(QStringLiteral("AB"));
    // Each bad pair follows two good ones, so the error must also be raised after characters have
    // already been deciphered. A blank or a sign before a digit, which a lenient number parser
    // would take, has to fail like a wrong letter.
    for (const QString& bad : {QStringLiteral("G0"), QStringLiteral("0g"), QStringLiteral(" 1"), QStringLiteral("-1")})
        EXPECT_THROW(DecipherAccessValue(good + bad), AccessValueError) << bad.toStdString();
}

// A password file in a temporary data folder.
class PasswordFile : public ::testing::Test {
protected:
    // Each test gets a directory of its own and starts without a password file; the tests store
    // one where they need it.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        DataFolder::set(dir.path());
    }
    // Runs before dir is destroyed and its directory removed, so the data folder is turned away
    // from it first.
    void TearDown() override { DataFolder::set(QString()); }

    QString path() const { return DataFolder::file(QString::fromLatin1(files::Password)); }
    // Writes the value as given, without the cipher, so that a case can store text that is no
    // valid hex. ASSERT_TRUE needs a function returning void, so this helper can't hand back a
    // result.
    void storeRaw(const QString& value) { ASSERT_TRUE(WriteSettingValue(path(), "Accesso", "Valore", value)); }
    void store(const QString& password) { storeRaw(EncipherAccessValue(password)); }
    // A password file not there (a case that removed it) reads as none.
    QByteArray bytes() const { return tavorin::testing::ReadTestFileIfThere(path(), "<none>"); }

    QTemporaryDir dir;
};

const QString WrongPassword = QStringLiteral("Attenzione: password errata.");
const QString ReadError = QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura della "
                                         "password. Si consiglia di reinstallare il software.");

// What the password file holds when a case begins: the installed value, no file at all, the
// section with some other key, hex digits followed by a pair that is not hex, a value with blanks
// at its ends, or one with an accented capital.
enum class Store { Installed, Missing, NoKey, NotHex, Padded, Accented };

struct LoginCase {
    const char* name;
    Store store;
    QString entry;
    LoginOutcome outcome;
};

// The parameter comes from WithParamInterface because PasswordFile is already a testing::Test;
// TestWithParam would bring in a second one.
class Login : public PasswordFile, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(Login, ComparesTheTrimmedUpperCasedEntry)
{
    const LoginCase& c = GetParam();
    switch (c.store) {
    case Store::Installed: store(QStringLiteral("PRUGNOLAVOROSA")); break;
    case Store::Missing: break;
    case Store::NoKey: ASSERT_TRUE(WriteSettingValue(path(), "Accesso", "Altro", "1")); break;
    // Six good digits decipher to three characters before the bad pair is met. The login must then
    // report a read error rather than compare the part it has.
    case Store::NotHex: storeRaw(EncipherAccessValue(QStringLiteral("PRUGNOLAVOROSA")).left(6) + "ZZ"); break;
    case Store::Padded: store(QStringLiteral("  PRUGNOLAVOROSA\t")); break;
    case Store::Accented: store(QStringLiteral("CAFÈ")); break;
    }
    const LoginResult result = CheckLogin(c.entry);
    EXPECT_EQ(result.outcome, c.outcome);
    const QString expected = c.outcome == LoginOutcome::Accepted ? QString()
                             : c.outcome == LoginOutcome::WrongPassword ? WrongPassword
                                                                        : ReadError;
    EXPECT_EQ(result.message, expected);
    // A login only reads, so trying one must not create the missing file.
    if (c.store == Store::Missing) {
        EXPECT_FALSE(QFile::exists(path()));
    }
}

// Entry and stored value are both trimmed at the ends, while a blank inside counts. Upper-casing
// leaves accented letters alone: cafÈ becomes CAFÈ and matches the stored value, cafè becomes CAFè
// and does not. A missing file or key counts as a wrong password, even for a blank entry; a value
// that is not hexadecimal is a read error.
INSTANTIATE_TEST_SUITE_P(
    Entries, Login,
    ::testing::Values(
        LoginCase{"lower_case", Store::Installed, QStringLiteral("prugnolavorosa"), LoginOutcome::Accepted},
        LoginCase{"mixed_case_with_blanks", Store::Installed, QStringLiteral("  PrugnoLavorosa \t"), LoginOutcome::Accepted},
        LoginCase{"one_letter_short", Store::Installed, QStringLiteral("prugnolavoros"), LoginOutcome::WrongPassword},
        LoginCase{"inner_blank_counts", Store::Installed, QStringLiteral("prugno lavorosa"), LoginOutcome::WrongPassword},
        LoginCase{"stored_blanks_are_trimmed", Store::Padded, QStringLiteral("prugnolavorosa"), LoginOutcome::Accepted},
        LoginCase{"accented_letter_as_stored", Store::Accented, QStringLiteral("cafÈ"), LoginOutcome::Accepted},
        LoginCase{"accented_letter_keeps_its_case", Store::Accented, QStringLiteral("cafè"), LoginOutcome::WrongPassword},
        LoginCase{"missing_file", Store::Missing, QStringLiteral("prugnolavorosa"), LoginOutcome::WrongPassword},
        LoginCase{"no_value_accepts_not_even_blank", Store::NoKey, QStringLiteral("  "), LoginOutcome::WrongPassword},
        LoginCase{"value_not_hexadecimal", Store::NotHex, QStringLiteral("prugnolavorosa"), LoginOutcome::ReadError}),
    [](const auto& info) { return std::string(info.param.name); });

const QString Changed = QStringLiteral("Modifica della password completata con successo.");
const QString WrongOld = QStringLiteral("Attenzione: vecchia password errata.");
const QString NotConfirmed = QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. "
                                            "E' necessario reinserire entrambi i valori.");
// Told for a character such as the euro sign and for too long a password alike. The cipher keeps
// only the low byte of a character, so the euro sign, U+20AC, would come back from the file as
// U+00AC.
const QString NotLatin = QStringLiteral("Attenzione: la password può contenere soltanto lettere, cifre e simboli "
                                        "dell'alfabeto latino, fino a 255 caratteri.");
const QString ChangeError = QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica "
                                           "della password. Si consiglia di reinstallare il software.");

struct ChangeCase {
    const char* name;
    Store store;
    QString oldEntry;
    QString newEntry;
    QString confirmation;
    PasswordChangeOutcome outcome;
    QString message;
    QString acceptedAfter; // an entry the login accepts afterwards, when the change succeeds
};

class Change : public PasswordFile, public ::testing::WithParamInterface<ChangeCase> {};

// After a change that succeeds, the new password must open and the installed one must not. After
// one that is refused or fails, the file must hold the same bytes as before the call.
TEST_P(Change, StoresOnlyAConfirmedStorablePassword)
{
    const ChangeCase& c = GetParam();
    // Sets up just the states the change table uses: Missing matches neither branch and leaves no
    // file.
    if (c.store == Store::Installed)
        store(QStringLiteral("PRUGNOLAVOROSA"));
    else if (c.store == Store::NotHex)
        storeRaw(QStringLiteral("0G"));
    const QByteArray before = bytes();

    const PasswordChangeResult result = ChangePassword(c.oldEntry, c.newEntry, c.confirmation);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.message, c.message);

    if (c.outcome == PasswordChangeOutcome::Changed) {
        EXPECT_EQ(CheckLogin(c.acceptedAfter).outcome, LoginOutcome::Accepted);
        EXPECT_EQ(CheckLogin(QStringLiteral("prugnolavorosa")).outcome, LoginOutcome::WrongPassword);
    } else {
        EXPECT_EQ(bytes(), before);
        // A missing file reads as the same fixed text before and after, so comparing bytes could
        // not tell it from a file holding that text; its absence is checked on its own.
        EXPECT_EQ(QFile::exists(path()), c.store != Store::Missing);
    }
}

const QString Old = QStringLiteral("prugnolavorosa");
// The longest password accepted, beside the shortest one refused for its length. At two digits a
// character, 255 characters are stored as 510 hex digits.
const QString Long255 = QString(255, QLatin1Char('k'));
const QString Long256 = QString(256, QLatin1Char('k'));

// Blanks at the ends are dropped before the new password and its confirmation are compared, but
// letter case still counts there: Mela Verde with blanks around it is confirmed by Mela Verde,
// while Nuova is not confirmed by nuova. What is stored is upper-cased, so MELA verde opens the
// first one afterwards. A missing file is told as a wrong old password, a value that is not
// hexadecimal as a failed change.
INSTANTIATE_TEST_SUITE_P(
    Entries, Change,
    ::testing::Values(
        ChangeCase{"trimmed_and_upper_cased", Store::Installed, QStringLiteral(" PrugnoLavorosa "),
                   QStringLiteral("  Mela Verde  "), QStringLiteral("Mela Verde"), PasswordChangeOutcome::Changed,
                   Changed, QStringLiteral("MELA verde")},
        ChangeCase{"latin_letters_allowed", Store::Installed, Old, QStringLiteral("città"), QStringLiteral("città"),
                   PasswordChangeOutcome::Changed, Changed, QStringLiteral("CITTà")},
        ChangeCase{"longest_storable", Store::Installed, Old, Long255, Long255, PasswordChangeOutcome::Changed,
                   Changed, Long255.toUpper()},
        ChangeCase{"wrong_old_password", Store::Installed, QStringLiteral("prugna"), QStringLiteral("nuova"),
                   QStringLiteral("nuova"), PasswordChangeOutcome::WrongOldPassword, WrongOld, QString()},
        ChangeCase{"confirmation_differs_in_case", Store::Installed, Old, QStringLiteral("Nuova"),
                   QStringLiteral("nuova"), PasswordChangeOutcome::NotConfirmed, NotConfirmed, QString()},
        ChangeCase{"character_above_latin", Store::Installed, Old, QStringLiteral("prezzo€"),
                   QStringLiteral("prezzo€"), PasswordChangeOutcome::NotLatin, NotLatin, QString()},
        ChangeCase{"too_long", Store::Installed, Old, Long256, Long256, PasswordChangeOutcome::NotLatin, NotLatin,
                   QString()},
        ChangeCase{"missing_file", Store::Missing, Old, QStringLiteral("nuova"), QStringLiteral("nuova"),
                   PasswordChangeOutcome::WrongOldPassword, WrongOld, QString()},
        ChangeCase{"stored_value_not_hexadecimal", Store::NotHex, Old, QStringLiteral("nuova"),
                   QStringLiteral("nuova"), PasswordChangeOutcome::ChangeError, ChangeError, QString()}),
    [](const auto& info) { return std::string(info.param.name); });

// The note is a second key in the section of the password, and the change must replace the
// password's key alone. Comparing the stored value with the enciphered capitals shows that
// upper-casing comes before the cipher.
TEST_F(PasswordFile, AChangeKeepsTheRestOfTheFile)
{
    ASSERT_TRUE(WriteSettingValue(path(), "Accesso", "Nota", "installazione"));
    store(QStringLiteral("PRUGNOLAVOROSA"));
    ASSERT_EQ(ChangePassword(Old, QStringLiteral("nuova"), QStringLiteral("nuova")).outcome,
              PasswordChangeOutcome::Changed);
    EXPECT_EQ(IniFile(path()).read("Accesso", "Nota"), QStringLiteral("installazione"));
    EXPECT_EQ(IniFile(path()).read("Accesso", "Valore"), EncipherAccessValue(QStringLiteral("NUOVA")));
}

const QString LoginBusy = QStringLiteral("Attenzione: il file della password è in uso da un'altra postazione. "
                                         "Riprovare tra qualche istante.");
// Differs from the login's text in saying that the password was left as it was.
const QString ChangeBusy = QStringLiteral("Attenzione: il file della password è in uso da un'altra postazione. "
                                          "La password non è stata modificata. Riprovare tra qualche istante.");

// What a login or a change came to: its outcome (as a number), the message told and whether the
// failure behind it was a busy file.
struct Told {
    // A plain number, because the login and the change have outcomes of two different enum types
    // and share this struct.
    int outcome;
    QString message;
    bool busy = false;
    // Compares all three members, so a single EXPECT_EQ covers outcome, message and busy flag.
    bool operator==(const Told&) const = default;
};
void PrintTo(const Told& t, std::ostream* os)
{
    *os << t.outcome << " \"" << t.message.toStdString() << '"' << (t.busy ? " busy" : "");
}

struct HeldCase {
    const char* name;
    std::function<Told()> attempt;
    bool reads;      // only reads: on a share whose locks bind no reader it goes through as afterwards
    Told whileHeld;  // while another workstation holds the file
    Told afterwards; // once it let go
};

// Another workstation (a process of its own) holds the password file as its change does, longer than
// a reader or a writer waits (its flush is slow, or it stalled): the file is whole and only in use,
// so the clerk is told just that, never to reinstall the software; nothing is written, and the same
// try once the lock is gone goes through.
TEST_F(PasswordFile, AFileHeldByAnotherWorkstationIsToldInUseAndTheNextTryGoesThrough)
{
    const auto login = [] {
        const LoginResult r = CheckLogin(Old);
        return Told{.outcome = int(r.outcome), .message = r.message, .busy = r.failure.busy};
    };
    const auto change = [] {
        const PasswordChangeResult r = ChangePassword(Old, QStringLiteral("nuova"), QStringLiteral("nuova"));
        return Told{.outcome = int(r.outcome), .message = r.message, .busy = r.failure.busy};
    };
    // The change has to stay the last row: each round stores the installed password again, and the
    // check after the loop expects the one the change wrote. Where busy is left out it is false.
    const HeldCase cases[] = {
        {"login", login, true, {int(LoginOutcome::ReadError), LoginBusy, true}, {int(LoginOutcome::Accepted), QString()}},
        {"change", change, false, {int(PasswordChangeOutcome::ChangeError), ChangeBusy, true},
         {int(PasswordChangeOutcome::Changed), Changed}},
    };
    for (const HeldCase& c : cases) {
        store(QStringLiteral("PRUGNOLAVOROSA"));
        // Read before the lock is taken, since a share with mandatory locks would stop this read
        // too.
        const QByteArray before = bytes();
        tavorin::testing::LockHeldElsewhere other(path(), tavorin::testing::PastThePatience{});
        // Without the lock the attempt would simply go through, and the checks below would fail
        // for a misleading reason.
        ASSERT_TRUE(other.held()) << c.name;
        const auto start = std::chrono::steady_clock::now();
        // Counted, not timed: a try that blocked on the lock would end only with the other
        // workstation's stall, and then as the stall's end lets it (accepted, changed).
        std::optional<tavorin::testing::WaitsCounted> waits(std::in_place);
        const Told told = c.attempt();
        const auto waited = std::chrono::steady_clock::now() - start;
        // Read before reset() destroys the counter. The optional lets the counting end here, so
        // the second try further down is not counted with the first.
        const int begun = waits->begun();
        waits.reset();
        other.letGo(); // (a share whose locks are mandatory lets no one read the file before)
        // Whether the attempt must have met the lock. A change writes, so it is stopped wherever
        // it runs; a login is stopped only where another's lock keeps readers out, and elsewhere
        // it must give its afterwards result at once.
        const bool stopped = !c.reads || tavorin::testing::AnothersLockStopsReads();
        EXPECT_EQ(told, stopped ? c.whileHeld : c.afterwards) << c.name;
        EXPECT_FALSE(told.message.contains(QStringLiteral("reinstallare"))) << c.name;
        // An attempt that was not stopped has no wait to measure. A stopped one must last at least
        // the full patience and begin exactly one wait, so giving up early fails the first check
        // and starting a second wait fails the other.
        if (stopped) {
            EXPECT_GE(waited, std::chrono::milliseconds(filecalls::LockPatience())) << c.name;
            EXPECT_EQ(begun, 1) << c.name << ": one wait of one patience";
        }
        // Has to come before the second try, since the change does rewrite the file then.
        EXPECT_EQ(bytes(), before) << c.name;
        EXPECT_EQ(c.attempt(), c.afterwards) << c.name;
    }
    EXPECT_EQ(ReadStoredPassword(), QStringLiteral("NUOVA"));
}

} // namespace
