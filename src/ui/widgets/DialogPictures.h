#pragma once
#include <QImage>
#include <QPixmap>

namespace tavorin {

// The pictures drawn by the program itself, so it needs no picture files of its own.

// The logo used when Logo.bmp is missing or cannot be read: a blue euro sign on white, 297 x 184.
QImage DefaultLogoPicture();
// The blank logo: 2 x 2 white pixels.
QImage BlankLogoPicture();

// Small pictures of the dialogs, `size` pixels square.
QPixmap EuroIcon(int size);     // back to the default logo
QPixmap EraserIcon(int size);   // blank logo
QPixmap ClearIcon(int size);    // empty a field
QPixmap CheckBadge(int size);   // heading of the identifier checks
QPixmap PictureIcon(int size);  // heading of the logo window

} // namespace tavorin
