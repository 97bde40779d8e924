#pragma once
#include <optional>

#include "core/common/FormTexts.h"
#include "core/invoice/CheckFailure.h"

namespace tavorin {

// The first mandatory field that a save finds empty. The document type, number and date lie in the
// window's top row, always in view: for them no section is brought forward (showSection false).
struct SaveCheckFailure {
    CheckFailure failure;
    bool showSection = true;
    bool operator==(const SaveCheckFailure&) const = default;
};

// The eight fields an invoice needs before it is saved, tested in order; a text of blanks is empty.
// Only the first goods line is required.
std::optional<SaveCheckFailure> FirstSaveCheckFailure(const FormTexts& form);

} // namespace tavorin
