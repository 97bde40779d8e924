#pragma once
#include <QString>
#include <optional>
#include <span>

#include "core/common/FormTexts.h"
#include "core/common/Refusal.h"

namespace tavorin {

// A field a card must have filled before "Salva" stores it: its control, and the warning that
// asks the clerk for it, in Italian as the clerk reads it.
struct RequiredField {
    QString control;
    QString warning;
    bool operator==(const RequiredField&) const = default;
};

// The refusal of the first of `required`, in their order, whose text in `texts` is empty once
// trimmed (its warning, focusing its field): a text of blanks fills nothing, and the clerk is sent
// to one field at a time, the card's first lacking one. Empty when every one is filled.
std::optional<Refusal> FirstMissingField(const FormTexts& texts, std::span<const RequiredField> required);

} // namespace tavorin
