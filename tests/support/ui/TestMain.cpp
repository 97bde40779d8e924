#include "core/common/HeapPolicy.h"
#include "support/core/HooksRestored.h"
#include "support/core/LockPatience.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

int main(int argc, char** argv)
{
    // The tests run with the heap the program keeps (main.cpp), so that they try the program's own
    // allocator setting.
    tavorin::KeepFreedHeap();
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
    // The tests' waits keep the tests' patience, not the program's (support/core/LockPatience.h).
    tavorin::testing::UseTestLockPatience();
    // The platform's three doubles too: a test puts back the dialogs, shell and sound it found.
    auto* hooks = new tavorin::testing::HooksRestored;
    auto dialogs = std::make_shared<tavorin::Dialogs*>();
    hooks->add({"the platform's dialogs", [dialogs] { *dialogs = &tavorin::platform::dialogs(); },
                [dialogs] { return &tavorin::platform::dialogs() == *dialogs; },
                [dialogs] { tavorin::platform::setDialogs(*dialogs); }});
    auto shell = std::make_shared<tavorin::Shell*>();
    hooks->add({"the platform's shell", [shell] { *shell = &tavorin::platform::shell(); },
                [shell] { return &tavorin::platform::shell() == *shell; }, [shell] { tavorin::platform::setShell(*shell); }});
    auto sound = std::make_shared<tavorin::AlertSound*>();
    hooks->add({"the platform's sound", [sound] { *sound = &tavorin::platform::sound(); },
                [sound] { return &tavorin::platform::sound() == *sound; }, [sound] { tavorin::platform::setSound(*sound); }});
    ::testing::UnitTest::GetInstance()->listeners().Append(hooks);
    return RUN_ALL_TESTS();
}
