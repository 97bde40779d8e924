#include "core/storage/FileErrors.h"
#include "core/common/FixedText.h"
#include "core/warehouse/ArticleImport.h"
#include "support/core/ArticleFixtures.h"
#include "support/core/FaultInjection.h"
#include "support/core/LockHeldElsewhere.h"
#include "support/core/QtPrinters.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/file.h>
#include <unistd.h>

using namespace tavorin;
using tavorin::testing::ArticleFileBytes;
using tavorin::testing::ReadFileBytes;
using tavorin::testing::StoredArticle;
using tavorin::testing::WriteArticleFile;

namespace {

const std::vector<StoredArticle> kArticles = {
    {"PN-001", "Pneumatico 205/55 R16", "80,00", "22,00", "10"},
    {"FL-002", "Filtro olio", "12,50", "22,00", "4"},
    {"PN-001", "Pneumatico 205/55 R16", "80,00", "22,00", "10"}, // the same line as the first
};

constexpr StockValueRounding kThroughText = StockValueRounding::ThroughText;

class ArticleFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        original = ArticleFileBytes(kArticles);
        WriteArticleFile(path(), original);
    }
    QString path() const { return dir.filePath(QStringLiteral("Magazzino.pro")); }
    ChosenArticle chosen(int index) const
    {
        const ArticleLookup found = ReadArticleAt(index + 1, CutTail::LeftUntold, path());
        EXPECT_TRUE(found.read && found.article);
        return found.article.value_or(ChosenArticle{});
    }
    // The bytes of a stored field of record `index`.
    QByteArray field(const QByteArray& file, int index, const char* name) const
    {
        const FieldSpec& f = ArticleRecord::Layout().field(QLatin1String(name));
        return file.mid(index * ArticleRecordSize + f.offset, f.width + 1);
    }

    QTemporaryDir dir;
    QByteArray original;
};

} // namespace

TEST_F(ArticleFile, ListLineAndSearch)
{
    EXPECT_EQ(ArticleImportLine(kArticles[1].record()),
              QStringLiteral("FL-002").leftJustified(30) + QStringLiteral("  ")
                  + QStringLiteral("Filtro olio").leftJustified(45) + QStringLiteral("  Prezzo: ")
                  + QStringLiteral("12,50").leftJustified(15) + QStringLiteral("  Giacenza: 4"));
    const ArchiveLines found = SearchArticlesToImport(QStringList(10, QString()), CutTail::LeftUntold, path());
    ASSERT_TRUE(found.read);
    const ListLines* all = &found.lines;
    ASSERT_EQ(all->size(), 3);
    QStringList filters(10, QString());
    filters[4] = QStringLiteral("FILTRO");
    EXPECT_EQ(SearchArticlesToImport(filters, CutTail::LeftUntold, path()).lines.size(), 1);
    // Identical lines stand each for its own record.
    ASSERT_EQ(all->at(0).text, all->at(2).text);
    EXPECT_EQ(all->at(0).position, 1);
    EXPECT_EQ(all->at(2).position, 3);
    EXPECT_EQ(chosen(0).position, 1);
    EXPECT_FALSE(ReadArticleAt(4, CutTail::LeftUntold, path()).article);
}

TEST_F(ArticleFile, LoweringTheStockRewritesOnlyThatArticlesStockAndValue)
{
    const ChosenArticle filter = chosen(1);
    ASSERT_EQ(filter.position, 2);
    const StockUpdate update = LowerArticleStock(filter, QStringLiteral("2,5"), kThroughText, path());
    ASSERT_EQ(update.outcome, StockUpdate::Outcome::Done);
    EXPECT_EQ(update.article.stock, QStringLiteral("1,5"));
    EXPECT_EQ(update.article.value, QStringLiteral("4,65"));
    EXPECT_EQ(update.article.description, QStringLiteral("Filtro olio"));

    const QByteArray after = ReadFileBytes(path());
    ASSERT_EQ(after.size(), original.size());
    EXPECT_EQ(ReadFixedText(field(after, 1, "Giacenza").constData(), 15), QStringLiteral("1,5"));
    EXPECT_EQ(ReadFixedText(field(after, 1, "Valore").constData(), 15), QStringLiteral("4,65"));
    QByteArray expected = original;
    const auto overwrite = [&](const char* name) {
        const FieldSpec& f = ArticleRecord::Layout().field(QLatin1String(name));
        expected.replace(ArticleRecordSize + f.offset, f.width + 1, field(after, 1, name));
    };
    overwrite("Giacenza");
    overwrite("Valore");
    EXPECT_EQ(after, expected) << "no other byte changes";
}

