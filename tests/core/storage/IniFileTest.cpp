#include "core/storage/IniFile.h"
#include "support/core/TestFiles.h"
#include "support/core/FaultInjection.h"
#include "support/core/WaitingPassOver.h"

#include "core/storage/FileCalls.h"
#include "core/storage/FileErrors.h"
#include "support/core/LockHeldElsewhere.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <optional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

#include "support/core/SettingsFileValues.h"

using namespace tavorin;
using tavorin::testing::WriteSettingValue;

namespace {
QByteArray readAll(const QString& path) { return tavorin::testing::ReadTestFile(path); }
void writeAll(const QString& path, const QByteArray& bytes) { tavorin::testing::WriteTestFile(path, bytes); }
} // namespace

TEST(IniFile, MissingFileSectionOrKeyReadsTheDefault)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("none.ini")));
    EXPECT_EQ(ini.read(QStringLiteral("Aliquote IVA"), QStringLiteral("Aliquota 1"), QStringLiteral("22,00")),
              QStringLiteral("22,00"));
    EXPECT_FALSE(QFile::exists(ini.path()));
}

TEST(IniFile, ReadsWithoutRegardToCaseAndTrimsValues)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.ini"));
    writeAll(path, "; impostazioni\r\n[Ditta Emittente]\r\n  Denominazione =  Rossi Srl  \r\n[altro]\r\nDenominazione=x\r\n");
    IniFile ini(path);
    EXPECT_EQ(ini.read(QStringLiteral("ditta emittente"), QStringLiteral("DENOMINAZIONE")), QStringLiteral("Rossi Srl"));
    EXPECT_EQ(ini.read(QStringLiteral("Ditta Emittente"), QStringLiteral("Comune"), QStringLiteral("-")), QStringLiteral("-"));
}

// As the Windows profile functions do, quotes around a value are taken off and what they hold is
// kept as written, blanks and control characters included (a hand edit may put them there).
TEST(IniFile, AQuotedValueKeepsWhatItsQuotesHold)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("q.ini"));
    writeAll(path, "[AB]\r\ncc= \" \x02x \" \r\ndd='  y'\r\nee=\"z\r\n");
    IniFile ini(path);
    EXPECT_EQ(ini.read(QStringLiteral("AB"), QStringLiteral("cc")), QStringLiteral(" \x02x "));
    EXPECT_EQ(ini.read(QStringLiteral("AB"), QStringLiteral("dd")), QStringLiteral("  y"));
    EXPECT_EQ(ini.read(QStringLiteral("AB"), QStringLiteral("ee")), QStringLiteral("\"z")); // one quote is text
}

TEST(IniFile, WriteChangesOneValueAndKeepsEveryOtherLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.ini"));
    writeAll(path, "; commento\n[Numerazione Fatture]\nInizio=5\n\n[Aliquote IVA]\nAliquota 1=22,00\n");
    IniFile ini(path);
    ASSERT_TRUE(WriteSettingValue(ini, QStringLiteral("aliquote iva"), QStringLiteral("Aliquota 2"),
                                  QStringLiteral("10,00")));
    ASSERT_TRUE(WriteSettingValue(ini, QStringLiteral("Numerazione Fatture"), QStringLiteral("inizio"),
                                  QStringLiteral("7")));
    ASSERT_TRUE(WriteSettingValue(ini, QStringLiteral("Ditta Emittente"), QStringLiteral("Comune"),
                                  QStringLiteral("Forlì")));
    EXPECT_EQ(readAll(path), QByteArray("; commento\r\n[Numerazione Fatture]\r\ninizio=7\r\n\r\n[Aliquote IVA]\r\n"
                                        "Aliquota 1=22,00\r\nAliquota 2=10,00\r\n[Ditta Emittente]\r\nComune=Forl\xEC\r\n"));
    EXPECT_EQ(ini.read(QStringLiteral("Ditta Emittente"), QStringLiteral("Comune")), QStringLiteral("Forlì"));
}

