// A stock moves one way whatever moves it: a card saved with its stock typed over, an import that
// lowers it, a put-back that raises it. Each goes onto the stock as the archive holds it under its
// lock, rounded alike, and onto the record at its position whatever another workstation changed in
// it meanwhile, its code included.
#include "support/core/CaseNames.h"
#include "core/common/FixedText.h"
#include "core/common/Numbers.h"
#include "core/warehouse/ArticleCalculations.h"
#include "core/warehouse/ArticleImport.h"
#include "core/warehouse/StockMovement.h"
#include "support/core/ArticleFixtures.h"
#include "support/core/FaultInjection.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/file.h>

using namespace tavorin;
using tavorin::testing::ArticleFileBytes;
using tavorin::testing::ReadFileBytes;
using tavorin::testing::StoredArticle;
using tavorin::testing::WriteArticleFile;

namespace {

enum class Road { CardTyped, ImportLowers, PutBack };

struct MovementCase {
    const char* name;
    Road road;
    const char* shown;   // the stock the card or the import saw
    const char* moved;   // the card: the stock typed; an import: the quantity; a put-back: what goes back
    const char* stored;  // the stock the archive holds when the movement comes
    const char* storedCode = "VT-010"; // the code the archive holds then
    bool lockRefused = false;
    const char* after = nullptr; // the stock stored afterwards; null: nothing written
    bool tooLarge = false;       // refused: the stock moved would not fit the record (StockTooLargeMessage)
};

void PrintTo(const MovementCase& c, std::ostream* os) { *os << c.name; }

const MovementCase Cases[] = {
    {"card typed over a stock moved elsewhere", Road::CardTyped, "997,5", "1007,75", "995,5", "VT-010", false, "1005,75"},
    {"import lowers the stock held now", Road::ImportLowers, "997,5", "2,25", "995,5", "VT-010", false, "993,25"},
    {"put-back raises the stock held now", Road::PutBack, "997,5", "10,25", "995,5", "VT-010", false, "1005,75"},
    {"import onto a code changed elsewhere", Road::ImportLowers, "997,5", "2,25", "995,5", "VT-011", false, "993,25"},
    {"put-back onto a code changed elsewhere", Road::PutBack, "997,5", "10,25", "995,5", "VT-011", false, "1005,75"},
    {"import above the stock held now", Road::ImportLowers, "997,5", "996", "995,5", "VT-010", false, nullptr},
    {"card, its lock refused", Road::CardTyped, "997,5", "1007,75", "995,5", "VT-010", true, nullptr},
    {"import, its lock refused", Road::ImportLowers, "997,5", "2,25", "995,5", "VT-010", true, nullptr},
    {"put-back, its lock refused", Road::PutBack, "997,5", "10,25", "995,5", "VT-010", true, nullptr},
    // A stock that would not fit its field is refused alike on every road, whether the stock seen
    // or the one stored under the lock pushes it past the field.
    {"card beyond the field on the stock held now", Road::CardTyped, "997,5", "1007,75", "999999999999995", "VT-010",
     false, nullptr, true},
    {"import leaving decimals beyond the field", Road::ImportLowers, "997,5", "0,25", "99999999999999", "VT-010",
     false, nullptr, true},
    {"import beyond the field as seen", Road::ImportLowers, "99999999999999", "0,25", "99999999999999", "VT-010",
     false, nullptr, true},
    {"put-back beyond the field on the stock held now", Road::PutBack, "997,5", "10,25", "999999999999995", "VT-010",
     false, nullptr, true},
    {"put-back beyond the field as seen", Road::PutBack, "999999999999995", "10,25", "999999999999995", "VT-010",
     false, nullptr, true},
};

StoredArticle Article(const char* code, const char* stock)
{
    return {QLatin1String(code), QStringLiteral("Viti M6"), QStringLiteral("0,20"), QStringLiteral("22,00"),
            QLatin1String(stock), QStringLiteral("1,00"), QStringLiteral("1,00")};
}

class StockMovements : public ::testing::TestWithParam<MovementCase> {};

TEST_P(StockMovements, GoOntoTheStockHeldUnderTheLockRoundedAlike)
{
    const MovementCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Magazzino.pro"));
    const StoredArticle other = Article("AA-001", "5");
    const QByteArray shown = Article("VT-010", c.shown).record().bytes();
    // What the import is handed: the article as its list showed it.
    WriteArticleFile(path, ArticleFileBytes({other, Article("VT-010", c.shown)}));
    const ArticleLookup found = ReadArticleAt(2, CutTail::LeftUntold, path);
    ASSERT_TRUE(found.article);
    // Another workstation moves the stock (and may rename the article) just before the movement
    // takes the lock: after anything the movement could read without it.
    const QByteArray laid = ArticleFileBytes({other, Article(c.storedCode, c.stored)});

    bool written = false;
    {
        bool saved = false;
        tavorin::testing::NestedPlan plan([&](const filecalls::CallSite& site) {
            if (site.call != filecalls::Call::Lock || (site.operation & LOCK_EX) == 0)
                return filecalls::Verdict{};
            if (c.lockRefused)
                return filecalls::Verdict{ENOLCK};
            if (!saved) {
                saved = true;
                WriteArticleFile(path, laid);
            }
            return filecalls::Verdict{};
        });
        switch (c.road) {
        case Road::CardTyped: {
            ArticleRecord mine(shown);
            mine.setText(QStringLiteral("Giacenza"), QLatin1String(c.moved));
            const SaveResult saved = SaveRecord(
                path, {.record = mine.bytes(), .position = QStringLiteral("2"), .shown = shown, .merge = ArticleRecordMerge()});
            written = saved.written();
            if (c.tooLarge) {
                EXPECT_EQ(saved.outcome, SaveResult::Outcome::Refused);
                EXPECT_EQ(saved.refusal.reason, StockTooLargeMessage());
            }
            break;
        }
        case Road::ImportLowers: {
            const StockUpdate update =
                LowerArticleStock(*found.article, QLatin1String(c.moved), StockValueRounding::ThroughText, path);
            written = update.outcome == StockUpdate::Outcome::Done;
            if (!c.after && !c.lockRefused) {
                EXPECT_EQ(update.outcome, c.tooLarge ? StockUpdate::Outcome::Refused : StockUpdate::Outcome::AboveStock);
            }
            if (written) {
                EXPECT_EQ(update.article.code, QLatin1String(c.storedCode));
            }
            break;
        }
        case Road::PutBack: {
            double taken = 0;
            ASSERT_TRUE(TryTextToNumber(QLatin1String(c.moved), &taken));
            const TakenStock back{1, 2, QStringLiteral("VT-010"), QLatin1String(c.moved), taken, shown};
            const SaveResult saved = PutBackStock(back, path);
            written = saved.written();
            if (c.tooLarge) {
                EXPECT_EQ(saved.outcome, SaveResult::Outcome::Refused);
                EXPECT_EQ(saved.refusal.reason, StockTooLargeMessage());
            }
            break;
        }
        }
    }
    const QByteArray after = ReadFileBytes(path);
    EXPECT_EQ(written, c.after != nullptr);
    if (!c.after) {
        EXPECT_EQ(after, c.lockRefused ? ArticleFileBytes({other, Article("VT-010", c.shown)}) : laid);
        return;
    }
    ASSERT_EQ(after.size(), laid.size());
    EXPECT_EQ(after.left(ArticleRecordSize), laid.left(ArticleRecordSize));
    const ArticleRecord stored(after.mid(ArticleRecordSize));
    EXPECT_EQ(stored["Giacenza"], QLatin1String(c.after));
    EXPECT_EQ(stored["Codice"], QLatin1String(c.storedCode)); // the same article, as stored
    EXPECT_EQ(stored["Valore"], QLatin1String(c.after)); // a cost of 1,00: the value is the stock
}

INSTANTIATE_TEST_SUITE_P(Table, StockMovements, ::testing::ValuesIn(Cases), tavorin::testing::CaseName());

} // namespace
