#pragma once
#include <QString>

class QWidget;

namespace tavorin {

// The text of a named edit or label inside `window`; empty when there is none.
QString ControlText(const QWidget* window, const QString& control);

// Writes `text` into the named edit or label of the registered window `windowName` ("frmDDT"), as
// a picker hands its result back to the window that opened it. False when the window or the
// control does not exist.
bool WriteControlText(const QString& windowName, const QString& control, const QString& text);

} // namespace tavorin
