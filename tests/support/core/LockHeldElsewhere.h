#pragma once
// Another workstation, as a process of its own, that holds a file's exclusive lock as a save does
// (on a descriptor open for reading and writing), then lets go. On a local disk and on NFS a reader
// meanwhile reads as ever; on an SMB share every read through another open is refused until the
// lock goes, and the reader must wait for it. While it lives the file seam keeps SMB's rules
// (SmbLockRules), so that a reader that does not wait fails on a local disk too.
#include "support/core/FaultInjection.h"

#include "core/storage/FileCalls.h"

#include <QString>
#include <sys/types.h>

namespace tavorin::testing {

class LockHeldElsewhere {
public:
    // Returns once the other workstation holds the lock (held() tells whether it could take it).
    // It keeps the lock until this process is seen waiting for it (the first pause of a wait, told
    // through the file seam's waiting pass), and then for the rest of its save, a moment in which
    // the wait pauses a few times; or until this object goes, when nothing waited for it.
    explicit LockHeldElsewhere(const QString& path);
    // Keeps the lock `milliseconds` whatever waits for it: longer than a writer's patience
    // (filecalls::LockPatienceMs), it is a workstation that stalled inside its save.
    LockHeldElsewhere(const QString& path, int milliseconds);
    // Lets the other workstation go, when it waits for a sign, and waits for it to end.
    ~LockHeldElsewhere();
    // The other workstation ends at once (as one that drops off the network): its lock goes.
    void letGo();
    LockHeldElsewhere(const LockHeldElsewhere&) = delete;
    LockHeldElsewhere& operator=(const LockHeldElsewhere&) = delete;
    bool held() const { return m_held; }

private:
    void start(const QString& path, int milliseconds);

    SmbLockRules m_rules;
    pid_t m_other = -1;
    bool m_held = false;
    int m_told = -1; // this end of the line the other workstation hears its signs on
    bool m_passInstalled = false;
    filecalls::WaitingPass m_before;
};

// Whether another workstation's lock stops a read through this one's open, so that a reader waits
// for it: on SMB's rules, which the file seam plays on a local disk while a LockHeldElsewhere lives;
// not on a share with NFS's rules or none, where a lock binds only those who ask for it.
bool AnothersLockStopsReads();

} // namespace tavorin::testing
