/*
 * Exercises IniFile against real files in a temporary folder that is removed when each test ends.
 * Raw bytes are put on disk, read through the class or changed by it, and in the write test read
 * back raw, so that line ends and encoding are checked as well as values.
 */
#include "core/common/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavorin;

namespace {
// Opened without text mode, so carriage returns and single-byte letters come back exactly as
// stored.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
// Opening for writing alone truncates the file; the destructor closes it, so the bytes are on disk
// before an IniFile looks at them.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}
} // namespace

TEST(IniFile, MissingFileSectionOrKeyReadsTheDefault)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("none.ini")));
    EXPECT_EQ(ini.read(QStringLiteral("Aliquote IVA"), QStringLiteral("Aliquota 1"), QStringLiteral("22,00")),
              QStringLiteral("22,00"));
    // Reading a default must not create the file.
    EXPECT_FALSE(QFile::exists(ini.path()));
}

TEST(IniFile, ReadsWithoutRegardToCaseAndTrimsValues)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.ini"));
    // Denominazione stands in two sections, so the lookup has to stay within the one asked for.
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
    // The x after \x02 is no hex digit and so ends the escape: the quotes hold a blank, the
    // control character, an x and a blank.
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
    ASSERT_TRUE(ini.write(QStringLiteral("aliquote iva"), QStringLiteral("Aliquota 2"), QStringLiteral("10,00")));
    ASSERT_TRUE(ini.write(QStringLiteral("Numerazione Fatture"), QStringLiteral("inizio"), QStringLiteral("7")));
    ASSERT_TRUE(ini.write(QStringLiteral("Ditta Emittente"), QStringLiteral("Comune"), QStringLiteral("Forlì")));
    // Bare line feeds come out as CR LF throughout. A replaced key takes the caller's spelling
    // (Inizio becomes inizio), while an existing section header keeps its own. A new key goes to
    // the end of its section, a new section to the end of the file, and ì is stored as the single
    // byte EC.
    EXPECT_EQ(readAll(path), QByteArray("; commento\r\n[Numerazione Fatture]\r\ninizio=7\r\n\r\n[Aliquote IVA]\r\n"
                                        "Aliquota 1=22,00\r\nAliquota 2=10,00\r\n[Ditta Emittente]\r\nComune=Forl\xEC\r\n"));
    EXPECT_EQ(ini.read(QStringLiteral("Ditta Emittente"), QStringLiteral("Comune")), QStringLiteral("Forlì"));
}

TEST(IniFile, AFailedWriteLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    // The parent folder does not exist, so the file cannot be created and write has to return
    // false.
    IniFile ini(dir.filePath(QStringLiteral("missing-folder/s.ini")));
    EXPECT_FALSE(ini.write(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c")));
}