TEST_F(ArticleFile, TheStockIsCheckedAgainstTheStoredRecord)
{
    const ChosenArticle filter = chosen(1); // the window showed a stock of 4
    EXPECT_EQ(LowerArticleStock(filter, QStringLiteral("5"), kThroughText, path()).outcome, StockUpdate::Outcome::AboveStock);
    EXPECT_EQ(ReadFileBytes(path()), original);

    // Another workstation unloads 3 meanwhile: the check and the subtraction use what is stored.
    std::vector<StoredArticle> changed = kArticles;
    changed[1].stock = QStringLiteral("1");
    WriteArticleFile(path(), ArticleFileBytes(changed));
    EXPECT_EQ(LowerArticleStock(filter, QStringLiteral("2"), kThroughText, path()).outcome, StockUpdate::Outcome::AboveStock);
    const StockUpdate all = LowerArticleStock(filter, QStringLiteral("1"), kThroughText, path());
    ASSERT_EQ(all.outcome, StockUpdate::Outcome::Done);
    EXPECT_EQ(all.article.stock, QStringLiteral("0"));
    EXPECT_EQ(all.article.value, QStringLiteral("0,00"));
}

// What the window tells apart: an archive that cannot be read or written is reported, a quantity
// that is no number is told and the window stays open, an article that is gone or whose stock is
// not a number closes the window without a word.
TEST_F(ArticleFile, AnUpdateThatCannotBeMadeSaysWhy)
{
    const ChosenArticle filter = chosen(1);
    std::vector<StoredArticle> changed = kArticles;
    changed[1].stock = QStringLiteral("quattro");
    WriteArticleFile(path(), ArticleFileBytes(changed));
    EXPECT_EQ(LowerArticleStock(filter, QStringLiteral("1"), kThroughText, path()).outcome,
              StockUpdate::Outcome::NotANumber);
    EXPECT_EQ(LowerArticleStock(filter, QStringLiteral("1,2,3"), kThroughText, path()).outcome,
              StockUpdate::Outcome::BadQuantity);

    WriteArticleFile(path(), ArticleFileBytes({kArticles[0]})); // cut before the chosen record
    EXPECT_EQ(LowerArticleStock(filter, QStringLiteral("1"), kThroughText, path()).outcome, StockUpdate::Outcome::Gone);

    ASSERT_TRUE(QFile::remove(path()));
    ASSERT_TRUE(QDir().mkdir(path())); // a folder in place of the archive
    EXPECT_EQ(LowerArticleStock(filter, QStringLiteral("1"), kThroughText, path()).outcome, StockUpdate::Outcome::Failed);
}

// A quantity below zero would raise the stock: refused before the file is touched, as is one that
// is no number, whatever stock the record holds.
TEST_F(ArticleFile, AQuantityBelowZeroOrNoNumberChangesNothing)
{
    const ChosenArticle filter = chosen(1); // a stock of 4
    for (const char* quantity : {"-1", "-0,5", "-4", "-0,00001", "-1E3", "abc", "1,2,3"}) {
        EXPECT_EQ(LowerArticleStock(filter, QString::fromLatin1(quantity), kThroughText, path()).outcome,
                  StockUpdate::Outcome::BadQuantity)
            << quantity;
        EXPECT_EQ(ReadFileBytes(path()), original) << quantity;
    }
}

// The quantity is taken as its field shows it once left: rounded to four decimals, so that the
// stock and the line agree with the field whether or not the import came after the field's exit.
TEST_F(ArticleFile, TheQuantityIsTakenRoundedToItsFourDecimals)
{
    const std::pair<const char*, const char*> cases[] = {
        {"1,23456", "2,7654"}, {"0,00004", "4"}, {"0,00005", "3,9999"}, {"-0", "4"}};
    for (const auto& [quantity, left] : cases) {
        WriteArticleFile(path(), original);
        const StockUpdate update = LowerArticleStock(chosen(1), QString::fromLatin1(quantity), kThroughText, path());
        ASSERT_EQ(update.outcome, StockUpdate::Outcome::Done) << quantity;
        EXPECT_EQ(update.article.stock, QString::fromLatin1(left)) << quantity;
    }
}

