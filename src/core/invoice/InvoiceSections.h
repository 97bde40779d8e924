#pragma once
#include <QString>
#include <array>

#include "core/invoice/CheckFailure.h"

namespace tavorin {

// The section tabs of the invoice window, left to right. The other-data section sits in the fourth
// place, before the summary and the XML sections.
struct InvoiceSectionTab {
    InvoiceSection section;
    const char16_t* title;  // drawn on the tab, white capitals
    const char16_t* hint;   // the status line while the mouse is over the tab
    const char16_t* focus;  // the control that takes the focus when the tab is clicked
};
const std::array<InvoiceSectionTab, 6>& InvoiceSectionTabs();
const InvoiceSectionTab& InvoiceSectionTabOf(InvoiceSection section);

// "01".."06": the suffix of the section's panel and tab pictures (panSezione04, btnSezioneBlu_04).
QString SectionSuffix(InvoiceSection section);

} // namespace tavorin
