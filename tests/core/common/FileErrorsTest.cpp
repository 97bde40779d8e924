// The reasons a clerk reads under a file error: each one Italian and right for its error.
#include "core/common/FileErrors.h"

#include <cerrno>
#include <gtest/gtest.h>

using namespace tavorin;

namespace {

// An errno value and the whole reason expected for it, in UTF-8.
struct ReasonCase {
    int error;
    const char* reason;
};

class FileErrorReasons : public ::testing::TestWithParam<ReasonCase> {};

// The comparison is exact: reasons start in lower case, except where a name requires otherwise,
// and carry no final full stop, so they can follow other text.
TEST_P(FileErrorReasons, TellEachErrorInItalian)
{
    EXPECT_EQ(FileErrorReason(GetParam().error), QString::fromUtf8(GetParam().reason));
}

// Shared by the eleven network errors, from ETIMEDOUT to ENOLINK, which must all read the same.
// ESTALE and ENOLCK also concern network folders but have reasons of their own.
const char* const NetworkFolder = "la cartella di rete non risponde";

// Errors that mean the same to the clerk share a reason, such as EACCES and EPERM, or EMFILE and
// ENFILE. EOVERFLOW stands for an error without a reason of its own: the text then gives its
// number, which is 75 on Linux.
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
                      ReasonCase{EOVERFLOW, "errore imprevisto del sistema (codice 75)"}));

} // namespace
