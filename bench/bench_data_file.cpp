// Reading and writing a data file of 1,000,000 records, beside baselines measured in the same
// run on the same bytes: reading them through a reused buffer and checksumming them, and
// writing them out as they are, flushed to the disk as the program flushes a file it saves.
// Each is set against its own baseline; the reading has no target.
//
// The flush of 90 MB takes most of a write's time, and the disk decides how long, so the
// writes are measured twice: in a folder of a memory file system (/dev/shm), where the flush
// costs nothing and the ratio is the program's own work against writing the bytes, with the
// target beside it (within 1.5x); and in the temporary folder, where both flush to the disk
// and the ratio follows the disk. The repetitions (nine unless --benchmark_repetitions names
// another number) run in a shuffled order, so the baseline and the program meet the disk
// alike, and each figure is their median.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QSaveFile>
#include <sys/vfs.h>

#include "bench/default_flags.h"
#include "bench/ratio_reporter.h"
#include "bench/read_checksum.h"
#include "model/data_file.h"

namespace {

using namespace senvora;

constexpr int kRecordCount = 1000000;

struct Synthetic {
    RecordList records;
    BitmapList screens;
    Configuration header;
    std::filesystem::path folder;
    std::string path;  // the file as the program writes it
    std::string bytes; // the same bytes in memory
    // Where the writes go: in the memory file system, and in the temporary folder.
    std::filesystem::path memory_folder;
    std::string copies[2];
};

// Where the writes go.
enum Place { kInMemory = 0, kOnDisk = 1 };

// True when the folder lies on a file system held in memory, whose flush writes nothing.
bool InMemory(const std::filesystem::path& folder) {
    constexpr long kTmpfs = 0x01021994;
    constexpr long kRamfs = 0x858458f6;
    struct statfs about {};
    return statfs(folder.c_str(), &about) == 0 &&
           (static_cast<long>(about.f_type) == kTmpfs || static_cast<long>(about.f_type) == kRamfs);
}

// A mix like a long recording: value records of several kinds with every channel present,
// frequency, unbalance, flicker, and now and then an event.
std::unique_ptr<BaseEvent> SyntheticRecord(int i) {
    static const char kinds[] = {'M', 'G', 'Q', 'd', 'W', 'C', '1', 'F', 'U', 'K'};
    const char tag = i % 97 == 0 ? 'D' : kinds[i % 10];
    std::unique_ptr<BaseEvent> record = CreateRecord(tag);
    record->Time = 45000.0 + i / 144.0;
    const float v = 230.0f + static_cast<float>(i % 13);
    if (auto* m = dynamic_cast<Medida*>(record.get())) {
        for (int c = 0; c < kChannels; ++c) {
            m->Present[c] = 1;
            m->Min[c] = v - 1;
            m->Max[c] = v + 1;
            m->Avg[c] = v;
        }
    } else if (auto* u = dynamic_cast<Desequilibrio*>(record.get())) {
        u->Present[0] = 1;
        u->Min = 49.9f;
        u->Max = 50.1f;
        u->Avg = 50.0f;
    } else if (auto* p = dynamic_cast<Pst*>(record.get())) {
        for (int c = 0; c < 3; ++c) {
            p->Present[c] = 1;
            p->Value[c] = 0.5f;
        }
    } else if (auto* d = dynamic_cast<Dip*>(record.get())) {
        d->Duration = 0.02 / 86400;
        d->Value = 180.0f;
        d->Channel = static_cast<std::uint8_t>(i % 3);
    }
    return record;
}

Synthetic& Data() {
    static Synthetic data = [] {
        Synthetic s;
        s.records.reserve(kRecordCount);
        for (int i = 0; i < kRecordCount; ++i)
            s.records.push_back(SyntheticRecord(i));
        s.header.Location = "Bench";
        s.folder = std::filesystem::temp_directory_path() / "senvora_bench_data_file";
        std::filesystem::create_directories(s.folder);
        s.path = (s.folder / "synthetic.qrn").string();
        s.memory_folder = "/dev/shm/senvora_bench_data_file";
        std::error_code failed;
        if (!std::filesystem::create_directories(s.memory_folder, failed) && failed)
            std::fprintf(stderr, "could not make %s\n", s.memory_folder.c_str());
        s.copies[kInMemory] = (s.memory_folder / "copy.qrn").string();
        s.copies[kOnDisk] = (s.folder / "copy.qrn").string();
        s.bytes = EncodeRecording(s.records, s.screens, s.header);
        if (WriteRecording(QString::fromStdString(s.path), s.records, s.screens, s.header) !=
            SaveStatus::Saved)
            std::fprintf(stderr, "could not write %s\n", s.path.c_str());
        return s;
    }();
    return data;
}

// What reading costs before any decoding.
void BM_BaselineReadChecksum(benchmark::State& state) {
    const Synthetic& s = Data();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadAndChecksum(QString::fromStdString(s.path)));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(s.bytes.size()));
}

