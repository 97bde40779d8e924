// The file layer under a full disk, an I/O error and a read-only folder: every file call of a
// write fails in turn, and the file is either as it was or whole and new, never half written.
#include "core/storage/AtomicFile.h"
#include "core/app/DocumentNumbering.h"
#include "core/app/SettingsOnScreen.h"
#include "core/app/VatRates.h"
#include "core/storage/IniFile.h"
#include "core/storage/RecordFile.h"
#include "support/core/FaultInjection.h"
#include "support/core/LockHeldElsewhere.h"
#include "support/core/SettingsFileValues.h"
#include "support/core/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavorin;
using namespace tavorin::testing;

namespace {

void Lay(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray Record(char fill, int size = 37) { return QByteArray(size, fill); }

class WriteFaults : public ::testing::TestWithParam<Fault> {
protected:
    QString file(const char* name) const { return m_dir.filePath(QLatin1String(name)); }
    WriteScenario scenario(std::function<void()> prepare, std::function<bool()> write)
    {
        return WriteScenario{m_dir.path(), [this, prepare] {
                                 QDir(m_dir.path()).removeRecursively();
                                 QDir().mkpath(m_dir.path());
                                 prepare();
                             },
                             [write] { return write() ? Told::Success : Told::Failure; }};
    }
    QTemporaryDir m_dir;
};

TEST_P(WriteFaults, AWholeFileIsReplacedWholeOrNotAtAll)
{
    const QByteArray large(200000, 'x'); // several writes, where the disk can fill in between
    RunWithEveryFault(GetParam(), scenario([&] { Lay(file("Clienti.xls"), "old export"); },
                                           [&] { return !WriteFileAtomically(file("Clienti.xls"), large).failed(); }));
}

TEST_P(WriteFaults, AFailureNamesTheFileAndTheReason)
{
    Lay(file("Clienti.xls"), "old export");
    QString error;
    {
        InjectedFault fault(GetParam(), 2); // the write
        const FileFailure failure = WriteFileAtomically(file("Clienti.xls"), "new export");
        EXPECT_TRUE(failure.failed());
        error = failure.reason;
    }
    EXPECT_TRUE(error.contains(file("Clienti.xls"))) << error.toStdString();
    // In Italian, as the clerk reads it.
    const QString reason = GetParam() == Fault::IoError   ? QStringLiteral("errore di lettura o scrittura del disco")
                           : GetParam() == Fault::NoSpace ? QStringLiteral("disco pieno")
                                                          : QStringLiteral("cartella in sola lettura");
    EXPECT_TRUE(error.endsWith(QStringLiteral(": ") + reason)) << error.toStdString();
}

TEST_P(WriteFaults, ASettingsWriteOfSeveralValuesStoresAllOrNone)
{
    const QByteArray old = "[Aliquote IVA]\r\nAliquota 1=22,00\r\nAliquota 2=10,00\r\nAliquota 3=5,00\r\n"
                           "[Ditta Emittente]\r\nDenominazione=Rossi Srl\r\n";
    RunWithEveryFault(GetParam(), scenario([&] { Lay(file("s.ini"), old); }, [&] {
                          IniFile ini(file("s.ini"));
                          return WriteSettingValues(ini, QStringLiteral("Aliquote IVA"),
                                                    {{QStringLiteral("Aliquota 1"), QStringLiteral("4,50")},
                                                     {QStringLiteral("Aliquota 2"), QStringLiteral("10,00")},
                                                     {QStringLiteral("Aliquota 3"), QStringLiteral("21,00")}});
                      }));
}

// A settings window's close: the window took the rates when it opened, another workstation then
// wrote its own key, and the clerk's one changed rate goes into the file as it is at the write,
// through the one writer, under every fault: the other workstation's file as it was, or both.
TEST_P(WriteFaults, ASettingsWindowsCloseStoresTheClerksChangeOverAnothersFileOrLeavesIt)
{
    const QByteArray opened = "[Aliquote IVA]\r\nAliquota 1=22,00\r\nAliquota 2=10,00\r\nAliquota 3=5,00\r\n";
    const QByteArray another = opened + "[Ditta Emittente]\r\nDenominazione=Rossi Srl\r\n";
    auto window = std::make_shared<SettingsOnScreen>();
    RunWithEveryFault(GetParam(), scenario(
                                      [&, window] {
                                          Lay(file("s.ini"), opened);
                                          const IniFile ini(file("s.ini"));
                                          *window = SettingsOnScreen();
                                          window->open(VatRateSettings(), ini, VatRateTexts(ReadConfiguredVatRates(ini)));
                                          Lay(file("s.ini"), another);
                                      },
                                      [&, window] {
                                          IniFile ini(file("s.ini"));
                                          const VatRates typed{QStringLiteral("4,50"), QStringLiteral("10,00"),
                                                               QStringLiteral("5,00")};
                                          const SettingsWrite written = WriteChangedVatRates(ini, *window, typed);
                                          return written.ok;
                                      }));
}

// The write that rests on a value read before (the old password): the check under the lock reads
// the file like any write, and a failed read or write leaves the old file as it was.
TEST_P(WriteFaults, AConditionalSettingsWriteStoresTheValueOrLeavesTheFile)
{
    const QByteArray old = "[Accesso]\r\nValore=A1\r\n";
    RunWithEveryFault(GetParam(), scenario([&] { Lay(file("s.ini"), old); }, [&] {
                          IniFile ini(file("s.ini"));
                          bool declined = false;
                          const bool written = ini.write(QStringLiteral("Accesso"), [&](const IniFile::Now& now) {
                              declined = now(QStringLiteral("Valore")) != QLatin1String("A1");
                              if (declined)
                                  return std::optional<IniFile::Values>();
                              return std::optional<IniFile::Values>(
                                  IniFile::Values{{QStringLiteral("Valore"), QStringLiteral("B2")}});
                          });
                          return written && !declined;
                      }));
}

TEST_P(WriteFaults, AnAppendLeavesNoHalfRecord)
{
    // A failed append cuts the file back to its whole records. (A cut file takes no append at all:
    // RecordFile.ACutTailIsNotCountedAndNoAppendIsWrittenOverIt.)
    RunWithEveryFault(GetParam(), scenario([&] { Lay(file("a.pro"), Record('a') + Record('b')); }, [&] {
                          RecordFile records(file("a.pro"), 37);
                          // The close is part of the save: a delayed write error is told there.
                          return records.open() && records.append(Record('c')) && records.close();
                      }));
}

TEST_P(WriteFaults, ARecordRewrittenInPlaceIsPutBackWhenTheWriteFails)
{
    RunWithEveryFault(GetParam(), scenario([&] { Lay(file("a.pro"), Record('a') + Record('b') + Record('c')); }, [&] {
                          RecordFile records(file("a.pro"), 37);
                          return records.open() && records.write(1, Record('B')) && records.close();
                      }));
}

// A numbered save over a stored record another workstation changed: the lock, the re-read, the
// check of the other records and the rewrite of the merged record, each failing in turn.
TEST_P(WriteFaults, ARecordMergedWithAnotherWorkstationsChangeIsWrittenWholeOrNotAtAll)
{
    static const RecordLayout layout = [] {
        RecordLayout l;
        l.text(QStringLiteral("Numero"), 5).text(QStringLiteral("Data"), 10).text(QStringLiteral("Note"), 20);
        return l;
    }();
    const auto document = [](const char* number, const char* note) {
        tavorin::Record r(layout);
        r.setText(QStringLiteral("Numero"), QLatin1String(number));
        r.setText(QStringLiteral("Data"), QStringLiteral("05/03/2024"));
        r.setText(QStringLiteral("Note"), QLatin1String(note));
        return r.bytes();
    };
    const QByteArray shown = document("2", "");
    const QByteArray mine = document("2", "mia");
    RunWithEveryFault(GetParam(), scenario([&] { Lay(file("a.pro"), document("1", "") + document("2", "sua") + document("3", "")); },
                                           [&] {
                                               const NumberedSave saved = SaveNumberedRecord(
                                                   file("a.pro"), SaveRequest{.record = mine, .position = QStringLiteral("2"), .shown = shown, .merge = RecordMerge{.layout = &layout}, .choices = {{QStringLiteral("Note"), QStringLiteral("sua"), true}}},
                                                   {&layout.field(QStringLiteral("Numero")), &layout.field(QStringLiteral("Data")),
                                                    [](qint64 n) { return QString::number(n); }});
                                               return saved.written() && saved.merged;
                                           }));
}

INSTANTIATE_TEST_SUITE_P(EveryFault, WriteFaults, ::testing::ValuesIn(AllFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                             switch (info.param) {
                             case Fault::NoSpace:
                                 return "NoSpace";
                             case Fault::IoError:
                                 return "IoError";
                             case Fault::ReadOnly:
                                 return "ReadOnly";
                             }
                             return "Unknown";
                         });

TEST(WriteFaults, ASettingsFileThatCannotBeReadIsNotReplacedByTheOneValueWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.ini"));
    Lay(path, "[Ditta Emittente]\r\nDenominazione=Rossi Srl\r\nComune=Forl\xEC\r\n");
    IniFile ini(path);
    {
        DeniedFolder denied(true);
        EXPECT_FALSE(WriteSettingValue(ini, QStringLiteral("Aliquote IVA"), QStringLiteral("Aliquota 1"),
                                       QStringLiteral("4,50")));
    }
    EXPECT_TRUE(ini.failure().reason.contains(path)) << ini.failure().reason.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[Ditta Emittente]\r\nDenominazione=Rossi Srl\r\nComune=Forl\xEC\r\n"));
}

TEST(WriteFaults, ANewFileKeepsTheOldOnesPermissions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Clienti.xls"));
    Lay(path, "old");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup
                                                | QFile::ReadOther | QFile::WriteOther));
    const QFile::Permissions shared = QFile::permissions(path); // wider than a new file's default
    ASSERT_FALSE(WriteFileAtomically(path, "new").failed());
    EXPECT_EQ(QFile::permissions(path), shared);
}

