#include "core/common/Text.h"

namespace tavorin {

namespace {
bool isTrimmable(QChar c) { return c.unicode() <= 0x20; }
}

QString Trim(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmable(text.at(begin)))
        ++begin;
    while (end > begin && isTrimmable(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QString TrimLeft(const QString& text)
{
    qsizetype begin = 0;
    while (begin < text.size() && isTrimmable(text.at(begin)))
        ++begin;
    return text.mid(begin);
}

QString TrimRight(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && isTrimmable(text.at(end - 1)))
        --end;
    return text.left(end);
}

QChar UpperCaseAscii(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') ? QChar(ushort(u - 32)) : c;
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
    const qsizetype start = position == 0 ? 0 : position - 1;
    if (start >= text.size() || count == 0)
        return QString();
    return text.mid(start, count);
}

int CompareListText(const QString& a, const QString& b)
{
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const ushort ca = UpperCaseAscii(a.at(i)).unicode();
        const ushort cb = UpperCaseAscii(b.at(i)).unicode();
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool ContainsIgnoringAsciiCase(const QString& text, const QString& part)
{
    if (part.isEmpty())
        return false;
    return UpperCaseAscii(text).contains(UpperCaseAscii(part));
}

bool EqualsIgnoringAsciiCase(const QString& a, const QString& b)
{
    return a.size() == b.size() && CompareListText(a, b) == 0;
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
    line.resize(line.size() + width - text.size(), QLatin1Char(' '));
}

} // namespace tavorin