void BM_ReadRecording(benchmark::State& state) {
    const Synthetic& s = Data();
    for (auto _ : state) {
        DataSet set;
        RecordList& records = set.Records;
        const DataFileStatus status = ReadRecording(QString::fromStdString(s.path), set);
        if (status != DataFileStatus::Opened || records.size() != kRecordCount)
            state.SkipWithError("the synthetic file did not read back");
        state.PauseTiming(); // freeing the records is not part of reading them
        records.clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(s.bytes.size()));
}

void BM_BaselineWriteBytes(benchmark::State& state, Place place) {
    const Synthetic& s = Data();
    const QString copy = QString::fromStdString(s.copies[place]);
    for (auto _ : state) {
        QSaveFile file(copy);
        file.open(QIODevice::WriteOnly);
        file.write(s.bytes.data(), static_cast<qint64>(s.bytes.size()));
        benchmark::DoNotOptimize(file.commit());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(s.bytes.size()));
}

void BM_WriteRecording(benchmark::State& state, Place place) {
    const Synthetic& s = Data();
    const QString copy = QString::fromStdString(s.copies[place]);
    for (auto _ : state) {
        if (WriteRecording(copy, s.records, s.screens, s.header) != SaveStatus::Saved)
            state.SkipWithError("the write failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(s.bytes.size()));
}

BENCHMARK(BM_BaselineReadChecksum)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadRecording)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_BaselineWriteBytes, InMemory, kInMemory)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_WriteRecording, InMemory, kInMemory)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_BaselineWriteBytes, OnDisk, kOnDisk)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_WriteRecording, OnDisk, kOnDisk)->Unit(benchmark::kMillisecond)->UseRealTime();

void PrintRatio(const RatioReporter& reporter, const std::string& what, const std::string& base,
                const char* note) {
    const auto a = reporter.times.find(what);
    const auto b = reporter.times.find(base);
    if (a == reporter.times.end() || b == reporter.times.end() || a->second <= 0 || b->second <= 0)
        return;
    std::printf("%-26s %9.1f ms  / %-30s %9.1f ms  = %5.2fx  %s\n", what.c_str(), a->second,
                base.c_str(), b->second, a->second / b->second, note);
}

} // namespace

int main(int argc, char** argv) {
    InitializeWithDefaults(
        argc, argv, {"--benchmark_repetitions=9", "--benchmark_enable_random_interleaving=true"});
    const Synthetic& s = Data();
    std::printf("synthetic file: %d records, %zu bytes\n", kRecordCount, s.bytes.size());
    std::printf("writes in memory: %s%s\nwrites on disk: %s%s\n", s.memory_folder.c_str(),
                InMemory(s.memory_folder) ? ""
                                          : " (not a memory file system: it flushes to a disk)",
                s.folder.c_str(),
                InMemory(s.folder) ? " (a memory file system: it flushes to no disk)" : "");
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nratios\n");
    PrintRatio(reporter, "BM_ReadRecording", "BM_BaselineReadChecksum", "");
    PrintRatio(reporter, "BM_WriteRecording/InMemory", "BM_BaselineWriteBytes/InMemory",
               "(the program's own work; target within 1.5x)");
    PrintRatio(reporter, "BM_WriteRecording/OnDisk", "BM_BaselineWriteBytes/OnDisk",
               "(both flush the file to the disk: this ratio follows the disk)");
    std::filesystem::remove_all(s.folder);
    std::filesystem::remove_all(s.memory_folder);
    benchmark::Shutdown();
    return 0;
}
