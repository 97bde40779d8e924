#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Window tests run without a display; the platform must be chosen before the application exists.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    tavorin::TavorinApplication app(argc, argv);
    tavorin::platform::initialize();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
