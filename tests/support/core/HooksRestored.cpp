#include "support/core/HooksRestored.h"

#include "core/common/Clock.h"
#include "core/common/DataFolder.h"
#include "core/invoice/FatturaPaSchema.h"
#include "core/storage/FileCalls.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

#include <memory>

namespace tavorin::testing {

namespace {

using PassFunction = void (*)(filecalls::Waiting, int);

// The waiting pass installed now, left installed.
filecalls::WaitingPass CurrentWaitingPass()
{
    filecalls::WaitingPass now = filecalls::SetWaitingPass({});
    filecalls::SetWaitingPass(now);
    return now;
}

// Whether two passes are the one pass: both none, or the same plain function (the windows'
// painting). A pass a test made of its own is never the one found at the start.
bool SamePass(const filecalls::WaitingPass& a, const filecalls::WaitingPass& b)
{
    if (!a || !b)
        return !a && !b;
    const PassFunction* first = a.target<PassFunction>();
    const PassFunction* second = b.target<PassFunction>();
    return first && second && *first == *second;
}

// Two moments of a fixed clock, or two clocks running (invalid moments).
bool SameMoment(const QDateTime& a, const QDateTime& b)
{
    return a.isValid() == b.isValid() && (!a.isValid() || a == b);
}

} // namespace

HooksRestored::HooksRestored()
{
    auto plan = std::make_shared<filecalls::FaultPlan>();
    add({"the fault plan under the file calls", [plan] { *plan = filecalls::CurrentFaultPlan(); },
         [plan] { return !filecalls::CurrentFaultPlan() == !*plan; }, [plan] { filecalls::SetFaultPlan(*plan); }});
    auto pass = std::make_shared<filecalls::WaitingPass>();
    add({"the pass of the lock waits", [pass] { *pass = CurrentWaitingPass(); },
         [pass] { return SamePass(CurrentWaitingPass(), *pass); }, [pass] { filecalls::SetWaitingPass(*pass); }});
    auto patience = std::make_shared<int>();
    add({"the patience of the lock waits", [patience] { *patience = filecalls::LockPatience(); },
         [patience] { return filecalls::LockPatience() == *patience; },
         [patience] { filecalls::SetLockPatienceForTests(*patience); }});
    auto folder = std::make_shared<QString>();
    add({"the data folder", [folder] { *folder = DataFolder::path(); }, [folder] { return DataFolder::path() == *folder; },
         [folder] { DataFolder::set(*folder == QCoreApplication::applicationDirPath() ? QString() : *folder); }});
    auto moment = std::make_shared<QDateTime>();
    add({"the fixed clock", [moment] { *moment = Clock::fixed(); }, [moment] { return SameMoment(Clock::fixed(), *moment); },
         [moment] { Clock::setFixed(*moment); }});
    auto schema = std::make_shared<QString>();
    add({"the schema folder", [schema] { *schema = FatturaPaSchemaFolder(); },
         [schema] { return FatturaPaSchemaFolder() == *schema; },
         [schema] { SetFatturaPaSchemaFolder(*schema == QCoreApplication::applicationDirPath() ? QString() : *schema); }});
}

void HooksRestored::OnTestStart(const ::testing::TestInfo&)
{
    for (const Hook& hook : m_hooks)
        hook.take();
}

void HooksRestored::OnTestEnd(const ::testing::TestInfo&)
{
    // Called before the result is printed, while the test is still the current one: the failure
    // is the test's own.
    for (const Hook& hook : m_hooks) {
        if (!hook.same()) {
            ADD_FAILURE() << "the test left " << hook.name << " set; it is put back for the tests after it";
            hook.restore();
        }
    }
}

} // namespace tavorin::testing
