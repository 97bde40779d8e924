#include "core/common/HeapPolicy.h"
#include "support/core/HooksRestored.h"
#include "support/core/LockPatience.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// The core's tests need no display and no window: an application without widgets, so that they
// run (and link) with the core alone.
int main(int argc, char** argv)
{
    // The tests run with the heap the program keeps (main.cpp), so that they try the program's own
    // allocator setting.
    tavorin::KeepFreedHeap();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // The tests' waits keep the tests' patience, not the program's (support/core/LockPatience.h).
    tavorin::testing::UseTestLockPatience();
    ::testing::UnitTest::GetInstance()->listeners().Append(new tavorin::testing::HooksRestored);
    return RUN_ALL_TESTS();
}
