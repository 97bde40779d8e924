#include "core/common/ErrorReport.h"

#include <gtest/gtest.h>

using namespace tavorin;

namespace {

TEST(ErrorReportText, AddsAFullStopUnlessTheMessageEndsInOne)
{
    const std::pair<const char*, const char*> cases[] = {
        {"'abc' is not a valid floating point value", "'abc' is not a valid floating point value."},
        {"Disk full.", "Disk full."},
        {"Access denied!", "Access denied!"}, // '!' is code 33
        {"Errore (5)", "Errore (5)"},         // ')' is code 41
        {"Errore 5", "Errore 5."},            // '5' is code 53
        {"", "."},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ErrorReportText(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

} // namespace