TEST(IniFile, AWriteIntoAFolderThatIsNotThereFails)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("missing-folder/s.ini")));
    EXPECT_FALSE(WriteSettingValue(ini, QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing-folder"))));
}

// A write of the new file that fails on its way (its bytes, their flush, the rename that puts it in
// place) is told, and the old file stays as it was, byte for byte, beside no file left behind.
TEST(IniFile, AFailedWriteLeavesTheOldFileWhole)
{
    const QByteArray old("; commento\r\n[Ditta Emittente]\r\nComune=Forl\xEC\r\n");
    for (const filecalls::Call failing : {filecalls::Call::Write, filecalls::Call::Sync, filecalls::Call::Rename}) {
        SCOPED_TRACE(int(failing));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s.ini"));
        writeAll(path, old);
        bool failed = false;
        tavorin::testing::NestedPlan faultPlan([&](const filecalls::CallSite& site) {
            if (site.call != failing || failed)
                return filecalls::Verdict{};
            failed = true;
            return filecalls::Verdict{EIO};
        });
        const bool written = WriteSettingValue(path, QStringLiteral("Ditta Emittente"), QStringLiteral("Comune"),
                                               QStringLiteral("Cesena"));
        faultPlan.remove();
        EXPECT_TRUE(failed);
        EXPECT_FALSE(written);
        EXPECT_EQ(readAll(path), old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("s.ini")});
    }
}

// A settings path that holds no file of data is told at once, in Italian, and never waited on: the
// open of a pipe without a writer would block the window for ever.
TEST(IniFile, APathThatIsNoFileOfDataIsToldAtOnce)
{
    struct Case {
        const char* name;
        std::function<void(const QString& path)> lay;
        const char* reason;
    };
    const Case cases[] = {
        {"a pipe", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
         "al suo posto c'è un file speciale (una coda, un dispositivo), non un file di dati"},
        {"a folder", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); }, "al suo posto c'è una cartella"},
        {"a device", [](const QString& path) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); },
         "al suo posto c'è un file speciale (una coda, un dispositivo), non un file di dati"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Impostazioni.ini"));
        c.lay(path);
        IniFile ini(path);
        auto told = std::async(std::launch::async, [&ini] { return ini.readable(); });
        // A reader that waits for a writer to come hangs: the bound tells a hang, not a speed.
        if (told.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
            ADD_FAILURE() << "still waiting on the settings path after a minute";
            // Lets the reader go: a writer comes to the other end of the pipe and leaves it at once.
            ::close(::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK));
            told.wait();
            continue;
        }
        EXPECT_FALSE(told.get());
        EXPECT_EQ(ini.failure().reason, QStringLiteral("Impossibile leggere il file \"%1\": %2").arg(path, QString::fromUtf8(c.reason)));
    }
}

// One IniFile reads its file once: the values of a window's opening come from one read, however
// many it asks for. Its write reads the file again, as another workstation left it.
TEST(IniFile, ReadsItsFileOnceAndWritesOverTheFileAsItIsNow)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.ini"));
    writeAll(path, "[Ditta Emittente]\r\nIndirizzo Sede=Via Roma 1\r\nCap Sede=47121\r\n");
    IniFile ini(path);
    EXPECT_EQ(ini.read(QStringLiteral("Ditta Emittente"), QStringLiteral("Indirizzo Sede")), QStringLiteral("Via Roma 1"));
    // Another workstation changes the file.
    writeAll(path, "[Ditta Emittente]\r\nIndirizzo Sede=Via Roma 1\r\nCap Sede=47100\r\n");
    EXPECT_EQ(ini.read(QStringLiteral("Ditta Emittente"), QStringLiteral("Cap Sede")), QStringLiteral("47121"));
    ASSERT_TRUE(WriteSettingValue(ini, QStringLiteral("Ditta Emittente"), QStringLiteral("Indirizzo Sede"),
                                  QStringLiteral("Via Po 2")));
    EXPECT_EQ(readAll(path), QByteArray("[Ditta Emittente]\r\nIndirizzo Sede=Via Po 2\r\nCap Sede=47100\r\n"));
    EXPECT_EQ(ini.read(QStringLiteral("Ditta Emittente"), QStringLiteral("Cap Sede")), QStringLiteral("47100"));
}

