#pragma once
#include <QString>
#include <QStringList>

namespace tavorin {

// A settings file read and written as the Windows private-profile functions do: section and key
// names without regard to case, values trimmed, a missing file, section or key read as the
// default; a write changes one value and keeps every other line. Windows-1252, CRLF; a write
// replaces the file atomically, so a failed write leaves the old file whole.
class IniFile {
public:
    explicit IniFile(const QString& path);

    QString read(const QString& section, const QString& key, const QString& defaultValue = QString()) const;
    bool write(const QString& section, const QString& key, const QString& value);

    QString path() const { return m_path; }

private:
    QStringList loadLines() const;
    QString m_path;
};

} // namespace tavorin
