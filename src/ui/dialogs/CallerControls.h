#pragma once
#include <QString>
#include <vector>

#include "core/common/FormTexts.h"

class QWidget;

namespace tavorin {

// The text of a named edit or label inside `window`. Throws std::logic_error naming the control
// when the window has none: a dialog that names a field its caller lacks is a programming error,
// told by the error boundary, never read as an empty field.
QString ControlText(const QWidget& window, const QString& control);

// Writes the texts into the named edits or labels of the registered window `windowName`
// ("frmDDT"), as a picker hands its result back to the window that opened it. Every control is
// found before the first write. Throws std::logic_error naming the window or the control when
// there is none, with nothing written: the picker's handler stops there, its window stays open,
// and the error boundary tells it.
void WriteCallerControls(const QString& windowName, const std::vector<FormWrite>& writes);

// The writes of a pick that hands its result to more than one window: every window and every
// control of them is found before the first write into any, so that a missing one leaves them all
// as they were.
struct CallerWrites {
    QString window;
    std::vector<FormWrite> writes;
};
void WriteCallerControls(const std::vector<CallerWrites>& windows);

} // namespace tavorin
