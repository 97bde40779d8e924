#pragma once
#include <optional>

#include "core/common/FormTexts.h"
#include "core/invoice/CheckFailure.h"

namespace tavorin {

// The eight fields an invoice needs before it is saved, tested in order; a text of blanks is empty.
// Only the first goods line is required. The document type, number and date lie in the window's top
// row, always in view: their failure names the section `shown`, so the window stays where it is.
std::optional<CheckFailure> FirstSaveCheckFailure(const FormTexts& form, InvoiceSection shown);

} // namespace tavorin
