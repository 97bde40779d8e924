#pragma once
#include <QColor>
#include <QString>

// The colours and type faces of the printed pages, named by what they are for. They stand here, on the floor of
// the report layouts, rather than with the windows' colours in ui/widgets/Theme.h, so the shared
// layouts of this folder can use them; a report of an area takes its colours from here too. The
// rule of Theme.h holds: no other file builds a colour of its own.

namespace tavorin::report::colours {

// The printed cards (customer, article, diary): the title and foot bands, the captions' ground.
inline constexpr QColor CardBand(0xFF, 0x8C, 0x00);
inline constexpr QColor CardCaption(0x00, 0x80, 0x80);
// The title bar of a printed list.
inline constexpr QColor ListTitle(0x70, 0x80, 0x90);
// The printed documents (invoice summary, transport document): the heading bands, and the boxes of
// the number, the date and the totals.
inline constexpr QColor DocumentHeading(0xE6, 0xE6, 0xFA);
inline constexpr QColor DocumentBox(0xF5, 0xF5, 0xDC);
// The transport document's warning line and its down-payment and balance texts.
inline constexpr QColor DocumentWarning(0xDC, 0x14, 0x3C);
inline constexpr QColor DocumentRemark(0xA5, 0x2A, 0x2A);

} // namespace tavorin::report::colours

// The type faces of the printed pages (their sizes are each object's, in points).
namespace tavorin::report::fonts {

// A text object that names no face of its own, the printed cards, the printed documents.
inline QString PageText() { return QStringLiteral("Arial"); }
inline QString CardText() { return QStringLiteral("Arial"); }
inline QString DocumentText() { return QStringLiteral("Arial"); }
// A printed list: its title and foot bars, its fixed-width lines.
inline QString ListBar() { return QStringLiteral("Verdana"); }
inline QString ListLines() { return QStringLiteral("Courier New"); }

} // namespace tavorin::report::fonts