TEST(WriteFaults, ALinkStaysALinkAndTheFileItNamesIsReplaced)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("vero.ini"));
    const QString link = dir.filePath(QStringLiteral("s.ini"));
    Lay(target, "old");
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_FALSE(WriteFileAtomically(link, "new").failed());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("new"));
}

} // namespace

// A record the caller was told is written survives a power cut right after: the file is flushed,
// and so is its folder when the write made the file.
TEST(WriteFaults, AWrittenRecordSurvivesAPowerCut)
{
    const auto Bytes = [](char fill) { return QByteArray(37, fill); };
    struct Case {
        const char* name;
        QByteArray before; // empty: no file at all
        bool append;
    };
    for (const Case& c : {Case{"into a missing file", {}, true}, Case{"after two records", Bytes('a') + Bytes('b'), true},
                          Case{"over the second record", Bytes('a') + Bytes('b'), false}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.pro"));
        if (!c.before.isEmpty())
            Lay(path, c.before);
        PowerCut power;
        RecordFile records(path, 37);
        ASSERT_TRUE(records.open());
        ASSERT_TRUE(c.append ? records.append(Bytes('c')) : records.write(1, Bytes('c')));
        ASSERT_TRUE(records.close());
        const FolderState cut = power.afterCut(dir.path());
        EXPECT_EQ(cut, ReadFolder(dir.path()));
        ASSERT_EQ(cut.files.count(QStringLiteral("a.pro")), 1u);
        EXPECT_TRUE(cut.files.at(QStringLiteral("a.pro")).endsWith(Bytes('c')) || !c.append);
    }
}

// A folder that lets its files be written but makes no new file: the whole file is written over
// the old one, and the old bytes come back when anything fails.
TEST(WriteFaults, InAFolderThatMakesNoNewFileTheOldFileIsWrittenOverWhole)
{
    struct Case {
        const char* name;
        QByteArray old, now;
    };
    for (const Case& c : {Case{"longer", "[A]\r\nx=1\r\n", QByteArray(100000, 'n')}, Case{"shorter", QByteArray(5000, 'o'), "new"},
                          Case{"empty", "old", ""}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s.ini"));
        Lay(path, c.old);
        {
            NoNewFilesFolder folder;
            const FileFailure failure = WriteFileAtomically(path, c.now);
            EXPECT_FALSE(failure.failed()) << failure.reason.toStdString();
        }
        EXPECT_EQ(ReadFolder(dir.path()).files, (std::map<QString, QByteArray>{{QStringLiteral("s.ini"), c.now}}));
    }
}

// In a folder that makes no new file the old one is written over, after its old bytes are read: an
// old file that another workstation keeps locked longer than a reader waits is busy, and stays.
TEST(WriteFaults, InAFolderThatMakesNoNewFileAnOldFileHeldElsewhereIsBusy)
{
    if (!tavorin::testing::AnothersLockStopsReads())
        GTEST_SKIP() << "on a share without SMB's rules the held file is read at once";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Clienti.xls"));
    Lay(path, "old export");
    FileFailure failure;
    {
        tavorin::testing::LockHeldElsewhere other(path, tavorin::testing::PastThePatience{});
        ASSERT_TRUE(other.held());
        NoNewFilesFolder folder;
        failure = WriteFileAtomically(path, "new export");
        other.letGo();
    }
    EXPECT_TRUE(failure.busy) << failure.reason.toStdString();
    EXPECT_EQ(failure.errorNumber, 0);
    EXPECT_EQ(ReadFolder(dir.path()).files, (std::map<QString, QByteArray>{{QStringLiteral("Clienti.xls"), "old export"}}));
}

TEST(WriteFaults, InAFolderThatMakesNoNewFileAMissingFileIsToldInItalian)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Clienti.xls"));
    FileFailure failure;
    {
        NoNewFilesFolder folder;
        failure = WriteFileAtomically(path, "new");
    }
    EXPECT_EQ(failure.reason, QStringLiteral("Impossibile creare il file \"%1\": permesso negato").arg(path));
    EXPECT_TRUE(ReadFolder(dir.path()).files.empty());
}

TEST_P(WriteFaults, InAFolderThatMakesNoNewFileTheOldFileIsWrittenWholeOrLeftAsItWas)
{
    // Longer than the old file, so that the room must be reserved first; and shorter.
    for (const QByteArray& now : {QByteArray(200000, 'n'), QByteArray("new")}) {
        WriteScenario write = scenario([&] { Lay(file("s.ini"), QByteArray(3000, 'o')); },
                                       [&] { return !WriteFileAtomically(file("s.ini"), now).failed(); });
        write.noNewFiles = true;
        RunWithEveryFault(GetParam(), write);
    }
}

// A write touches nothing in its folder but its own file: a folder the clerk chose (for the invoice
// files) keeps every old temporary, whoever left it; only the start-up cleans the data folder.
TEST(WriteFaults, AWriteLeavesTheOldTemporaryFilesOfItsFolderAlone)
{
    QTemporaryDir dir;
    const auto lay = [&](const char* name, qint64 age) { LayOldFile(dir.filePath(QLatin1String(name)), "x", age); };
    lay(".IT01234567890_00001.xml.4242-0-0.tmp", 2 * 3600);
    lay(".Appunti.docx.4242-0-0.tmp", 2 * 3600);
    ASSERT_FALSE(WriteFileAtomically(dir.filePath(QStringLiteral("IT01234567890_00002.xml")), "new").failed());
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left, QStringList({".Appunti.docx.4242-0-0.tmp", ".IT01234567890_00001.xml.4242-0-0.tmp",
                                 "IT01234567890_00002.xml"}))
        << left.join(QStringLiteral(", ")).toStdString();
}

