// Reading and writing a data file of 1,000,000 records, beside baselines measured in the same
// run on the same bytes: reading them through a reused buffer and checksumming them, and
// writing them out as they are. Each is set against its own baseline; the writing has its
// target beside it (within 1.5x), the reading none.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QSaveFile>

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
    std::string copy;  // where the write baseline goes
};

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
        s.copy = (s.folder / "copy.qrn").string();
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

void BM_BaselineWriteBytes(benchmark::State& state) {
    const Synthetic& s = Data();
    for (auto _ : state) {
        QSaveFile file(QString::fromStdString(s.copy));
        file.open(QIODevice::WriteOnly);
        file.write(s.bytes.data(), static_cast<qint64>(s.bytes.size()));
        benchmark::DoNotOptimize(file.commit());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(s.bytes.size()));
}

void BM_WriteRecording(benchmark::State& state) {
    const Synthetic& s = Data();
    for (auto _ : state) {
        if (WriteRecording(QString::fromStdString(s.copy), s.records, s.screens, s.header) !=
            SaveStatus::Saved)
            state.SkipWithError("the write failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(s.bytes.size()));
}

BENCHMARK(BM_BaselineReadChecksum)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadRecording)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BaselineWriteBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteRecording)->Unit(benchmark::kMillisecond)->UseRealTime();

void PrintRatio(const RatioReporter& reporter, const char* what, const char* base,
                const char* target) {
    const auto a = reporter.times.find(what);
    const auto b = reporter.times.find(base);
    if (a == reporter.times.end() || b == reporter.times.end() || a->second <= 0 || b->second <= 0)
        return;
    std::printf("%-18s %9.1f ms  / %-24s %9.1f ms  = %5.2fx%s\n", what, a->second, base, b->second,
                a->second / b->second, target);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Data();
    std::printf("synthetic file: %d records, %zu bytes\n", kRecordCount, Data().bytes.size());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nratios\n");
    PrintRatio(reporter, "BM_ReadRecording", "BM_BaselineReadChecksum", "");
    PrintRatio(reporter, "BM_WriteRecording", "BM_BaselineWriteBytes", "  (target within 1.5x)");
    std::filesystem::remove_all(Data().folder);
    benchmark::Shutdown();
    return 0;
}
