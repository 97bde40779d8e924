#include "core/common/KeyFilters.h"

namespace tavorin {

namespace {

// Only the Latin-1 range is tested; the list is the set every free-text field refuses.
bool refusedLatin1(ushort u)
{
    switch (u) {
    case 0x26: case 0x2F: case 0x3C: case 0x3E: // & / < >
    case 0x80:                                  // the euro's byte in the stored code page
    case 0xA3: case 0xB0:                       // £ °
    case 0xC0: case 0xC1: case 0xC2: case 0xC4: // À Á Â Ä
    case 0xC7: case 0xC8: case 0xC9: case 0xCA: case 0xCB: // Ç È É Ê Ë
    case 0xCC: case 0xCD: case 0xCE: case 0xCF: // Ì Í Î Ï
    case 0xD1: case 0xD2: case 0xD3: case 0xD4: case 0xD6: // Ñ Ò Ó Ô Ö
    case 0xD9: case 0xDA: case 0xDB: case 0xDC: // Ù Ú Û Ü
        return true;
    default:
        break;
    }
    // The small letters sit 0x20 above their capitals.
    if (u >= 0xE0 && u <= 0xFC)
        return refusedLatin1(ushort(u - 0x20));
    return false;
}

bool passesOnKeyCode(const KeyPress& key)
{
    return key.ch.isNull()
        && (key.key == keys::Backspace || key.key == keys::Delete || key.key == keys::Left
            || key.key == keys::Right);
}

bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }
bool isAsciiLetter(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

template <typename Allowed>
void characterFilter(KeyPress& key, Allowed allowed)
{
    if (passesOnKeyCode(key))
        return;
    if (key.key == 0 && !key.ch.isNull() && allowed(key.ch))
        return;
    key.drop();
}

} // namespace

bool IsRefusedTextCharacter(QChar c)
{
    const ushort u = c.unicode();
    return u >= 0x20 && u <= 0xFF && refusedLatin1(u);
}

void TextKeyFilter(KeyPress& key, const QString& admitted)
{
    if (key.ch.isNull() || !IsRefusedTextCharacter(key.ch) || admitted.contains(key.ch))
        return;
    key.drop();
}

void DigitKeyFilter(KeyPress& key)
{
    characterFilter(key, [](QChar c) { return isDigit(c); });
}

void AmountKeyFilter(KeyPress& key)
{
    characterFilter(key, [](QChar c) { return isDigit(c) || c == QLatin1Char(','); });
}

void DateKeyFilter(KeyPress& key)
{
    characterFilter(key, [](QChar c) { return isDigit(c) || c == QLatin1Char('/'); });
}

void CodeKeyFilter(KeyPress& key)
{
    characterFilter(key, [](QChar c) { return isDigit(c) || isAsciiLetter(c); });
}

void LetterKeyFilter(KeyPress& key)
{
    characterFilter(key, [](QChar c) { return isAsciiLetter(c); });
}

QString IbanPasteText(const QString& pasted)
{
    QString kept;
    kept.reserve(pasted.size());
    for (QChar c : pasted) {
        if (!c.isSpace()) // blanks, tabs, line breaks, the no-break blank of a mailed text
            kept.append(c);
    }
    return kept;
}

ChoiceKeyAction ChoiceFieldKeyAction(ChoiceFieldKind kind, quint16 keyCode)
{
    if (keyCode == keys::Backspace || keyCode == keys::Delete)
        return ChoiceKeyAction::Clear;
    // Only a code field lets the sideways arrows through; in a date field they open the calendar.
    if (kind == ChoiceFieldKind::CodeList && (keyCode == keys::Left || keyCode == keys::Right))
        return ChoiceKeyAction::Pass;
    return ChoiceKeyAction::Open;
}

} // namespace tavorin
