#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Window tests run without a display; the platform must be chosen before the application exists.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
