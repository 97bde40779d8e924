// The fault doubles nest: one put inside another adds its faults to the outer one's, and when it
// goes the outer one is in force again, not no plan at all.
#include "core/storage/FileCalls.h"
#include "support/core/FaultInjection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>

using namespace tavorin;
using namespace tavorin::testing;

namespace {

// 0 when the open went through, else its errno.
int OpenError(const QString& path, int flags)
{
    const int fd = filecalls::Open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno;
    filecalls::Close(fd);
    return 0;
}

TEST(FaultPlans, AnInnerDoubleAddsToTheOuterAndGivesItBack)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString locked = QDir(folder.path()).filePath(QStringLiteral("Clienti.pro"));
    const QString fresh = QDir(folder.path()).filePath(QStringLiteral("nuovo.tmp"));
    ASSERT_EQ(OpenError(locked, O_RDWR | O_CREAT), 0);

    std::optional<UnreadableFile> outer(std::in_place, QStringLiteral("Clienti.pro"));
    {
        const NoNewFilesFolder inner;
        EXPECT_EQ(OpenError(locked, O_RDONLY), EACCES) << "the outer double's fault, through the inner";
        EXPECT_EQ(OpenError(fresh, O_WRONLY | O_CREAT), EACCES) << "the inner double's fault";
    }
    EXPECT_EQ(OpenError(locked, O_RDONLY), EACCES) << "the outer double is in force again";
    EXPECT_EQ(OpenError(fresh, O_WRONLY | O_CREAT), 0);
    outer.reset();
    EXPECT_EQ(OpenError(locked, O_RDONLY), 0);
}

} // namespace
