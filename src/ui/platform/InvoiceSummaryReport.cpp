/*
 * Builds and fills the two-page printed summary of an electronic invoice. Page 1 holds the logo,
 * the document data, three sections of labelled rows and a note; page 2 holds the table of goods
 * lines and the totals. MakeInvoiceSummaryReport creates the whole layout with placeholder texts,
 * and FillInvoiceSummaryReport afterwards replaces them, finding each object by name. The layout
 * must therefore exist first, and its object names must match the control names carried by the
 * FormWrite entries. Positions are fixed and in millimetres, so a change to one block has to be
 * checked against its neighbours.
 */
#include "ui/platform/InvoiceSummaryReport.h"

#include <QStringList>

namespace tavorin::report {

namespace {

const QColor Lavender(0xE6, 0xE6, 0xFA);
const QColor Beige(0xF5, 0xF5, 0xDC);
// With the boxes starting at x = 1, this puts their right edge at 189. The boxes on the right of
// page 1 (83 + 106) and the last total on page 2 (159 + 30) end there too.
constexpr double PageWidth = 188; // bars and boxes: the printable width less 1 mm at each side
constexpr double BarHeight = 6.8;

ReportObject& addText(ReportPage& page, const QString& name, const QRectF& rect, const QString& text,
                      Qt::Alignment horizontal = Qt::AlignLeft, double pointSize = 9)
{
    ReportObject& object = page.addText(name, rect);
    object.style().family = QStringLiteral("Arial");
    object.style().pointSize = pointSize;
    // The vertical centring is added here; callers pass only the horizontal flag.
    object.style().alignment = horizontal | Qt::AlignVCenter;
    object.setText(text);
    return object;
}

// A box with a thin black outline, filled when a colour is given.
void addBox(ReportPage& page, const QString& name, const QRectF& rect, const QColor& fill = QColor())
{
    ReportObject& box = page.addFrame(name, rect);
    box.fill = fill;
    box.outline = Qt::black;
}

void addPageNumber(ReportPage& page, int number)
{
    // The number is not padded, so the names are "txtPagina1" and "txtPagina2". The frame is
    // centred on the 190 mm printable width: 73.6 + 42.8 / 2 = 95.
    addText(page, QStringLiteral("txtPagina%1").arg(number), QRectF(73.6, 271, 42.8, 4),
            QStringLiteral("Pagina %1 di 2").arg(number), Qt::AlignHCenter, 8);
}

// A section of page 1: the lavender bar with its title, then a row every 6 mm of a fixed label
// and the object that the print fills.
struct Row {
    const char16_t* label;
    const char* object;
};

// The height of a section follows from its rows but is not checked against what lies below. The
// last row starts at firstRow + 6 * (rows - 1) and is 4 mm high, so whoever adds a row must make
// sure that it still ends above the next bar, or move everything beneath it.
void addSection(ReportPage& page, const QString& name, const QString& title, double barTop, double firstRow,
                std::initializer_list<Row> rows)
{
    addBox(page, QStringLiteral("shp") + name, QRectF(1, barTop, PageWidth, BarHeight), Lavender);
    addText(page, QStringLiteral("lbl") + name, QRectF(1, barTop + 1.2, PageWidth, 4.4), title, Qt::AlignHCenter);
    double y = firstRow;
    for (const Row& row : rows) {
        const QString object = QString::fromLatin1(row.object);
        // The label takes its name from the value object with "txt" replaced by "lbl":
        // "txtCausale" gives "lblCausale". Object names in the rows must therefore begin with a
        // three-letter prefix, and be unique on the page apart from it.
        addText(page, QStringLiteral("lbl") + object.mid(3), QRectF(2, y, 50, 4), QString::fromUtf16(row.label));
        // The dashes stay in print for a row whose object gets no text.
        addText(page, object, QRectF(55, y, 134, 4), QStringLiteral("---"));
        y += 6;
    }
}

void buildFirstPage(ReportPage& page)
{
    page.addPicture(QStringLiteral("imgLogo"), QRectF(1, 1, 79, 39));

    addBox(page, QStringLiteral("shpTipoDocumento"), QRectF(83, 1, 106, BarHeight), Lavender);
    addText(page, QStringLiteral("txtTipoDocumento"), QRectF(84, 2.5, 103.8, 4), QStringLiteral("TIPO DOCUMENTO"),
            Qt::AlignHCenter);
    struct Datum {
        const char* object;
        const char16_t* label;
        double boxTop, boxHeight, textTop;
    };
    // The three boxes stack beside the logo, at 10 to 19, 21 to 29 and 31 to 39, and so end level
    // with the logo's foot at 40. textTop is set by hand to sit near the middle of its box: 12.5
    // to 16.5 in the first.
    const Datum data[] = {
        {"txtNumero", u"Numero documento:", 10, 9, 12.5},
        {"txtData", u"Data emissione:", 21, 8, 23},
        {"txtDivisa", u"Valuta importi:", 31, 8, 33},
    };
    for (const Datum& d : data) {
        const QString object = QString::fromLatin1(d.object);
        addBox(page, QStringLiteral("shp") + object.mid(3), QRectF(83, d.boxTop, 106, d.boxHeight), Beige);
        addText(page, QStringLiteral("lbl") + object.mid(3), QRectF(84, d.textTop, 35, 4), QString::fromUtf16(d.label));
        addText(page, object, QRectF(120, d.textTop, 68, 4), QStringLiteral("---"));
    }

    // Thirteen rows from 54: the last starts at 54 + 6 * 12 = 126 and ends at 130, leaving 4 mm
    // before the next bar at 134.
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
    // Ten rows from 144: the last starts at 198 and ends at 202, so there are 3 mm to the bar at
    // 205 and no room for an eleventh.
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
    // Six rows from 216: the last ends at 250, above the note box at 254.
    addSection(page, QStringLiteral("AltriDati"), QStringLiteral("ALTRI DATI"), 205, 216,
               {
                   {u"Causale fattura:", "txtCausale"},
                   {u"Beneficiario pagamento:", "txtBeneficiario"},
                   {u"Dati pagamento:", "txtPagamento"},
                   {u"Codice IBAN:", "txtIBAN"},
                   {u"Documento di trasporto:", "txtDDT"},
                   {u"Annotazioni personali:", "txtAnnotazioni"},
               });

    addBox(page, QStringLiteral("shpNota"), QRectF(1, 254, PageWidth, 14.8));
    // One sentence cut into two objects, because a text stays on one line and does not wrap.
    // Rewording it means choosing the break again so that both halves fit the 184 mm frame.
    addText(page, QStringLiteral("lblNota01"), QRectF(3.8, 257, 184, 4),
            QStringLiteral("Il presente documento è costituito da 2 pagine, non ha valore fiscale e ha lo scopo di "
                           "fornire una sintesi dei dati riportati"));
    addText(page, QStringLiteral("lblNota02"), QRectF(3.8, 262, 184, 4),
            QStringLiteral("nella fattura elettronica da trasmettere all'Agenzia delle Entrate in formato XML tramite "
                           "il Sistema di Interscambio."));
    addPageNumber(page, 1);
}

void buildSecondPage(ReportPage& page)
{
    struct Column {
        const char* prefix;
        const char16_t* heading;
        double x, width;
        Qt::Alignment alignment;
        double pointSize;
    };
    // The prefix names the cells of a column and, through its part after "txt", the heading. The
    // columns leave a gap for the rules drawn below: the second one spans 20 to 74, the rule
    // stands at 75 and the third starts at 76. A new width needs its rule moved too.
    const Column columns[] = {
        {"txtQuant", u"Quant.", 2, 16, Qt::AlignHCenter, 9},
        {"txtDescBene", u"Descrizione bene o servizio", 20, 54, Qt::AlignLeft, 8},
        {"txtPrezzoUni", u"Prezzo unit.", 76, 24, Qt::AlignRight, 9},
        {"txtPercSconto", u"% Sc.", 102, 16, Qt::AlignHCenter, 9},
        {"txtImponibile", u"Imponibile", 120, 24, Qt::AlignRight, 9},
        {"txtPercIva", u"% IVA", 146, 16, Qt::AlignHCenter, 9},
        {"txtPrezzoTot", u"Prezzo tot.", 163.8, 24, Qt::AlignRight, 9},
    };

    addBox(page, QStringLiteral("shpIntestazione"), QRectF(1, 1, PageWidth, BarHeight), Lavender);
    addBox(page, QStringLiteral("shpLinee"), QRectF(1, 7, PageWidth, 253.4));
    // The rules run from 1.2 to 260.2, through the heading bar and the table frame, which closes
    // at 260.4. The x value goes into the name, as in "linColonna162.8", and so keeps the names
    // apart.
    for (const double x : {19.0, 75.0, 101.0, 119.0, 145.0, 162.8}) {
        ReportObject& line = page.addLine(QStringLiteral("linColonna%1").arg(x), QRectF(x, 1.2, 0, 259));
        line.outline = Qt::black;
    }
    for (const Column& column : columns) {
        const QString prefix = QString::fromLatin1(column.prefix);
        addText(page, QStringLiteral("lbl") + prefix.mid(3), QRectF(column.x, 2.2, column.width, 4.4),
                QString::fromUtf16(column.heading), Qt::AlignHCenter);
        // Rows are 5 mm apart, the first at 10 and the fiftieth at 10 + 5 * 49 = 255, ending at
        // 259.4 within the frame. FormTexts::line builds the cell name from prefix and row, so the
        // texts to be filled in must be named by the same scheme. Only the quantity cells start
        // with a placeholder; the other columns start empty.
        for (int line = 1; line <= 50; ++line)
            addText(page, FormTexts::line(prefix, line), QRectF(column.x, 10 + 5 * (line - 1), column.width, 4.4),
                    prefix == QLatin1String("txtQuant") ? QStringLiteral("Quant.") : QString(),
                    column.alignment, column.pointSize);
    }

    // The strip of the totals: a lavender box with the label, then the box of the value.
    struct Total {
        const char* label;
        const char16_t* text;
        double labelBoxX, labelBoxWidth, labelX, labelWidth;
        const char* value;
        double valueBoxX, valueX;
        QColor valueFill;
    };
    // Each value box begins where its label box ends, or 0.2 mm later: 62 + 29 = 91 for the tax,
    // 122.8 + 36 = 158.8 against 159 for the document total. QColor() means no fill, so only the
    // document total stands out.
    const Total totals[] = {
        {"lblAllImponibile", u"Tot. imponibile:", 1, 29, 2.4, 26, "txtAllImponibile", 30, 31.8, QColor()},
        {"lblAllImposta", u"Tot. imposta:", 62, 29, 63.6, 26, "txtAllImposta", 91, 92.6, QColor()},
        {"lblTotFattura", u"TOT. DOCUMENTO:", 122.8, 36, 124.4, 33, "txtTotFattura", 159, 160.4, Beige},
    };
    for (const Total& t : totals) {
        const QString label = QString::fromLatin1(t.label);
        const QString value = QString::fromLatin1(t.value);
        // Both boxes of a total get their own name from the label and the value: "shpAllImposta"
        // would be needed twice if the two were on the same page under one stem.
        addBox(page, QStringLiteral("shp") + label.mid(3), QRectF(t.labelBoxX, 262, t.labelBoxWidth, BarHeight),
               Lavender);
        addText(page, label, QRectF(t.labelX, 263.2, t.labelWidth, 4.2), QString::fromUtf16(t.text));
        addBox(page, QStringLiteral("shp") + value.mid(3), QRectF(t.valueBoxX, 262, 30, BarHeight), t.valueFill);
        addText(page, value, QRectF(t.valueX, 263.2, 27, 4.2), QStringLiteral("---"), Qt::AlignRight);
    }
    addPageNumber(page, 2);
}

} // namespace

Report MakeInvoiceSummaryReport()
{
    Report report(QStringLiteral("Sintesi fattura elettronica"));
    // Each page is completed before the next is added, so no page reference is kept across a call
    // of addPage.
    buildFirstPage(report.addPage(QStringLiteral("Page1"), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10)));
    buildSecondPage(report.addPage(QStringLiteral("Page2"), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10)));
    return report;
}

void FillInvoiceSummaryReport(Report& report, const std::vector<FormWrite>& texts, const QImage& logo)
{
    // Only the first page is set back to portrait; the second keeps the orientation it has.
    report.page(0).setOrientation(QPageLayout::Portrait);
    report.object(QStringLiteral("imgLogo")).setPicture(logo);
    // Every name must exist in the layout. Objects without an entry keep their earlier text: the
    // placeholder on a fresh report, or the previous invoice's value if a report is filled again.
    for (const FormWrite& text : texts)
        report.object(text.control).setText(text.text);
}

} // namespace tavorin::report
