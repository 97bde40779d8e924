// The password file as a copy or a hand edit may leave it, the cipher both ways, login and change.
#include "support/Fuzz.h"

#include "core/app/Crypt.h"
#include "core/common/DataFolder.h"
#include "core/common/Text.h"

using namespace tavorin;

namespace {

bool upperHex(const QString& text)
{
    for (QChar c : text)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);

    // Any text of codes 0 to 255 enciphers to two upper-case digits a character and back.
    const QString plain = in.latin1(300);
    const QString hex = EncipherAccessValue(plain);
    FUZZ_CHECK(hex.size() == plain.size() * 2 && upperHex(hex), hex);
    FUZZ_CHECK(DecipherAccessValue(hex) == plain, hex);
    FUZZ_CHECK(DecipherAccessValue(hex.toLower()) == plain, hex);
    FUZZ_CHECK(EncipherAccessValue(plain + QLatin1Char('x')).startsWith(hex), plain);

    // Any stored text deciphers to characters of codes 0 to 255, or is refused as not hexadecimal.
    const QString stored = in.utf16(200);
    try {
        const QString text = DecipherAccessValue(stored);
        FUZZ_CHECK(text.size() == stored.size() / 2, stored);
        for (QChar c : text)
            FUZZ_CHECK(c.unicode() <= 0xFF, stored);
        FUZZ_CHECK(EncipherAccessValue(text) == stored.left(text.size() * 2).toUpper(), stored);
    } catch (const AccessValueError&) {
    }

    // The password file holds anything: login and change never fail in another way than their own,
    // and a change that succeeds is what the next login compares.
    const QString entry = in.latin1(40);
    const QString newPassword = in.utf16(40);
    fuzz::ScratchDataFolder folder;
    FUZZ_CHECK(folder.writeFile(files::Password, in.rest()), QStringLiteral("scratch file"));
    QString current;
    bool readable = true;
    try {
        current = ReadStoredPassword();
    } catch (const AccessValueError&) {
        readable = false;
    }
    const LoginResult login = CheckLogin(entry);
    FUZZ_CHECK(readable || login.outcome == LoginOutcome::ReadError, entry);
    FUZZ_CHECK(!readable || (login.outcome == LoginOutcome::Accepted) == (!current.isEmpty() && current == NormalizedPassword(entry)),
               entry);

    const PasswordChangeResult change = ChangePassword(current, newPassword, newPassword);
    if (change.outcome == PasswordChangeOutcome::Changed) {
        FUZZ_CHECK(ReadStoredPassword() == NormalizedPassword(newPassword), newPassword);
        FUZZ_CHECK(NormalizedPassword(newPassword).isEmpty()
                       || CheckLogin(newPassword).outcome == LoginOutcome::Accepted, newPassword);
    } else {
        FUZZ_CHECK(change.outcome != PasswordChangeOutcome::NotConfirmed, newPassword);
    }
    return 0;
}
