#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    // Window tests run without a display; the platform must be chosen before the application exists.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a desktop session Qt would warn in every test program about a missing runtime folder.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QByteArray folder = QDir::tempPath().toLocal8Bit() + "/tavorin-tests-" + QByteArray::number(getuid());
        QDir().mkpath(QString::fromLocal8Bit(folder));
        QFile::setPermissions(QString::fromLocal8Bit(folder), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", folder);
    }
    tavorin::TavorinApplication app(argc, argv);
    tavorin::platform::initialize();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