// For real, as a user who may write the files of a folder but make none in it: run by
// tests/sharedfolder/as-another-user.sh, which names the folder.
TEST(AnotherUsersFolder, TheSettingsAndAnExportAreWrittenOverTheirOldFilesAndANewFileIsRefused)
{
    const QString folder = qEnvironmentVariable("TAVORIN_NO_NEW_FILES");
    if (folder.isEmpty())
        GTEST_SKIP() << "run by tests/sharedfolder/as-another-user.sh";
    const QString settings = folder + QStringLiteral("/Zerorudezavi_Vadavirezov_A2D.ini");
    IniFile ini(settings);
    ASSERT_TRUE(WriteSettingValues(ini, QStringLiteral("Aliquote IVA"),
                                   {{QStringLiteral("Aliquota 1"), QStringLiteral("21,00")},
                                    {QStringLiteral("Aliquota 2"), QStringLiteral("4,00")}}))
        << ini.failure().reason.toStdString();
    QFile s(settings);
    ASSERT_TRUE(s.open(QIODevice::ReadOnly));
    EXPECT_EQ(s.readAll(), QByteArray("[Aliquote IVA]\r\nAliquota 1=21,00\r\nAliquota 2=4,00\r\n"));
    const QByteArray workbook(300000, 'w');
    const FileFailure exported = WriteFileAtomically(folder + QStringLiteral("/Clienti.xls"), workbook);
    EXPECT_FALSE(exported.failed()) << exported.reason.toStdString();
    QFile x(folder + QStringLiteral("/Clienti.xls"));
    ASSERT_TRUE(x.open(QIODevice::ReadOnly));
    EXPECT_EQ(x.readAll(), workbook);
    EXPECT_EQ(WriteFileAtomically(folder + QStringLiteral("/Magazzino.xls"), "new").reason, QStringLiteral("Impossibile creare il file \"%1/Magazzino.xls\": permesso negato").arg(folder));
    QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    entries.sort();
    EXPECT_EQ(entries, QStringList({"Clienti.xls", "Zerorudezavi_Vadavirezov_A2D.ini"}));
}
