#pragma once
#include <QString>
#include <QUrl>

namespace tavorin {

// Hands a web address, an e-mail draft or a file to the desktop's default application. Callers
// pass a web address as it stands, an e-mail draft as "mailto:..." and a file as its path, the
// last two enclosed in double quotes. A failure to open is not reported and nobody waits for the
// opened program.
class Shell {
public:
    virtual ~Shell() = default;
    virtual void open(const QString& text) = 0;
};

// The address the desktop is asked to open for a text passed to Shell::open: the enclosing double
// quotes removed, "mailto:" drafts encoded as a URL, web addresses as they stand, anything else a
// local file.
QUrl UrlForShellText(const QString& text);

} // namespace tavorin
