#pragma once
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <vector>

#include "core/common/FormTexts.h"
#include "ui/platform/Report.h"

namespace tavorin::report {

// The pieces of the printed documents (the invoice summary, the two sides of the transport
// document): A4 portrait pages with 10 mm margins and no bands, so each page is one sheet whatever
// it holds, and every text stays on one line, cut at its object's edge (an amount, set to the
// right, is made smaller instead).

inline constexpr double DocumentWidth = 188;    // bands and boxes: the printable width less 1 mm at each side
inline constexpr double DocumentBandHeight = 6.8;

// An Arial text object, black unless coloured, centred down in its frame.
ReportObject& AddDocumentText(ReportPage& page, const QString& name, const QRectF& rect, const QString& text,
                              Qt::Alignment horizontal = Qt::AlignLeft, double pointSize = 9,
                              const QColor& colour = Qt::black);
// A box with a thin black outline, filled when a colour is given.
ReportObject& AddDocumentBox(ReportPage& page, const QString& name, const QRectF& rect, const QColor& fill = QColor());
// A thin black rule from the rectangle's top-left to its bottom-right corner.
ReportObject& AddDocumentRule(ReportPage& page, const QString& name, const QRectF& rect);
// "Pagina N di 2", centred at the foot ("txtPaginaNN").
void AddDocumentPageNumber(ReportPage& page, int number);

// The page of the goods lines: the lavender heading band with the seven column headings, the
// frame, the column rules, the 50 rows of seven cells ("txtQuant01" .. "txtPrezzoTot50") and the
// totals row ("txtAllImponibile", "txtAllImposta", "txtTotFattura"), then "Pagina 2 di 2".
void BuildGoodsLinesPage(ReportPage& page);

// Sets the first page to portrait, puts the logo into "imgLogo" when one is given, and each text
// into the object of its name (throwing std::runtime_error for a name the layout lacks).
void FillDocumentReport(Report& report, const std::vector<FormWrite>& texts, const QImage* logo = nullptr);

} // namespace tavorin::report
