// The files that the build places beside the executable.
#include "core/app/Crypt.h"
#include "core/app/Manual.h"
#include "core/common/DataFolder.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tavorin;

namespace {

// The text without blanks, line breaks and hyphens, so that the layout of the lines does not matter
// (the text extraction joins a word broken at a hyphen).
QString squeezed(QString text) { return text.remove(QRegularExpression(QStringLiteral("[\\s-]+"))); }

// The pages' text without the page number that ends each of them.
QString withoutPageNumbers(const QString& text)
{
    QStringList pages = text.split(QLatin1Char('\f'));
    for (QString& page : pages) {
        QStringList lines = page.trimmed().split(QLatin1Char('\n'));
        if (!lines.isEmpty() && QRegularExpression(QStringLiteral("^\\s*\\d+\\s*$")).match(lines.last()).hasMatch())
            lines.removeLast();
        page = lines.join(QLatin1Char('\n'));
    }
    return pages.join(QLatin1Char('\n'));
}

QString pdfText(const QString& path, const QStringList& pages = {})
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), pages + QStringList{path, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(InstalledFiles, ThePasswordFileAcceptsTheFirstUsePassword)
{
    // The file as made for installation (the copy beside the executable may hold a changed password).
    DataFolder::set(QStringLiteral(TAVORIN_STAGING_DIR));
    const LoginResult typed = CheckLogin(QStringLiteral("prugnolavorosa"));
    const LoginResult wrong = CheckLogin(QStringLiteral("prugnolavorosa2"));
    DataFolder::set(QString());
    EXPECT_EQ(typed.outcome, LoginOutcome::Accepted);
    EXPECT_EQ(wrong.outcome, LoginOutcome::WrongPassword);
}

TEST(InstalledFiles, TheGuideHoldsTheTitlePageAndEveryParagraph)
{
    const QString path = QStringLiteral(TAVORIN_BINARY_DIR "/Guida.pdf");
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_TRUE(pdfText(path, {"-f", "1", "-l", "1"}).contains(QStringLiteral("Tavorin - Guida")));

    const QString text = squeezed(withoutPageNumbers(pdfText(path)));
    ASSERT_FALSE(text.isEmpty());
    const QStringList paragraphs = ManualParagraphs();
    for (int i = 0; i < paragraphs.size(); ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("%1.").arg(i + 1) + squeezed(paragraphs.at(i))))
            << "paragraph " << i + 1;
}

TEST(InstalledFiles, TheAlertSoundIsAShortMp3BesideTheExecutable)
{
    QFile sound(QStringLiteral(TAVORIN_BINARY_DIR "/Avviso.mp3"));
    ASSERT_TRUE(sound.open(QIODevice::ReadOnly));
    const QByteArray bytes = sound.readAll();
    ASSERT_GE(bytes.size(), 4);
    EXPECT_LT(bytes.size(), 64 * 1024);
    // An MPEG audio frame begins with eleven set bits (a tag, when there is one, with "ID3").
    const bool frame = quint8(bytes[0]) == 0xFF && (quint8(bytes[1]) & 0xE0) == 0xE0;
    EXPECT_TRUE(frame || bytes.startsWith("ID3"));
}

} // namespace
