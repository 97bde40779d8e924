/*
 * Builds the printed diary card and fills it in two steps. MakeDeadlineCardReport lays out the
 * page with placeholder texts and gives each box a name; FillDeadlineCardReport finds the boxes by
 * those names and replaces the texts. The two share the row count and the suffix rule, but the
 * name stems are written out in both, so a renamed box has to change in both places.
 */
#include "ui/deadlines/DeadlineCardReport.h"

#include "core/common/PrintedTexts.h"
#include "core/common/Text.h"
#include "ui/platform/ReportTheme.h"
#include "ui/widgets/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace tavorin::report {

namespace {

// Rows start 10 apart from 24, so row 24 starts at 254 and ends at 260, just above the line at
// 265; one more row would cross it.
constexpr int Rows = 24;

// Pads to two digits, so row 7 gives "07" and the box names titCampo07 and txtCampo07.
QString rowSuffix(int row) { return QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0')); }

// The layout's own picture: a yellow folder.
QImage folderPicture()
{
    QImage image(170, 130, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels; clearing it keeps the area around the folder
    // transparent.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(theme::picture::FolderEdge, 4));
    p.setBrush(theme::picture::FolderBack);
    QPainterPath back;
    back.moveTo(8, 26);
    back.lineTo(60, 26);
    back.lineTo(72, 12);
    back.lineTo(160, 12);
    back.lineTo(160, 120);
    back.lineTo(8, 120);
    back.closeSubpath();
    p.drawPath(back);
    // Drawn second, the front panel covers the back from y 40 down and leaves the tab showing
    // above.
    p.setBrush(theme::picture::FolderFront);
    p.drawRoundedRect(QRectF(8, 40, 152, 80), 6, 6);
    return image;
}

ReportObject& band(ReportPage& page, const QString& name, const QRectF& rect, const QString& text)
{
    ReportObject& object = page.addText(name, rect);
    object.style().family = fonts::CardText();
    // The height picks the type size: the title band, 9 high, gets 16 points, and the closing
    // band, 6 high, gets 10.
    object.style().pointSize = rect.height() > 8 ? 16 : 10;
    object.style().color = Qt::white;
    object.style().alignment = Qt::AlignCenter;
    object.style().wordWrap = true;
    object.fill = colours::CardBand;
    object.setText(text);
    return object;
}

} // namespace

Report MakeDeadlineCardReport()
{
    Report report(QStringLiteral("Scheda informativa"));
    ReportPage& page = report.addPage(QStringLiteral("Page1"), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10));
    page.addPicture(QStringLiteral("imgLogo"), QRectF(3, 3, 17, 13)).setPicture(folderPicture());
    band(page, QStringLiteral("txtTitolo"), QRectF(23, 3, 165, 9), QStringLiteral("Titolo Scheda"));
    page.addLine(QStringLiteral("linSepara01"), QRectF(23, 16, 165, 0)).outline = Qt::black;
    for (int row = 1; row <= Rows; ++row) {
        const double top = 24 + 10 * (row - 1);
        const QString design = QStringLiteral("Campo %1").arg(row);
        ReportObject& title = page.addText(QStringLiteral("titCampo") + rowSuffix(row), QRectF(3, top, 52, 6));
        title.style().family = fonts::CardText();
        title.style().pointSize = 9;
        title.style().color = Qt::white;
        title.style().alignment = Qt::AlignLeft | Qt::AlignVCenter;
        title.fill = colours::CardCaption;
        title.setText(design);
        ReportObject& value = page.addText(QStringLiteral("txtCampo") + rowSuffix(row), QRectF(60, top, 128, 6));
        value.style().family = fonts::CardText();
        value.style().pointSize = 10;
        value.style().alignment = Qt::AlignLeft | Qt::AlignVCenter;
        value.setText(design);
    }
    page.addLine(QStringLiteral("linSepara02"), QRectF(3, 265, 185, 0)).outline = Qt::black;
    band(page, QStringLiteral("txtCalce"), QRectF(3, 269, 185, 6), QStringLiteral("Termine scheda"));
    return report;
}

void FillDeadlineCardReport(Report& report, const FormTexts& card, const QDateTime& now)
{
    const auto t = [&card](const char* control) { return Trim(card.get(QLatin1String(control))); };
    const auto flag = [&card](const char* control) {
        return card.checked(QLatin1String(control)) ? QStringLiteral("Sì") : QStringLiteral("No");
    };
    // The captions, not the control names, tell what a value means here: txtNumTessera is printed
    // as the municipality and txtOfficina as the payment method. The array order is the order on
    // paper. Joined values keep their separators when the controls are empty, so a card without a
    // time prints ":".
    const std::pair<QString, QString> rows[20] = {
        {QStringLiteral("Data scadenza:"), t("txtGiorno") + QLatin1Char(' ') + t("txtMese") + QLatin1Char(' ') + t("lblAnno")},
        {QStringLiteral("Ora appuntamento:"), t("txtOreApp") + QLatin1Char(':') + t("txtMinutiApp")},
        {QStringLiteral("Giorni preavviso:"), t("txtAvviso")},
        {QStringLiteral("Cognome e nome contatto:"), t("txtPagatore")},
        {QStringLiteral("Codice fiscale:"), t("txtCodFisc")},
        {QStringLiteral("Comune di residenza:"), t("txtNumTessera")},
        {QStringLiteral("Questioni in sospeso:"), t("txtCarica")},
        {QStringLiteral("Tel. cellulare:"), t("txtTelCel")},
        {QStringLiteral("Tel. preferenziale:"), t("txtRecapito")},
        {QStringLiteral("Operatore telefonico:"), t("txtAnticipi")},
        {QStringLiteral("Luogo appuntamento:"), t("txtComplessivo")},
        {QStringLiteral("Durata prevista:"), t("txtRateazione")},
        {QStringLiteral("Agente incaricato:"), t("txtBeneficiario")},
        {QStringLiteral("Causale scadenza:"), t("txtDettagli")},
        {QStringLiteral("Modalità di pagamento:"), t("txtOfficina")},
        {QStringLiteral("Importo in euro:"), t("txtCosto")},
        {QStringLiteral("Estremi ricevuta:"), t("txtContatto")},
        {QStringLiteral("Note:"), t("txtNote")},
        {QStringLiteral("Appuntamento da confermare:"), flag("chkDaConfermare")},
        {QStringLiteral("Pagamento effettuato:"), flag("chkEffettuata")},
    };
    // Portrait is set again at each filling, whatever orientation the page had.
    report.page(0).setOrientation(QPageLayout::Portrait);
    report.object(QStringLiteral("txtTitolo")).setText(QStringLiteral("SCHEDA SCADENZA O APPUNTAMENTO"));
    for (int row = 1; row <= Rows; ++row) {
        // Row 20 reads rows[19]; rows 21 to 24 never index the array and get a single space, which
        // replaces a placeholder such as "Campo 21".
        const bool filled = row <= 20;
        report.object(QStringLiteral("titCampo") + rowSuffix(row)).setText(filled ? rows[row - 1].first : QStringLiteral(" "));
        report.object(QStringLiteral("txtCampo") + rowSuffix(row)).setText(filled ? rows[row - 1].second : QStringLiteral(" "));
    }
    report.object(QStringLiteral("txtCalce"))
        .setText(PrintedAtText(QStringLiteral("Stampa eseguita"), now));
}

} // namespace tavorin::report
