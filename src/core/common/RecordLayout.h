#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>
#include <vector>

namespace tavorin {

// One FixedText field of a record: `width` characters at `offset` (width + 1 bytes).
struct FieldSpec {
    QString name;
    int offset = 0;
    int width = 0;
    bool isFlag = false;
};

// The byte layout of a record type: fields packed one after the other, in order.
class RecordLayout {
public:
    RecordLayout() = default;

    // Appends a field after the last one.
    RecordLayout& text(const QString& name, int width);
    RecordLayout& flag(const QString& name); // a Yes/No flag (FixedText of 2)
    // Appends `count` fields named prefix + two-digit number (01..count).
    RecordLayout& numberedTexts(const QString& prefix, int count, int width);

    int size() const { return m_size; }
    int fieldCount() const { return int(m_fields.size()); }
    const std::vector<FieldSpec>& fields() const { return m_fields; }
    const FieldSpec* find(const QString& name) const;
    const FieldSpec& field(const QString& name) const; // throws std::out_of_range when unknown

private:
    std::vector<FieldSpec> m_fields;
    QHash<QString, int> m_index;
    int m_size = 0;
};

// A record buffer with its layout. Unused bytes are zero.
class Record {
public:
    explicit Record(const RecordLayout& layout);
    Record(const RecordLayout& layout, const QByteArray& bytes); // bytes must be layout.size() long

    const RecordLayout& layout() const { return *m_layout; }
    const QByteArray& bytes() const { return m_bytes; }
    QByteArray& bytes() { return m_bytes; }

    QString text(const QString& name) const;
    // By a field found once (layout().field(name)): for code that reads thousands of records.
    QString text(const FieldSpec& field) const;
    void appendText(QString& out, const FieldSpec& field) const; // text(field) appended to `out`
    void setText(const QString& name, const QString& value);
    std::optional<bool> flag(const QString& name) const;
    void setFlag(const QString& name, bool yes);

private:
    const RecordLayout* m_layout;
    QByteArray m_bytes;
};

// The text of field `spec` in a record's bytes, as Record::text reads it.
QString FieldText(const char* record, const FieldSpec& spec);

// The texts of one column of a long listing, made from the stored bytes of one or two fields of
// each record. A column often holds the same text record after record (the carrier, the payment,
// the appearance of the goods): then the text made for the last record is handed out again,
// shared, instead of a new one.
class RepeatedTexts {
public:
    template <typename Make>
    QString get(QByteArrayView first, QByteArrayView second, Make make)
    {
        if (m_made && first == QByteArrayView(m_first) && second == QByteArrayView(m_second))
            return m_text;
        m_first = first.toByteArray();
        m_second = second.toByteArray();
        m_text = make();
        m_made = true;
        return m_text;
    }

private:
    QByteArray m_first, m_second;
    QString m_text;
    bool m_made = false;
};

// A text a record does not keep as its window shows it: the field, its index in the layout and
// the text shown, trimmed as a record stores it.
struct TextNotKept {
    const FieldSpec* field = nullptr;
    int index = 0;
    QString shown;
};
// How a window shows field `index` read back from its record, where that is not the stored text
// itself (a code-list row the field keeps cut, shown whole again).
using ShownAgain = QString (*)(int index, QStringView stored);
// The first text field of `layout` whose text a record would not keep as the window shows it: one
// longer than the field's width in Windows-1252 bytes, or with a character the code page cannot
// hold. `shown` gives the window's text of a field by its index (nothing for a field it shows
// nowhere). Each text is written as every record writes its texts (WriteFixedText), read back as
// the window shows it again (`shownAgain`; none: as stored) and compared, trimmed, with the text
// shown. A flag is no text. Nothing when every text is kept.
std::optional<TextNotKept> FirstTextNotKept(const RecordLayout& layout,
                                            const std::function<std::optional<QString>(int index)>& shown,
                                            ShownAgain shownAgain = nullptr);
// What the clerk is told of such a text before anything is written, the field named by `caption`.
QString TextNotKeptMessage(const TextNotKept& text, const QString& caption);

// Two-digit line number: 1 gives "01", 50 gives "50".
QString LineSuffix(int line);

} // namespace tavorin
