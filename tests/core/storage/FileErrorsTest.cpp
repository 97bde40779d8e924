// The reasons a clerk reads under a file error: each one Italian and right for its error.
#include "core/storage/FileErrors.h"
#include "core/storage/RecordFileMessages.h"

#include <cerrno>
#include <gtest/gtest.h>

using namespace tavorin;

namespace {

// Pins the words shown for file errors at two levels. The parameterized cases compare the text
// that FileErrorReason gives for an errno with a fixed sentence, and a plain test runs a wider
// list of errnos through the same function, checking only that none falls back to a bare number.
// The last test takes whole ArchiveReadFailure values and rebuilds, piece by piece, the message
// UnreadableArchiveMessage should make of them: a head, perhaps the privileges text, then the
// reason of each file. The tests share no state and touch no disk, so their order is free.
struct ReasonCase {
    int error;
    const char* reason;
};

// Its cases run under the prefix "EveryError/", so the plain TEST that uses the same suite name
// below is a suite apart and takes no parameter.
class FileErrorReasons : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(FileErrorReasons, TellEachErrorInItalian)
{
    // The expected bytes are decoded as UTF-8 because several reasons hold accented letters. The
    // whole text is compared, so any rewording must be made in the table too.
    EXPECT_EQ(FileErrorReason(GetParam().error), QString::fromUtf8(GetParam().reason));
}

const char* const NetworkFolder = "la cartella di rete non risponde";

// The EHWPOISON row stands for an error without words of its own: it pins the general sentence
// with the number in it. That number is Linux's on the common architectures, so the row is tied to
// the platform.
INSTANTIATE_TEST_SUITE_P(
    EveryError, FileErrorReasons,
    ::testing::Values(ReasonCase{ENOSPC, "disco pieno"},
                      ReasonCase{EDQUOT, "spazio disponibile per l'utente esaurito"},
                      ReasonCase{EFBIG, "file troppo grande"},
                      ReasonCase{EACCES, "permesso negato"}, ReasonCase{EPERM, "permesso negato"},
                      ReasonCase{EROFS, "cartella in sola lettura"},
                      ReasonCase{EIO, "errore di lettura o scrittura del disco"},
                      ReasonCase{ENOENT, "il file o la cartella non esiste"},
                      ReasonCase{ENOTDIR, "la cartella non esiste"},
                      ReasonCase{EISDIR, "al suo posto c'è una cartella"},
                      ReasonCase{ENAMETOOLONG, "nome del file troppo lungo"},
                      ReasonCase{EMFILE, "troppi file aperti"}, ReasonCase{ENFILE, "troppi file aperti"},
                      ReasonCase{EBUSY, "il file è in uso"}, ReasonCase{ETXTBSY, "il file è in uso"},
                      ReasonCase{ENOLCK, "la cartella di rete non permette di bloccare il file"},
                      ReasonCase{ESTALE, "il file nella cartella di rete non è più raggiungibile: riaprire la cartella"},
                      ReasonCase{ETIMEDOUT, NetworkFolder}, ReasonCase{EHOSTDOWN, NetworkFolder},
                      ReasonCase{EHOSTUNREACH, NetworkFolder}, ReasonCase{ENETUNREACH, NetworkFolder},
                      ReasonCase{ENETDOWN, NetworkFolder}, ReasonCase{ENETRESET, NetworkFolder},
                      ReasonCase{ECONNRESET, NetworkFolder}, ReasonCase{ECONNABORTED, NetworkFolder},
                      ReasonCase{ECONNREFUSED, NetworkFolder}, ReasonCase{ENOTCONN, NetworkFolder},
                      ReasonCase{ENOLINK, NetworkFolder},
                      ReasonCase{EAGAIN, "il file è occupato da un'altra postazione: riprovare tra poco"},
                      ReasonCase{EINVAL, "la cartella non permette questa operazione sul file (una cartella di rete con altre regole)"},
                      ReasonCase{EBADF, "la cartella non permette questa operazione sul file (una cartella di rete con altre regole)"},
                      ReasonCase{EOVERFLOW, "il file è troppo grande per essere letto"},
                      ReasonCase{EHWPOISON, "errore imprevisto del sistema (codice 133)"}));

// Every error the calls of the file layer can give (open, pread, pwrite, fstat, stat, fsync,
// close, rename, ftruncate, unlink, flock, fcntl, posix_fallocate, fchmod, dup), on a local disk
// and on a network share, reads as words: a bare "codice 9" tells a shop nothing to act on.
TEST(FileErrorReasons, EveryErrorOfTheFileCallsHasItsWords)
{
    // Some of these, such as EEXIST and ENXIO, have no row in the table above, so only this loop
    // covers them. It knows the general sentence by its word "codice": if that sentence is
    // reworded, the check must follow or it proves nothing.
    const int errors[] = {EACCES, EAGAIN, EBADF, EBUSY, EDEADLK, EDQUOT, EEXIST, EFAULT, EFBIG, EINTR,
                          EINVAL, EIO, EISDIR, ELOOP, EMFILE, EMLINK, ENAMETOOLONG, ENFILE, ENODEV, ENOENT,
                          ENOLCK, ENOMEM, ENOSPC, ENOSYS, ENOTDIR, ENOTEMPTY, ENOTSUP, ENXIO, EOVERFLOW,
                          EPERM, EPIPE, EROFS, ESPIPE, ETXTBSY, EXDEV, ESTALE, ETIMEDOUT, EHOSTDOWN,
                          EHOSTUNREACH, ENETUNREACH, ENETDOWN, ENETRESET, ECONNRESET, ECONNABORTED,
                          ECONNREFUSED, ENOTCONN, ENOLINK, ECOMM, EREMOTEIO, EKEYEXPIRED, ENOKEY, ENOMEDIUM};
    for (const int error : errors)
        EXPECT_FALSE(FileErrorReason(error).contains(QStringLiteral("codice"))) << "errno " << error;
}

} // namespace

