/*
 * Turns field names into byte positions inside fixed-size records and moves texts and flags in and
 * out of those bytes. The layout is built first by chained calls, each new field starting where
 * the previous one ended; a record then borrows it and finds fields by name or takes a spec found
 * earlier. The last functions test in a scratch buffer, before saving, whether texts survive
 * storage, and word the warning when one does not.
 */
#include "core/common/RecordLayout.h"

#include "core/common/FixedText.h"
#include "core/common/Text.h"
#include "core/common/Windows1252.h"

#include <stdexcept>

namespace tavorin {

RecordLayout& RecordLayout::text(const QString& name, int width)
{
    // Taken before the push, the vector's size is the new field's index. A name added twice leads
    // to its later field, while the earlier one still takes up its bytes.
    m_index.insert(name, int(m_fields.size()));
    m_fields.push_back(FieldSpec{name, m_size, width, false});
    // The extra byte belongs to the field: width 10 at offset 0 puts the next field at 11, and a
    // flag there brings the size to 14.
    m_size += width + 1;
    return *this;
}

RecordLayout& RecordLayout::flag(const QString& name)
{
    text(name, 2);
    m_fields.back().isFlag = true;
    return *this;
}

RecordLayout& RecordLayout::numberedTexts(const QString& prefix, int count, int width)
{
    for (int i = 1; i <= count; ++i)
        text(prefix + LineSuffix(i), width);
    return *this;
}

// The pointer goes into the vector of fields, so appending another field can leave it dangling:
// finish the layout before keeping specs.
const FieldSpec* RecordLayout::find(const QString& name) const
{
    const auto it = m_index.constFind(name);
    return it == m_index.constEnd() ? nullptr : &m_fields[size_t(*it)];
}

const FieldSpec& RecordLayout::field(const QString& name) const
{
    const FieldSpec* spec = find(name);
    if (!spec)
        throw std::out_of_range("unknown record field " + name.toStdString());
    return *spec;
}

// Keeps a pointer to the layout, which must outlive the record and must not grow once the buffer
// has been sized from it.
Record::Record(const RecordLayout& layout)
    : m_layout(&layout)
    , m_bytes(layout.size(), '\0')
{
}

Record::Record(const RecordLayout& layout, const QByteArray& bytes)
    : m_layout(&layout)
    , m_bytes(bytes)
{
    // Longer bytes are cut and shorter ones filled with zeros, so that the layout's offsets stay
    // inside the buffer.
    if (m_bytes.size() != layout.size())
        m_bytes.resize(layout.size(), '\0');
}

QString Record::text(const QString& name) const
{
    const FieldSpec& f = m_layout->field(name);
    return ReadFixedText(m_bytes.constData() + f.offset, f.width);
}

// Skips the lookup by name and checks nothing: the spec must come from this record's own layout,
// or other bytes are read.
QString Record::text(const FieldSpec& f) const
{
    return ReadFixedText(m_bytes.constData() + f.offset, f.width);
}

void Record::appendText(QString& out, const FieldSpec& f) const
{
    AppendFixedText(out, m_bytes.constData() + f.offset, f.width);
}

void Record::setText(const QString& name, const QString& value)
{
    const FieldSpec& f = m_layout->field(name);
    WriteFixedText(m_bytes.data() + f.offset, f.width, value);
}

std::optional<bool> Record::flag(const QString& name) const
{
    const FieldSpec& f = m_layout->field(name);
    return ReadYesNoFlag(m_bytes.constData() + f.offset);
}

void Record::setFlag(const QString& name, bool yes)
{
    const FieldSpec& f = m_layout->field(name);
    WriteYesNoFlag(m_bytes.data() + f.offset, yes);
}

QString FieldText(const char* record, const FieldSpec& spec)
{
    return ReadFixedText(record + spec.offset, spec.width);
}

QString LineSuffix(int line)
{
    // Two is a minimum width: 7 gives "07", but 100 gives "100".
    return QStringLiteral("%1").arg(line, 2, 10, QLatin1Char('0'));
}

std::optional<TextNotKept> FirstTextNotKept(const RecordLayout& layout,
                                            const std::function<std::optional<QString>(int index)>& shown,
                                            ShownAgain shownAgain)
{
    const std::vector<FieldSpec>& fields = layout.fields();
    QByteArray stored;
    for (size_t i = 0; i < fields.size(); ++i) {
        const FieldSpec& field = fields[i];
        if (field.isFlag)
            continue;
        const std::optional<QString> onScreen = shown(int(i));
        if (!onScreen)
            continue;
        stored.resize(field.width + 1);
        WriteFixedText(stored.data(), field.width, *onScreen);
        const QString read = ReadFixedText(stored.constData(), field.width);
        // Compared trimmed: a record keeps its texts so, and the blanks around are no loss.
        const QString wanted = Trim(*onScreen);
        // With width 5, "Milano" comes back as "Milan" and is reported, unless `shownAgain` turns
        // the cut text into the whole one. The result points into `layout`, which must outlive it.
        if ((shownAgain ? shownAgain(int(i), read) : read) != wanted)
            return TextNotKept{&field, int(i), wanted};
    }
    return std::nullopt;
}

QString TextNotKeptMessage(const TextNotKept& text, const QString& caption)
{
    // Windows-1252 keeps one byte for each UTF-16 unit, so the width counts them.
    if (text.shown.size() > text.field->width)
        return QStringLiteral("Attenzione: il campo \"%1\" può contenere al massimo %2 caratteri, "
                              "il testo indicato ne ha %3.\n\r\n\rAccorciare il testo prima di salvare.")
            .arg(caption)
            .arg(text.field->width)
            .arg(text.shown.size());
    for (qsizetype i = 0; i < text.shown.size(); ++i) {
        if (!IsWindows1252(text.shown[i])) {
            // A character beyond the first 65536 is two units, shown whole.
            const qsizetype units = text.shown[i].isHighSurrogate() && i + 1 < text.shown.size() ? 2 : 1;
            return QStringLiteral("Attenzione: il campo \"%1\" contiene il carattere \"%2\", che l'archivio non "
                                  "può registrare.\n\r\n\rSostituire il carattere prima di salvare.")
                .arg(caption, text.shown.mid(i, units));
        }
    }
    // Length and characters both fit here, so the difference came from elsewhere, such as what
    // `shownAgain` returned.
    return QStringLiteral("Attenzione: il testo del campo \"%1\" non può essere registrato come indicato.\n\r\n\r"
                          "Correggere il testo prima di salvare.")
        .arg(caption);
}

} // namespace tavorin
