/*
 * Holds the text helpers to their behaviour at the edges: case rules that stop at ASCII, positions
 * outside a text that shorten the result instead of failing, and characters without a Windows-1252
 * byte that turn into a question mark. Dates are checked for form as well as for the calendar.
 * Each test builds its own data, so none depends on another.
 */
#include "core/common/Dates.h"
#include "core/common/Text.h"
#include "core/common/Windows1252.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

using namespace tavorin;

TEST(Trim, RemovesBlanksAndControlCharactersOnly)
{
    EXPECT_EQ(Trim(QStringLiteral("\t a b \r\n")), QStringLiteral("a b"));
    // The no-break space stays, although QString::trimmed would remove it.
    EXPECT_EQ(Trim(QString(QChar(0x00A0)) + QStringLiteral("x")), QString(QChar(0x00A0)) + QStringLiteral("x"));
    // A null QString equals an empty one, so these comparisons do not tell the two apart.
    EXPECT_EQ(Trim(QStringLiteral("   ")), QString());
}

TEST(CaseChange, TouchesOnlyAsciiLetters)
{
    EXPECT_EQ(UpperCaseAscii(QStringLiteral("perché àbc")), QStringLiteral("PERCHé àBC"));
    EXPECT_EQ(LowerCaseAscii(QStringLiteral("PERCHÉ ABC")), QStringLiteral("perchÉ abc"));
}

TEST(IsAllDigits, Cases)
{
    // An empty text passes because it holds no other character; a caller that needs a number must
    // check for emptiness itself.
    EXPECT_TRUE(IsAllDigits(QString()));
    EXPECT_TRUE(IsAllDigits(QStringLiteral("000123")));
    for (const char* bad : {"12 3", "-1", "1,0", "12a", "\xd9\xa3"}) // the last is an Arabic-Indic three
        EXPECT_FALSE(IsAllDigits(QString::fromUtf8(bad))) << bad;
}

TEST(Substrings, OutOfRangeBehaviour)
{
    const QString abc = QStringLiteral("abc");
    EXPECT_EQ(LeftStr(abc, 5), abc);
    EXPECT_EQ(LeftStr(abc, 0), QString());
    EXPECT_EQ(LeftStr(QString(), 3), QString());
    EXPECT_EQ(RightStr(abc, 5), abc);
    EXPECT_EQ(RightStr(abc, 0), QString());
    EXPECT_EQ(RightStr(QStringLiteral("00000") + QStringLiteral("42"), 5), QStringLiteral("00042"));
    // Positions count from 1, as the start of 2 giving "bc" shows; a start of 0 still yields the
    // text from its beginning.
    EXPECT_EQ(MidStr(abc, 0, 2), QStringLiteral("ab"));
    EXPECT_EQ(MidStr(abc, 4, 1), QString());
    EXPECT_EQ(MidStr(abc, 2, 10), QStringLiteral("bc"));
    EXPECT_EQ(MidStr(abc, 2, 0), QString());
}

TEST(CompareListText, SortsAsTheListWindowsDo)
{
    QStringList lines = {QStringLiteral("bravo"), QStringLiteral("Alfa 2"), QStringLiteral("alfa"),
                         QStringLiteral("10 pezzi"), QStringLiteral("_nota"), QStringLiteral("ALFA 1"),
                         QStringLiteral("[x]"), QStringLiteral("Zeta")};
    // std::sort is not stable, but no two lines are equal after folding, so the expected order is
    // the only one possible.
    std::sort(lines.begin(), lines.end(),
              [](const QString& a, const QString& b) { return CompareListText(a, b) < 0; });
    // '1' (49) < 'A' (65) < 'Z' < '[' (91) < '_' (95); letters folded to upper case; prefixes first.
    const QStringList expected = {QStringLiteral("10 pezzi"), QStringLiteral("alfa"), QStringLiteral("ALFA 1"),
                                  QStringLiteral("Alfa 2"), QStringLiteral("bravo"), QStringLiteral("Zeta"),
                                  QStringLiteral("[x]"), QStringLiteral("_nota")};
    EXPECT_EQ(lines, expected);
}

