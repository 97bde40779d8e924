#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/storage/FileErrors.h"

namespace tavorin {

// A settings file read and written as the Windows private-profile functions do: section and key
// names without regard to case, values trimmed, a missing file, section or key read as the
// default; a write changes one value and keeps every other line. Windows-1252, CRLF; a write
// replaces the file whole (WholeFileWriter), so a failed write leaves the old file as it was.
//
// One IniFile reads its file once, at its first read, and answers every later read from what it
// read then: a window that opens reads its settings file once, not once per value. A write reads
// the file again as it is at that moment, under the file's lock, changes only the values it is
// given and writes it whole before the lock goes: another workstation's values written in between
// stay, and two writes at once never lose each other's values.
class IniFile {
public:
    explicit IniFile(const QString& path);

    // A file that is there but cannot be read reads as missing too; failure() then names it and
    // says why (nothing failed after a read that could read the file or found none).
    QString read(const QString& section, const QString& key, const QString& defaultValue = QString()) const;
    // Whether the file can be read: true when it was read whole or is not there (a first start);
    // false when it is there but cannot be read, with failure() naming it and saying why. A
    // reader that would otherwise take the defaults of a missing file asks this first, so that no
    // value is guessed while the real one cannot be read.
    bool readable() const;
    // False when the file could not be written whole; the file is then as it was, and failure()
    // names it and says why. A file that is there but cannot be read is not written either.
    // The write rests on what the file holds at the write: under the lock, `change` is handed
    // the file's values as they are then (`now(key)` of `section`, as read() would give it, empty
    // when missing) and gives the values of `section` to write; nothing writes nothing (true, the
    // file as it was, nothing failed), and later reads then answer from the file as found.
    // A change of values read before (the clerk's settings, the old password) is so never made
    // over what another workstation wrote meanwhile without the caller seeing it.
    using Values = std::vector<std::pair<QString, QString>>;
    using Now = std::function<QString(const QString& key)>;
    bool write(const QString& section, const std::function<std::optional<Values>(const Now& now)>& change);

    // Whether the file as read holds none of `sections` although it holds something: a file of
    // another program, or bytes that are no settings at all. A missing or empty file holds nothing
    // and is no stranger; neither is one that could not be read (readable() tells that).
    bool holdsNoneOf(const QStringList& sections) const;

    QString path() const { return m_path; }
    // Why the last read or write failed. After a failed write `unconfirmed` says that the new file
    // did take the old one's place but its folder could not be flushed, so what it holds is already
    // in force; `busy`, after a read or a write, that another workstation kept the file locked longer
    // than this one waits (filecalls::LockPatience()): the file is whole and nothing was written.
    const FileFailure& failure() const { return m_failure; }

private:
    bool loadLines(QStringList* lines) const;
    // The lines as first read (empty when the file could not be read), read on the first call.
    const QStringList& lines() const;
    QString m_path;
    mutable FileFailure m_failure;
    mutable std::optional<QStringList> m_lines;
    mutable FileFailure m_readFailure; // why the first read failed
};

} // namespace tavorin
