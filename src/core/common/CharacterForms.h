#pragma once
#include <QString>

namespace tavorin {

// Texts brought into a narrower character set for files read by other systems (the electronic
// invoice admits only Latin-1 in its text elements and only Basic Latin in its codes and numbers).
// A character outside the set takes its usual plain form from one table ("€" gives "EUR", the
// typographic quotes and dashes give ' " -, "à" gives "a" where Latin-1 is not admitted); a
// character the table does not know becomes "?", as the stored records write it. A character written
// as a surrogate pair counts as one character. Forms may be longer than the character they replace.

enum class CharacterSet {
    Latin1,     // U+0000 to U+00FF
    BasicLatin, // U+0000 to U+007F
};

QString InCharacterSet(const QString& text, CharacterSet set);

} // namespace tavorin
