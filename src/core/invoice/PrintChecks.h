#pragma once
#include <optional>

#include "core/common/FormTexts.h"
#include "core/invoice/CheckFailure.h"

namespace tavorin {

// The first reason that stops the print of the invoice on screen, tested in order: the invoice
// must be in the archive (a record position), then the fields that a save demands. `open` is the
// section on screen: the archive position and the fields of the top row, always in view, leave it
// open (their failure names it), the others name the section that holds them. A text of blanks
// counts as empty.
std::optional<CheckFailure> FirstPrintCheckFailure(const FormTexts& form, InvoiceSection open);

} // namespace tavorin
