/*
 * Trims, slices, compares and pads texts by UTF-16 unit, with no locale rules and no shared state.
 * Case is changed unit by unit, so a text keeps its length. The column functions build fixed-width
 * lines by cutting what is too long and filling the rest with blanks.
 */
#include "core/common/Text.h"

#include <cstring>

namespace tavorin {

namespace {
// Control characters count as blanks too, tab, line feed and '\0' among them; the no-break space
// (0xA0) does not.
bool isTrimmable(QChar c) { return c.unicode() <= 0x20; }
}

// The result points into the caller's text and must not outlive it. The second loop stops at
// `begin`, so a text of blanks gives an empty view.
QStringView TrimView(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmable(text.at(begin)))
        ++begin;
    while (end > begin && isTrimmable(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QString Trim(const QString& text)
{
    const QStringView kept = TrimView(text);
    return kept.size() == text.size() ? text : kept.toString();
}

QString JoinedWithAnd(const QStringList& items)
{
    if (items.size() <= 1)
        return items.join(QString());
    // Three items give "a, b e c", two give "a e b".
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + items.last();
}

QString CaptionInSentence(const QString& caption)
{
    QString named = Trim(caption);
    if (named.endsWith(QLatin1Char(':')))
        named.chop(1);
    return named;
}

QString TrimLeft(const QString& text)
{
    qsizetype begin = 0;
    while (begin < text.size() && isTrimmable(text.at(begin)))
        ++begin;
    return text.mid(begin);
}

QString UpperCaseAscii(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        c = UpperCaseAscii(c);
    return out;
}

QString LowerCaseAscii(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        const ushort u = c.unicode();
        if (u >= 'A' && u <= 'Z')
            c = QChar(ushort(u + 32));
    }
    return out;
}

// An empty text passes, so a caller that needs a digit must test for that itself.
bool IsAllDigits(const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
    }
    return true;
}

QString LeftStr(const QString& text, quint16 count)
{
    return text.left(count);
}

QString RightStr(const QString& text, quint16 count)
{
    const qsizetype n = qMin<qsizetype>(count, text.size());
    return text.right(n);
}

QString MidStr(const QString& text, quint16 position, quint16 count)
{
    // Positions count from 1, and 0 is taken as 1: position 2 and count 3 of "ABCDE" give "BCD".
    const qsizetype start = position == 0 ? 0 : position - 1;
    if (start >= text.size() || count == 0)
        return QString();
    return text.mid(start, count);
}

int CompareListText(QStringView a, QStringView b)
{
    // Sorting a list compares lines that share long beginnings: the run of identical units is
    // passed over as it stands, and only where they differ are the letters raised.
    const qsizetype n = qMin(a.size(), b.size());
    const QChar* pa = a.constData();
    const QChar* pb = b.constData();
    qsizetype i = 0;
    // Runs while both texts have four more units; a block that differs is left to the loop below,
    // which finds the unit.
    while (i + 4 <= n && std::memcmp(pa + i, pb + i, 4 * sizeof(QChar)) == 0)
        i += 4;
    for (; i < n; ++i) {
        if (pa[i] == pb[i])
            continue;
        const ushort ca = UpperCaseAscii(pa[i]).unicode();
        const ushort cb = UpperCaseAscii(pb[i]).unicode();
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    // The common part differs at most in case, so the shorter text goes first: "ROS" before
    // "Rossi".
    return a.size() < b.size() ? -1 : 1;
}

bool ContainsIgnoringAsciiCase(const QString& text, const QString& part)
{
    // `contains` finds an empty part in any text; here it matches nothing.
    if (part.isEmpty())
        return false;
    return UpperCaseAscii(text).contains(UpperCaseAscii(part));
}

void FitColumnFrom(QString& line, qsizetype start, int width)
{
    // Start 10 and width 5 give a line of 15 units, even when it was shorter than 10.
    const qsizetype end = start + width;
    if (line.size() >= end)
        line.truncate(end);
    else
        line.resize(end, QLatin1Char(' '));
}

QString FitColumn(const QString& text, int width)
{
    if (text.size() >= width)
        return text.left(width);
    return text + QString(width - text.size(), QLatin1Char(' '));
}

void AppendColumn(QString& line, QStringView text, int width)
{
    if (text.size() >= width) {
        line += text.left(width);
        return;
    }
    line += text;
    // The size already includes the text: a line of 10 plus a text of 3 makes 13, and width 8
    // takes it to 18.
    line.resize(line.size() + width - text.size(), QLatin1Char(' '));
}

} // namespace tavorin
