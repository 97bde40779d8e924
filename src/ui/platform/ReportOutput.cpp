#include "ui/platform/ReportOutput.h"

#include "core/common/AtomicFile.h"
#include "ui/platform/Platform.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <stdexcept>

namespace tavorin::report {

namespace {

QPageLayout::Orientation firstOrientation(const PreparedReport& prepared)
{
    return prepared.pages.empty() ? QPageLayout::Portrait : prepared.pages.front().orientation;
}

// A printer that copies the pages itself when the driver does not.
int copiesToDraw(const QPrinter& printer)
{
    return printer.supportsMultipleCopies() ? 1 : printer.copyCount();
}

// A text as a PDF string: UTF-16 big-endian with its byte-order mark, in hexadecimal.
QByteArray pdfString(const QString& text)
{
    QByteArray utf16("\xFE\xFF", 2);
    for (const QChar c : text) {
        utf16 += char(c.unicode() >> 8);
        utf16 += char(c.unicode() & 0xFF);
    }
    return '<' + utf16.toHex().toUpper() + '>';
}

// Qt's writer knows only a title and a creator. The other document properties are added as PDF
// readers take them: an update appended to the file that replaces its information dictionary,
// the pages untouched. Bytes not laid out as Qt writes them come back unchanged.
QByteArray withDocumentInfo(const QByteArray& pdf, const PdfInfo& info)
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
    const QByteArray infoObject = trailer.captured(2).toLatin1();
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
    out += "xref\n" + infoObject + " 1\n" + QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<<\n/Size " + trailer.captured(1).toLatin1() + "\n/Info " + infoObject + " 0 R\n/Root "
           + trailer.captured(3).toLatin1() + " 0 R\n/Prev " + trailer.captured(4).toLatin1() + "\n>>\nstartxref\n"
           + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return out;
}

} // namespace

void Print(const Report& report)
{
    const PreparedReport prepared = report.prepare();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report.name());
    printer.setFullPage(true);
    printer.setPageOrientation(firstOrientation(prepared));
    if (!platform::dialogs().print(printer))
        return;
    Render(prepared, printer, copiesToDraw(printer));
}

void Preview(const Report& report)
{
    const PreparedReport prepared = report.prepare();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report.name());
    printer.setFullPage(true);
    printer.setPageOrientation(firstOrientation(prepared));
    platform::dialogs().preview(printer, [&prepared](QPrinter& target) {
        Render(prepared, target, copiesToDraw(target));
    });
}

void ExportPdf(const Report& report, const QString& path, const PdfInfo& info)
{
    const PreparedReport prepared = report.prepare();
    // The pages are drawn into memory first: their document properties are completed afterwards,
    // and only then does the whole file go to the disk, through the one checked writer.
    QBuffer pages;
    if (!pages.open(QIODevice::WriteOnly))
        throw std::runtime_error("Impossibile preparare il file PDF in memoria");
    {
        QPdfWriter writer(&pages);
        writer.setTitle(info.title);
        writer.setCreator(info.creator);
        Render(prepared, writer);
    }
    const QByteArray pdf = withDocumentInfo(pages.data(), info);
    // A new file replaces the old PDF only when it is whole.
    QString error;
    if (!WriteFileAtomically(path, pdf, &error))
        throw std::runtime_error(error.toStdString());
}

} // namespace tavorin::report
