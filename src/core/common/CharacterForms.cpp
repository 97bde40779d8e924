/*
 * Rewrites a text character by character so that the result holds nothing above the last code of
 * the chosen set. Characters within the set pass unchanged; the others are looked up in a table of
 * plain forms, turned once into a hash that later calls share. Since every form is Basic Latin,
 * one table serves both sets and a replacement never needs converting again.
 */
#include "core/common/CharacterForms.h"

#include <QHash>
#include <QStringView>

namespace tavorin {

namespace {

struct Form {
    char32_t character;
    const char* form; // Basic Latin only, so it fits either set
};

// The Latin-1 letters and signs (used where only Basic Latin is admitted), then the extra characters
// of Windows-1252, the ones a word processor puts into pasted text (used in both sets).
const Form kForms[] = {
    {0x00A0, " "},   {0x00A1, "!"},   {0x00A2, "c"},    {0x00A3, "GBP"},  {0x00A5, "JPY"},
    {0x00A6, "|"},   {0x00A7, "par."}, {0x00A8, "\""},  {0x00A9, "(C)"},  {0x00AA, "a"},
    {0x00AB, "\""},  {0x00AC, "-"},   {0x00AD, ""},     {0x00AE, "(R)"},  {0x00AF, "-"},
    {0x00B0, "o"},   {0x00B1, "+/-"}, {0x00B2, "2"},    {0x00B3, "3"},    {0x00B4, "'"},
    {0x00B5, "u"},   {0x00B6, "par."}, {0x00B7, "."},   {0x00B8, ","},    {0x00B9, "1"},    {0x00BA, "o"},
    {0x00BB, "\""},  {0x00BC, "1/4"}, {0x00BD, "1/2"},  {0x00BE, "3/4"},  {0x00BF, "?"},
    {0x00C0, "A"},   {0x00C1, "A"},   {0x00C2, "A"},    {0x00C3, "A"},    {0x00C4, "A"},
    {0x00C5, "A"},   {0x00C6, "AE"},  {0x00C7, "C"},    {0x00C8, "E"},    {0x00C9, "E"},
    {0x00CA, "E"},   {0x00CB, "E"},   {0x00CC, "I"},    {0x00CD, "I"},    {0x00CE, "I"},
    {0x00CF, "I"},   {0x00D0, "D"},   {0x00D1, "N"},    {0x00D2, "O"},    {0x00D3, "O"},
    {0x00D4, "O"},   {0x00D5, "O"},   {0x00D6, "O"},    {0x00D7, "x"},    {0x00D8, "O"},
    {0x00D9, "U"},   {0x00DA, "U"},   {0x00DB, "U"},    {0x00DC, "U"},    {0x00DD, "Y"},
    {0x00DE, "TH"},  {0x00DF, "ss"},  {0x00E0, "a"},    {0x00E1, "a"},    {0x00E2, "a"},
    {0x00E3, "a"},   {0x00E4, "a"},   {0x00E5, "a"},    {0x00E6, "ae"},   {0x00E7, "c"},
    {0x00E8, "e"},   {0x00E9, "e"},   {0x00EA, "e"},    {0x00EB, "e"},    {0x00EC, "i"},
    {0x00ED, "i"},   {0x00EE, "i"},   {0x00EF, "i"},    {0x00F0, "d"},    {0x00F1, "n"},
    {0x00F2, "o"},   {0x00F3, "o"},   {0x00F4, "o"},    {0x00F5, "o"},    {0x00F6, "o"},
    {0x00F7, "/"},   {0x00F8, "o"},   {0x00F9, "u"},    {0x00FA, "u"},    {0x00FB, "u"},
    {0x00FC, "u"},   {0x00FD, "y"},   {0x00FE, "th"},   {0x00FF, "y"},

    {0x0152, "OE"},  {0x0153, "oe"},  {0x0160, "S"},    {0x0161, "s"},    {0x0178, "Y"},
    {0x017D, "Z"},   {0x017E, "z"},   {0x0192, "f"},    {0x02C6, "^"},    {0x02DC, "~"},
    {0x2013, "-"},   {0x2014, "-"},   {0x2018, "'"},    {0x2019, "'"},    {0x201A, "'"},
    {0x201C, "\""},  {0x201D, "\""},  {0x201E, "\""},   {0x2020, "+"},    {0x2021, "+"},
    {0x2022, "-"},   {0x2026, "..."}, {0x2030, "o/oo"}, {0x2039, "'"},    {0x203A, "'"},
    {0x20AC, "EUR"}, {0x2122, "TM"},
};

const QHash<char32_t, QLatin1String>& forms()
{
    // Built on the first call and kept for the whole run. The values only point at the string
    // literals above, which live as long as the program, so no text is copied.
    static const QHash<char32_t, QLatin1String> table = [] {
        QHash<char32_t, QLatin1String> t;
        for (const Form& f : kForms)
            t.insert(f.character, QLatin1String(f.form));
        return t;
    }();
    return table;
}

} // namespace

QString InCharacterSet(const QString& text, CharacterSet set)
{
    const char32_t last = set == CharacterSet::Latin1 ? 0xFF : 0x7F;
    QString out;
    // Only a starting size: "½" becomes the three characters "1/2" in Basic Latin, so the result
    // may grow past it.
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        // The bound on i + 1 comes before the read of the next unit, so a text ending in a high
        // surrogate is not read past its end. An unpaired surrogate stays as it is, is found in no
        // row and becomes "?".
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i).unicode(), text.at(i + 1).unicode());
            // Skips the low half, so that a pair gives one "?" and not two.
            ++i;
        }
        if (c <= last) {
            // The cast loses nothing, as c is at most 0xFF here.
            out += QChar(static_cast<char16_t>(c));
            continue;
        }
        const auto form = forms().constFind(c);
        out += form != forms().cend() ? *form : QLatin1String("?");
    }
    return out;
}

} // namespace tavorin
