/*
 * Looks up and changes settings in a list of text lines decoded from Windows-1252. The first
 * lookup loads the file and keeps its lines, or its failure, for later ones; a write parses the
 * bytes handed to it under the lock, edits those lines and, once in force, makes them the kept
 * ones. Const reads fill mutable members without a mutex, so one object must not be used by two
 * threads at once.
 */
#include "core/storage/IniFile.h"

#include "core/common/Text.h"
#include "core/common/Windows1252.h"

#include "core/storage/AtomicFile.h"


namespace tavorin {

namespace {

// Text after the bracket is ignored: "[ Rete ] x" gives "Rete". On false `*name` is left
// untouched.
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

// Splits at the first equals sign, so "a=b=c" gives key "a" and value "b=c". A semicolon starts a
// comment only at the head of a line; later on it belongs to the value.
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
    // The size test keeps a lone quote character, which both starts and ends the text, from
    // counting as a pair. One matching pair is removed, and blanks inside it stay.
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

namespace {

QStringList linesOf(const QByteArray& bytes)
{
    QString text = DecodeWindows1252(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A closing line break leaves an empty last piece: "a\r\nb\r\n" splits into "a", "b" and "".
    // Kept, it would add a blank line to the file at each write.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

bool IniFile::loadLines(QStringList* lines) const
{
    lines->clear();
    const WholeFileRead read = ReadWholeFile(m_path);
    m_failure = read.failure;
    if (read.failure.failed())
        return false;
    *lines = linesOf(read.bytes);
    return true;
}

const QStringList& IniFile::lines() const
{
    // A failed load is kept as well, as an empty list, so later reads do not try the file again.
    if (!m_lines) {
        QStringList lines;
        loadLines(&lines); // a file that cannot be read reads as missing
        m_readFailure = m_failure;
        m_lines = lines;
    }
    // A write in between may have set m_failure, so the failure of the kept lines is put back for
    // the caller to see.
    m_failure = m_readFailure;
    return *m_lines;
}

bool IniFile::readable() const
{
    // Called for its effect: it makes sure the file has been tried before m_readFailure is looked
    // at.
    lines();
    return !m_readFailure.failed();
}

namespace {

// The first match wins, and a section that appears twice is searched in both places. setEntry adds
// a missing key to the first one, so the new value is found before an older one further down.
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
    // A file of blank lines gives false, while one holding just "[Altro]" gives true when "Altro"
    // is not among `sections`.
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
    // Tracks the last line of the section that is not blank, so a new entry lands above the blank
    // lines before the next header. Adding y=2 to "[A]", "x=1", "", "[B]" inserts at index 2,
    // right after "x=1".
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

} // namespace

bool IniFile::write(const QString& section, const std::function<std::optional<Values>(const Now& now)>& change)
{
    m_failure = {};
    bool declined = false;
    QStringList lines;
    // The file as it is now under its lock, not as this IniFile first read it.
    const FileChange update = [&](const QByteArray& bytesNow) -> std::optional<QByteArray> {
        lines = linesOf(bytesNow);
        // `now` refers to the local `lines`, so `change` must not keep it after returning.
        const std::optional<Values> entries =
            change([&lines, &section](const QString& key) { return entryIn(lines, section, key, QString()); });
        if (!entries) {
            declined = true;
            return std::nullopt;
        }
        // An empty list is not a refusal: the file is still rewritten. Of a key given twice, the
        // last value stays.
        for (const auto& [key, value] : *entries)
            setEntry(lines, section, key, value);
        QByteArray bytes;
        for (const QString& line : lines) {
            bytes += EncodeWindows1252(line);
            bytes += "\r\n";
        }
        return bytes;
    };
    const FileUpdate written = UpdateFileAtomically(m_path, update);
    m_failure = written.failure;
    // What the file held under the lock, with this write in it when it went in: a write whose
    // folder could not be flushed is in force all the same.
    if (declined || written.written || m_failure.unconfirmed) {
        // After any other failure the kept lines stay as they were. Here the file has just been
        // read, so an earlier read failure no longer holds and readable() turns true.
        m_lines = lines;
        m_readFailure = {};
    }
    return written.written || (declined && !m_failure.failed());
}

} // namespace tavorin
