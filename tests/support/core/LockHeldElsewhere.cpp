#include "support/core/LockHeldElsewhere.h"

#include <QFile>
#include <QString>
#include <QtGlobal>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tavorin::testing {

namespace {

// The sign to let go, sent to the other workstation, which may have ended already: never a
// signal to this one.
void Tell(int fd)
{
    const char sign = 'g';
    (void)!::send(fd, &sign, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
}

// Whether the descriptor a wait names is an open of the file `held` is.
bool SameFile(int fd, const struct stat& held)
{
    struct stat st {};
    return fd >= 0 && ::fstat(fd, &st) == 0 && st.st_dev == held.st_dev && st.st_ino == held.st_ino;
}

} // namespace

LockHeldElsewhere::LockHeldElsewhere(const QString& path, int pauses)
{
    start(path);
    struct stat held {};
    if (m_other <= 0 || ::stat(QFile::encodeName(path).constData(), &held) != 0)
        return;
    // Counted at the pauses of this process's waits for this very file: another file's wait (a
    // second holder's) leaves this one held.
    m_before = filecalls::SetWaitingPass({});
    m_passInstalled = true;
    auto heard = std::make_shared<int>(0);
    filecalls::SetWaitingPass([told = m_told, before = m_before, held, heard, pauses](filecalls::Waiting step, int fd) {
        if (step == filecalls::Waiting::Pause && SameFile(fd, held) && ++*heard == pauses)
            Tell(told);
        if (before)
            before(step, fd);
    });
}

LockHeldElsewhere::LockHeldElsewhere(const QString& path, PastThePatience)
{
    m_patience.emplace(ShortLockPatienceMs);
    start(path);
}

LockHeldElsewhere::LockHeldElsewhere(const QString& path, UntilLetGo) { start(path); }

void LockHeldElsewhere::start(const QString& path)
{
    const QByteArray file = QFile::encodeName(path);
    int ready[2];
    int line[2];
    if (::pipe(ready) != 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, line) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    m_other = ::fork();
    if (m_other == 0) {
        // A workstation of its own shares no descriptor (nor its lock) with this one.
        for (int fd = 3; fd < 1024; ++fd)
            if (fd != ready[1] && fd != line[1])
                ::close(fd);
        const int fd = ::open(file.constData(), O_RDWR);
        const bool locked = fd >= 0 && ::flock(fd, LOCK_EX) == 0;
        (void)!::write(ready[1], locked ? "l" : "x", 1);
        // Held until the sign comes, or until this process's end closes the line.
        char sign = 0;
        while (::read(line[1], &sign, 1) < 0 && errno == EINTR) {
        }
        ::_exit(locked ? 0 : 1);
    }
    ::close(ready[1]);
    ::close(line[1]);
    m_told = line[0];
    char byte = 0;
    m_held = m_other > 0 && ::read(ready[0], &byte, 1) == 1 && byte == 'l';
    ::close(ready[0]);
}

LockHeldElsewhere::~LockHeldElsewhere()
{
    if (m_passInstalled)
        filecalls::SetWaitingPass(m_before);
    if (m_other > 0) {
        Tell(m_told);
        int status = 0;
        ::waitpid(m_other, &status, 0);
    }
    if (m_told >= 0)
        ::close(m_told);
}

void LockHeldElsewhere::letGo()
{
    if (m_other <= 0)
        return;
    ::kill(m_other, SIGKILL);
    int status = 0;
    ::waitpid(m_other, &status, 0);
    m_other = -1;
}

bool AnothersLockStopsReads()
{
    const QString share = qEnvironmentVariable("TAVORIN_SHARE_RULES");
    return share.isEmpty() || share.contains(QStringLiteral("smb"));
}

} // namespace tavorin::testing
