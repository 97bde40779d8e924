// Two workstations on one folder, as two processes: one sets a cut tail aside (through the read
// that puts the archive right, or through the append that finds it) while the other saves a record
// to the same archive. The tail lands whole in its own file, every record lands whole after the
// whole ones, and a record on its way from the other workstation is never taken for a cut tail.
#include "core/common/DataFolder.h"
#include "support/core/TestFiles.h"
#include "core/storage/FileCalls.h"
#include "core/storage/RecordFile.h"
#include "support/core/FaultInjection.h"
#include "support/core/LockPatience.h"
#include "support/ui/Stations.h"

#include <QScopeGuard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace tavorin;
using namespace tavorin::testing;

namespace {

constexpr int Size = 37;
const QByteArray Whole = QByteArray(Size, 'a') + QByteArray(Size, 'b');
const QByteArray Tail = "cut record";          // 10 bytes: what the set-aside file is written with
const QByteArray Appended(Size, 'A');          // the record the setting-aside workstation appends
const QByteArray Saved(Size, 'S');             // the other workstation's record
const char* const Archive = "Archivio.pro";

// The station: a workstation on the shared folder that takes commands, one a line.
//   "read <pause>" / "append <pause>": sets the tail aside through a read or an append, stopping
//     ("paused") at the set-aside file's write ("write") or at the archive's truncate
//     ("truncate") until told to go on ("none": no stop); tells "set <file name> <reason>" or
//     "appended <index>" / "refused <reason>".
//   "save" / "save half": appends the record `Saved`; with "half", the record's first half is
//     written and it stops ("paused") with the lock held, half a record in the archive, until
//     told to go on; tells "saved <index>" or "refused <reason>".
TEST(CutTailStation, Runs)
{
    if (!JoinSharedFolder())
        GTEST_SKIP() << "run by TwoWorkstations only";
    const auto leave = qScopeGuard(LeaveSharedFolder);
    const QString path = DataFolder::file(Archive);
    for (std::string line = ReadTestLine(); !line.empty() && line != "quit"; line = ReadTestLine()) {
        const QStringList words = QString::fromStdString(line).split(QLatin1Char(' '));
        const QString command = words.value(0);
        const QString pause = words.value(1);
        const auto pausedAt = [&](const filecalls::CallSite& site) {
            if (pause == QLatin1String("write"))
                return site.call == filecalls::Call::Write && site.bytes == size_t(Tail.size());
            if (pause == QLatin1String("truncate"))
                return site.call == filecalls::Call::Truncate;
            if (pause == QLatin1String("half"))
                return site.call == filecalls::Call::Write && site.bytes == size_t(Size - Size / 2);
            return false;
        };
        // A first write of a whole record stores half of it; the rest follows once the test lets it.
        NestedPlan halves;
        if (pause == QLatin1String("half"))
            halves.install([first = true](const filecalls::CallSite& site) mutable {
                if (first && site.call == filecalls::Call::Write && site.bytes == size_t(Size)) {
                    first = false;
                    return filecalls::Verdict{0, size_t(Size / 2)};
                }
                return filecalls::Verdict{};
            });
        const PauseAtFirstCall paused(pausedAt, QStringLiteral("paused"));
        RecordFile file(path, Size);
        ASSERT_TRUE(file.open()) << file.failure().reason.toStdString();
        if (command == QLatin1String("read")) {
            const std::optional<ArchiveCut> cut = file.setAsideCut();
            ASSERT_TRUE(file.close());
            TellTest(!cut ? QStringLiteral("set none")
                          : QStringLiteral("set %1 %2").arg(QFileInfo(cut->setAside).fileName(), cut->failure.reason));
        } else {
            qint64 at = -1;
            const bool ok = file.append(command == QLatin1String("append") ? Appended : Saved, &at) && file.close();
            TellTest(ok ? QStringLiteral("%1 %2").arg(command == QLatin1String("append") ? "appended" : "saved").arg(at)
                        : QStringLiteral("refused ") + file.failure().reason);
        }
    }
}

class Workstation {
public:
    explicit Workstation(const QString& folder, std::vector<std::pair<QString, QString>> environment = {})
        : m_station(SharedFolderStation(QStringLiteral("CutTailStation.Runs"), folder, std::move(environment)))
    {
        EXPECT_TRUE(m_station.started());
    }
    // "quit", or the end of its input, ends the station: it must end well.
    ~Workstation()
    {
        m_station.send("quit");
        m_station.process().closeWriteChannel();
        EXPECT_TRUE(m_station.ended(10000));
    }
    void send(const char* line) { EXPECT_TRUE(m_station.send(line)); }
    // The station has come to the archive's lock, held by the other.
    [[nodiscard]] ::testing::AssertionResult waitsForLock() { return m_station.waitsForLock(Archive, 30000); }
    // The station's next line starting with `word`, or "" when none came within `ms`.
    QString told(const char* word, int ms = 30000)
    {
        const std::optional<QString> line = m_station.expect(word, ms);
        return line ? *line : QString();
    }
    QString passedOver() { return m_station.passedOver(); }

private:
    StationProcess m_station;
};

QByteArray Bytes(const QString& path)
{
    return tavorin::testing::ReadTestFile(path);
}

// The setting-aside workstation stops with the archive's lock in hand, at the set-aside file's
// write and at the truncate; the other's save waits for it, and lands after the whole records.
TEST(TwoWorkstationsOnACutArchive, ATailSetAsideWhileAnotherSavesLosesNothingAndCutsNoRecord)
{
    struct Case {
        const char* command;
        QByteArray done; // the archive, whole, before the other's record
        QString told;
    };
    for (const Case& c : {Case{"read write", Whole, QStringLiteral("set Archivio.pro.scheda-tronca")},
                          Case{"read truncate", Whole, QStringLiteral("set Archivio.pro.scheda-tronca")},
                          Case{"append write", Whole + Appended, QStringLiteral("appended 2")},
                          Case{"append truncate", Whole + Appended, QStringLiteral("appended 2")}}) {
        SCOPED_TRACE(c.command);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        LayFile(QDir(folder.path()).filePath(Archive), Whole + Tail);
        Workstation setter(folder.path()), saver(folder.path());
        setter.send(c.command);
        ASSERT_EQ(setter.told("paused"), QStringLiteral("paused")) << setter.passedOver().toStdString();
        saver.send("save");
        ASSERT_TRUE(saver.waitsForLock());
        EXPECT_EQ(saver.told("saved", 0), QString()) << "the save went in while the tail was being set aside";
        setter.send("go");
        EXPECT_EQ(setter.told(c.command[0] == 'r' ? "set" : "appended"), c.told) << setter.passedOver().toStdString();
        const qint64 at = c.done.size() / Size;
        EXPECT_EQ(saver.told("saved"), QStringLiteral("saved %1").arg(at)) << saver.passedOver().toStdString();
        EXPECT_EQ(Bytes(QDir(folder.path()).filePath(Archive)), c.done + Saved);
        EXPECT_EQ(Bytes(QDir(folder.path()).filePath(QStringLiteral("Archivio.pro.scheda-tronca"))), Tail);
        EXPECT_FALSE(QFileInfo::exists(QDir(folder.path()).filePath(QStringLiteral("Archivio.pro.scheda-tronca-2"))));
    }
}

// The other workstation's record is half written, its lock held: that is no cut tail. A read finds
// the archive whole as far as it may look, and an append waits and lands after the record.
TEST(TwoWorkstationsOnACutArchive, ARecordOnItsWayIsNeverSetAside)
{
    struct Case {
        const char* command;
        const char* word;
        QString told;
        QByteArray after; // the other's record, then the setter's
    };
    for (const Case& c : {Case{"read none", "set", QStringLiteral("set none"), Saved},
                          Case{"append none", "appended", QStringLiteral("appended 3"), Saved + Appended}}) {
        SCOPED_TRACE(c.command);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        LayFile(QDir(folder.path()).filePath(Archive), Whole);
        // A read waits only to give up: its station keeps a short patience.
        std::vector<std::pair<QString, QString>> patience;
        if (c.command[0] == 'r')
            patience.emplace_back(QLatin1String(LockPatienceVariable), QString::number(ShortLockPatienceMs));
        Workstation saver(folder.path()), setter(folder.path(), patience);
        saver.send("save half");
        ASSERT_EQ(saver.told("paused"), QStringLiteral("paused")) << saver.passedOver().toStdString();
        // Its size only: on an SMB share the held lock refuses a read of the bytes.
        ASSERT_EQ(QFileInfo(QDir(folder.path()).filePath(Archive)).size(), Whole.size() + Size / 2);
        setter.send(c.command);
        // A read gives up waiting for the lock after the one patience and takes the tail for a
        // record on its way; an append waits for the lock until the saver lets go.
        if (c.command[0] == 'r') {
            EXPECT_EQ(setter.told(c.word), c.told) << setter.passedOver().toStdString();
        } else {
            ASSERT_TRUE(setter.waitsForLock());
            EXPECT_EQ(setter.told(c.word, 0), QString()) << "the append went in over a record on its way";
        }
        saver.send("go");
        EXPECT_EQ(saver.told("saved"), QStringLiteral("saved 2")) << saver.passedOver().toStdString();
        if (c.command[0] == 'a') {
            EXPECT_EQ(setter.told(c.word), c.told) << setter.passedOver().toStdString();
        }
        EXPECT_EQ(Bytes(QDir(folder.path()).filePath(Archive)), Whole + c.after);
        EXPECT_FALSE(QFileInfo::exists(QDir(folder.path()).filePath(QStringLiteral("Archivio.pro.scheda-tronca"))));
    }
}

} // namespace
