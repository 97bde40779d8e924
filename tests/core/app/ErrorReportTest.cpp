/*
 * Checks how a caught error becomes text for the user. ExceptionMessage takes no argument and
 * works on the exception being handled, so the tests call it inside a catch block, for a
 * conversion error, a runtime error and system errors. ErrorReportText is tested apart, on plain
 * strings.
 */
#include "core/app/ErrorReport.h"
#include "core/storage/FileErrors.h"
#include "core/common/Numbers.h"

#include <cerrno>
#include <system_error>

#include <gtest/gtest.h>
#include <stdexcept>

using namespace tavorin;

namespace {

TEST(ErrorReportText, AddsAFullStopUnlessTheMessageEndsInOne)
{
    // A closing '!' or ')' also does without the stop, while a digit gets one and an empty message
    // becomes a lone stop.
    const std::pair<const char*, const char*> cases[] = {
        {"'abc' non è un numero valido", "'abc' non è un numero valido."},
        {"Disk full.", "Disk full."},
        {"Access denied!", "Access denied!"}, // '!' is code 33
        {"Errore (5)", "Errore (5)"},         // ')' is code 41
        {"Errore 5", "Errore 5."},            // '5' is code 53
        {"", "."},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ErrorReportText(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(ExceptionMessage, TakesTheSystemsConversionText)
{
    try {
        TextToNumber(QStringLiteral("abc"));
        FAIL() << "no conversion error";
    } catch (...) {
        EXPECT_EQ(ExceptionMessage(), QStringLiteral("'abc' non è un numero valido"));
    }
    try {
        throw std::runtime_error("Disco pieno: è finito lo spazio");
    } catch (...) {
        EXPECT_EQ(ExceptionMessage(), QString::fromUtf8("Disco pieno: è finito lo spazio"));
    }
}

// A system error is told in the shop's words, and the privileges of writing are named only where
// the system refused them: a full disk is no matter of privileges.
TEST(ExceptionMessage, TellsASystemErrorInItsOwnWordsAndPrivilegesOnlyWhenRefused)
{
    const QString privileges =
        QStringLiteral(": accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma");
    // EACCES and ENOSPC have their wording written out; the other reasons come from
    // FileErrorReason, so for them the test settles whether the privileges are named, not how the
    // reason is worded.
    const std::pair<int, QString> cases[] = {
        {EACCES, QStringLiteral("permesso negato") + privileges},
        {EPERM, FileErrorReason(EPERM) + privileges},
        {EROFS, FileErrorReason(EROFS) + privileges},
        {ENOSPC, QStringLiteral("disco pieno")},
        {EIO, FileErrorReason(EIO)},
    };
    for (const auto& [error, text] : cases) {
        try {
            // The text "open" must not reach the message.
            throw std::system_error(error, std::generic_category(), "open");
        } catch (...) {
            EXPECT_EQ(ExceptionMessage(), text) << error;
        }
    }
}

} // namespace
