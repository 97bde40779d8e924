// The listener that puts the global hooks back after each test: a test that leaves one set fails,
// naming it, and the tests after it find the hook as it was; a test that puts its hooks back does
// not fail for them.
#include "core/common/Clock.h"
#include "core/common/DataFolder.h"
#include "core/invoice/FatturaPaSchema.h"
#include "core/storage/FileCalls.h"
#include "support/core/FixedClock.h"
#include "support/core/HooksRestored.h"
#include "support/core/LockPatience.h"
#include "support/core/WaitingPassOver.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTime>
#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace tavorin;

namespace {

struct LeftHook {
    const char* name;
    std::function<void()> leave;     // sets the hook, as a test that forgot to put it back
    std::function<bool()> asBefore;  // whether the hook is as every test finds it
};

// The failures the listener adds to the test at its end, each a non-fatal one (a fatal one is
// told as "fatal: ...").
std::vector<std::string> EndOfTest(tavorin::testing::HooksRestored& listener)
{
    ::testing::TestPartResultArray results;
    {
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        listener.OnTestEnd(*::testing::UnitTest::GetInstance()->current_test_info());
    }
    std::vector<std::string> told;
    for (int i = 0; i < results.size(); ++i) {
        const ::testing::TestPartResult& result = results.GetTestPartResult(i);
        told.push_back((result.nonfatally_failed() ? "" : "fatal: ") + std::string(result.message()));
    }
    return told;
}

void StartOfTest(tavorin::testing::HooksRestored& listener)
{
    listener.OnTestStart(*::testing::UnitTest::GetInstance()->current_test_info());
}

} // namespace

TEST(HooksRestored, ATestThatLeavesAHookSetFailsNamingItAndTheHookIsPutBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const int patience = filecalls::LockPatience();
    const LeftHook hooks[] = {
        {"the fault plan under the file calls",
         [] { filecalls::SetFaultPlan([](const filecalls::CallSite&) { return filecalls::Verdict{}; }); },
         [] { return !filecalls::CurrentFaultPlan(); }},
        {"the pass of the lock waits", [] { filecalls::SetWaitingPass([](filecalls::Waiting, int) {}); },
         [] {
             const filecalls::WaitingPass now = filecalls::SetWaitingPass({});
             filecalls::SetWaitingPass(now);
             return !now;
         }},
        {"the patience of the lock waits", [patience] { filecalls::SetLockPatienceForTests(patience + 1); },
         [patience] { return filecalls::LockPatience() == patience; }},
        {"the data folder", [&dir] { DataFolder::set(dir.path()); },
         [] { return DataFolder::path() == QCoreApplication::applicationDirPath(); }},
        {"the fixed clock", [] { Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(9, 30))); },
         [] { return !Clock::fixed().isValid(); }},
        {"the schema folder", [&dir] { SetFatturaPaSchemaFolder(dir.path()); },
         [] { return FatturaPaSchemaFolder() == QCoreApplication::applicationDirPath(); }},
    };
    for (const LeftHook& hook : hooks) {
        SCOPED_TRACE(hook.name);
        ASSERT_TRUE(hook.asBefore()) << "the test began with the hook set";
        tavorin::testing::HooksRestored listener;
        StartOfTest(listener);
        hook.leave();
        const std::vector<std::string> told = EndOfTest(listener);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find(std::string("the test left ") + hook.name + " set;"), std::string::npos) << told[0];
        EXPECT_TRUE(hook.asBefore()) << "the hook was not put back";
    }
}

// Each hook set and put back through the tests' own guards: nothing to tell.
TEST(HooksRestored, ATestThatPutsItsHooksBackIsNotFailedForThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    tavorin::testing::HooksRestored listener;
    StartOfTest(listener);
    {
        const tavorin::testing::FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
        const tavorin::testing::LockPatienceForTest patience(tavorin::testing::ShortLockPatienceMs);
        const tavorin::testing::WaitingPassInstead pass([](filecalls::Waiting, int) {});
        DataFolder::set(dir.path());
        SetFatturaPaSchemaFolder(dir.path());
        DataFolder::set(QString());
        SetFatturaPaSchemaFolder(QString());
    }
    EXPECT_EQ(EndOfTest(listener), std::vector<std::string>());
}
