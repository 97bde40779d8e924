#include "core/common/FileErrors.h"

#include <cerrno>

namespace tavorin {

QString FileErrorReason(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return QStringLiteral("disco pieno");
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
    default:
        return QStringLiteral("errore imprevisto del sistema (codice %1)").arg(error);
    }
}

} // namespace tavorin