// A write that rests on a value read before (the old password) is weighed on the value the file
// holds under the lock, as another workstation may have left it: made while that value still is
// what the write rests on, else nothing written, the file as it was and no error to tell.
TEST(IniFile, AConditionalWriteWeighsTheValueAsTheFileHoldsItNow)
{
    struct Case {
        const char* name;
        const char* now;   // the value another workstation left after the first read ("" : none)
        bool holds;        // whether the write still rests on it
    };
    for (const Case& c : {Case{"unchanged", "A1", true}, Case{"changed meanwhile", "B2", false},
                          Case{"taken out meanwhile", "", false}}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s.ini"));
        writeAll(path, "[Accesso]\r\nValore=A1\r\nAltro=x\r\n");
        IniFile ini(path);
        ASSERT_EQ(ini.read(QStringLiteral("Accesso"), QStringLiteral("Valore")), QStringLiteral("A1"));
        const QByteArray left = QByteArray("[Accesso]\r\n") + (*c.now ? QByteArray("Valore=") + c.now + "\r\n" : "")
                                + "Altro=y\r\n";
        writeAll(path, left);
        QStringList seen;
        const bool written = ini.write(QStringLiteral("Accesso"), [&seen](const IniFile::Now& now) {
            seen << now(QStringLiteral("Valore"));
            if (seen.last() != QLatin1String("A1"))
                return std::optional<IniFile::Values>();
            return std::optional<IniFile::Values>(IniFile::Values{{QStringLiteral("Valore"), QStringLiteral("C3")}});
        });
        EXPECT_EQ(seen, QStringList{QString::fromLatin1(c.now)}) << c.name;
        EXPECT_TRUE(written) << c.name << ": nothing written is no failure";
        EXPECT_FALSE(ini.failure().failed()) << c.name;
        EXPECT_EQ(readAll(path), c.holds ? QByteArray("[Accesso]\r\nValore=C3\r\nAltro=y\r\n") : left) << c.name;
        // Later reads answer from the file as the write found it.
        EXPECT_EQ(ini.read(QStringLiteral("Accesso"), QStringLiteral("Altro")), QStringLiteral("y")) << c.name;
    }
}

TEST(IniFile, AFileOfAnotherProgramHoldsNoneOfTheSectionsAsked)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.ini"));
    const QStringList known{QStringLiteral("Ditta Emittente"), QStringLiteral("Aliquote IVA")};
    const struct {
        const char* bytes; // nullptr: no file
        bool stranger;
    } cases[] = {
        {nullptr, false},
        {"", false},
        {"\r\n  \r\n", false},
        {"[aliquote iva]\r\n", false},
        {"; commento\r\n[Altro]\r\nx=1\r\n[ Ditta Emittente ]\r\n", false},
        {"[Altro]\r\nx=1\r\n", true},
        {"Aliquota 1=22,00\r\n", true},
        {"\x8f\x01\xff garbage", true},
    };
    for (const auto& c : cases) {
        QFile::remove(path);
        if (c.bytes)
            writeAll(path, c.bytes);
        EXPECT_EQ(IniFile(path).holdsNoneOf(known), c.stranger) << (c.bytes ? c.bytes : "no file");
    }
}

