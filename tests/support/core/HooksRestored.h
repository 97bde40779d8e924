#pragma once
// Every global hook a test may set (the fault plan under the file calls, the waiting pass, the
// lock patience, the data folder, the fixed clock, the schema folder, and those a layer adds, such
// as the platform's dialogs) is as it was before each test once the test is over. Each test puts back what it set through a guard; this listener holds the rule for the
// whole program: a hook left set fails the test that left it, naming the hook, and is put back, so
// that no later test runs under it, whatever order the tests run in.
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace tavorin::testing {

class HooksRestored : public ::testing::EmptyTestEventListener {
public:
    // One hook: `take` notes its state as a test starts, `same` tells whether it is so again, and
    // `restore` puts it back.
    struct Hook {
        const char* name;
        std::function<void()> take;
        std::function<bool()> same;
        std::function<void()> restore;
    };
    // With the core's hooks: the file calls' three, the data folder, the clock and the schema folder.
    HooksRestored();
    void add(Hook hook) { m_hooks.push_back(std::move(hook)); }

    void OnTestStart(const ::testing::TestInfo&) override;
    void OnTestEnd(const ::testing::TestInfo&) override;

private:
    std::vector<Hook> m_hooks;
};

} // namespace tavorin::testing
