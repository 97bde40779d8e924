/*
 * Checks how an error becomes the text of a report: the closing full stop, and the message taken
 * from the exception being handled.
 */
#include "core/common/ErrorReport.h"
#include "core/common/Numbers.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace tavorin;

namespace {

// The last character's code decides, not whether it is a full stop: '!' and ')' also go without
// one, while an empty message becomes a lone full stop.
TEST(ErrorReportText, AddsAFullStopUnlessTheMessageEndsInOne)
{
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

// ExceptionMessage takes no argument, so it is called inside the handler, while the exception is
// still current.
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

} // namespace
