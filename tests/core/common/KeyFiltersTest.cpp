/*
 * Runs single key presses through the key filters and checks whether each is dropped or passes.
 * Every row of the table names a filter, a key code, a character and the expected outcome; one
 * test body builds the KeyPress, hands it to the chosen filter, which works on it in place, and
 * then inspects it. Rows for characters leave the key code at 0, and rows for control keys leave
 * the character at 0.
 */
#include "core/common/KeyFilters.h"

#include <gtest/gtest.h>

using namespace tavorin;

namespace {

enum class Filter { Text, CompanyText, NotesText, Digit, Amount, Date, Code, Letter };

struct KeyCase {
    Filter filter;
    quint16 key;
    // 0 stands for a key that types nothing and becomes a null QChar in the test.
    char16_t ch;
    bool passes;
};

// The casts make the enum and the character print as numbers. The hex switch comes after the key
// code, so the code is shown in decimal and only the character in hex.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << "filter " << int(c.filter) << " key " << c.key << " char U+" << std::hex << int(c.ch);
}

class KeyFilterTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyFilterTest, PassesOrDrops)
{
    const KeyCase c = GetParam();
    KeyPress key;
    key.key = c.key;
    key.ch = c.ch ? QChar(c.ch) : QChar();
    switch (c.filter) {
    case Filter::Text: TextKeyFilter(key); break;
    // The second argument lists characters let through although the general filter refuses them,
    // so this field accepts & but still drops °.
    case Filter::CompanyText: TextKeyFilter(key, QStringLiteral("&")); break;
    // The degree sign is given by its code, which keeps it independent of the encoding of the
    // source.
    case Filter::NotesText: TextKeyFilter(key, QString(QChar(0xB0))); break;
    case Filter::Digit: DigitKeyFilter(key); break;
    case Filter::Amount: AmountKeyFilter(key); break;
    case Filter::Date: DateKeyFilter(key); break;
    case Filter::Code: CodeKeyFilter(key); break;
    case Filter::Letter: LetterKeyFilter(key); break;
    }
    // The filter reports its verdict only through the key it was given, so the same object is
    // examined afterwards.
    EXPECT_EQ(!key.dropped(), c.passes);
    if (c.passes) { // a key that passes is left as it came
        // Comparing both members catches a filter that lets a key through but alters its code or
        // character on the way.
        EXPECT_EQ(key.key, c.key);
        EXPECT_EQ(key.ch, c.ch ? QChar(c.ch) : QChar());
    }
}

// The same key can fare differently by field. Code 86 passes in general text but is dropped by the
// digit filter, and Enter passes in text yet is dropped for digits and dates. The slash is refused
// in text and accepted in dates; the comma is accepted in amounts and refused among digits.
// Accented letters such as è fail the code filter, which takes plain letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, KeyFilterTest, ::testing::Values(
    // General text: the refused set, and what lies just beside it.
    KeyCase{Filter::Text, 0, u'&', false}, KeyCase{Filter::Text, 0, u'/', false},
    KeyCase{Filter::Text, 0, u'<', false}, KeyCase{Filter::Text, 0, u'>', false},
    KeyCase{Filter::Text, 0, u'\u00E0', false}, // à
    KeyCase{Filter::Text, 0, u'\u00C9', false}, // É
    KeyCase{Filter::Text, 0, u'\u00F1', false}, // ñ
    KeyCase{Filter::Text, 0, u'\u00FC', false}, // ü
    KeyCase{Filter::Text, 0, u'\u00A3', false}, // £
    KeyCase{Filter::Text, 0, u'\u00B0', false}, // °
    KeyCase{Filter::Text, 0, u'\u00C3', true},  // Ã is not in the set
    KeyCase{Filter::Text, 0, u'\u00DF', true},  // ß
    KeyCase{Filter::Text, 0, u'\u00F7', true},  // ÷ sits among the small vowels
    KeyCase{Filter::Text, 0, u'\u00A7', true},  // §
    KeyCase{Filter::Text, 0, u'\u20AC', true},  // € lies above U+00FF
    KeyCase{Filter::Text, 0, u'@', true}, KeyCase{Filter::Text, 0, u'"', true},
    KeyCase{Filter::Text, 86, 0, true},         // Ctrl+V types nothing: passes
    KeyCase{Filter::Text, keys::Enter, 0, true},
    // Variants admit one character of the set.
    KeyCase{Filter::CompanyText, 0, u'&', true}, KeyCase{Filter::CompanyText, 0, u'\u00B0', false},
    KeyCase{Filter::NotesText, 0, u'\u00B0', true}, KeyCase{Filter::NotesText, 0, u'&', false},
    // Digits: four keys pass on their code, digits on their character.
    KeyCase{Filter::Digit, 0, u'0', true}, KeyCase{Filter::Digit, 0, u'9', true},
    KeyCase{Filter::Digit, 0, u'a', false}, KeyCase{Filter::Digit, 0, u',', false},
    KeyCase{Filter::Digit, keys::Backspace, 0, true}, KeyCase{Filter::Digit, keys::Delete, 0, true},
    KeyCase{Filter::Digit, keys::Left, 0, true}, KeyCase{Filter::Digit, keys::Right, 0, true},
    KeyCase{Filter::Digit, keys::Enter, 0, false}, KeyCase{Filter::Digit, keys::Up, 0, false},
    KeyCase{Filter::Digit, 36, 0, false},  // Home
    KeyCase{Filter::Digit, 86, 0, false},  // Ctrl+V: no pasting into a digit field
    KeyCase{Filter::Amount, 0, u',', true}, KeyCase{Filter::Amount, 0, u'.', false},
    KeyCase{Filter::Amount, 0, u'-', false},
    KeyCase{Filter::Date, 0, u'/', true}, KeyCase{Filter::Date, 0, u'5', true},
    KeyCase{Filter::Date, 0, u'.', false}, KeyCase{Filter::Date, 0, u'-', false},
    KeyCase{Filter::Date, keys::Delete, 0, true}, KeyCase{Filter::Date, keys::Enter, 0, false},
    KeyCase{Filter::Code, 0, u'Z', true}, KeyCase{Filter::Code, 0, u'q', true},
    KeyCase{Filter::Code, 0, u'7', true}, KeyCase{Filter::Code, 0, u' ', false},
    KeyCase{Filter::Code, 0, u'\u00E8', false},
    KeyCase{Filter::Letter, 0, u'm', true}, KeyCase{Filter::Letter, 0, u'1', false},
    KeyCase{Filter::Letter, keys::Right, 0, true}));

} // namespace
