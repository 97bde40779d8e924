#include "ui/platform/ReportOutput.h"

#include "core/storage/AtomicFile.h"
#include "core/common/PdfDocumentInfo.h"
#include "ui/platform/Platform.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>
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
    const QByteArray pdf = WithPdfDocumentInfo(pages.data(), info);
    // A new file replaces the old PDF only when it is whole.
    if (const FileFailure failure = WriteFileAtomically(path, pdf); failure.failed())
        throw std::runtime_error(FileFailureMessage(failure).toStdString());
}

} // namespace tavorin::report
