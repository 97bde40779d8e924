/*
 * Turns the error number or lock outcome of a failed file call into the Italian text a box shows.
 * An outcome enters the four-argument CallFailure, which puts its reason, taken from
 * FileErrorReason or from the caller when busy, into a sentence naming the path;
 * FileFailureMessage or FileFailureBox then lays the text out. The reasons built here carry no
 * full stop, which FailureSentence adds at the end. Nothing is stored between calls, so they need
 * no order.
 */
#include "core/storage/FileErrors.h"

#include <cerrno>

namespace tavorin {

QString FileErrorReason(int error)
{
    // Another workstation's lock refused the call outright (the waits give busy instead).
    if (filecalls::RefusedByAnothersLock(error))
        return BusyFileReason();
    // EAGAIN and EWOULDBLOCK have no case here because the test above takes them; on Linux they
    // are one number, and two labels for it would not compile.
    switch (error) {
    case ENOSPC:
        return QStringLiteral("disco pieno");
    case EDQUOT:
        return QStringLiteral("spazio disponibile per l'utente esaurito");
    case EFBIG:
        return QStringLiteral("file troppo grande");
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
    case ECOMM:
    case EREMOTEIO:
    case EPIPE:
        return QStringLiteral("la cartella di rete non risponde");
    case EKEYEXPIRED:
    case ENOKEY:
        return QStringLiteral("l'accesso alla cartella di rete è scaduto: accedere di nuovo alla rete");
    // A lock that would wait for one that waits for this one's.
    case EDEADLK:
        // The words are those of a busy file, but CallFailure leaves `busy` false for this number,
        // since it takes that flag from the outcome alone.
        return BusyFileReason();
    // What a filesystem answers to a call it does not offer, or to a file opened in a way it does
    // not allow the call on: a network share that keeps other rules than a local disk.
    case EINVAL:
    // On Linux EOPNOTSUPP has the same number as ENOTSUP, so it is told here too and cannot have a
    // label of its own.
    case ENOTSUP:
    case EBADF:
    case ENOSYS:
        return QStringLiteral("la cartella non permette questa operazione sul file (una cartella di rete con altre regole)");
    case EXDEV:
        return QStringLiteral("il file e la sua copia nuova sono su dischi diversi");
    case EEXIST:
        return QStringLiteral("al suo posto c'è già un altro file");
    case ENOTEMPTY:
        return QStringLiteral("al suo posto c'è una cartella non vuota");
    case ELOOP:
        return QStringLiteral("il percorso del file gira su se stesso (troppi collegamenti)");
    case EMLINK:
        return QStringLiteral("la cartella contiene troppi collegamenti");
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
        return QStringLiteral("il disco o la cartella di rete non è collegato");
    case ESPIPE:
        return QStringLiteral("al suo posto c'è un file speciale, non un file di dati");
    case EOVERFLOW:
        return QStringLiteral("il file è troppo grande per essere letto");
    case ENOMEM:
        return QStringLiteral("memoria del computer esaurita");
    case EINTR:
        return QStringLiteral("l'operazione è stata interrotta");
    case EFAULT:
        return QStringLiteral("errore interno del programma");
    default:
        // The number goes into the text so that an unlisted error can still be told from others. 0
        // would end here too, as "codice 0", so ask only about a call that failed.
        return QStringLiteral("errore imprevisto del sistema (codice %1)").arg(error);
    }
}

QString NotAFileReason(bool folder)
{
    return folder ? FileErrorReason(EISDIR)
                  : QStringLiteral("al suo posto c'è un file speciale (una coda, un dispositivo), non un file di dati");
}

// EROFS counts as a refusal although FileErrorReason words it differently. A busy failure carries
// the number 0 and gives false.
bool PermissionRefused(int error) { return error == EACCES || error == EPERM || error == EROFS; }

QString FailureSentence(const QString& reason)
{
    // An empty reason stays empty instead of becoming a lone full stop, and a closed one is not
    // closed twice: "disco pieno" gives "disco pieno.", which passes through unchanged.
    if (reason.isEmpty() || reason.endsWith(QLatin1Char('.')))
        return reason;
    return reason + QLatin1Char('.');
}

QString FileFailureBox(const QString& head, const QString& privileges, const QString& reason, int errorNumber)
{
    const QString lines = QStringLiteral("\n\r\n\r");
    QString text = head;
    // With a reason given, EACCES shows head, privileges and reason, while ENOSPC shows head and
    // reason. An empty reason shows head and privileges, whatever the number.
    if (reason.isEmpty() || PermissionRefused(errorNumber))
        text += lines + privileges;
    if (!reason.isEmpty())
        text += lines + FailureSentence(reason);
    return text;
}

FileFailure CallFailure(const QString& reason, int error) { return {.reason = reason, .errorNumber = error}; }

FileFailure CallFailure(const QString& what, const QString& path, const filecalls::CallOutcome& outcome,
                        const QString& busyReason)
{
    // All three texts go in through one arg call, which fills the markers in a single pass: a path
    // that itself contains "%3" stays as it is, where chained calls would replace it.
    const QString reason = QStringLiteral("Impossibile %1 il file \"%2\": %3")
                               .arg(what, path, outcome.busy ? busyReason : FileErrorReason(outcome.error));
    // errorNumber stays 0, so FileFailureBox does not add the sentence about privileges for a busy
    // file.
    if (outcome.busy)
        return {.reason = reason, .busy = true};
    return CallFailure(reason, outcome.error);
}

QString BusyHeadText(const QString& file)
{
    return QStringLiteral("Attenzione: %1 è in uso da un'altra postazione.").arg(file);
}

QString FileFailureMessage(const FileFailure& failure)
{
    // The reason goes back as it came, with no full stop added.
    if (!failure.busy)
        return failure.reason;
    return BusyHeadText(QStringLiteral("il file")) + QStringLiteral("\n\r\n\r") + FailureSentence(failure.reason);
}

QString BusyArchiveReason()
{
    return QStringLiteral("archivio occupato da un'altra postazione: riprovare tra poco");
}

QString BusyFileReason() { return QStringLiteral("il file è occupato da un'altra postazione: riprovare tra poco"); }

} // namespace tavorin
