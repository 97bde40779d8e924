// The settings values a merged save brings on screen: they are the stored document's, as if
// loaded, so the close never writes another workstation's value into the settings file.
#include "core/common/FormTexts.h"
#include "core/app/SettingsOnScreen.h"

#include <gtest/gtest.h>

using namespace tavorin;

namespace {

FormTexts Texts(std::initializer_list<std::pair<const char*, const char*>> values)
{
    FormTexts texts;
    for (const auto& [control, value] : values)
        texts.set(QLatin1String(control), QLatin1String(value));
    return texts;
}

// The window showed "Rossi", "Via Roma" before the merged record came on screen.
struct BroughtCase {
    const char* name;
    FormTexts after;
    std::optional<FormTexts> stored; // what a loaded document had put there
    FormTexts expected;
};

void PrintTo(const BroughtCase& c, std::ostream* os) { *os << c.name; }

class SettingsAfterAMergedSave : public ::testing::TestWithParam<BroughtCase> {};

TEST_P(SettingsAfterAMergedSave, ValuesTheMergeBroughtCountAsLoaded)
{
    const BroughtCase& c = GetParam();
    const FormTexts before = Texts({{"txtNome", "Rossi"}, {"txtVia", "Via Roma"}});
    const FormTexts result = StoredSettingsAfterMerge(before, c.after, c.stored ? &*c.stored : nullptr);
    EXPECT_EQ(result.values(), c.expected.values());
}

INSTANTIATE_TEST_SUITE_P(
    EachSide, SettingsAfterAMergedSave,
    ::testing::Values(
        BroughtCase{"NothingLoadedTakesWhatTheMergeChanged", Texts({{"txtNome", "Bianchi"}, {"txtVia", "Via Roma"}}),
                    std::nullopt, Texts({{"txtNome", "Bianchi"}})},
        BroughtCase{"ALoadedDocumentKeepsTheRest", Texts({{"txtNome", "Bianchi"}, {"txtVia", "Via Roma"}}),
                    Texts({{"txtNome", "Rossi"}, {"txtVia", "Via Po"}}),
                    Texts({{"txtNome", "Bianchi"}, {"txtVia", "Via Po"}})},
        // Read as trimmed texts: blanks around a value bring nothing.
        BroughtCase{"BlanksAloneBringNothing", Texts({{"txtNome", " Rossi "}, {"txtVia", "Via Roma"}}),
                    std::nullopt, Texts({})}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
