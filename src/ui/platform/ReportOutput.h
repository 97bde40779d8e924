#pragma once
#include "core/common/PdfDocumentInfo.h"
#include <QString>

#include "ui/platform/Report.h"

namespace tavorin::report {

// The ways a report leaves the program. Each prepares the report first.

// Through the print dialog (printer, copies): nothing is printed when it is cancelled or when no
// printer is installed. The print job carries the report's name.
void Print(const Report& report);

// In the print preview, from which the user may print.
void Preview(const Report& report);

// The document properties of an exported PDF.
using PdfInfo = PdfProperties;

// Writes the report as a PDF file at `path`, replacing it, without any dialog. Throws
// std::runtime_error when the file cannot be written.
void ExportPdf(const Report& report, const QString& path, const PdfInfo& info);

} // namespace tavorin::report
