#include "ui/platform/ReportOutput.h"

#include "ui/platform/Platform.h"

#include <QFile>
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
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(QStringLiteral("Impossibile creare il file \"%1\": %2")
                                     .arg(path, file.errorString())
                                     .toStdString());
    {
        QPdfWriter writer(&file);
        writer.setTitle(info.title);
        writer.setCreator(info.creator);
        Render(prepared, writer);
    }
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error(QStringLiteral("Impossibile scrivere il file \"%1\": %2")
                                     .arg(path, file.errorString())
                                     .toStdString());
}

} // namespace tavorin::report
