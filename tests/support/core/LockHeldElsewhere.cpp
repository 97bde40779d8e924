#include "support/core/LockHeldElsewhere.h"

#include <QFile>
#include <QString>
#include <QtGlobal>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tavorin::testing {

namespace {

// The rest of a save once a reader waits for it: long enough that the wait pauses several times.
constexpr int kRestOfASaveMs = 300;
// The longest the other workstation waits for a sign before it lets go all the same (a test that
// ended without one).
constexpr int kSignAtMostMs = 60000;

// A sign sent to the other workstation, which may have ended already: never a signal to this one.
void Tell(int fd, char sign)
{
    (void)!::send(fd, &sign, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
}

} // namespace

LockHeldElsewhere::LockHeldElsewhere(const QString& path) { start(path, -1); }

LockHeldElsewhere::LockHeldElsewhere(const QString& path, int milliseconds) { start(path, milliseconds); }

void LockHeldElsewhere::start(const QString& path, int milliseconds)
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
        if (milliseconds >= 0) {
            // The hold is what is tried: a lock kept this long whatever waits for it.
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        } else {
            pollfd heard{line[1], POLLIN, 0};
            char sign = 0;
            if (::poll(&heard, 1, kSignAtMostMs) == 1 && ::read(line[1], &sign, 1) == 1 && sign == 'w')
                // The save goes on for a moment after the other began waiting for it: the wait is
                // then seen pausing, as at a real save.
                std::this_thread::sleep_for(std::chrono::milliseconds(kRestOfASaveMs));
        }
        ::_exit(locked ? 0 : 1);
    }
    ::close(ready[1]);
    ::close(line[1]);
    m_told = line[0];
    char byte = 0;
    m_held = m_other > 0 && ::read(ready[0], &byte, 1) == 1 && byte == 'l';
    ::close(ready[0]);
    if (m_other > 0 && milliseconds < 0) {
        // Heard at the first pause of any wait of this process, whose only other holder is this one.
        const filecalls::WaitingPass before = filecalls::SetWaitingPass({});
        m_before = before;
        m_passInstalled = true;
        filecalls::SetWaitingPass([told = m_told, before](filecalls::Waiting step, int fd) {
            if (step == filecalls::Waiting::Begin)
                Tell(told, 'w');
            if (before)
                before(step, fd);
        });
    }
}

LockHeldElsewhere::~LockHeldElsewhere()
{
    if (m_passInstalled)
        filecalls::SetWaitingPass(m_before);
    if (m_other > 0) {
        Tell(m_told, 'g');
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
