/*
 * Sets up the shared numbering window for transport documents: DdtNumberingStart supplies the
 * setting to edit, and the base class receives the caption and three help lines.
 */
#include "ui/ddt/Numerazione.h"

#include "core/ddt/DdtArchive.h"

namespace tavorin {

TfrmNumerazione::TfrmNumerazione(QWidget* parent)
    : NumberingWindow(DdtNumberingStart(),
                      {u" Impostazione inizio numerazione",
                       {u"Utilizzare la presente funzione se si vuole", u"far partire la numerazione automatica dei",
                        u"documenti da un numero superiore a 1."}},
                      parent)
{
    setObjectName(QStringLiteral("frmNumerazione"));
}

} // namespace tavorin