// Three workstations. A holds the lock and replaces the file (its rename); B was waiting for A's
// lock, on the file A replaced; C came after the rename, locked the new file and is in the middle of
// its write when A's lock goes. B must wait for C on the new file and write into C's file: had it
// kept the lock of the file no longer there, it would write beside C, and one of them would lose
// its value. Each step waits for the sign of the one before (B asking its lock again, C inside its
// write), never for a time.
TEST(IniFile, AWriteThatWaitedWhileTheFileWasReplacedWaitsForTheLockOfTheNewFile)
{
    using namespace std::chrono_literals;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.ini"));
    writeAll(path, "[S]\r\na=0\r\n");
    const QByteArray native = QFile::encodeName(path);
    const int heldByA = filecalls::Open(native.constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(heldByA, 0);
    ASSERT_EQ(filecalls::Flock(heldByA, LOCK_EX), 0);

    static thread_local char role = 0;
    // B's lock asks and its opens: a second ask after an open is an ask refused once, so B waits
    // in that lock.
    std::atomic<int> bOpens{0}, bAsksSinceOpen{0};
    std::atomic<bool> cWriting{false}, releaseC{false};
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    tavorin::testing::NestedPlan faultPlan([&](const filecalls::CallSite& site) {
        if (role == 'b' && (site.call == filecalls::Call::OpenToRead || site.call == filecalls::Call::OpenToWrite)) {
            ++bOpens;
            bAsksSinceOpen = 0;
        }
        if (role == 'b' && site.call == filecalls::Call::Lock)
            ++bAsksSinceOpen;
        if (role == 'c' && site.call == filecalls::Call::Write && !cWriting) {
            cWriting = true;
            while (!releaseC && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(5ms);
        }
        return filecalls::Verdict{};
    });
    const auto until = [&](const std::function<bool()>& sign) {
        while (!sign() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
        return sign();
    };
    bool wroteB = false, wroteC = false;
    std::optional<std::thread> c;
    std::thread b([&] {
        role = 'b';
        wroteB = WriteSettingValue(path, QStringLiteral("S"), QStringLiteral("b"), QStringLiteral("1"));
    });
    bool aHolds = true;
    const auto aLetsGo = [&] {
        if (std::exchange(aHolds, false))
            filecalls::Close(heldByA);
    };
    const auto finish = [&] {
        releaseC = true;
        aLetsGo();
        if (c)
            c->join();
        b.join();
        faultPlan.remove();
    };
    if (!until([&] { return bOpens == 1 && bAsksSinceOpen >= 2; })) {
        finish();
        FAIL() << "B never waited for A's lock";
    }

    const QString replacement = dir.filePath(QStringLiteral("new.ini"));
    writeAll(replacement, "[S]\r\na=1\r\n");
    if (!QFile::rename(path, path + QStringLiteral(".old")) || !QFile::rename(replacement, path)) {
        finish();
        FAIL() << "A could not replace the file";
    }
    c.emplace([&] {
        role = 'c';
        wroteC = WriteSettingValue(path, QStringLiteral("S"), QStringLiteral("c"), QStringLiteral("1"));
    });
    if (!until([&] { return cWriting.load(); })) {
        finish();
        FAIL() << "C never came to its write";
    }
    const int opensBefore = bOpens;
    aLetsGo();
    // B finds the file it locked replaced, opens the new one and meets C's lock there.
    const bool bWaitsForC = until([&] { return bOpens > opensBefore && bAsksSinceOpen >= 2; });
    finish();
    EXPECT_TRUE(bWaitsForC) << "B never waited for C's lock on the new file";
    EXPECT_TRUE(wroteB);
    EXPECT_TRUE(wroteC);
    EXPECT_EQ(readAll(path), QByteArray("[S]\r\na=1\r\nc=1\r\nb=1\r\n"));
}

// Another workstation (a process of its own) keeps the settings file locked far longer than a write
// takes, as one that stalled inside its write: the write waits its patience once, not for ever,
// tells that the file is busy and leaves it as it was. Its waits are counted, not timed: a write
// that waited for the lock as long as it is held would end, written, once the holder let go.
TEST(IniFile, AWriteMeetingALockHeldElsewhereWaitsItsPatienceThenTellsBusyAndWritesNothing)
{
    using Clock = std::chrono::steady_clock;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Impostazioni.ini"));
    const QByteArray before("[Ditta Emittente]\r\nTelefono Preferenziale=051 1\r\n");
    writeAll(path, before);
    tavorin::testing::LockHeldElsewhere other(path, tavorin::testing::PastThePatience{});
    ASSERT_TRUE(other.held());
    const Clock::time_point start = Clock::now();
    std::optional<tavorin::testing::WaitsCounted> waits(std::in_place);
    IniFile ini(path);
    const bool written =
        WriteSettingValue(ini, QStringLiteral("Ditta Emittente"), QStringLiteral("Telefono Preferenziale"), QStringLiteral("051 2"));
    const Clock::duration waited = Clock::now() - start;
    EXPECT_EQ(waits->begun(), 1) << "one wait of one patience";
    EXPECT_FALSE(waits->waiting());
    waits.reset();
    other.letGo();
    EXPECT_FALSE(written);
    EXPECT_TRUE(ini.failure().busy);
    EXPECT_EQ(ini.failure().reason, QStringLiteral("Impossibile scrivere il file \"%1\": %2").arg(path, BusyFileReason()));
    EXPECT_GE(waited, std::chrono::milliseconds(filecalls::LockPatience()));
    EXPECT_EQ(readAll(path), before);
    // Once the lock is gone, the same write goes through.
    IniFile again(path);
    EXPECT_TRUE(WriteSettingValue(again, QStringLiteral("Ditta Emittente"), QStringLiteral("Telefono Preferenziale"), QStringLiteral("051 2")));
    EXPECT_FALSE(again.failure().failed());
    EXPECT_EQ(IniFile(path).read(QStringLiteral("Ditta Emittente"), QStringLiteral("Telefono Preferenziale")),
              QStringLiteral("051 2"));
}
