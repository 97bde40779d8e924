#pragma once
#include <QtGlobal>

namespace tavorin {

// Loads the invoice a picked list line stands for (the record at `position`) into the invoice
// window on screen (frmFattureXML), with its position. False when nothing was loaded (the archive
// cannot be read or no longer holds it, no invoice window).
bool LoadInvoiceAt(qint64 position);

} // namespace tavorin
