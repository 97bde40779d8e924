#pragma once
// The text a list of window writes (or of printed objects) gives one control.
#include "core/common/FormTexts.h"

#include <vector>

namespace tavorin::testing {

// The text of the first write into `control`; "<missing>" when none writes it.
inline QString WrittenText(const std::vector<FormWrite>& writes, const QString& control)
{
    for (const FormWrite& w : writes) {
        if (w.control == control)
            return w.text;
    }
    return QStringLiteral("<missing>");
}

} // namespace tavorin::testing
