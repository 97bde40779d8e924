#pragma once

namespace tavorin::testing {

// Qt's threads are detached: QThread::wait() and the pool's waitForDone() return while the thread
// still runs its exit (thread-local destructors, the thread's own data). LeakSanitizer's check at
// exit stops every thread and reads its dynamic TLS; one caught half-way through that exit gives the
// check a range it cannot read, and the tracer crashes after a test that passed (seen on a loaded
// machine after the print tests). A test program's main calls this once its application is gone, so
// that the check finds the process with no thread half-way through its exit. A thread that is not
// leaving (a library's idle pool) is left to the check.
void WaitForOtherThreadsToEnd();

} // namespace tavorin::testing
