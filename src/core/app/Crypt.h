#pragma once
#include <QString>
#include <stdexcept>

#include "core/storage/FileErrors.h"

namespace tavorin {

// The password installed with the program, in its stored (upper-case) form.
inline constexpr const char* FirstUsePassword = "PRUGNOLAVOROSA";

// Raised by DecipherAccessValue on a pair of characters that is not a hexadecimal number.
class AccessValueError : public std::runtime_error {
public:
    explicit AccessValueError(const QString& pair);
};

// Raised by ReadStoredPassword when the password file is there but cannot be read, with why.
class PasswordFileError : public std::runtime_error {
public:
    explicit PasswordFileError(const FileFailure& failure);
    const FileFailure& failure() const { return m_failure; }

private:
    FileFailure m_failure;
};

// The access value: each character's low byte enciphered with ciphertext feedback and written as
// two upper-case hexadecimal digits. Deciphering reads pairs of either case, ignores an odd last
// character and gives characters of codes 0 to 255; it throws AccessValueError on a bad pair.
QString EncipherAccessValue(const QString& text);
QString DecipherAccessValue(const QString& hex);

// The password as the checks compare it: "Valore" of section "Accesso" in the password file of the
// data folder, deciphered and trimmed; empty when the file, section or key is missing.
// Throws AccessValueError when the stored value is not hexadecimal, PasswordFileError when the file
// cannot be read (an unreadable file is not a missing password).
QString ReadStoredPassword();

// A typed password in the form it is compared and stored: a..z upper-cased, then trimmed.
QString NormalizedPassword(const QString& typed);

enum class LoginOutcome {
    Accepted,
    WrongPassword, // warning box; the entry is emptied and takes the focus
    ReadError,     // plain message; the entry keeps its text
};

struct LoginResult {
    LoginOutcome outcome;
    QString message;     // empty when accepted
    FileFailure failure{}; // ReadError: why the file could not be read, when it could not
};

// The login check. While the password file holds no value no entry is accepted.
LoginResult CheckLogin(const QString& entry);

enum class PasswordChangeOutcome {
    Changed,          // plain message, then the window closes
    WrongOldPassword, // plain message; the old-password field is emptied and takes the focus
    NotConfirmed,     // plain message; new password and confirmation are emptied, focus on the new one
    NotLatin,         // plain message; as NotConfirmed; nothing is stored
    ChangeError,      // plain message; the window stays
    // Written, but the disk did not confirm it (the folder's flush failed): plain message naming
    // the file, then the window closes as after a change, since the new password is now asked.
    ChangedUnconfirmed,
};

struct PasswordChangeResult {
    PasswordChangeOutcome outcome;
    QString message;
    FileFailure failure{}; // ChangeError, ChangedUnconfirmed: why the file could not be written, when so
};

// The password change: checks the old password, the confirmation (letter case counts) and that
// the new password can be stored whole, then writes its enciphered form to the password file.
PasswordChangeResult ChangePassword(const QString& oldEntry, const QString& newEntry, const QString& confirmation);

} // namespace tavorin
