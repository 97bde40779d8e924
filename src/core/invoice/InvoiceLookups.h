#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/common/FormTexts.h"
#include "core/common/KeyFilters.h"
#include "core/invoice/CodeLists.h"

namespace tavorin {

// The window a lookup button of the invoice header opens.
enum class LookupWindow {
    CodeListPicker, // one of the code-list pickers; `list` says which
    DatePicker,
    CustomerSearch,
};

// How the field beside a lookup button answers the keyboard.
enum class LookupKeys {
    None,     // the field is typed and has its own input rules
    CodeList, // read-only: Backspace/Delete clear it, Left/Right pass, any other key opens its picker
    Date,     // read-only: Backspace/Delete clear it, any other key opens the date picker
};

// A picture button beside a header field and the window it opens with its caller tag. The picker
// writes the chosen value into the invoice window itself; the button reads nothing back.
struct HeaderLookup {
    QString button; // "impDivisa"
    QString field;  // the field the pick fills ("txtDivisa"; the customer search fills eleven, from this one)
    LookupWindow window = LookupWindow::CodeListPicker;
    std::optional<CodeList> list;
    QString tag;
    LookupKeys keys = LookupKeys::None;
};

// The fifteen lookup buttons of the invoice header, in the order of the form.
const QList<HeaderLookup>& InvoiceHeaderLookups();
const HeaderLookup* LookupOfButton(const QString& button);
// The lookup that a field's keys open; none for a field that is typed.
const HeaderLookup* LookupOfKeyField(const QString& field);

// The two pairs of "Inserisci in XML" boxes of the customer: of each pair the XML file carries the
// value under the ticked box.
QString CheckBoxPartner(const QString& box); // empty for a box outside the pairs
// After the user toggled `box` (whose new state `texts` already holds), its partner takes the
// opposite state, whatever the two showed before. Boxes outside the pairs are left alone.
void ApplyCheckBoxPairToggle(FormTexts& texts, const QString& box);

} // namespace tavorin
