#pragma once
#include <QChar>
#include <QString>

namespace tavorin {

// A key press as the input rules of the windows see it: either a typed character without a key
// code, or a key code (Windows virtual-key numbering) without a character. A rule drops the key
// by clearing both.
struct KeyPress {
    quint16 key = 0;
    QChar ch;

    bool dropped() const { return key == 0 && ch.isNull(); }
    void drop()
    {
        key = 0;
        ch = QChar();
    }
};

// The key codes the rules test.
namespace keys {
inline constexpr quint16 Backspace = 8;
inline constexpr quint16 Enter = 13;
inline constexpr quint16 Escape = 27;
inline constexpr quint16 Left = 37;
inline constexpr quint16 Up = 38;
inline constexpr quint16 Right = 39;
inline constexpr quint16 Down = 40;
inline constexpr quint16 Delete = 46;
} // namespace keys

// General text: drops & / < > U+0080 £ ° and the accented vowels, Ç and Ñ (capital and small)
// listed in the .cpp; characters above U+00FF (the euro sign among them) and keys that type no
// character pass. `admitted` holds characters of the refused set that this field lets through
// (a company name admits "&", the notes "°").
void TextKeyFilter(KeyPress& key, const QString& admitted = QString());
bool IsRefusedTextCharacter(QChar c);

// Backspace, Delete, Left and Right pass on their key code; of the rest only the characters
// '0'..'9' pass (Amount adds ',', Date '/', Code the letters A..Z and a..z, Letter takes letters
// only).
void DigitKeyFilter(KeyPress& key);
void AmountKeyFilter(KeyPress& key);
void DateKeyFilter(KeyPress& key);
void CodeKeyFilter(KeyPress& key);
void LetterKeyFilter(KeyPress& key);

// What an IBAN field takes of a paste: banks print and mail an IBAN in groups of four with blanks
// between them, often with a line break after it, and none of those belongs to the IBAN.
QString IbanPasteText(const QString& pasted);

// Enter: key code 13.
inline bool IsEnter(const KeyPress& key) { return key.key == keys::Enter && key.ch.isNull(); }

// What a key press does to a read-only field that is filled by a picker. The decision is taken on
// the key code alone (a typed character has none), and the key itself goes on: it cannot change
// a read-only field.
enum class ChoiceFieldKind {
    CodeList, // a field filled by a code-list picker (also a goods line's VAT nature)
    Date,     // a date field
};
enum class ChoiceKeyAction {
    Clear, // the field becomes empty
    Pass,  // nothing happens
    Open,  // opens the field's picker
};
ChoiceKeyAction ChoiceFieldKeyAction(ChoiceFieldKind kind, quint16 keyCode);

} // namespace tavorin
