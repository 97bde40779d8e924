/*
 * Guards the text of the manual and the way it is cut up. ManualParagraphs gives the paragraphs,
 * whole or as a range counted from 1 with both ends included; the invoice help and the chapters
 * are checked against that same numbering, and HelpText joins paragraphs for display. Adding or
 * removing a paragraph upsets the fixed numbers used below.
 */
#include "core/app/Contacts.h"
#include "core/app/Manual.h"

#include <gtest/gtest.h>

using namespace tavorin;

namespace {

TEST(Manual, HasNinetyParagraphsEachOneCompleteLine)
{
    const QStringList paragraphs = ManualParagraphs();
    ASSERT_EQ(paragraphs.size(), 90);
    for (int i = 0; i < paragraphs.size(); ++i) {
        const QString& p = paragraphs.at(i);
        SCOPED_TRACE(i + 1);
        EXPECT_GT(p.size(), 40);
        // The help window separates paragraphs by an empty line: a paragraph holds no line break.
        EXPECT_FALSE(p.contains(QLatin1Char('\r')) || p.contains(QLatin1Char('\n')));
        EXPECT_FALSE(p.contains(QLatin1Char('{')) || p.contains(QLatin1Char('}')));
        EXPECT_EQ(p, p.trimmed());
        EXPECT_TRUE(p.endsWith(QLatin1Char('.'))) << p.toStdString();
    }
    EXPECT_EQ(ManualTitle(), QStringLiteral("Uno sguardo a Tavorin."));
}

TEST(Manual, InvoiceHelpIsParagraphsFortyNineToEightyFive)
{
    const QStringList all = ManualParagraphs();
    const QStringList invoices = InvoiceHelpParagraphs();
    ASSERT_EQ(invoices.size(), 37);
    // mid counts from 0, so paragraph 49 sits at 48, and 37 entries from there end with paragraph
    // 85.
    EXPECT_EQ(invoices, all.mid(48, 37));
    // There is no paragraph 0: the range from 0 to 2 gives just the first two.
    EXPECT_EQ(ManualParagraphs(0, 2), all.mid(0, 2));
    EXPECT_EQ(InvoiceHelpTitle(), QStringLiteral("Applicazione Gestione Fatture XML."));
}

TEST(Manual, ChaptersCoverEveryParagraphOnceInOrder)
{
    // The number the coming chapter must start with, so a gap or an overlap fails at the chapter
    // where it occurs; after the last one it stands one past paragraph 90.
    int next = 1;
    for (const ManualChapter& chapter : ManualChapters()) {
        EXPECT_EQ(chapter.first, next) << chapter.title.toStdString();
        EXPECT_GE(chapter.last, chapter.first);
        next = chapter.last + 1;
    }
    EXPECT_EQ(next, 91);
}

TEST(Manual, NamesTheProductItsMakerAndThePortal)
{
    const QString text = HelpText(ManualParagraphs());
    const QStringList first = ManualParagraphs(1, 1);
    ASSERT_EQ(first.size(), 1);
    EXPECT_TRUE(first.front().startsWith(QStringLiteral("Tavorin ")));
    for (const char* address : {MakerEmail, MakerWebSite, InvoicePortal})
        EXPECT_TRUE(text.contains(QString::fromLatin1(address))) << address;
    EXPECT_TRUE(text.contains(QStringLiteral("prugnolavorosa")));
}

TEST(Manual, HelpTextSeparatesParagraphsByAnEmptyLine)
{
    const QStringList paragraphs = ManualParagraphs(1, 3);
    ASSERT_EQ(paragraphs.size(), 3);
    EXPECT_EQ(HelpText(paragraphs), paragraphs.at(0) + "\r\n\r\n" + paragraphs.at(1) + "\r\n\r\n" + paragraphs.at(2));
}

} // namespace
