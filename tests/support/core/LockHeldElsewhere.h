#pragma once
// Another workstation, as a process of its own, that holds a file's exclusive lock as a save does
// (on a descriptor open for reading and writing), then lets go. On a local disk and on NFS a reader
// meanwhile reads as ever; on an SMB share every read through another open is refused until the
// lock goes, and the reader must wait for it. While it lives the file seam keeps SMB's rules
// (SmbLockRules), so that a reader that does not wait fails on a local disk too.
//
// It lets go on a sign, never after a moment: a loaded machine may run either process late, and a
// hold timed against the wait would then end before the wait began, or outlast its patience.
#include "support/core/FaultInjection.h"
#include "support/core/LockPatience.h"

#include "core/storage/FileCalls.h"

#include <QString>
#include <optional>
#include <sys/types.h>

namespace tavorin::testing {

// A workstation that stalled inside its save: it keeps the lock however long anything waits.
struct PastThePatience {};
// A workstation whose save the test ends itself, at a moment the test counts.
struct UntilLetGo {};

class LockHeldElsewhere {
public:
    // Returns once the other workstation holds the lock (held() tells whether it could take it).
    // It keeps the lock for the rest of its save: until the waits of this process for the file
    // have paused `pauses` times between them (counted through the file seam's waiting pass), or
    // until this object goes, when nothing waited for it. The waits keep the test's patience,
    // long enough that they see it let go.
    explicit LockHeldElsewhere(const QString& path, int pauses = 5);
    // Keeps the lock until letGo() or this object's end. Meanwhile this process's patience is
    // ShortLockPatienceMs, so that a wait for it is told busy after a few pauses.
    LockHeldElsewhere(const QString& path, PastThePatience);
    // Keeps the lock until letGo() or this object's end, the test's patience kept.
    LockHeldElsewhere(const QString& path, UntilLetGo);
    // Lets the other workstation go, when it waits for a sign, and waits for it to end.
    ~LockHeldElsewhere();
    // The other workstation ends at once (as one that drops off the network): its lock goes.
    void letGo();
    LockHeldElsewhere(const LockHeldElsewhere&) = delete;
    LockHeldElsewhere& operator=(const LockHeldElsewhere&) = delete;
    bool held() const { return m_held; }

private:
    void start(const QString& path);

    SmbLockRules m_rules;
    std::optional<LockPatienceForTest> m_patience;
    pid_t m_other = -1;
    bool m_held = false;
    int m_told = -1; // this end of the line the other workstation hears its sign on
    bool m_passInstalled = false;
    filecalls::WaitingPass m_before;
};

// Whether another workstation's lock stops a read through this one's open, so that a reader waits
// for it: on SMB's rules, which the file seam plays on a local disk while a LockHeldElsewhere lives;
// not on a share with NFS's rules or none, where a lock binds only those who ask for it.
bool AnothersLockStopsReads();

} // namespace tavorin::testing
