/*
 * Walks a card's required fields in the order given and turns the first blank one into a refusal,
 * ignoring the rest.
 */
#include "core/common/RequiredFields.h"

#include "core/common/Text.h"

namespace tavorin {

std::optional<Refusal> FirstMissingField(const FormTexts& texts, std::span<const RequiredField> required)
{
    for (const RequiredField& field : required)
        if (Trim(texts.get(field.control)).isEmpty())
            return Refusal{field.warning, field.control};
    return std::nullopt;
}

} // namespace tavorin
