#pragma once
// The text a list of window writes (or of printed objects) gives one control.
#include "core/common/FormTexts.h"

#include <initializer_list>
#include <utility>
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

// A window's texts (UTF-8), by control name.
inline FormTexts FormOf(std::initializer_list<std::pair<const char*, const char*>> texts)
{
    FormTexts form;
    for (const auto& [control, text] : texts)
        form.set(QLatin1String(control), QString::fromUtf8(text));
    return form;
}

} // namespace tavorin::testing