// The archives a window could not read take the busy head only when every one of them was only
// busy: one refused or failed beside a busy one is no archive in use, and sends the clerk where
// its own reason says.
TEST(UnreadArchives, TakeTheBusyHeadOnlyWhenEveryFileWasBusy)
{
    const ArchiveReadFailure busy{QStringLiteral("Clienti.pro"),
                                           {.reason = QStringLiteral("Impossibile leggere il file \"Clienti.pro\": occupato"),
                                            .busy = true}};
    // Differs from the next failure in its error number and reason, not in its file: EACCES is
    // expected to bring the privileges text, EIO is not.
    const ArchiveReadFailure refused{QStringLiteral("Magazzino.pro"),
                                              {.reason = QStringLiteral("Impossibile aprire il file \"Magazzino.pro\": negato"),
                                               .errorNumber = EACCES}};
    const ArchiveReadFailure failed{QStringLiteral("Magazzino.pro"),
                                             {.reason = QStringLiteral("Impossibile leggere il file \"Magazzino.pro\": guasto"),
                                              .errorNumber = EIO}};
    const QString lines = QStringLiteral("\n\r\n\r");
    const QString busyHead = BusyArchiveHeadText();
    const QString accessHead = ArchiveAccessHeadText();
    // Carries its own separator in front, since it stands between the head and the first reason.
    const QString privileges = lines + ArchivePrivilegesText();
    struct Case {
        const char* name;
        std::vector<ArchiveReadFailure> failures;
        QString head;
    };
    // The mixed pair comes in both orders because the head must not depend on which file came
    // first. "busy twice" gives a second file the first one's failure, so the same reason is
    // expected twice, word for word.
    for (const Case& c : {Case{"busy", {busy}, busyHead},
                          Case{"busy twice", {busy, ArchiveReadFailure{QStringLiteral("Magazzino.pro"), busy.failure}}, busyHead},
                          Case{"busy then refused", {busy, refused}, accessHead + privileges},
                          Case{"refused then busy", {refused, busy}, accessHead + privileges},
                          Case{"busy then failed", {busy, failed}, accessHead},
                          Case{"failed", {failed}, accessHead}}) {
        SCOPED_TRACE(c.name);
        QString expected = c.head;
        // The reasons keep the order of the failures, each with the separator before it and a full
        // stop after it. For "busy then refused" that gives the access head, the privileges, the
        // "occupato." line, then the "negato." line.
        for (const ArchiveReadFailure& f : c.failures)
            expected += lines + f.failure.reason + QLatin1Char('.');
        EXPECT_EQ(UnreadableArchiveMessage(c.failures), expected);
    }
}