TEST_F(ArticleFile, ABlankQuantityRewritesTheStockInItsShortestForm)
{
    std::vector<StoredArticle> articles = {{"A", "Articolo", "1,00", "", "5,50", "2,00", "0"}};
    WriteArticleFile(path(), ArticleFileBytes(articles));
    const ArticleLookup found = ReadArticleAt(1, CutTail::LeftUntold, path());
    ASSERT_TRUE(found.article);
    const StockUpdate update = LowerArticleStock(*found.article, QString(), kThroughText, path());
    ASSERT_EQ(update.outcome, StockUpdate::Outcome::Done);
    EXPECT_EQ(update.article.stock, QStringLiteral("5,5"));
    EXPECT_EQ(update.article.value, QStringLiteral("11,00"));
}

TEST_F(ArticleFile, TheStoredValueIsRoundedAsTheImportSays)
{
    // Stock 10, cost 1,07, 7,5 unloaded: 1,07 x 2,5 is 2,67 through the text, 2,68 rounded directly.
    const std::vector<StoredArticle> articles = {{"VT-010", "Viti M6", "0,20", "22,00", "10", "1,07", "10,70"}};
    for (const auto& [rounding, value] : {std::pair{StockValueRounding::ThroughText, "2,67"},
                                          std::pair{StockValueRounding::Direct, "2,68"}}) {
        WriteArticleFile(path(), ArticleFileBytes(articles));
        const ArticleLookup found = ReadArticleAt(1, CutTail::LeftUntold, path());
        ASSERT_TRUE(found.article);
        const StockUpdate update = LowerArticleStock(*found.article, QStringLiteral("7,5"), rounding, path());
        ASSERT_EQ(update.outcome, StockUpdate::Outcome::Done);
        EXPECT_EQ(update.article.stock, QStringLiteral("2,5"));
        EXPECT_EQ(update.article.value, QString::fromLatin1(value));
        StoredArticle stored = articles[0];
        stored.stock = QStringLiteral("2,5");
        stored.value = QString::fromLatin1(value);
        EXPECT_EQ(ReadFileBytes(path()), ArticleFileBytes({stored}));
    }
}

TEST(ImportQuantity, ExitRule)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"   ", ""}, {"2,50", "2,5"}, {"007", "7"}, {"5", "5"}, {"1,23456", "1,2346"}, {"1,2,3", "(refused)"},
    };
    for (const auto& [typed, shown] : cases)
        EXPECT_EQ(ImportQuantityExit(QString::fromLatin1(typed)).value_or(QStringLiteral("(refused)")),
                  QString::fromLatin1(shown))
            << typed;
}

// The stock an import took goes back under the archive's lock, as every write of a record does:
// a lock the system refuses (NFS without its lock service) stops the put-back before anything is
// written, and says why.
TEST_F(ArticleFile, APutBackWhoseLockIsRefusedWritesNothing)
{
    const StockUpdate update = LowerArticleStock(chosen(1), QStringLiteral("1,5"), kThroughText, path());
    ASSERT_EQ(update.outcome, StockUpdate::Outcome::Done);
    const QByteArray lowered = ReadFileBytes(path());
    ASSERT_EQ(ReadFixedText(field(lowered, 1, "Giacenza").constData(), 15), QStringLiteral("2,5"));
    {
        tavorin::testing::NestedPlan refused([](const filecalls::CallSite& site) {
            if (site.call == filecalls::Call::Lock && (site.operation & LOCK_UN) == 0)
                return filecalls::Verdict{ENOLCK};
            return filecalls::Verdict{};
        });
        const SaveResult back = PutBackStock(TakenFor(1, update), path());
        EXPECT_FALSE(back.written());
        EXPECT_EQ(back.failure.reason, QStringLiteral("Impossibile bloccare il file \"%1\": %2").arg(path(), FileErrorReason(ENOLCK)));
        EXPECT_EQ(ReadFileBytes(path()), lowered);
    }
    ASSERT_TRUE(PutBackStock(TakenFor(1, update), path()).written());
    EXPECT_EQ(ReadFixedText(field(ReadFileBytes(path()), 1, "Giacenza").constData(), 15), QStringLiteral("4"));
}

