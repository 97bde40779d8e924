#pragma once
#include <QString>

#include "core/storage/RecordFileMessages.h"

namespace tavorin {

// What a card or document window tells the clerk about the record it shows: a save, a browse, a
// copy, and another workstation's change met on the way.

// A save that would have been appended over a cut tail that could not be set aside: nothing is
// written.
inline QString CutArchiveSaveMessage(const ArchiveCut& cut)
{
    return CutArchiveMessage(cut)
        + QStringLiteral("\n\r\n\rLa scheda corrente non è stata salvata, perché sarebbe stata scritta sopra la "
                         "scheda tronca. Salvarla di nuovo una volta risolto il problema.");
}

// Browsing a file that holds no record.
inline QString EmptyArchiveMessage() { return QStringLiteral("L'archivio non contiene nessuna scheda."); }

// A save that overwrote the record on screen, and one that appended a new record.
inline QString RecordOverwrittenMessage()
{
    return QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
}
inline QString RecordAppendedMessage()
{
    return QStringLiteral("La scheda corrente è stata inserita in archivio.");
}

// "Duplica" on a card not yet saved, and the card turned into a new copy of itself.
inline QString DuplicateRefusedMessage()
{
    return QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è "
                          "stata inserita in archivio.");
}
inline QString DuplicateReadyMessage()
{
    return QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                          "Al termine premere Salva per inserire la scheda in archivio.");
}

// A save over a record that another workstation changed meanwhile: `field` both changed, the
// archive holding `stored` and the screen `shown`. "Sì" keeps the screen's value. `open` names what
// was open meanwhile: the card or document of a record, the window of a settings file.
inline QString FieldChangedElsewhereQuestion(const QString& field, const QString& stored, const QString& shown,
                                             const QString& open = QStringLiteral("la scheda corrente"))
{
    return QStringLiteral("Attenzione: mentre %4 era aperta, un'altra postazione ha modificato il "
                          "campo \"%1\".\n\r\n\rValore in archivio: %2\n\rValore sullo schermo: %3\n\r\n\r"
                          "Salvare il valore sullo schermo? (No: mantenere il valore in archivio)")
        .arg(field, stored, shown, open);
}
// What a settings window names as open in that question: it is no card.
inline QString SettingsWindowOpen() { return QStringLiteral("la finestra"); }

// A save over a position the archive no longer holds (a file cut or replaced by hand: records
// are never deleted): nothing was written.
inline QString RecordReplacedMessage(const QString& position)
{
    return QStringLiteral("Attenzione: l'archivio non contiene più la scheda mostrata nella posizione %1.\n\r\n\r"
                          "La scheda corrente non è stata salvata.")
        .arg(position);
}

} // namespace tavorin
