/*
 * Lays out the blank two-page paper summary of an electronic invoice: positions, captions and
 * placeholders, with no invoice data read. MakeInvoiceSummaryReport adds the pages in order;
 * buildFirstPage places the logo, the heading boxes and three sections drawn by addSection, and
 * BuildGoodsLinesPage draws the second page. The data come in later through the object names, so
 * those names are the contract with the code that fills the report.
 */
#include "ui/invoice/InvoiceSummaryReport.h"

#include "ui/platform/DocumentReport.h"
#include "ui/platform/ReportTheme.h"

#include <QStringList>

namespace tavorin::report {

namespace {

// A section of page 1: the lavender bar with its title, then a row every 6 mm of a fixed label
// and the object that the print fills.
struct Row {
    const char16_t* label;
    // Needs a three-letter prefix such as "txt": addSection cuts three characters off to name the
    // caption.
    const char* object;
};

// The rows are not measured against what follows, so the caller must leave room. The 13 rows of
// DITTA EMITTENTE start at 54, the last sits at 54 + 12 * 6 = 126 and ends at 130, just before the
// next bar at 134.
void addSection(ReportPage& page, const QString& name, const QString& title, double barTop, double firstRow,
                std::initializer_list<Row> rows)
{
    AddDocumentBox(page, QStringLiteral("shp") + name, QRectF(1, barTop, DocumentWidth, DocumentBandHeight),
                   colours::DocumentHeading);
    AddDocumentText(page, QStringLiteral("lbl") + name, QRectF(1, barTop + 1.2, DocumentWidth, 4.4), title,
                    Qt::AlignHCenter);
    double y = firstRow;
    for (const Row& row : rows) {
        const QString object = QString::fromLatin1(row.object);
        // "txtIBAN" gives the caption "lblIBAN". Captions take 2 to 52 across the page and values
        // 55 to 189, so a longer caption has little room before it meets its value.
        AddDocumentText(page, QStringLiteral("lbl") + object.mid(3), QRectF(2, y, 50, 4),
                        QString::fromUtf16(row.label));
        // The dashes stay on paper for a row whose object gets no other text.
        AddDocumentText(page, object, QRectF(55, y, 134, 4), QStringLiteral("---"));
        y += 6;
    }
}

void buildFirstPage(ReportPage& page)
{
    page.addPicture(QStringLiteral("imgLogo"), QRectF(1, 1, 79, 39));

    AddDocumentBox(page, QStringLiteral("shpTipoDocumento"), QRectF(83, 1, 106, DocumentBandHeight),
                   colours::DocumentHeading);
    AddDocumentText(page, QStringLiteral("txtTipoDocumento"), QRectF(84, 2.5, 103.8, 4),
                    QStringLiteral("TIPO DOCUMENTO"), Qt::AlignHCenter);
    // Positions are set by hand because the boxes differ in height: they cover 10 to 19, 21 to 29
    // and 31 to 39, which keeps them level with the logo, whose lower edge is at 40.
    struct Datum {
        const char* object;
        const char16_t* label;
        double boxTop, boxHeight, textTop;
    };
    const Datum data[] = {
        {"txtNumero", u"Numero documento:", 10, 9, 12.5},
        {"txtData", u"Data emissione:", 21, 8, 23},
        {"txtDivisa", u"Valuta importi:", 31, 8, 33},
    };
    // One name yields three objects: "txtData" is the value, "shpData" its box and "lblData" its
    // caption. The box goes in first, with the texts placed over it.
    for (const Datum& d : data) {
        const QString object = QString::fromLatin1(d.object);
        AddDocumentBox(page, QStringLiteral("shp") + object.mid(3), QRectF(83, d.boxTop, 106, d.boxHeight),
                       colours::DocumentBox);
        AddDocumentText(page, QStringLiteral("lbl") + object.mid(3), QRectF(84, d.textTop, 35, 4),
                        QString::fromUtf16(d.label));
        AddDocumentText(page, object, QRectF(120, d.textTop, 68, 4), QStringLiteral("---"));
    }

    addSection(page, QStringLiteral("Ditta"), QStringLiteral("DITTA EMITTENTE"), 44, 54,
               {
                   {u"Denominazione Ditta:", "txtDenominazioneDitta"},
                   {u"Cognome e nome:", "txtCognomeDitta"},
                   {u"Partita IVA:", "txtIdCodiceDitta"},
                   {u"Codice fiscale:", "txtCodFiscDitta"},
                   {u"Regime Fiscale:", "txtRegimeFiscaleDitta"},
                   {u"Indirizzo sede e n. civico:", "txtIndirizzoDitta"},
                   {u"Comune sede:", "txtComuneDitta"},
                   {u"Provincia sede:", "txtProvDitta"},
                   {u"Telefono:", "txtTelefonoDitta"},
                   {u"Indirizzo email:", "txtEmailDitta"},
                   {u"Ufficio REA:", "txtUfficioDitta"},
                   {u"Numero REA:", "txtNumeroREADitta"},
                   {u"Stato liquidazione:", "txtStatoLiquidazioneDitta"},
               });
    // Ten rows from 144 end at 202, so one more would run over the bar at 205.
    addSection(page, QStringLiteral("Cliente"), QStringLiteral("CLIENTE"), 134, 144,
               {
                   {u"Denominazione Ditta:", "txtDenominazioneCliente"},
                   {u"Cognome e nome:", "txtCognomeCliente"},
                   {u"Partita IVA / ID fiscale estero:", "txtIdCodiceCliente"},
                   {u"Codice fiscale:", "txtCodFiscCliente"},
                   {u"Paese di rilascio:", "txtPaeseCliente"},
                   {u"Codice Destinatario:", "txtCodiceDest"},
                   {u"Indirizzo PEC Destinatario:", "txtPecDest"},
                   {u"Indirizzo sede e n. civico:", "txtIndirizzoCliente"},
                   {u"Comune sede:", "txtComuneCliente"},
                   {u"Nazione sede:", "txtNazioneCliente"},
               });
    // Six rows from 216 end at 250, and the note's box begins at 254.
    addSection(page, QStringLiteral("AltriDati"), QStringLiteral("ALTRI DATI"), 205, 216,
               {
                   {u"Causale fattura:", "txtCausale"},
                   {u"Beneficiario pagamento:", "txtBeneficiario"},
                   {u"Dati pagamento:", "txtPagamento"},
                   {u"Codice IBAN:", "txtIBAN"},
                   {u"Documento di trasporto:", "txtDDT"},
                   {u"Annotazioni personali:", "txtAnnotazioni"},
               });

    AddDocumentBox(page, QStringLiteral("shpNota"), QRectF(1, 254, DocumentWidth, 14.8));
    // One sentence runs on into lblNota02, so a change of wording needs the break between the two
    // lines chosen again by hand.
    AddDocumentText(page, QStringLiteral("lblNota01"), QRectF(3.8, 257, 184, 4),
            QStringLiteral("Il presente documento è costituito da 2 pagine, non ha valore fiscale e ha lo scopo di "
                           "fornire una sintesi dei dati riportati"));
    AddDocumentText(page, QStringLiteral("lblNota02"), QRectF(3.8, 262, 184, 4),
            QStringLiteral("nella fattura elettronica da trasmettere all'Agenzia delle Entrate in formato XML tramite "
                           "il Sistema di Interscambio."));
    AddDocumentPageNumber(page, 1);
}

} // namespace

Report MakeInvoiceSummaryReport()
{
    Report report(QStringLiteral("Sintesi fattura elettronica"));
    // Margins of 10 mm leave 190 of the 210 mm width of an A4 sheet, and the first page's rows end
    // at 189.
    buildFirstPage(report.addPage(QStringLiteral("Page1"), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10)));
    BuildGoodsLinesPage(report.addPage(QStringLiteral("Page2"), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10)));
    return report;
}


} // namespace tavorin::report
