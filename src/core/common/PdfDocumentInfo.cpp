/*
 * Rewrites document properties by appending bytes, so what the PDF already holds keeps its
 * offsets. The end of the file yields the trailer's numbers and its start the creation date; from
 * these come a new information object, a one-entry cross-reference table and a trailer chained to
 * the old one.
 */
#include "core/common/PdfDocumentInfo.h"

#include <QRegularExpression>

namespace tavorin {

namespace {

// A text as a PDF string: UTF-16 big-endian with its byte-order mark, in hexadecimal.
QByteArray pdfString(const QString& text)
{
    QByteArray utf16("\xFE\xFF", 2);
    for (const QChar c : text) {
        // High byte first; a character outside the basic plane goes out as its two surrogates. "è"
        // (U+00E8) gives <FEFF00E8>.
        utf16 += char(c.unicode() >> 8);
        utf16 += char(c.unicode() & 0xFF);
    }
    return '<' + utf16.toHex().toUpper() + '>';
}

} // namespace

QByteArray WithPdfDocumentInfo(const QByteArray& pdf, const PdfProperties& info)
{
    if (info.subject.isEmpty() && info.author.isEmpty())
        return pdf;
    static const QRegularExpression trailerPattern(QStringLiteral(
        R"(trailer\s*<<\s*/Size\s+(\d+)\s*/Info\s+(\d+)\s+0\s+R\s*/Root\s+(\d+)\s+0\s+R\s*>>\s*startxref\s+(\d+))"));
    const QString tail = QString::fromLatin1(pdf.right(400));
    const QRegularExpressionMatch trailer = trailerPattern.match(tail);
    if (!trailer.hasMatch())
        return pdf;
    static const QRegularExpression datePattern(QStringLiteral(R"(/CreationDate \((D:[0-9Z+\-']+)\))"));
    const QRegularExpressionMatch date = datePattern.match(QString::fromLatin1(pdf.left(4096)));

    QByteArray out = pdf;
    if (!out.endsWith('\n'))
        out += '\n';
    // Reusing the object's number makes the new dictionary supersede the old one and lets /Size
    // stay as it was.
    const QByteArray infoObject = trailer.captured(2).toLatin1();
    // Taken after the newline above, since the table must give the exact byte where the object
    // starts.
    const qsizetype objectAt = out.size();
    out += infoObject + " 0 obj\n<<\n/Title " + pdfString(info.title) + "\n/Creator " + pdfString(info.creator)
           + "\n/Producer " + pdfString(QStringLiteral("Qt " QT_VERSION_STR));
    if (!info.subject.isEmpty())
        out += "\n/Subject " + pdfString(info.subject);
    if (!info.author.isEmpty())
        out += "\n/Author " + pdfString(info.author);
    if (date.hasMatch())
        out += "\n/CreationDate (" + date.captured(1).toLatin1() + ')';
    out += "\n>>\nendobj\n";
    const qsizetype xrefAt = out.size();
    // A table entry must be exactly 20 bytes, hence the zero padding and the blank before the
    // newline.
    out += "xref\n" + infoObject + " 1\n" + QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<<\n/Size " + trailer.captured(1).toLatin1() + "\n/Info " + infoObject + " 0 R\n/Root "
           + trailer.captured(3).toLatin1() + " 0 R\n/Prev " + trailer.captured(4).toLatin1() + "\n>>\nstartxref\n"
           + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return out;
}

} // namespace tavorin
