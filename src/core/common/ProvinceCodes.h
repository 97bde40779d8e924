#pragma once
#include <QStringList>

namespace tavorin {

// The province codes of the drop-down lists of the residence and birth provinces, in their order.
QStringList ProvinceCodes();

} // namespace tavorin
