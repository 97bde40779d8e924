#include "ui/common/Theme.h"

#include "ui/common/AppWindows.h"

namespace tavorin::theme {

QFont CaptionFont() { return LayoutFont("Verdana", 11, true); }

QFont DocumentFieldFont() { return LayoutFont("Verdana", 12); }

QFont StatusFont() { return LayoutFont("Tahoma", 12); }

} // namespace tavorin::theme
