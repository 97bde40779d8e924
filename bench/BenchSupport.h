// What every archive benchmark shares: the plain sequential read that each case is measured
// against, and one way of naming and sizing the cases so that ./bench.sh can pair them up.
//
// Every case is registered as "<archive>/<case>/<records>" at a base size and at four times it;
// the yardstick of an archive is the case "plain read" at the same sizes. Within each of its
// passes, ./bench.sh divides a case's time by the plain read of the same records (ratio), its time
// at four times the records by its time at the base size (growth), and that growth by the growth
// of the archive's "block read" (growth over the read).
#pragma once

#include "core/common/HeapPolicy.h"
#include "core/storage/RecordArchive.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <malloc.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace bench {

inline constexpr int kGrowthFactor = 4;

// The benchmarks keep their freed heap as the program does.
inline const bool KeepHeap = [] {
    tavorin::KeepFreedHeap();
    return true;
}();

// Every timed run starts with the processor's caches holding other data, as when a clerk opens a
// window after working in another: otherwise a base-size archive of a few megabytes is read back
// from the cache that the previous run filled, and four times the records, which no longer fit,
// look slower than the work they add. The caches are filled by reading a buffer larger than the
// last-level cache a core of this machine shares (32 MB), outside the timed part of the run. It is
// read, a load a cache line, and not written: a large memset streams past the caches.
inline std::vector<char>& OtherData()
{
    static std::vector<char> other(size_t(96) << 20, 1);
    return other;
}

inline void ColdCaches(benchmark::State& state)
{
    state.PauseTiming();
    const std::vector<char>& other = OtherData();
    long long sum = 0;
    for (size_t i = 0; i < other.size(); i += 64)
        sum += other[i];
    benchmark::DoNotOptimize(sum);
    state.ResumeTiming();
}

// Reads the file at `path` from start to end in records of `recordSize` bytes into one buffer,
// as the simplest program would; returns the number of whole records read.
inline long long PlainRead(const QString& path, long long recordSize)
{
    const QByteArray native = path.toLocal8Bit();
    std::vector<char> buffer(static_cast<size_t>(recordSize));
    const int fd = ::open(native.constData(), O_RDONLY);
    if (fd < 0)
        return -1;
    long long records = 0;
    while (::read(fd, buffer.data(), buffer.size()) == static_cast<ssize_t>(recordSize)) {
        benchmark::DoNotOptimize(buffer.data());
        ++records;
    }
    ::close(fd);
    return records;
}

// Registers `run` as "<archive>/<caseName>/<n>" for n = base and n = base * kGrowthFactor, timed
// in milliseconds. `run` gets the state and the number of records of the archive it must use.
inline void RegisterCase(const std::string& archive, const std::string& caseName, int base,
                         std::function<void(benchmark::State&, int records)> run)
{
    for (const int records : {base, base * kGrowthFactor}) {
        const std::string name = archive + "/" + caseName + "/" + std::to_string(records);
        benchmark::RegisterBenchmark(name.c_str(), [run, records](benchmark::State& state) {
            run(state, records);
            state.SetItemsProcessed(state.iterations() * records);
        })->Unit(benchmark::kMillisecond);
    }
}

// Registers the yardstick "<archive>/plain read/<n>" over the file `pathOf(n)` returns, and beside
// it "<archive>/block read/<n>": the walk every list makes (large reads, the records counted at the
// start) with nothing done with the records, so that the table shows what reading alone costs and
// how it grows on this machine.
inline void RegisterPlainRead(const std::string& archive, int base, long long recordSize,
                              std::function<QString(int records)> pathOf)
{
    RegisterCase(archive, "plain read", base, [pathOf, recordSize](benchmark::State& state, int records) {
        const QString path = pathOf(records);
        for (auto _ : state) {
            ColdCaches(state);
            if (PlainRead(path, recordSize) != records)
                state.SkipWithError("short archive");
        }
        state.SetBytesProcessed(state.iterations() * records * recordSize);
    });
    RegisterCase(archive, "block read", base, [pathOf, recordSize](benchmark::State& state, int records) {
        const QString path = pathOf(records);
        for (auto _ : state) {
            ColdCaches(state);
            long long visited = 0;
            const bool read = tavorin::ForEachRecordData(path, int(recordSize), tavorin::CutTail::LeftUntold, [&visited](const char* record, qint64) {
                benchmark::DoNotOptimize(record);
                ++visited;
            }).read();
            if (!read || visited != records)
                state.SkipWithError("short archive");
        }
    });
}

