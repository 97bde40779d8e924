#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>

namespace tavorin {

// Removes leading and trailing characters whose code is 32 or less (blanks and control characters).
QString Trim(const QString& text);
QStringView TrimView(QStringView text); // the same part of `text`, without a copy
QString TrimLeft(const QString& text);

// A field's caption as a sentence names it ("il campo \"Tel. casa\""): trimmed, without the colon
// that closes it on the window.
QString CaptionInSentence(const QString& caption);

// Items named in a sentence: "1", "1 e 2", "1, 2 e 3".
QString JoinedWithAnd(const QStringList& items);

// Change only the letters a..z / A..Z; accented letters stay as they are.
QString UpperCaseAscii(const QString& text);
QString LowerCaseAscii(const QString& text);
// Inline: sorting a list raises every unit of every line.
inline QChar UpperCaseAscii(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') ? QChar(ushort(u - 32)) : c;
}

// True when every character is '0'..'9'; true for the empty text.
bool IsAllDigits(const QString& text);

// Counts and positions are unsigned 16-bit values; positions are 1-based.
QString LeftStr(const QString& text, quint16 count);
QString RightStr(const QString& text, quint16 count);
QString MidStr(const QString& text, quint16 position, quint16 count);

// Comparison of the list windows: character by character with a..z taken as A..Z, every other
// character by its code; a text that begins another comes first. Returns <0, 0 or >0.
int CompareListText(QStringView a, QStringView b);

// True when `text` contains `part` as typed, comparing the letters A..Z without regard to case.
// An empty part is contained nowhere.
bool ContainsIgnoringAsciiCase(const QString& text, const QString& part);

// FitColumn in place: what `line` holds from `start` on is cut or padded with blanks to `width`.
void FitColumnFrom(QString& line, qsizetype start, int width);

// Pads with blanks or cuts to exactly `width` characters (the columns of the list windows).
QString FitColumn(const QString& text, int width);
// Appends `text` fitted so to `line`, without a text of its own.
void AppendColumn(QString& line, QStringView text, int width);

} // namespace tavorin
