#include "support/core/ThreadsAtExit.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// The core's tests need no display and no window: an application without widgets, so that they
// run (and link) with the core alone.
int main(int argc, char** argv)
{
    int result = 0;
    {
        QCoreApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    tavorin::testing::WaitForOtherThreadsToEnd();
    return result;
}
