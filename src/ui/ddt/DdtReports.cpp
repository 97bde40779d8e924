/*
 * Lays out the two printed sides of the transport document as fixed pages of captions, boxes and
 * text objects. The front is filled by four builders that write to the same page one after
 * another, each with absolute coordinates, so enlarging one section does not push down the ones
 * below it. Fields and section bands derive the names of their objects from one base name. Texts
 * that carry data are created empty, which makes their object names the link to whatever fills
 * them later. The back is handed whole to a shared builder of goods pages.
 */
#include "ui/ddt/DdtReports.h"

#include "ui/platform/DocumentReport.h"
#include "ui/platform/ReportTheme.h"

namespace tavorin::report {

namespace {


// A captioned field: the caption above a white box holding the text object of the datum.
struct Field {
    // Must start with a three-letter prefix, since addFields drops exactly three characters before
    // it builds the other two names.
    const char* object;   // "txtDitta"; the caption and the box are named after it ("titDitta", "shpDitta")
    const char16_t* caption;
    double captionLeft, captionTop, captionWidth;
    // Only positions and widths are given per field; the heights come from the FieldSizes of the
    // area.
    double boxLeft, boxTop, boxWidth;
    // Set inside the box so that the datum clears the border: txtCliente has its box from 1 to 93
    // and its text from 2 to 91.8.
    double textLeft, textTop, textWidth;
};

// The sizes of the fields of an area: the buyer and goods areas are larger than the transport's.
struct FieldSizes {
    // The constants below fill these members by position and all are doubles, so a changed order
    // would still compile and give wrong sizes.
    double captionPoints, captionHeight;
    double boxHeight;
    double textPoints, textHeight;
};
// With rows 14 apart, the caption at 61 ends at 65, the box runs from 66 to 72.8 and the next
// caption starts at 75. A taller box or a tighter pitch uses up that gap of 2.2.
constexpr FieldSizes kLargeFields{9, 4, 6.8, 9, 4.2};
// Here the caption at 197 ends at 200.4, the box runs from 201.2 to 207 and the next caption
// starts at 209.
constexpr FieldSizes kSmallFields{7, 3.4, 5.8, 8, 4};

// Adds three objects per field: caption, box and an empty text for the datum. Sizes are common to
// the whole call, so an area with other sizes needs a call of its own.
void addFields(ReportPage& page, const FieldSizes& sizes, std::initializer_list<Field> fields)
{
    for (const Field& f : fields) {
        const QString name = QString::fromLatin1(f.object).mid(3);
        AddDocumentText(page, QStringLiteral("tit") + name,
                        QRectF(f.captionLeft, f.captionTop, f.captionWidth, sizes.captionHeight),
                        QString::fromUtf16(f.caption), Qt::AlignLeft, sizes.captionPoints);
        // The box is filled, so it is added ahead of the text that lies on it; keep that order
        // wherever a page paints its objects in the order they were added.
        AddDocumentBox(page, QStringLiteral("shp") + name, QRectF(f.boxLeft, f.boxTop, f.boxWidth, sizes.boxHeight),
                       Qt::white);
        AddDocumentText(page, QString::fromLatin1(f.object),
                        QRectF(f.textLeft, f.textTop, f.textWidth, sizes.textHeight), QString(), Qt::AlignLeft,
                        sizes.textPoints);
    }
}

// A lavender band across the page with its title, opening an area.
void addSectionBand(ReportPage& page, const QString& name, const QString& title, double top)
{
    // The name comes without a prefix, unlike Field::object. "Beni" gives shpBeni and titBeni, the
    // same names a field called txtBeni would produce, so band and field names must not coincide.
    AddDocumentBox(page, QStringLiteral("shp") + name, QRectF(1, top, DocumentWidth, DocumentBandHeight),
                   colours::DocumentHeading);
    AddDocumentText(page, QStringLiteral("tit") + name, QRectF(2, top + 1.2, 185.8, 4.2), title, Qt::AlignHCenter);
}

// Number and date are placed by hand instead of through addFields because their captions stand to
// the left of the datum, not above it.
void buildHeader(ReportPage& page)
{
    AddDocumentBox(page, QStringLiteral("shpTipoDocumento"), QRectF(1, 1, DocumentWidth, DocumentBandHeight),
                   colours::DocumentHeading);
    AddDocumentText(page, QStringLiteral("txtTipoDocumento"), QRectF(2, 2.2, 185.8, 4.6),
                    QStringLiteral("DOCUMENTO DI TRASPORTO"), Qt::AlignHCenter, 11);
    // The frame ends at 81, just before the seller column at 83, and at 49 in height, level with
    // the bottom of the date box.
    page.addPicture(QStringLiteral("imgLogo"), QRectF(2, 10, 79, 39)).pictureAlignment = Qt::AlignLeft | Qt::AlignTop;
    AddDocumentText(page, QStringLiteral("txtVenditore"), QRectF(83, 10, 106, 5), QString());
    AddDocumentText(page, QStringLiteral("txtIndirizzoVen"), QRectF(83, 17, 106, 4), QString());
    AddDocumentText(page, QStringLiteral("txtTelVen"), QRectF(83, 23, 106, 4), QString());
    AddDocumentBox(page, QStringLiteral("shpNumero"), QRectF(83, 30, 106, 9), colours::DocumentBox);
    AddDocumentText(page, QStringLiteral("titNumero"), QRectF(84, 32.5, 35, 4), QStringLiteral("D.D.T. N."));
    AddDocumentText(page, QStringLiteral("txtNumero"), QRectF(120, 32.5, 68, 4), QString());
    AddDocumentBox(page, QStringLiteral("shpData"), QRectF(83, 41, 106, 8), colours::DocumentBox);
    AddDocumentText(page, QStringLiteral("titData"), QRectF(84, 43, 35, 4), QStringLiteral("Data emissione:"));
    AddDocumentText(page, QStringLiteral("txtData"), QRectF(120, 43, 68, 4), QString());
    // A rectangle of height 0 makes a horizontal rule. The two rules at 52 and 58 enclose the
    // printed-at line, which takes 53 to 57.
    AddDocumentRule(page, QStringLiteral("linSepara01"), QRectF(1, 52, DocumentWidth, 0));
    AddDocumentText(page, QStringLiteral("txtOraStampa"), QRectF(1, 53, DocumentWidth, 4), QString(),
                    Qt::AlignHCenter, 9, colours::DocumentWarning);
    AddDocumentRule(page, QStringLiteral("linSepara02"), QRectF(1, 58, DocumentWidth, 0));
}

// Two field areas with a band between them: the last buyer box ends at 100.8, the band starts at
// 106 and the first goods caption at 115.
void buildBuyerAndGoods(ReportPage& page)
{
    addFields(page, kLargeFields,
              {
                  {"txtCliente", u"COGNOME E NOME ACQUIRENTE:", 1, 61, 74, 1, 66, 92, 2, 67.2, 89.8},
                  {"txtDitta", u"DENOMINAZIONE DITTA:", 97, 61, 74, 97, 66, 92, 98, 67.2, 89.8},
                  {"txtCodFisc", u"CODICE FISCALE:", 1, 75, 74, 1, 80, 92, 2, 81.2, 89.8},
                  {"txtRecapito", u"TELEFONO PREFERENZIALE:", 97, 75, 59, 97, 80, 59, 98, 81.2, 56.8},
                  {"txtCapRes", u"CAP:", 160, 75, 28, 160, 80, 28, 161, 81.2, 25.8},
                  {"txtIndirizzoRes", u"RESIDENTE IN VIA / PIAZZA:", 1, 89, 74, 1, 94, 92, 2, 95.2, 89.8},
                  {"txtComuneRes", u"COMUNE DI RESIDENZA:", 97, 89, 73, 97, 94, 73, 98, 95.2, 71},
                  {"txtProvRes", u"PROV.", 174, 89, 15, 174, 94, 15, 175, 95.2, 12.8},
              });
    addSectionBand(page, QStringLiteral("Beni"), QStringLiteral("DESCRIZIONE BENI"), 106);
    addFields(page, kLargeFields,
              {
                  {"txtAspetto", u"ASPETTO ESTERIORE DEI BENI:", 1, 115, 185, 1, 120, 188, 2, 121.2, 185.8},
                  {"txtNote", u"NOTE:", 1, 129, 87, 1, 134, 92, 2, 135.2, 89.8},
                  {"txtPagamento", u"MODALITA' DI PAGAMENTO:", 97, 129, 74, 97, 134, 92, 98, 135.2, 89.8},
                  {"txtPeso", u"PESO DEI BENI:", 1, 143, 74, 1, 148, 92, 2, 149.2, 89.8},
                  {"txtBordo", u"PERSONE A BORDO:", 97, 143, 74, 97, 148, 92, 98, 149.2, 89.8},
                  {"txtVettore", u"VETTORE:", 1, 157, 74, 1, 162, 130, 2, 163.2, 127.8},
                  {"txtColli", u"NUMERO COLLI:", 135, 157, 55, 135, 162, 54, 136, 163.2, 51.8},
                  {"txtLuogo", u"LUOGO DI DESTINAZIONE:", 1, 171, 80, 1, 176, 119, 2, 177.2, 116.8},
                  {"txtInterno", u"INTERNO:", 123, 171, 21, 123, 176, 20, 124, 177.2, 17.8},
                  {"txtPiano", u"PIANO:", 146, 171, 20, 146, 176, 20, 147, 177.2, 17.8},
                  {"txtScala", u"SCALA:", 169, 171, 20, 169, 176, 20, 170, 177.2, 17.8},
              });
}

// The last two rows fill only the left column. The right one ends at 218.8 and leaves its lower
// part to the amounts box, which buildAmountsAndFoot places from 222.8.
void buildTransport(ReportPage& page)
{
    addSectionBand(page, QStringLiteral("Trasporto"), QStringLiteral("DESCRIZIONE TRASPORTO"), 188);
    addFields(page, kSmallFields,
              {
                  {"txtCausale", u"CAUSALE DEL TRASPORTO:", 1, 197, 80, 1, 201.2, 92, 2, 202.2, 89.8},
                  {"txtRiferimenti", u"RIFERIMENTI:", 97, 197, 80, 97, 201.2, 92, 98, 202.2, 89.8},
                  {"txtPorto", u"PORTO:", 1, 209, 80, 1, 213, 92, 2, 214, 89.8},
                  {"txtCura", u"TRASPORTO A CURA DI:", 97, 209, 80, 97, 213, 92, 98, 214, 89.8},
                  {"txtInizio", u"DATA E ORA INIZIO TRASPORTO:", 1, 221, 80, 1, 225.2, 92, 2, 226, 89.8},
                  {"txtConsegna", u"DATA E ORA CONSEGNA DELLA MERCE:", 1, 233, 80, 1, 237.2, 92, 2, 238, 89.8},
              });
}

void buildAmountsAndFoot(ReportPage& page)
{
    // Runs to 242.8, level with the delivery field on the left, which ends at 243; the signature
    // captions follow at 246.
    AddDocumentBox(page, QStringLiteral("shpImporti"), QRectF(97, 222.8, 92, 20), colours::DocumentBox);
    struct Amount {
        const char* object;
        const char16_t* caption;
        double top;
        QColor colour;
    };
    // Lines are 6 apart and 4 high, so the third ends at 241, inside the box. A fourth at 243
    // would fall outside it.
    const Amount amounts[] = {
        {"txtPrezzo", u"PREZZO TOTALE:", 225, Qt::black},
        {"txtAcconto", u"ACCONTO:", 231, colours::DocumentRemark},
        {"txtSaldo", u"SALDO:", 237, colours::DocumentRemark},
    };
    for (const Amount& a : amounts) {
        const QString object = QString::fromLatin1(a.object);
        AddDocumentText(page, QStringLiteral("tit") + object.mid(3), QRectF(100, a.top, 35, 4),
                        QString::fromUtf16(a.caption), Qt::AlignLeft, 9, a.colour);
        // Right-aligned in one common frame from 136 to 186, so that the amounts line up at their
        // right edge.
        AddDocumentText(page, object, QRectF(136, a.top, 50, 4), QString(), Qt::AlignRight, 9, a.colour);
    }

    AddDocumentText(page, QStringLiteral("titFirmaVettore"), QRectF(4, 246, 74, 4),
                    QStringLiteral("FIRMA DEL VETTORE:"));
    AddDocumentText(page, QStringLiteral("titFirmaRitiro"), QRectF(106, 246, 59, 4),
                    QStringLiteral("FIRMA DI CHI RITIRA LA MERCE:"));
    AddDocumentRule(page, QStringLiteral("linFirmaVettore"), QRectF(4, 260, 80, 0));
    AddDocumentRule(page, QStringLiteral("linFirmaRitiro"), QRectF(106, 260, 80, 0));
    AddDocumentBox(page, QStringLiteral("shpPrivacy"), QRectF(1, 263, DocumentWidth, 5.8));
    AddDocumentText(page, QStringLiteral("titPrivacy"), QRectF(2, 264, 185.8, 4),
                    QStringLiteral("I dati dell'Acquirente saranno trattati nel rispetto della normativa vigente "
                                   "sulla privacy e non saranno forniti a terzi."),
                    Qt::AlignLeft, 8);
    AddDocumentPageNumber(page, 1);
}

} // namespace

// The page reference points into the local report, so all builders must finish before the report
// is returned.
Report MakeDdtFrontReport()
{
    Report report(QStringLiteral("DDT Fronte"));
    ReportPage& page = report.addPage(QStringLiteral("Page1"), QPageLayout::Portrait);
    buildHeader(page);
    buildBuyerAndGoods(page);
    buildTransport(page);
    buildAmountsAndFoot(page);
    return report;
}

Report MakeDdtBackReport()
{
    Report report(QStringLiteral("DDT Retro"));
    // The page is the first of its own report, yet it is named "Page2" as the second side of the
    // sheet. Its layout is shared, so a change made in BuildGoodsLinesPage is not confined to this
    // document.
    BuildGoodsLinesPage(report.addPage(QStringLiteral("Page2"), QPageLayout::Portrait));
    return report;
}

} // namespace tavorin::report
