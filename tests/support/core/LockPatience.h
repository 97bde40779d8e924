#pragma once
// How long the tests' waits for another workstation's lock last. The program waits its own
// patience (filecalls::LockPatienceMs); a test decides its own instead, because a test that waits
// for a workstation that lets go in a moment must never give up only because the machine is
// loaded, and a test that wants the lock told busy need not wait seconds for it.
#include <QtGlobal>

namespace tavorin::testing {

// The patience of every test that sets none: far past any moment a test's other workstation keeps
// its lock, however loaded the machine, so that a wait that runs out of it is a fault.
inline constexpr int LongLockPatienceMs = 60000;
// The patience of a test whose other workstation keeps its lock until the test lets it go: the
// wait is there only to end busy, after pausing a few times.
inline constexpr int ShortLockPatienceMs = 1500;
// The environment through which a test hands a process it starts (a station) its patience; the
// tests' mains read it, the program never.
inline constexpr const char* LockPatienceVariable = "TAVORIN_TEST_LOCK_PATIENCE_MS";

// The tests' mains, before any test: the patience LockPatienceVariable names, LongLockPatienceMs
// when it names none.
void UseTestLockPatience();

// `ms` as the patience while it lives; the one it found comes back at its end.
class LockPatienceForTest {
public:
    explicit LockPatienceForTest(int ms);
    ~LockPatienceForTest();
    Q_DISABLE_COPY(LockPatienceForTest)

private:
    int m_before;
};

} // namespace tavorin::testing
