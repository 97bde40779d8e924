/*
 * Sets the lock patience of the file calls, for a whole test program or for one guard's life.
 */
#include "support/core/LockPatience.h"

#include "core/storage/FileCalls.h"

#include <QByteArray>

namespace tavorin::testing {

void UseTestLockPatience()
{
    bool given = false;
    const int ms = qEnvironmentVariableIntValue(LockPatienceVariable, &given);
    // Text that is no number, zero and negative values fall back to LongLockPatienceMs.
    filecalls::SetLockPatienceForTests(given && ms > 0 ? ms : LongLockPatienceMs);
}

LockPatienceForTest::LockPatienceForTest(int ms)
    : m_before(filecalls::SetLockPatienceForTests(ms))
{
}

LockPatienceForTest::~LockPatienceForTest() { filecalls::SetLockPatienceForTests(m_before); }

} // namespace tavorin::testing
