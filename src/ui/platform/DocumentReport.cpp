/*
 * Supplies the building blocks of the printed documents and the complete goods lines page. The
 * small Add functions each create one named object and set its look, and BuildGoodsLinesPage
 * combines them into the table and its totals. FillDocumentReport then works on the finished
 * layout, reaching the objects by name alone. Those names are derived from shared prefixes, so the
 * layout and the code that prepares the texts must agree on them.
 */
#include "ui/platform/DocumentReport.h"

#include "core/common/GoodsLineBlock.h"
#include "ui/platform/ReportTheme.h"

namespace tavorin::report {

ReportObject& AddDocumentText(ReportPage& page, const QString& name, const QRectF& rect, const QString& text,
                              Qt::Alignment horizontal, double pointSize, const QColor& colour)
{
    ReportObject& object = page.addText(name, rect);
    object.style().family = fonts::DocumentText();
    object.style().pointSize = pointSize;
    object.style().color = colour;
    // Callers give only the horizontal part; the vertical centring is added here, so a vertical
    // flag passed in would be combined with it.
    object.style().alignment = horizontal | Qt::AlignVCenter;
    object.setText(text);
    return object;
}

ReportObject& AddDocumentBox(ReportPage& page, const QString& name, const QRectF& rect, const QColor& fill)
{
    ReportObject& box = page.addFrame(name, rect);
    box.fill = fill;
    box.outline = Qt::black;
    return box;
}

ReportObject& AddDocumentRule(ReportPage& page, const QString& name, const QRectF& rect)
{
    ReportObject& rule = page.addLine(name, rect);
    rule.outline = Qt::black;
    return rule;
}

void AddDocumentPageNumber(ReportPage& page, int number)
{
    // Two digits padded with zero, so page 2 becomes "txtPagina02". The frame is centred on the
    // 190 mm printable width: 73.6 + 42.8 / 2 = 95.
    AddDocumentText(page, QStringLiteral("txtPagina%1").arg(number, 2, 10, QLatin1Char('0')),
                    QRectF(73.6, 271, 42.8, 4), QStringLiteral("Pagina %1 di 2").arg(number), Qt::AlignHCenter, 8);
}

void BuildGoodsLinesPage(ReportPage& page)
{
    struct Column {
        const char* prefix;
        const char16_t* heading;
        double x, width;
        Qt::Alignment alignment;
        double pointSize;
    };
    // Each column ends 1 mm before a rule and the next begins about 1 mm after it: the first spans
    // 2 to 18, its rule stands at 19, the second starts at 20. Changing a width or position means
    // moving the rules below as well.
    const Column columns[] = {
        {"txtQuant", u"Quant.", 2, 16, Qt::AlignHCenter, 9},
        {"txtDescBene", u"Descrizione bene o servizio", 20, 54, Qt::AlignLeft, 8},
        {"txtPrezzoUni", u"Prezzo unit.", 76, 24, Qt::AlignRight, 9},
        {"txtPercSconto", u"% Sc.", 102, 16, Qt::AlignHCenter, 9},
        {"txtImponibile", u"Imponibile", 120, 24, Qt::AlignRight, 9},
        {"txtPercIva", u"% IVA", 146, 16, Qt::AlignHCenter, 9},
        {"txtPrezzoTot", u"Prezzo tot.", 163.8, 24, Qt::AlignRight, 9},
    };

    AddDocumentBox(page, QStringLiteral("shpIntestazione"), QRectF(1, 1, DocumentWidth, DocumentBandHeight),
                   colours::DocumentHeading);
    AddDocumentBox(page, QStringLiteral("shpLinee"), QRectF(1, 7, DocumentWidth, 253.4));
    // The position becomes part of the name, giving "linColonna19" and "linColonna162.8", which
    // keeps the six names distinct.
    for (const double x : {19.0, 75.0, 101.0, 119.0, 145.0, 162.8})
        AddDocumentRule(page, QStringLiteral("linColonna%1").arg(x), QRectF(x, 1.2, 0, 259));
    for (const Column& column : columns) {
        const QString prefix = QString::fromLatin1(column.prefix);
        // The heading swaps the "txt" of the prefix for "lbl": "txtQuant" gives "lblQuant". It is
        // centred whatever the alignment of its cells.
        AddDocumentText(page, QStringLiteral("lbl") + prefix.mid(3), QRectF(column.x, 2.2, column.width, 4.4),
                        QString::fromUtf16(column.heading), Qt::AlignHCenter);
        // Rows are 5 mm apart: row 1 starts at 10 and row 50 at 10 + 5 * 49 = 255, ending at
        // 259.4, inside the frame that closes at 260.4. More rows would run into the totals strip
        // at 262.
        for (int line = 1; line <= GoodsLineCount; ++line)
            AddDocumentText(page, FormTexts::line(prefix, line),
                            QRectF(column.x, 10 + 5 * (line - 1), column.width, 4.4),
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
    // The label box and the value box of a total touch or nearly touch: 1 + 29 = 30, where the
    // first value box begins. The last value box ends at 159 + 30 = 189, in line with the right
    // edge of the table. An invalid QColor() leaves a box unfilled.
    const Total totals[] = {
        {"lblAllImponibile", u"Tot. imponibile:", 1, 29, 2.4, 26, "txtAllImponibile", 30, 31.8, QColor()},
        {"lblAllImposta", u"Tot. imposta:", 62, 29, 63.6, 26, "txtAllImposta", 91, 92.6, QColor()},
        {"lblTotFattura", u"TOT. DOCUMENTO:", 122.8, 36, 124.4, 33, "txtTotFattura", 159, 160.4, colours::DocumentBox},
    };
    for (const Total& t : totals) {
        const QString label = QString::fromLatin1(t.label);
        const QString value = QString::fromLatin1(t.value);
        AddDocumentBox(page, QStringLiteral("shp") + label.mid(3),
                       QRectF(t.labelBoxX, 262, t.labelBoxWidth, DocumentBandHeight), colours::DocumentHeading);
        AddDocumentText(page, label, QRectF(t.labelX, 263.2, t.labelWidth, 4.2), QString::fromUtf16(t.text));
        AddDocumentBox(page, QStringLiteral("shp") + value.mid(3), QRectF(t.valueBoxX, 262, 30, DocumentBandHeight),
                       t.valueFill);
        AddDocumentText(page, value, QRectF(t.valueX, 263.2, 27, 4.2), QStringLiteral("---"), Qt::AlignRight);
    }
    AddDocumentPageNumber(page, 2);
}

void FillDocumentReport(Report& report, const std::vector<FormWrite>& texts, const QImage* logo)
{
    report.page(0).setOrientation(QPageLayout::Portrait);
    // Without a logo the picture object keeps what it already holds.
    if (logo)
        report.object(QStringLiteral("imgLogo")).setPicture(*logo);
    // Texts are set one by one, so an unknown name that throws leaves the earlier ones already
    // changed. Objects not named here keep their placeholder, such as the "---" of a total.
    for (const FormWrite& text : texts)
        report.object(text.control).setText(text.text);
}

} // namespace tavorin::report