// Another workstation's save holds the archive's lock on an open of its own: the put-back waits
// for it and then moves the stock, never writing while the other holds the file.
TEST_F(ArticleFile, APutBackWaitsForALockHeldOnAnotherOpen)
{
    const StockUpdate update = LowerArticleStock(chosen(1), QStringLiteral("1,5"), kThroughText, path());
    ASSERT_EQ(update.outcome, StockUpdate::Outcome::Done);
    const QByteArray lowered = ReadFileBytes(path());
    const int other = ::open(QFile::encodeName(path()).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    std::future<SaveResult> back = std::async(std::launch::async, [&] { return PutBackStock(TakenFor(1, update), path()); });
    EXPECT_EQ(back.wait_for(std::chrono::milliseconds(400)), std::future_status::timeout) << "written through the lock";
    // Read through the open that holds the lock: a share whose locks are mandatory refuses any other.
    QByteArray held(lowered.size() + 1, '\0');
    const ssize_t got = ::pread(other, held.data(), size_t(held.size()), 0);
    EXPECT_EQ(held.left(got < 0 ? 0 : int(got)), lowered);
    ::flock(other, LOCK_UN);
    ::close(other);
    EXPECT_TRUE(back.get().written());
    EXPECT_EQ(ReadFixedText(field(ReadFileBytes(path()), 1, "Giacenza").constData(), 15), QStringLiteral("4"));
}

namespace {

// Another workstation, a process of its own, takes the article's lock after the import read the
// article and keeps it past a writer's patience: the lowering is told busy, not as a failure of
// the archive, and the stock stays as it was.
TEST_F(ArticleFile, ALoweringThatMeetsAnotherWorkstationsLockAtTheWriteIsBusy)
{
    const ChosenArticle article = chosen(1);
    std::optional<tavorin::testing::LockHeldElsewhere> other;
    StockUpdate update;
    bool held = false;
    {
        tavorin::testing::NestedPlan plan([&](const filecalls::CallSite& site) {
            if (site.call == filecalls::Call::Lock && (site.operation & LOCK_EX) != 0 && !other)
                other.emplace(path(), tavorin::testing::PastThePatience{}); // just before the save locks
            return filecalls::Verdict{};
        });
        update = LowerArticleStock(article, QStringLiteral("2"), kThroughText, path());
        held = other && other->held();
        if (other)
            other->letGo();
        other.reset(); // its file rules go before the plan they were put over
    }
    ASSERT_TRUE(held);
    EXPECT_EQ(update.outcome, StockUpdate::Outcome::Failed);
    EXPECT_TRUE(update.failure.busy);
    EXPECT_FALSE(update.failure.reason.isEmpty());
    EXPECT_EQ(ReadFileBytes(path()), original);
}

} // namespace

// Another workstation keeps the archive locked past the patience (a real process, on a share whose
// locks stop a read): the import reads nothing and lowers nothing, and its failure is busy, so the
// clerk is told the archive is in use rather than sent to the privileges or the disk.
TEST_F(ArticleFile, AnImportMeetingAnArchiveHeldLongerTellsItBusy)
{
    if (!tavorin::testing::AnothersLockStopsReads())
        GTEST_SKIP() << "another's lock stops no read on this share: the import reads as ever";
    const ChosenArticle filter = chosen(1);
    tavorin::testing::LockHeldElsewhere other(path(), tavorin::testing::PastThePatience{});
    ASSERT_TRUE(other.held());
    const StockUpdate update = LowerArticleStock(filter, QStringLiteral("1"), kThroughText, path());
    other.letGo();
    EXPECT_EQ(update.outcome, StockUpdate::Outcome::Failed);
    EXPECT_TRUE(update.failure.busy);
    EXPECT_EQ(update.failure.errorNumber, 0);
    EXPECT_EQ(update.failure.reason, QStringLiteral("Impossibile leggere il file \"%1\": %2").arg(path(), BusyArchiveReason()));
    EXPECT_EQ(ReadFileBytes(path()), original);
}
