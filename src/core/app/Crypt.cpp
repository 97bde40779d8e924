#include "core/app/Crypt.h"

#include "core/common/DataFolder.h"
#include "core/storage/IniFile.h"
#include "core/storage/SettingsValues.h"
#include "core/common/Text.h"

namespace tavorin {

namespace {

// Fixed once: every stored value, the installed one included, depends on them.
constexpr quint16 Seed = 0x7A31;
constexpr quint16 Multiplier = 0x9E37;
constexpr quint16 Increment = 0x3C6F;

// The stored form holds one byte per character.
constexpr qsizetype MaxPasswordLength = 255;

const char* const Section = "Accesso";
const char* const Key = "Valore";

// Computed in unsigned 32 bits, which wrap: promoted to int, the product of a state near 0xFFFF
// and the multiplier would overflow. Only the low 16 bits are kept, and they are the same either way.
quint16 nextState(quint16 state, quint8 enciphered)
{
    return static_cast<quint16>((quint32(state) + enciphered) * quint32(Multiplier) + Increment);
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

IniFile passwordFile() { return IniFile(DataFolder::file(files::Password)); }

QString message(const char* text) { return QString::fromUtf8(text); }

QString readErrorMessage()
{
    return message("Attenzione: si è verificato un errore durante la procedura di lettura della password. "
                   "Si consiglia di reinstallare il software.");
}

// The password file held by another workstation longer than this one waits, `what` said between
// the busy head and the advice to try again.
QString busyPasswordMessage(const char* what)
{
    return BusyHeadText(QStringLiteral("il file della password")) + message(what)
        + message(" Riprovare tra qualche istante.");
}

bool storableAsTyped(const QString& password)
{
    if (password.size() > MaxPasswordLength)
        return false;
    for (QChar c : password)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

} // namespace

AccessValueError::AccessValueError(const QString& pair)
    : std::runtime_error(("'" + pair + "' non è un valore esadecimale valido").toStdString())
{
}

QString EncipherAccessValue(const QString& text)
{
    static const char digits[] = "0123456789ABCDEF";
    QString hex;
    hex.reserve(text.size() * 2);
    quint16 state = Seed;
    for (QChar c : text) {
        const quint8 enciphered = static_cast<quint8>(c.unicode() & 0xFF) ^ static_cast<quint8>(state >> 8);
        hex.append(QLatin1Char(digits[enciphered >> 4]));
        hex.append(QLatin1Char(digits[enciphered & 0x0F]));
        state = nextState(state, enciphered);
    }
    return hex;
}

QString DecipherAccessValue(const QString& hex)
{
    QString text;
    text.reserve(hex.size() / 2);
    quint16 state = Seed;
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        const int high = hexDigit(hex.at(i));
        const int low = hexDigit(hex.at(i + 1));
        if (high < 0 || low < 0)
            throw AccessValueError(hex.mid(i, 2));
        const quint8 enciphered = static_cast<quint8>(high * 16 + low);
        text.append(QChar(static_cast<char16_t>(enciphered ^ static_cast<quint8>(state >> 8))));
        state = nextState(state, enciphered);
    }
    return text;
}

PasswordFileError::PasswordFileError(const FileFailure& failure)
    : std::runtime_error(failure.reason.toStdString())
    , m_failure(failure)
{
}

QString ReadStoredPassword()
{
    const IniFile file = passwordFile();
    const QString value = file.read(QString::fromLatin1(Section), QString::fromLatin1(Key));
    if (file.failure().failed())
        throw PasswordFileError(file.failure());
    return Trim(DecipherAccessValue(value));
}

QString NormalizedPassword(const QString& typed) { return Trim(UpperCaseAscii(typed)); }

LoginResult CheckLogin(const QString& entry)
{
    QString stored;
    try {
        stored = ReadStoredPassword();
    } catch (const PasswordFileError& error) {
        // A file another workstation holds is whole and only in use: a clerk told to reinstall the
        // software may do so.
        if (error.failure().busy)
            return {.outcome = LoginOutcome::ReadError, .message = busyPasswordMessage(""), .failure = error.failure()};
        return {.outcome = LoginOutcome::ReadError, .message = readErrorMessage(), .failure = error.failure()};
    } catch (const AccessValueError&) {
        return {.outcome = LoginOutcome::ReadError, .message = readErrorMessage()};
    }
    if (stored.isEmpty() || stored != NormalizedPassword(entry))
        return {.outcome = LoginOutcome::WrongPassword, .message = message("Attenzione: password errata.")};
    return {.outcome = LoginOutcome::Accepted, .message = QString()};
}

PasswordChangeResult ChangePassword(const QString& oldEntry, const QString& newEntry, const QString& confirmation)
{
    const PasswordChangeResult failed{
        .outcome = PasswordChangeOutcome::ChangeError, .message =
        message("Attenzione: si è verificato un errore durante la procedura di modifica della password. "
                "Si consiglia di reinstallare il software.")};
    const PasswordChangeResult wrongOld{.outcome = PasswordChangeOutcome::WrongOldPassword,
                                        .message = message("Attenzione: vecchia password errata.")};

    // The old password is checked once, on the file as it is under the write's lock: of two
    // workstations changing the password at once, the second must not be told that its password is
    // the one in force while it writes over the first one's. The checks of the new one follow, in
    // the order the clerk is told them, and only then is it written.
    const QString password = NormalizedPassword(newEntry);
    std::optional<PasswordChangeResult> refusal;
    const auto changeAllowed = [&](const std::vector<MergedSetting>& merged) {
        refusal.reset();
        try {
            const QString stored = Trim(DecipherAccessValue(merged.front().held));
            if (stored.isEmpty() || stored != NormalizedPassword(oldEntry))
                refusal = wrongOld;
        } catch (const AccessValueError&) {
            refusal = failed;
        }
        if (refusal)
            return false;
        if (Trim(newEntry) != Trim(confirmation))
            refusal = {.outcome = PasswordChangeOutcome::NotConfirmed,
                       .message = message("Attenzione: la nuova password non è stata confermata correttamente. "
                               "E' necessario reinserire entrambi i valori.")};
        else if (!storableAsTyped(password))
            refusal = {.outcome = PasswordChangeOutcome::NotLatin,
                       .message = message("Attenzione: la password può contenere soltanto lettere, cifre e simboli "
                               "dell'alfabeto latino, fino a 255 caratteri.")};
        return !refusal;
    };
    IniFile file = passwordFile();
    // The old password is weighed by the check alone, so the value has nothing else to stand against.
    const SettingValue value{.key = QString::fromLatin1(Key), .field = QStringLiteral("txtPasswordNew"),
                             .mine = Trim(EncipherAccessValue(password)), .changed = true, .unread = true};
    const SettingsWrite written =
        WriteClerksSettings(file, QString::fromLatin1(Section), {value}, SettingsMerge{.check = changeAllowed});
    if (written.refused)
        return *refusal;
    if (!written.ok) {
        // The new file took the old one's place and only its folder's flush failed: the new
        // password is the one the login now asks for, so the clerk must not read that nothing
        // changed.
        if (file.failure().unconfirmed)
            return {.outcome = PasswordChangeOutcome::ChangedUnconfirmed,
                    .message = file.failure().reason
                        + message("\n\r\n\rLa nuova password è stata scritta e da ora è quella richiesta all'accesso."),
                    .failure = file.failure()};
        if (file.failure().busy)
            return {.outcome = PasswordChangeOutcome::ChangeError, .message = busyPasswordMessage(" La password non è stata modificata."),
                    .failure = file.failure()};
        return {.outcome = failed.outcome, .message = failed.message, .failure = file.failure()};
    }
    return {.outcome = PasswordChangeOutcome::Changed, .message = message("Modifica della password completata con successo.")};
}

} // namespace tavorin
