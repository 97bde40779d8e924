#pragma once
// Another workstation, as a process of its own, that holds a file's exclusive lock for a while as
// a save does (on a descriptor open for reading and writing), then lets go. On a local disk and
// on NFS a reader meanwhile reads as ever; on an SMB share every read through another open is
// refused until the lock goes, and the reader must wait for it. While it lives the file seam keeps
// SMB's rules (SmbLockRules), so that a reader that does not wait fails on a local disk too.
#include "support/core/FaultInjection.h"

#include <QString>
#include <sys/types.h>

namespace tavorin::testing {

class LockHeldElsewhere {
public:
    // Returns once the other workstation holds the lock (held() tells whether it could take it).
    explicit LockHeldElsewhere(const QString& path, int milliseconds = 800);
    // Waits for the other workstation to let go and end.
    ~LockHeldElsewhere();
    // The other workstation ends at once (as one that drops off the network): its lock goes.
    void letGo();
    LockHeldElsewhere(const LockHeldElsewhere&) = delete;
    LockHeldElsewhere& operator=(const LockHeldElsewhere&) = delete;
    bool held() const { return m_held; }

private:
    SmbLockRules m_rules;
    pid_t m_other = -1;
    bool m_held = false;
};

// Whether another workstation's lock stops a read through this one's open, so that a reader waits
// for it: on SMB's rules, which the file seam plays on a local disk while a LockHeldElsewhere lives;
// not on a share with NFS's rules or none, where a lock binds only those who ask for it.
bool AnothersLockStopsReads();

} // namespace tavorin::testing
