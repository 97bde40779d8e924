// The road that sets a cut tail aside, under a full disk, an I/O error and a read-only folder:
// every file call of it fails in turn (the set-aside file's write, its flush, its close, the
// folder's flush, the rename; the archive's truncate and its flush), and under a power cut at any
// moment. The tail's bytes are never lost: they stay in the archive, or they are on the disk in a
// file of their own and the archive holds its whole records; a set-aside file of before is never
// written over; success is told only of what a power cut would keep.
#include "core/storage/RecordFile.h"
#include "support/core/FaultInjection.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavorin;
using namespace tavorin::testing;

namespace {

constexpr int Size = 37;
const QByteArray Whole = QByteArray(Size, 'a') + QByteArray(Size, 'b');
const QByteArray Tail = "half of a record";
const QByteArray Appended(Size, 'c');
const QString Archive = QStringLiteral("a.pro");
const QString Earlier = QStringLiteral("a.pro.scheda-tronca");     // a tail set aside before
const QString Aside = QStringLiteral("a.pro.scheda-tronca-2");     // where this one goes
const QByteArray EarlierBytes = "an earlier tail";

struct Road {
    const char* name;
    // Sets the tail aside on the archive at `path`; true when the clerk is told it went well.
    std::function<bool(const QString& path)> run;
    QByteArray done; // the archive after a run that went well
};

const Road Roads[] = {
    {"a read that puts the archive right",
     [](const QString& path) {
         RecordFile file(path, Size);
         if (!file.open())
             return false;
         const std::optional<ArchiveCut> cut = file.setAsideCut();
         const bool ok = cut && !cut->failure.failed() && !cut->setAside.isEmpty();
         // A failure is told with its reason.
         EXPECT_TRUE(!cut || ok || !cut->failure.reason.isEmpty()) << "a failed set-aside tells no reason";
         return file.close() && ok;
     },
     Whole},
    {"an append",
     [](const QString& path) {
         RecordFile file(path, Size);
         const bool ok = file.open() && file.append(Appended) && file.close();
         EXPECT_TRUE(ok || !file.failure().reason.isEmpty()) << "a failed append tells no reason";
         return ok;
     },
     Whole + Appended},
};

class CutTailFaults : public ::testing::TestWithParam<std::tuple<int, Fault>> {
protected:
    const Road& road() const { return Roads[std::get<0>(GetParam())]; }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    void prepare() const
    {
        LayFolder(m_dir.path(), {{Archive, Whole + Tail}, {Earlier, EarlierBytes}});
    }
    // The folder as it is, or as a power cut leaves it: the tail is in the archive, which is as it
    // was, or in its own file; the earlier set-aside file is as it was; the archive is as it was,
    // cut back to its whole records, or (the append) those with the new record after them.
    void expectTailKept(const FolderState& state, const std::string& when) const
    {
        SCOPED_TRACE(when);
        const auto file = [&](const QString& name) {
            const auto it = state.files.find(name);
            return it == state.files.end() ? std::optional<QByteArray>() : std::optional<QByteArray>(it->second);
        };
        EXPECT_EQ(file(Earlier), EarlierBytes) << "a tail set aside before was written over";
        const std::optional<QByteArray> archive = file(Archive);
        ASSERT_TRUE(archive.has_value()) << "the archive is gone";
        const bool untouched = *archive == Whole + Tail;
        EXPECT_TRUE(untouched || *archive == Whole || *archive == road().done)
            << "the archive is " << archive->size() << " bytes: " << archive->toStdString();
        if (!untouched) {
            EXPECT_EQ(file(Aside), Tail) << "the archive let its tail go, and no file holds it";
        }
        // Only the tail's own file (whole) may be new: no temporary file is left.
        for (const auto& [name, bytes] : state.files) {
            EXPECT_TRUE(name == Archive || name == Earlier || (name == Aside && bytes == Tail))
                << name.toStdString() << " holds " << bytes.toStdString();
        }
    }
    QTemporaryDir m_dir;
};

TEST_P(CutTailFaults, TheTailIsInTheArchiveOrOnTheDiskInItsOwnFile)
{
    const Fault fault = std::get<1>(GetParam());
    // Under a power cut, at every moment of a run without a fault.
    prepare();
    {
        PowerCut power(m_dir.path());
        ASSERT_TRUE(road().run(path(Archive)));
        const std::vector<FolderState> cuts = power.cuts();
        for (size_t i = 0; i < cuts.size(); ++i)
            expectTailKept(cuts[i], "a power cut before " + (i < size_t(power.calls().size()) ? power.calls()[int(i)].toStdString() : "the end"));
        // What the clerk was told of is on the disk: the archive's truncate was flushed.
        EXPECT_EQ(power.afterCut(m_dir.path()), ReadFolder(m_dir.path())) << "a power cut after the success loses it";
    }
    const FolderState after = ReadFolder(m_dir.path());
    EXPECT_EQ(after.files.at(Archive), road().done);
    EXPECT_EQ(after.files.at(Aside), Tail);

    int calls = 0;
    prepare();
    {
        InjectedFault counting(fault, 0);
        EXPECT_TRUE(road().run(path(Archive)));
        calls = counting.calls();
    }
    int tries = 0;
    for (int failAt = 1; failAt <= 200; ++failAt) {
        prepare();
        bool told = false;
        bool fired = false;
        std::string firedAs = "no call";
        FolderState cut;
        {
            InjectedFault injected(fault, failAt);
            told = road().run(path(Archive));
            fired = injected.fired();
            cut = injected.afterCut(m_dir.path());
        }
        ++tries;
        SCOPED_TRACE(std::string(FaultName(fault)) + " at file call " + std::to_string(failAt) + (fired ? "" : " (none)"));
        const FolderState now = ReadFolder(m_dir.path());
        expectTailKept(now, "as the folder is");
        expectTailKept(cut, "after a power cut");
        if (told) {
            EXPECT_EQ(now, after) << "told success, and the result is not whole";
            EXPECT_EQ(cut, after) << "told success, and a power cut now would lose it";
        } else {
            EXPECT_TRUE(fired) << "a run without a fault failed";
        }
        if (!fired || ::testing::Test::HasFailure())
            break;
    }
    EXPECT_GT(tries, calls) << "every call of the run without a fault was made to fail once";
}

INSTANTIATE_TEST_SUITE_P(EveryRoadAndFault, CutTailFaults,
                         ::testing::Combine(::testing::Range(0, int(std::size(Roads))), ::testing::ValuesIn(AllFaults)),
                         [](const ::testing::TestParamInfo<std::tuple<int, Fault>>& info) {
                             const Fault fault = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param) == 0 ? "Read" : "Append")
                                 + (fault == Fault::NoSpace ? "NoSpace" : fault == Fault::IoError ? "IoError" : "ReadOnly");
                         });

} // namespace
