#include "core/common/CharacterForms.h"
#include "core/common/Windows1252.h"

#include <QByteArray>

#include <gtest/gtest.h>

using namespace tavorin;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

struct FormCase {
    const char* typed;
    const char* latin1;     // in a Latin-1 element
    const char* basicLatin; // in a Basic Latin element
};

const FormCase kCases[] = {
    {"Buono sconto 10 € incluso", "Buono sconto 10 EUR incluso", "Buono sconto 10 EUR incluso"},
    {"dell’ufficio ‘a’ ‚b", "dell'ufficio 'a' 'b", "dell'ufficio 'a' 'b"},
    {"“netti” „x“", "\"netti\" \"x\"", "\"netti\" \"x\""},
    {"dal 1 al 15 marzo – secondo stato — fine", "dal 1 al 15 marzo - secondo stato - fine",
     "dal 1 al 15 marzo - secondo stato - fine"},
    {"e poi…", "e poi...", "e poi..."},
    {"• voce", "- voce", "- voce"},
    {"Marca™", "MarcaTM", "MarcaTM"},
    {"Œuvre œ Šš Žž Ÿ", "OEuvre oe Ss Zz Y", "OEuvre oe Ss Zz Y"},
    {"N° 12", "N° 12", "No 12"},
    {"Più città, perché", "Più città, perché", "Piu citta, perche"},
    {"ÀÉÌÒÙ çñ ß æ «x» ½", "ÀÉÌÒÙ çñ ß æ «x» ½", "AEIOU cn ss ae \"x\" 1/2"},
    {"soft\u00ADhyphen", "soft\u00ADhyphen", "softhyphen"},
    {"☺ ≥ Ω", "? ? ?", "? ? ?"},
    {"Sorriso 😀!", "Sorriso ?!", "Sorriso ?!"}, // one character, two UTF-16 units
    {"<a&b>\t", "<a&b>\t", "<a&b>\t"},         // escaping is the writer's, not this table's
};

} // namespace

TEST(InCharacterSet, EachCharacterTakesItsFormInEachSet)
{
    for (const FormCase& c : kCases) {
        EXPECT_EQ(InCharacterSet(S(c.typed), CharacterSet::Latin1), S(c.latin1)) << c.typed;
        EXPECT_EQ(InCharacterSet(S(c.typed), CharacterSet::BasicLatin), S(c.basicLatin)) << c.typed;
    }
}

// Every character the stored records can hold has a form that stays in the set.
TEST(InCharacterSet, EveryWindows1252CharacterLandsInTheSet)
{
    for (int byte = 0; byte < 256; ++byte) {
        const QString c = DecodeWindows1252(QByteArray(1, char(byte)));
        const QString latin1 = InCharacterSet(c, CharacterSet::Latin1);
        const QString basic = InCharacterSet(c, CharacterSet::BasicLatin);
        for (QChar x : latin1)
            EXPECT_LE(x.unicode(), 0xFF) << byte;
        for (QChar x : basic)
            EXPECT_LE(x.unicode(), 0x7F) << byte;
        if (byte < 0x80) {
            EXPECT_EQ(basic, c);
        }
        if (c.at(0).unicode() <= 0xFF) {
            EXPECT_EQ(latin1, c);
        }
        // The extras a word processor pastes all have a form of their own.
        if (c.at(0).unicode() > 0xFF) {
            EXPECT_NE(basic, QStringLiteral("?")) << byte;
        }
    }
}