// The file `fileName` holding `records` records, record n (1 to records) made by `recordOf(n)`:
// written once for the whole run, in a temporary folder of its own for each size, so that a
// window reading its data folder finds it under its own name. Returns its path.
inline QString ArchiveFile(const QString& fileName, int records, const std::function<QByteArray(int n)>& recordOf)
{
    static QTemporaryDir root;
    static std::map<std::pair<QString, int>, QString> paths;
    const auto found = paths.find({fileName, records});
    if (found != paths.end())
        return found->second;
    const QString folder = root.filePath(QStringLiteral("%1/%2").arg(paths.size()).arg(records));
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + fileName;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        std::abort();
    for (int n = 1; n <= records; ++n) {
        const QByteArray record = recordOf(n);
        if (file.write(record) != record.size())
            std::abort();
    }
    file.close();
    malloc_trim(0); // the cards made for the file are no part of what the cases measure
    return paths[{fileName, records}] = path;
}

// A save the program confirms (its call returns once the disk has the bytes), and the physical
// floor under it: `bytes`, as many as the save writes, written once and flushed in `folder`, the
// folder the save writes in. `save` makes one save, true when confirmed.
struct ConfirmedSave {
    QString folder;
    QByteArray bytes;
    std::function<bool()> save;
};

// Registers "<archive>/confirmed save/<records>", a call of the save each run, and its yardstick
// "<archive>/write and fsync/<records>": one write of the same bytes at the start of a file of the
// same folder and its fsync. `make` sets the save up, once, when either runs first.
inline void RegisterConfirmedSave(const std::string& archive, int records, std::function<ConfirmedSave()> make)
{
    auto made = std::make_shared<std::optional<ConfirmedSave>>();
    const auto setUp = [made, make]() -> ConfirmedSave& {
        if (!*made)
            *made = make();
        return **made;
    };
    const std::string name = archive + "/%1/" + std::to_string(records);
    const auto named = [&name](const char* caseName) { return QString::fromStdString(name).arg(QLatin1String(caseName)).toStdString(); };
    benchmark::RegisterBenchmark(named("confirmed save").c_str(), [setUp](benchmark::State& state) {
        ConfirmedSave& s = setUp();
        if (!s.save()) // the file in the page cache, as the floor's
            state.SkipWithError("the save was not confirmed");
        for (auto _ : state)
            if (!s.save())
                state.SkipWithError("the save was not confirmed");
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(named("write and fsync").c_str(), [setUp](benchmark::State& state) {
        const ConfirmedSave& s = setUp();
        const QByteArray path = QFile::encodeName(s.folder + QStringLiteral("/floor.bin"));
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT, 0644);
        const auto once = [&] {
            return ::pwrite(fd, s.bytes.constData(), size_t(s.bytes.size()), 0) == s.bytes.size() && ::fsync(fd) == 0;
        };
        if (fd < 0 || !once())
            state.SkipWithError("the floor's file could not be written");
        for (auto _ : state)
            if (!once())
                state.SkipWithError("the floor's file could not be written");
        ::close(fd);
    })->Unit(benchmark::kMillisecond);
}

// The resident memory of this process now, in bytes, leaving out the data that ColdCaches writes
// (it is no part of the program); 0 where the system does not say.
inline long long ResidentBytes()
{
    static const long long other = static_cast<long long>(OtherData().size());
    long long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lld %lld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident > 0 ? resident * ::sysconf(_SC_PAGESIZE) - other : 0;
}

} // namespace bench
