#pragma once
#include <QString>

#include "core/storage/FileCalls.h"

namespace tavorin {

// Why a file or archive operation failed, as one value from the file call that failed to the box
// that tells it: what happened, naming the file, and why (`reason`, in the clerk's words; empty
// when nothing failed, or when nothing is known of why), the system's error number behind it (0 for
// a reason of the program's own), and whether only another workstation's lock, kept longer than
// this one waits (filecalls::LockPatience()), stood in the way (`busy`: nothing was damaged or
// written, and a try a moment later may go through). Busy is said here and nowhere else: every box
// of a busy file takes its busy head from it.
struct FileFailure {
    QString reason;
    int errorNumber = 0;
    bool busy = false;
    // A whole file that took the old one's place, but whose folder could not be flushed: a power
    // cut may still bring the old file back (`reason` is UnconfirmedWriteMessage).
    bool unconfirmed = false;
    bool failed() const { return !reason.isEmpty() || busy; }
    bool operator==(const FileFailure&) const = default;
};

// The failure of a file call that failed with the system's `error` (errno), `reason` naming the
// file and why.
FileFailure CallFailure(const QString& reason, int error);
// "Impossibile <what> il file "<path>": <why>" of a call the file seam gave back as `outcome`:
// busy, with `busyReason` as why, where the seam found only another workstation's lock in the way
// (filecalls::CallOutcome::busy); otherwise the system's error and its reason. Nothing else makes
// a failure busy.
FileFailure CallFailure(const QString& what, const QString& path, const filecalls::CallOutcome& outcome,
                        const QString& busyReason);

// The head of every box of a file that another workstation kept locked longer than this one waits
// (FileFailure::busy), `file` being the file in the clerk's words ("l'archivio", "il file della
// password"): the file is whole and nothing was written, so neither the system nor the privileges
// of writing are blamed.
QString BusyHeadText(const QString& file);
// A whole file's failure (settings, password, logo) as the clerk reads it: a busy one under the busy
// head, its reason below it as a sentence; any other one its reason alone.
QString FileFailureMessage(const FileFailure& failure);

// Why a file call failed, in the words the clerk reads: the C library's own texts are English
// under the C locale, and name nothing a shop can act on.
QString FileErrorReason(int error);
// Why a path that is there cannot be read as a file: a folder, or something that is not a file of
// data at all (a pipe, a device, a socket), which the program never waits on.
QString NotAFileReason(bool folder);
// Why a record archive, or any other file, could not be read or written while another
// workstation kept it locked longer than this one waits for it: it is whole, the clerk tries again.
QString BusyArchiveReason();
QString BusyFileReason();
// Whether a failure is the system refusing this account the file or the folder (no permission, a
// folder that is read-only): only then is the clerk sent to look at the privileges of writing.
bool PermissionRefused(int error);

// The reason of a failed file call as a sentence of a box: a full stop at its end.
QString FailureSentence(const QString& reason);
// The box of a failed file call: `head`, then `privileges` (the sentence that sends the clerk to the
// privileges of writing) only where the system refused them (`errorNumber`) or where nothing is
// known of why, then the reason as a sentence on a line of its own.
QString FileFailureBox(const QString& head, const QString& privileges, const QString& reason, int errorNumber);

} // namespace tavorin
