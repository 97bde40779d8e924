// The header values of the invoice window that are chosen, not typed: the code-list pickers, the
// date picker and the customer search, opened from their buttons and from the keys of their
// fields, and the customer's two pairs of "Inserisci in XML" boxes.
#include "ui/invoice/FattureXML.h"

#include "ui/widgets/Commands.h"
#include "core/common/KeyFilters.h"
#include "core/invoice/InvoiceLookups.h"
#include "ui/customers/TrovaClienti.h"
#include "ui/dialogs/Calendario.h"
#include "ui/dialogs/CodeListPickerWindow.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/widgets/KeyRules.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/FormControls.h"

#include <QAbstractButton>
#include <QCheckBox>

namespace tavorin {

void TfrmFattureXML::buildLookups()
{
    for (const HeaderLookup& lookup : InvoiceHeaderLookups()) {
        QAbstractButton* button = NamedButton(m_container, lookup.button);
        OnClick(button, this, [this, &lookup] { OpenPicker(lookup); });

        if (lookup.keys == LookupKeys::None)
            continue;
        LineEdit* field = header(lookup.field);
        const ChoiceFieldKind kind =
            lookup.keys == LookupKeys::Date ? ChoiceFieldKind::Date : ChoiceFieldKind::CodeList;
        // The key goes on after the rule: the field is read-only, so it changes nothing.
        AddKeyRule(field, [this, &lookup, field, kind](KeyPress& key) {
            guarded([&] {
                switch (ChoiceFieldKeyAction(kind, key.key)) {
                case ChoiceKeyAction::Clear:
                    field->setText(QString());
                    break;
                case ChoiceKeyAction::Open:
                    OpenPicker(lookup);
                    break;
                case ChoiceKeyAction::Pass:
                    break;
                }
            });
        });
    }

    // A user's toggle leaves the other box of its pair opposite; boxes set from code change alone.
    for (auto it = m_checks.cbegin(); it != m_checks.cend(); ++it) {
        const QString box = it.key();
        QCheckBox* partner = m_checks.value(CheckBoxPartner(box));
        if (!partner)
            continue;
        // The pair's rule follows the tick at once, whatever the field being edited holds.
        OnSignal(
            it.value(), &QCheckBox::clicked, this,
            [box, partner](bool checked) {
                FormTexts texts;
                texts.setChecked(box, checked);
                ApplyCheckBoxPairToggle(texts, box);
                partner->setChecked(texts.checked(partner->objectName()));
            },
            FocusedField::KeptAsTyped);
    }
}

// The picker writes its choice into this window itself; nothing is read back here.
void TfrmFattureXML::OpenPicker(const HeaderLookup& lookup)
{
    switch (lookup.window) {
    case LookupWindow::CodeListPicker:
        ShowCodeListPicker(this, *lookup.list, lookup.tag);
        break;
    case LookupWindow::DatePicker:
        ShowDatePicker(this, lookup.tag);
        break;
    case LookupWindow::CustomerSearch:
        ShowCustomerSearch(this, lookup.tag);
        break;
    }
}

} // namespace tavorin
