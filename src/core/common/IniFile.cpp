#include "core/common/IniFile.h"

#include "core/common/Text.h"
#include "core/common/Windows1252.h"

#include "core/common/AtomicFile.h"
#include "core/common/FileCalls.h"
#include "core/common/FileErrors.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace tavorin {

namespace {

bool sectionName(const QString& line, QString* name)
{
    const QString t = Trim(line);
    if (!t.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return false;
    *name = Trim(t.mid(1, close - 1));
    return true;
}

bool keyValue(const QString& line, QString* key, QString* value)
{
    const QString t = Trim(line);
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
        return false;
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    *key = Trim(t.left(eq));
    QString v = Trim(t.mid(eq + 1));
    if (v.size() >= 2 && ((v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
                          || (v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')))))
        v = v.mid(1, v.size() - 2);
    *value = v;
    return true;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniFile::IniFile(const QString& path)
    : m_path(path)
{
}

bool IniFile::loadLines(QStringList* lines) const
{
    lines->clear();
    QByteArray bytes;
    if (!ReadWholeFile(m_path, &bytes, &m_error))
        return false;
    QString text = DecodeWindows1252(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    *lines = text.split(QLatin1Char('\n'));
    if (!lines->isEmpty() && lines->last().isEmpty())
        lines->removeLast();
    return true;
}

const QStringList& IniFile::lines() const
{
    if (!m_lines) {
        QStringList lines;
        m_readError.clear();
        if (!loadLines(&lines))
            m_readError = m_error; // a file that cannot be read reads as missing
        m_lines = lines;
    }
    m_error = m_readError;
    return *m_lines;
}

bool IniFile::readable() const
{
    lines();
    return m_readError.isEmpty();
}

namespace {

QString entryIn(const QStringList& lines, const QString& section, const QString& key, const QString& defaultValue)
{
    bool inSection = false;
    for (const QString& line : lines) {
        QString name;
        if (sectionName(line, &name)) {
            inSection = sameName(name, Trim(section));
            continue;
        }
        QString k, v;
        if (inSection && keyValue(line, &k, &v) && sameName(k, Trim(key)))
            return v;
    }
    return defaultValue;
}

} // namespace

QString IniFile::read(const QString& section, const QString& key, const QString& defaultValue) const
{
    return entryIn(lines(), section, key, defaultValue);
}

bool IniFile::holdsNoneOf(const QStringList& sections) const
{
    bool holdsSomething = false;
    for (const QString& line : lines()) {
        QString name;
        if (sectionName(line, &name)) {
            for (const QString& known : sections)
                if (sameName(name, known))
                    return false;
        }
        if (!Trim(line).isEmpty())
            holdsSomething = true;
    }
    return holdsSomething;
}

namespace {

void setEntry(QStringList& lines, const QString& section, const QString& key, const QString& value)
{
    const QString entry = Trim(key) + QLatin1Char('=') + value;
    qsizetype sectionStart = -1;
    qsizetype lastEntryOfSection = -1;
    bool done = false;
    for (qsizetype i = 0; i < lines.size() && !done; ++i) {
        QString name;
        if (sectionName(lines[i], &name)) {
            if (sectionStart >= 0)
                break; // the next section begins
            if (sameName(name, Trim(section))) {
                sectionStart = i;
                lastEntryOfSection = i;
            }
            continue;
        }
        if (sectionStart < 0)
            continue;
        QString k, v;
        if (keyValue(lines[i], &k, &v)) {
            if (sameName(k, Trim(key))) {
                lines[i] = entry;
                done = true;
            } else {
                lastEntryOfSection = i;
            }
        } else if (!Trim(lines[i]).isEmpty()) {
            lastEntryOfSection = i;
        }
    }
    if (!done) {
        if (sectionStart >= 0) {
            lines.insert(lastEntryOfSection + 1, entry);
        } else {
            lines.append(QLatin1Char('[') + Trim(section) + QLatin1Char(']'));
            lines.append(entry);
        }
    }
}

// The lock under which a write reads the file and replaces it. A flock goes with the file it was
// taken on, and the whole-file writer's rename puts another file in its place: a writer that waited
// on the old file would hold the lock of a file no longer there while the next one locks the new.
// So the lock is kept only when the path still names the file it was taken on, and taken again on
// the one there now otherwise. While there is no file yet (a first start), the folder is locked,
// and kept only while the file is still missing.
class WriteLock {
public:
    explicit WriteLock(const QString& path)
    {
        const QByteArray file = QFile::encodeName(path);
        const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
        for (int attempt = 0; attempt < 100; ++attempt) {
            struct stat before {};
            const bool exists = filecalls::Stat(file.constData(), &before) == 0;
            if (!exists && errno != ENOENT) {
                m_error = errno;
                return;
            }
            const int fd = exists ? filecalls::Open(file.constData(), O_RDONLY | O_CLOEXEC)
                                  : filecalls::Open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0) {
                if (exists && errno == ENOENT)
                    continue; // removed or renamed in between
                m_error = errno;
                return;
            }
            int locked;
            while ((locked = filecalls::Flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
            }
            if (locked != 0) {
                m_error = errno;
                m_reading = false;
                filecalls::Close(fd);
                return;
            }
            struct stat now {};
            struct stat held {};
            const bool existsNow = filecalls::Stat(file.constData(), &now) == 0;
            const int statError = errno;
            if (exists ? existsNow && filecalls::Fstat(fd, &held) == 0 && held.st_dev == now.st_dev && held.st_ino == now.st_ino
                       : !existsNow && statError == ENOENT) {
                m_fd = fd;
                return;
            }
            filecalls::Close(fd); // another workstation replaced or made the file: lock that one
            if (!existsNow && statError != ENOENT) {
                m_error = statError;
                return;
            }
        }
        m_error = EAGAIN;
    }
    ~WriteLock()
    {
        if (m_fd >= 0)
            filecalls::Close(m_fd); // the lock goes with the descriptor
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    bool held() const { return m_fd >= 0; }
    int error() const { return m_error; }
    // Whether the failure came from finding or opening the file (else from its lock).
    bool reading() const { return m_reading; }

private:
    int m_fd = -1;
    int m_error = 0;
    bool m_reading = true;
};

} // namespace

bool IniFile::write(const QString& section, const QString& key, const QString& value)
{
    const std::vector<std::pair<QString, QString>> entries{std::make_pair(key, value)};
    return write(section, entries);
}

bool IniFile::write(const QString& section, const std::vector<std::pair<QString, QString>>& entries)
{
    return writeEntries(section, entries, {}, {}, nullptr);
}

bool IniFile::write(const QString& section, const QString& key, const QString& value,
                    const std::function<bool(const QString& now)>& stillSo, bool* refused)
{
    const std::vector<std::pair<QString, QString>> entries{std::make_pair(key, value)};
    return writeEntries(section, entries, key, stillSo, refused);
}

bool IniFile::writeEntries(const QString& section, const std::vector<std::pair<QString, QString>>& entries,
                           const QString& checkedKey, const std::function<bool(const QString& now)>& stillSo,
                           bool* refused)
{
    m_error.clear();
    m_unconfirmed = false;
    if (refused)
        *refused = false;
    const WriteLock lock(m_path);
    if (!lock.held()) {
        m_error = QStringLiteral("Impossibile %1 il file \"%2\": %3")
                      .arg(lock.reading() ? QStringLiteral("leggere") : QStringLiteral("scrivere"), m_path,
                           FileErrorReason(lock.error()));
        return false;
    }
    // The file as it is now, not as this IniFile first read it. One that is there but cannot be
    // read is never replaced by one that holds only these values.
    QStringList lines;
    if (!loadLines(&lines))
        return false;
    // The value the write rests on, as it stands now under the lock: another workstation may have
    // changed it since it was first read.
    if (stillSo && !stillSo(entryIn(lines, section, checkedKey, QString()))) {
        m_lines = lines;
        m_readError.clear();
        if (refused)
            *refused = true;
        return false;
    }
    for (const auto& [key, value] : entries)
        setEntry(lines, section, key, value);
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += EncodeWindows1252(line);
        bytes += "\r\n";
    }
    const bool written = WriteFileAtomically(m_path, bytes, &m_error, &m_unconfirmed);
    // A write whose folder could not be flushed is in force all the same.
    if (written || m_unconfirmed) {
        m_lines = lines;
        m_readError.clear();
    }
    return written;
}

} // namespace tavorin
