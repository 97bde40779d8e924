#pragma once
#include <QString>

// What the files of the diary window (Scadenzario*.cpp) share: its caption.
namespace tavorin::diary_window {

QString caption();

} // namespace tavorin::diary_window
