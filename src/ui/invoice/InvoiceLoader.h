#pragma once
#include <QString>

namespace tavorin {

// Loads the invoice of a chosen list line into the invoice window on screen (frmFattureXML): of
// the records that give the line, the last in the file, with its position. False when nothing
// was loaded (the archive cannot be read, no record gives the line any more, no invoice window).
bool LoadInvoiceOfLine(const QString& line);

} // namespace tavorin
