#include "ui/platform/QtPlatform.h"

#include <QDesktopServices>

namespace tavorin {

QUrl UrlForShellText(const QString& text)
{
    QString t = text;
    if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"')))
        t = t.mid(1, t.size() - 2);
    if (t.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        return QUrl(t, QUrl::TolerantMode);
    if (t.contains(QLatin1String("://")) || t.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QUrl::fromUserInput(t);
    return QUrl::fromLocalFile(t);
}

void QtShell::open(const QString& text)
{
    // The result is not reported: a text the desktop cannot open changes nothing.
    QDesktopServices::openUrl(UrlForShellText(text));
}

} // namespace tavorin
