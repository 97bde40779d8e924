#include "core/common/RequiredFields.h"

#include "core/common/Text.h"

namespace tavorin {

std::optional<RequiredField> FirstMissingField(const FormTexts& texts, std::span<const RequiredField> required)
{
    for (const RequiredField& field : required)
        if (Trim(texts.get(field.control)).isEmpty())
            return field;
    return std::nullopt;
}

} // namespace tavorin
