#pragma once
// Stored numbers in runs, for the question a numbered archive asks of a new document whose number a
// stored one of its year holds. The number offered is the first one upward, from the numbering
// start plus the stored records, that no stored document of that year holds: not the typed number
// plus one, not the start plus the count alone, not past the highest, and another year's numbers
// take none of it.
#include "core/app/StoredDocuments.h"
#include "support/core/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace tavorin::testing {

struct NumberOfYear {
    qint64 number;
    int year;
};

struct NumberRun {
    const char* name;
    std::vector<NumberOfYear> stored; // in file order; the numbering starts at 1
    NumberOfYear typed;               // the new document: a number a stored one of its year holds
    qint64 offered;
};

inline const std::vector<NumberRun>& NumberRuns()
{
    static const std::vector<NumberRun> runs{
        // The count's number is free: the typed number plus one is not.
        {"ARunUpToTheCount", {{1, 2024}, {2, 2024}, {3, 2024}, {4, 2024}}, {2, 2024}, 5},
        // Numbers typed ahead hold the count's number (6) and its next: the first free one after them.
        {"ARunPastTheCount", {{1, 2024}, {2, 2024}, {5, 2024}, {6, 2024}, {7, 2024}}, {5, 2024}, 8},
        // The first gap upward, not past the highest.
        {"TheGapAfterTheRun", {{1, 2024}, {2, 2024}, {5, 2024}, {6, 2024}, {9, 2024}}, {9, 2024}, 7},
        // Last year's run over the count's number holds nothing this year.
        {"LastYearsRunIsNotThisYears", {{5, 2023}, {6, 2023}, {7, 2023}, {1, 2024}}, {1, 2024}, 5},
        // The run of the typed document's own year counts, the next year's number after it does not.
        {"ARunOfTheTypedYear", {{1, 2023}, {5, 2023}, {6, 2023}, {7, 2023}, {1, 2024}, {8, 2024}}, {1, 2023}, 8},
    };
    return runs;
}

inline QString DateInYear(int year) { return QStringLiteral("10/03/%1").arg(year); }

// Lays `run`'s stored documents into a new archive of `documents` kind (each made by `record` from
// a number and a date), saves the typed one as a window whose numbering starts at 1 does, and
// checks that it was refused with `run.offered` offered and nothing written.
inline void ExpectOfferedOverRun(StoredDocuments documents,
                                 const std::function<QByteArray(const QString& number, const QString& date)>& record,
                                 const NumberRun& run)
{
    QTemporaryDir dir;
    documents.path = dir.filePath(QStringLiteral("archive"));
    for (const NumberOfYear& stored : run.stored)
        ASSERT_TRUE(SaveStoredDocument(documents, {.record = record(documents.numberText(stored.number),
                                                                    DateInYear(stored.year))})
                        .written());
    const QByteArray before = ReadTestFile(documents.path);
    documents.numberingStart = QStringLiteral("1");
    const NumberedSave saved = SaveStoredDocument(
        documents, {.record = record(QString::number(run.typed.number), DateInYear(run.typed.year))});
    ASSERT_TRUE(saved.clash);
    EXPECT_EQ(saved.outcome, SaveResult::Outcome::Clash);
    EXPECT_EQ(saved.clash->number, documents.numberText(run.typed.number));
    EXPECT_EQ(saved.clash->freeNumber, documents.numberText(run.offered));
    EXPECT_EQ(ReadTestFile(documents.path), before);
}

} // namespace tavorin::testing
