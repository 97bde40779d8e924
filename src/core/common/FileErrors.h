#pragma once
#include <QString>

namespace tavorin {

// Why a file call failed, in the words the clerk reads: the C library's own texts are English
// under the C locale, and name nothing a shop can act on.
QString FileErrorReason(int error);

} // namespace tavorin
