/*
 * Supplies the shared numbering window with the invoice numbering's stored start, its heading and
 * its explanatory lines; reading and saving the number are left to that base class.
 */
#include "ui/invoice/NumerazioneXML.h"

#include "core/invoice/InvoiceSettings.h"

namespace tavorin {

TfrmNumerazioneXML::TfrmNumerazioneXML(QWidget* parent)
    : NumberingWindow(InvoiceNumberingStart(),
                      {u" Impostazione inizio numerazione fatture",
                       {u"Utilizzare la presente funzione se si vuole", u"far partire la numerazione automatica delle",
                        u"fatture da un numero superiore a 1."}},
                      parent)
{
    setObjectName(QStringLiteral("frmNumerazioneXML"));
}

} // namespace tavorin
