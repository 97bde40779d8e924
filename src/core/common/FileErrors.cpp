/*
 * Translates system error numbers into short Italian reasons, grouping codes that call for the
 * same action under one phrase. The number comes in as an argument and errno itself is not read
 * here, so it has to be taken from errno before another call can change it.
 */
#include "core/common/FileErrors.h"

#include <cerrno>

namespace tavorin {

QString FileErrorReason(int error)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("disco pieno");
    case EDQUOT:
        return QStringLiteral("spazio disponibile per l'utente esaurito");
    case EFBIG:
        return QStringLiteral("file troppo grande");
    // Both codes mean a refusal to the clerk, whether it comes from the file's permissions or from
    // an operation that is not allowed.
    case EACCES:
    case EPERM:
        return QStringLiteral("permesso negato");
    case EROFS:
        return QStringLiteral("cartella in sola lettura");
    case EIO:
        return QStringLiteral("errore di lettura o scrittura del disco");
    case ENOENT:
        return QStringLiteral("il file o la cartella non esiste");
    case ENOTDIR:
        return QStringLiteral("la cartella non esiste");
    case EISDIR:
        return QStringLiteral("al suo posto c'è una cartella");
    case ENAMETOOLONG:
        return QStringLiteral("nome del file troppo lungo");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("troppi file aperti");
    case ETXTBSY:
    case EBUSY:
        return QStringLiteral("il file è in uso");
    // A shared folder that cannot keep locks, or one whose server went away or restarted: the file
    // itself may be whole, the clerk has to look at the network.
    case ENOLCK:
        return QStringLiteral("la cartella di rete non permette di bloccare il file");
    case ESTALE:
        return QStringLiteral("il file nella cartella di rete non è più raggiungibile: riaprire la cartella");
    // Time-outs, unreachable hosts and dropped connections share one phrase, because for the clerk
    // they all come down to a network folder that does not answer.
    case ETIMEDOUT:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETUNREACH:
    case ENETDOWN:
    case ENETRESET:
    case ECONNRESET:
    case ECONNABORTED:
    case ECONNREFUSED:
    case ENOTCONN:
    case ENOLINK:
        return QStringLiteral("la cartella di rete non risponde");
    // The number is kept in the text, so an unlisted error can still be identified from what the
    // clerk reports.
    default:
        return QStringLiteral("errore imprevisto del sistema (codice %1)").arg(error);
    }
}

QString NotAFileReason(bool folder)
{
    // A folder reuses the EISDIR phrase, so it reads the same whether it was found by a check or
    // by a failed call.
    return folder ? FileErrorReason(EISDIR)
                  : QStringLiteral("al suo posto c'è un file speciale (una coda, un dispositivo), non un file di dati");
}

} // namespace tavorin
