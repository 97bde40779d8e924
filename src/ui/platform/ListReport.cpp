/*
 * Builds the landscape list report in two steps: a layout with empty body text, then a fill that
 * looks objects up by name, so the names given in the first step must match those used in the
 * second. The body's height is set from the number of lines. Printing chains both steps on a local
 * report.
 */
#include "ui/platform/ListReport.h"

#include "ui/platform/ReportOutput.h"
#include "ui/platform/ReportTheme.h"

namespace tavorin::report {

namespace {
// In millimetres: 277, the full width between the margins.
constexpr double PrintableWidth = 297 - 20; // A4 landscape within 10 mm margins

ReportObject& addBar(Band& band, const QString& name, double pointSize)
{
    ReportObject& bar = band.addText(name, QRectF(0, 0, PrintableWidth, 6));
    bar.style().family = fonts::ListBar();
    bar.style().pointSize = pointSize;
    bar.style().bold = true;
    bar.style().color = Qt::white;
    bar.style().alignment = Qt::AlignCenter;
    bar.fill = colours::ListTitle;
    return bar;
}
} // namespace

Report MakeListReport(const QString& footer)
{
    Report report(QStringLiteral("Riepilogo dati"));
    ReportPage& page = report.addPage(QStringLiteral("Page1"), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10));

    Band& title = page.addBand(BandKind::ReportTitle, QStringLiteral("ReportTitle"), 9);
    addBar(title, QStringLiteral("txtTitolo"), 9).setText(QStringLiteral("Riepilogo"));

    Band& data = page.addBand(BandKind::MasterData, QStringLiteral("MasterData"), FromUnits(10));
    // The list may be taller than one sheet.
    data.allowSplit = true;
    // The height stays 0 until FillListReport sets it from the row count.
    ReportObject& body = data.addText(QStringLiteral("txtRiepilogo"), QRectF(0, 0, PrintableWidth, 0));
    body.style().family = fonts::ListLines();
    body.style().pointSize = 8;
    body.style().linePitch = FromUnits(ListRowUnits);

    Band& foot = page.addBand(BandKind::Footer, QStringLiteral("Footer"), 8);
    ReportObject& stamp = addBar(foot, QStringLiteral("txtPagina"), 8);
    // Moved down 2 mm from where addBar put it, so the 6 mm bar ends at the bottom of the 8 mm
    // band.
    stamp.setRect(QRectF(0, 2, PrintableWidth, 6));
    stamp.style().expandVariables = true;
    stamp.setText(footer);
    return report;
}

void FillListReport(Report& report, const QString& title, const QStringList& lines)
{
    report.object(QStringLiteral("txtTitolo")).setText(title);
    ReportObject& body = report.object(QStringLiteral("txtRiepilogo"));
    // Without this a second fill would append to the first one's lines.
    body.clear();
    for (const QString& line : lines)
        body.addLine(line);
    // For example, 40 lines give 40 x 12.822 = 512.88 units, about 135.7 mm; an empty list gives
    // 0, leaving only the band's extra 10 units.
    const double height = FromUnits(double(lines.size()) * ListRowUnits);
    body.setHeight(height);
    report.band(QStringLiteral("MasterData")).setHeight(height + FromUnits(10));
}

void PrintListReport(const QString& title, const QStringList& lines, const QString& footer)
{
    Report report = MakeListReport(footer);
    FillListReport(report, title, lines);
    Print(report);
}

} // namespace tavorin::report
