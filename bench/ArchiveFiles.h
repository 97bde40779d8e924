// What the register benchmarks share besides the yardstick: a folder of their own for the
// archives they build, and one archive file per size written once, record after record, as the
// card windows append them.
#pragma once

#include "BenchSupport.h"
#include "core/storage/RecordFile.h"
#include "core/app/SpreadsheetExport.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <benchmark/benchmark.h>
#include <functional>
#include <malloc.h>
#include <map>

namespace bench {

// A folder that lasts as long as the program; one subfolder per name.
inline QString ArchiveFolder(const QString& name)
{
    static QTemporaryDir root;
    if (!root.isValid())
        std::abort();
    QDir(root.path()).mkpath(name);
    return root.filePath(name);
}

// Writes `records` records made by `recordOf(n)` (n from 1) into a new file at `path`.
inline void WriteArchive(const QString& path, int recordSize, int records,
                         const std::function<QByteArray(int n)>& recordOf)
{
    QFile::remove(path);
    tavorin::RecordFile file(path, recordSize);
    if (!file.open())
        std::abort();
    for (int n = 1; n <= records; ++n)
        if (!file.append(recordOf(n)))
            std::abort();
}

// The file `fileName` of `records` records made by `recordOf`, written once per size in a folder of
// its own (`tag` and the size), so that a data folder can hold nothing else.
inline QString ArchiveOf(const QString& tag, const QString& fileName, int recordSize, int records,
                         const std::function<QByteArray(int n)>& recordOf)
{
    static std::map<QString, QString> paths;
    const QString folder = tag + QString::number(records);
    auto it = paths.find(folder);
    if (it == paths.end()) {
        const QString path = ArchiveFolder(folder) + QLatin1Char('/') + fileName;
        WriteArchive(path, recordSize, records, recordOf);
        it = paths.emplace(folder, path).first;
    }
    return it->second;
}

// Runs `work` once untimed (the file in the page cache and the heap grown, as for the plain read),
// then once an iteration; `work` gives the number of lines or rows it made, which must not be zero.
inline void RunEach(benchmark::State& state, const std::function<qsizetype()>& work)
{
    work();
    for (auto _ : state) {
        ColdCaches(state);
        if (work() <= 0)
            state.SkipWithError("nothing listed");
    }
}

// A spreadsheet of `columns` columns (titled "Colonna 1" ...) for the export cases: the bytes of
// the file depend on the rows, not on the titles.
inline tavorin::SpreadsheetLayout ExportLayout(const QString& fileName, const QString& sheetName, int columns)
{
    tavorin::SpreadsheetLayout layout{fileName, sheetName, {}};
    for (int c = 1; c <= columns; ++c)
        layout.columns.push_back({QStringLiteral("Colonna %1").arg(c), 250});
    return layout;
}

// An export as its window makes it: the rows and the file's bytes; gives the number of rows.
inline qsizetype ExportedRows(const tavorin::SpreadsheetLayout& layout, const std::vector<QStringList>& rows)
{
    const QByteArray file = tavorin::SpreadsheetBytes(layout, rows);
    benchmark::DoNotOptimize(file.constData());
    return qsizetype(rows.size());
}

} // namespace bench
