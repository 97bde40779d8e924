/*
 * Normalises the text of an identifier entry, turning " ab1 " into "AB1".
 */
#include "core/app/CheckResult.h"

#include "core/common/Text.h"

namespace tavorin {

QString TypedCheckEntry(const QString& text)
{
    return UpperCaseAscii(Trim(text));
}

} // namespace tavorin
