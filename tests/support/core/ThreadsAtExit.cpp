#include "support/core/ThreadsAtExit.h"

#include <dirent.h>
#include <time.h>

namespace tavorin::testing {

namespace {

int TasksOfThisProcess()
{
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr)
        return 1;
    int count = 0;
    while (const dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] != '.')
            ++count;
    }
    closedir(tasks);
    return count;
}

} // namespace

void WaitForOtherThreadsToEnd()
{
    // A thread on its way out leaves within moments, even on a machine that runs every test at once;
    // one that stays a whole second (a library's idle pool thread) is not leaving, and the program
    // does not wait for it. At most 30 s in all.
    const timespec step{0, 10'000'000};
    int left = TasksOfThisProcess();
    for (int i = 0, still = 0; i < 3000 && left > 1 && still < 100; ++i) {
        nanosleep(&step, nullptr);
        const int now = TasksOfThisProcess();
        still = now < left ? 0 : still + 1;
        left = now;
    }
}

} // namespace tavorin::testing
