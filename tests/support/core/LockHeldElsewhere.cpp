#include "support/core/LockHeldElsewhere.h"

#include <QFile>
#include <QString>
#include <QtGlobal>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tavorin::testing {

LockHeldElsewhere::LockHeldElsewhere(const QString& path, int milliseconds)
{
    const QByteArray file = QFile::encodeName(path);
    int ready[2];
    if (::pipe(ready) != 0)
        return;
    m_other = ::fork();
    if (m_other == 0) {
        // A workstation of its own shares no descriptor (nor its lock) with this one.
        for (int fd = 3; fd < 1024; ++fd)
            if (fd != ready[1])
                ::close(fd);
        const int fd = ::open(file.constData(), O_RDWR);
        const bool locked = fd >= 0 && ::flock(fd, LOCK_EX) == 0;
        (void)!::write(ready[1], locked ? "l" : "x", 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        ::_exit(locked ? 0 : 1);
    }
    ::close(ready[1]);
    char byte = 0;
    m_held = m_other > 0 && ::read(ready[0], &byte, 1) == 1 && byte == 'l';
    ::close(ready[0]);
}

LockHeldElsewhere::~LockHeldElsewhere()
{
    if (m_other > 0) {
        int status = 0;
        ::waitpid(m_other, &status, 0);
    }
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
