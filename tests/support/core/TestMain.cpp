#include <QCoreApplication>
#include <gtest/gtest.h>

// The core's tests need no display and no window: an application without widgets, so that they
// run (and link) with the core alone.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