TEST(ContainsIgnoringAsciiCase, MatchesAsTyped)
{
    EXPECT_TRUE(ContainsIgnoringAsciiCase(QStringLiteral("Mario ROSSI"), QStringLiteral("o ro")));
    EXPECT_FALSE(ContainsIgnoringAsciiCase(QStringLiteral("PERCHÉ"), QStringLiteral("perché")));
    // An empty search text finds nothing, whereas QString::contains would report a match.
    EXPECT_FALSE(ContainsIgnoringAsciiCase(QStringLiteral("abc"), QString()));
}

TEST(Windows1252, RoundTripsEveryByteAndReplacesTheRest)
{
    QByteArray all;
    // The counter is an int because an unsigned char could never reach 256 and the loop would not
    // end.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(EncodeWindows1252(DecodeWindows1252(all)), all);
    EXPECT_EQ(EncodeWindows1252(QStringLiteral("à€")), QByteArray("\xE0\x80"));
    EXPECT_EQ(EncodeWindows1252(QStringLiteral("Ω✓")), QByteArray("??"));
}

// Long texts are encoded several characters at a time: one character outside ASCII, at every
// place of a text, from its first block to its tail, takes its own byte and leaves the rest as
// they are.
TEST(Windows1252, EncodesACharacterOutsideAsciiWhereverItStandsInALongText)
{
    // U+0080 must not become byte 0x80, which belongs to the euro sign. U+FF41 has the low byte
    // 0x41, so merely cutting it to eight bits would produce a plausible 'A'.
    const struct {
        char16_t character;
        char byte;
    } cases[] = {{u'\u00E0', '\xE0'}, {u'\u00FF', '\xFF'}, {u'\u20AC', '\x80'}, {u'\u2013', '\x96'},
                 {u'\u0080', '?'},    {u'\u0100', '?'},    {u'\u03A9', '?'},    {u'\uFF41', '?'}};
    for (const auto& c : cases) {
        // Twenty-one is no multiple of 4, 8 or 16, so blocks of any of those sizes leave a tail to
        // encode.
        for (int at = 0; at < 21; ++at) {
            QString text(21, QLatin1Char('x'));
            text[at] = QChar(c.character);
            QByteArray expected(21, 'x');
            expected[at] = c.byte;
            EXPECT_EQ(EncodeWindows1252(text), expected) << "U+" << std::hex << int(c.character) << " at " << std::dec << at;
        }
    }
}

TEST(DateText, ParsesAndValidates)
{
    EXPECT_EQ(ParseDateText(QStringLiteral("05/03/2019")), QDate(2019, 3, 5));
    EXPECT_EQ(ParseDateText(QStringLiteral("29/02/2024")), QDate(2024, 2, 29));
    // "29/02/2023" has the right form but no such day exists, while "05/03/19" fails for its
    // two-digit year.
    for (const char* bad : {"31/04/2019", "29/02/2023", "5-3-2019", "", "05/03/19", "aa/bb/cccc", "05/03/2019/1"})
        EXPECT_FALSE(IsValidDateText(QString::fromUtf8(bad))) << bad;
    EXPECT_EQ(FormatDateText(QDate(2019, 3, 5)), QStringLiteral("05/03/2019"));
}

TEST(TwoDigitItems, CountsFromTheFirstWithALeadingZero)
{
    const QStringList days = TwoDigitItems(1, 31);
    // Asserted, since front() and back() must not be called on an empty list.
    ASSERT_EQ(days.size(), 31);
    EXPECT_EQ(days.front(), QStringLiteral("01"));
    EXPECT_EQ(days.back(), QStringLiteral("31"));
    // Counting from 0 makes index and value equal, so this slice covers the step from "09" to
    // "10".
    EXPECT_EQ(TwoDigitItems(0, 60).mid(8, 3),
              (QStringList{QStringLiteral("08"), QStringLiteral("09"), QStringLiteral("10")}));
}
