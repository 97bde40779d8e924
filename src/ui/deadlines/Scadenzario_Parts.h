#pragma once
#include <QColor>
#include <QString>

// What the files of the diary window (Scadenzario*.cpp) share: its colours and caption.
namespace tavorin::diary_window {

inline const QColor kTop(0x42, 0x7A, 0xA8);
inline const QColor kGround(0xC8, 0xD6, 0xE3);
inline const QColor kSlateBlue(0x48, 0x3D, 0x8B);
inline const QColor kInk(0x1C, 0x2A, 0x3A);
inline const QColor kRed(0xC0, 0x1E, 0x1E);
inline const QColor kBlue(0x1F, 0x5F, 0xB0);
inline const QColor kEdge(0xA9, 0xBE, 0xD3);

QString caption();

} // namespace tavorin::diary_window
