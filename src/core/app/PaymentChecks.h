#pragma once
#include <QString>

#include "core/app/CheckResult.h"

namespace tavorin {

// True when `iban`, without its blanks, gives 1 by IbanMod97.
bool CheckIban(const QString& iban);

// The remainder modulo 97 (0..96) of an IBAN: upper-cased, its first "IBAN" removed, the first four
// characters moved to the end, the letters turned to digits, then reduced in pieces of at most nine
// digits. 0 when a character other than a digit is left, and when there are fewer than four
// characters to move.
int IbanMod97(const QString& iban);

// Every letter 'A'..'Z' replaced by its number, "10" to "35"; other characters stay.
QString IbanLettersToDigits(const QString& text);

// The Luhn check of a card number: the digits among its first 20 characters, in order, must pass.
// `firstDigit` is the first of those digits (0 when there is none).
struct CardCheck {
    bool passed = false;
    int firstDigit = 0;
    bool operator==(const CardCheck&) const = default;
};
CardCheck CheckCardNumber(const QString& number);

// The card issuer named for a number that passed the Luhn check: by its first digit, and for a 3 by
// the first two characters of the trimmed entry. Empty when no issuer is known.
QString CardIssuer(int firstDigit, const QString& trimmedEntry);

// "Controlla" of the IBAN dialog on its entry as it stands (it is trimmed here).
CheckResult IbanResult(const QString& entry);

// "Controlla" of the card dialog on its entry as it stands.
CheckResult CardResult(const QString& entry);

} // namespace tavorin
