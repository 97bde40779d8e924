#pragma once
#include <QHash>
#include <QString>
#include <vector>

#include "core/common/RecordLayout.h"

namespace tavorin {

// The texts of a window's controls by control name ("txtNumero", "txtQuant07", "lblTotFattura").
// The rules in the core work on these; a window collects them from its controls and writes
// back what a rule changed. A check box or radio button is held as "1" (ticked) or "0".
class FormTexts {
public:
    QString get(const QString& name) const { return m_values.value(name); }
    void set(const QString& name, const QString& value) { m_values.insert(name, value); }
    bool contains(const QString& name) const { return m_values.contains(name); }

    bool checked(const QString& name) const { return m_values.value(name) == QStringLiteral("1"); }
    void setChecked(const QString& name, bool on) { set(name, on ? QStringLiteral("1") : QStringLiteral("0")); }

    // The control of goods line `line` (1..50) in a column: line("txtQuant", 7) is "txtQuant07".
    static QString line(const QString& prefix, int line) { return prefix + LineSuffix(line); }
    QString get(const QString& prefix, int lineNumber) const { return get(line(prefix, lineNumber)); }
    void set(const QString& prefix, int lineNumber, const QString& value) { set(line(prefix, lineNumber), value); }

    const QHash<QString, QString>& values() const { return m_values; }
    bool operator==(const FormTexts& other) const = default;

private:
    QHash<QString, QString> m_values;
};

// One write into a window: a control and its text; a check box or radio button gets "1" (ticked)
// or "0".
struct FormWrite {
    QString control;
    QString text;
    bool operator==(const FormWrite&) const = default;
};

// Whether `control` in `form` still holds what `loaded` (the texts of a stored document as it was
// loaded on screen) put there, blanks around them aside. The settings values a window keeps (the
// invoice's issuer, the transport document's seller) are the clerk's: such a value is left out of
// the settings, so that an old document's never becomes every later one's; a changed one is written.
bool StillAsLoaded(const FormTexts& form, const FormTexts* loaded, const QString& control);

// Packs `names` into `storage` and makes each name a view of it, so that copies of a name share
// it without counting references: a stored record goes to its window as hundreds of writes, each
// naming its control. `storage` must outlive every copy: for the program-long tables of the record
// types only.
void PackNames(std::vector<QString>& names, QString& storage);

} // namespace tavorin
