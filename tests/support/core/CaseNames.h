#pragma once
#include <cctype>
#include <string>

namespace tavorin::testing {

// Names the cases of a value-parameterised test after their `name` field, every character other
// than a letter or a digit made '_', as GoogleTest wants them:
// INSTANTIATE_TEST_SUITE_P(Cases, SomeTest, ::testing::Values(...), tavorin::testing::CaseName());
struct CaseName {
    template <typename Info>
    std::string operator()(const Info& info) const
    {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    }
};

} // namespace tavorin::testing
