/*
 * Lays out the one-page card, fills it and exports it as a PDF. CardReport builds the page with
 * placeholder texts under fixed object names, and FillCardReport later finds the same objects by
 * those names to replace the texts. The names are therefore the contract between the two, and a
 * rename must be made in both. A card has to be filled before ExportCardPdf, which writes whatever
 * texts it holds.
 */
#include "ui/platform/CardReport.h"

#include "core/common/Clock.h"
#include "core/common/DataFolder.h"
#include "core/common/PrintedTexts.h"
#include "ui/platform/Platform.h"
#include "core/common/RecordLayout.h"
#include "ui/platform/ReportTheme.h"

namespace tavorin::report {

namespace {


TextStyle arial(double points, const QColor& colour, Qt::Alignment alignment)
{
    TextStyle style;
    style.family = fonts::CardText();
    style.pointSize = points;
    style.color = colour;
    style.alignment = alignment;
    return style;
}

} // namespace

Report CardReport()
{
    Report card(QStringLiteral("Scheda informativa"));
    ReportPage& page = card.addPage(QStringLiteral("Page1"), QPageLayout::Portrait);
    page.addPicture(QStringLiteral("imgLogo"), QRectF(3, 3, 17, 13));
    ReportObject& title = page.addText(QStringLiteral("txtTitolo"), QRectF(23, 3, 165, 9));
    title.style() = arial(16, Qt::white, Qt::AlignCenter);
    title.fill = colours::CardBand;
    title.setText(QStringLiteral("Titolo Scheda"));
    page.addLine(QStringLiteral("linSepara01"), QRectF(23, 16, 165, 0)).outline = Qt::black;
    for (int n = 1; n <= CardRows; ++n) {
        // Rows are 10 mm apart and 6 mm high: row 1 starts at 24, row 24 at 24 + 10 * 23 = 254 and
        // ends at 260, just above the closing line at 265. One more row would start at 264 and run
        // across that line.
        const double top = 24 + 10 * (n - 1);
        ReportObject& caption = page.addText(QStringLiteral("titCampo") + LineSuffix(n), QRectF(3, top, 52, 6));
        caption.style() = arial(9, Qt::white, Qt::AlignLeft | Qt::AlignVCenter);
        caption.fill = colours::CardCaption;
        caption.setText(QStringLiteral("Campo %1").arg(n));
        ReportObject& value = page.addText(QStringLiteral("txtCampo") + LineSuffix(n), QRectF(60, top, 128, 6));
        value.style() = arial(10, Qt::black, Qt::AlignLeft | Qt::AlignVCenter);
        value.setText(QStringLiteral("Campo %1").arg(n));
    }
    page.addLine(QStringLiteral("linSepara02"), QRectF(3, 265, 185, 0)).outline = Qt::black;
    ReportObject& foot = page.addText(QStringLiteral("txtCalce"), QRectF(3, 269, 185, 6));
    foot.style() = arial(10, Qt::white, Qt::AlignCenter);
    foot.fill = colours::CardBand;
    foot.setText(QStringLiteral("Termine scheda"));
    return card;
}

QString CardFootText()
{
    return PrintedAtText(QStringLiteral("Stampa eseguita"), Clock::now());
}

// Takes at most CardRows rows: a 25th would ask for "titCampo25", which the layout does not have.
// With ten rows on a fresh card, row 11 still prints its placeholder "Campo 11", so a caller that
// wants blank rows must pass them with empty texts.
void FillCardReport(Report& card, const QString& title, const std::vector<std::pair<QString, QString>>& rows)
{
    card.page(0).setOrientation(QPageLayout::Portrait);
    card.object(QStringLiteral("txtTitolo")).setText(title);
    int n = 0;
    for (const auto& [caption, value] : rows) {
        // Raised before use because the object names count from 1, while the rows come from index
        // 0.
        ++n;
        card.object(QStringLiteral("titCampo") + LineSuffix(n)).setText(caption);
        card.object(QStringLiteral("txtCampo") + LineSuffix(n)).setText(value);
    }
    card.object(QStringLiteral("txtCalce")).setText(CardFootText());
}

void ExportCardPdf(const Report& card, const QString& fileName)
{
    const QString path = DataFolder::file(fileName);
    ExportPdf(card, path,
              PdfInfo{.title = QStringLiteral("Scheda informativa"), .creator = QStringLiteral("Quellaro Software"),
                      .subject = QStringLiteral("Scheda informativa"), .author = QStringLiteral("Quellaro Software")});
    // The quotes keep a path with spaces in one piece for the shell.
    if (platform::dialogs().ask(
            QStringLiteral("L'esportazione della scheda in PDF è terminata con successo.\r\n\r\nSi vuole aprire il file?")))
        platform::shell().open(QLatin1Char('"') + path + QLatin1Char('"'));
}

} // namespace tavorin::report
