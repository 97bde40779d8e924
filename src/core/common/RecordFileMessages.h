#pragma once
#include <QString>

namespace tavorin {

// What the register windows tell the user about their record file.

// A record file that cannot be opened, read or written.
inline QString ArchiveAccessMessage()
{
    return QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                          "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del "
                          "programma.");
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

} // namespace tavorin
