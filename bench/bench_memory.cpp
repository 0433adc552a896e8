// Memory a data set takes once read, beside the size of its file: the peak of the bytes the heap
// holds while ReadRecording runs, divided by the file's size. Two files: a realistic recording
// (the bundled week of ten-minute values, events, spectra, profiles and transients, repeated
// for eight weeks) and a file of the smallest entry of every record class in turn; the target
// (at most 1.5) stands beside the realistic file's figure. A table of what one record of each
// class costs in memory and in the file comes first.
//
// Every allocation of the program goes through the counting operators below; a heap block is
// counted as the heap spends it (its usable size and the heap's own word before it). Records
// keep the room they are given for later records, so every measurement runs in a process of
// its own, forked from the benchmark, where nothing was read before.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <new>
#include <string>

#include <QString>

#include "model/data_file.h"

namespace {

std::atomic<std::int64_t> live_bytes{0};
std::atomic<std::int64_t> peak_bytes{0};

std::int64_t HeapCost(void* block) {
    return static_cast<std::int64_t>(malloc_usable_size(block) + sizeof(std::size_t));
}

void* Counted(void* block) {
    if (block == nullptr)
        throw std::bad_alloc();
    const std::int64_t now = live_bytes += HeapCost(block);
    std::int64_t peak = peak_bytes.load(std::memory_order_relaxed);
    while (now > peak && !peak_bytes.compare_exchange_weak(peak, now)) {
    }
    return block;
}

void Uncounted(void* block) {
    if (block == nullptr)
        return;
    live_bytes -= HeapCost(block);
    std::free(block);
}

} // namespace

void* operator new(std::size_t size) {
    return Counted(std::malloc(size == 0 ? 1 : size));
}
void* operator new[](std::size_t size) {
    return Counted(std::malloc(size == 0 ? 1 : size));
}
void* operator new(std::size_t size, std::align_val_t align) {
    const auto a = static_cast<std::size_t>(align);
    return Counted(std::aligned_alloc(a, (size + a - 1) / a * a));
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return operator new(size, align);
}
void operator delete(void* block) noexcept {
    Uncounted(block);
}
void operator delete[](void* block) noexcept {
    Uncounted(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Uncounted(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Uncounted(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    Uncounted(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    Uncounted(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    Uncounted(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    Uncounted(block);
}

namespace {

using namespace senvora;

struct TestFile {
    std::string path;
    std::uintmax_t size = 0;
    std::size_t entries = 0;
};

std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        auto f = std::filesystem::temp_directory_path() / "senvora_bench_memory";
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder;
}

// Runs fn in a child process and hands back its result, a plain value.
template <class T, class Fn> T InChild(Fn fn) {
    int channel[2];
    if (pipe(channel) != 0)
        return T{};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const T result = fn();
        const bool sent = write(channel[1], &result, sizeof result) == sizeof result;
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    T result{};
    if (child < 0 || read(channel[0], &result, sizeof result) != sizeof result)
        result = T{};
    close(channel[0]);
    if (child > 0)
        waitpid(child, nullptr, 0);
    return result;
}

struct Written {
    std::uintmax_t size = 0;
    std::size_t entries = 0;
};

Written Write(const std::string& path, const RecordList& records, const BitmapList& screens,
              const Configuration& header) {
    if (WriteRecording(QString::fromStdString(path), records, screens, header) != SaveStatus::Saved)
        std::fprintf(stderr, "could not write %s\n", path.c_str());
    return {std::filesystem::file_size(path), records.size() + screens.size()};
}

// The file is made in a child process, so the records it took leave no room behind here.
template <class Make> TestFile MakeFile(const std::string& name, Make make) {
    TestFile file;
    file.path = (Folder() / name).string();
    const Written written = InChild<Written>([&] { return make(file.path); });
    file.size = written.size;
    file.entries = written.entries;
    return file;
}

// The bundled week, then seven more weeks of the same records a week later each.
const TestFile& RealisticFile() {
    static const TestFile file = MakeFile("realistic.qrn", [](const std::string& path) {
        DataSet week;
        ReadRecording(QStringLiteral(SENVORA_SOURCE_DIR "/samples/sample.qrn"), week);
        const std::string bytes = EncodeRecording(week.Records, {}, Configuration{});
        RecordList records;
        for (int w = 0; w < 8; ++w) {
            DataSet copy;
            DecodeRecording(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                            copy);
            for (auto& record : copy.Records) {
                record->Time += 7.0 * w;
                records.push_back(std::move(record));
            }
        }
        return Write(path, records, week.Screens, week.Header);
    });
    return file;
}

std::string RecordTags() {
    std::string tags;
    for (const char tag : kStoredTags)
        if (tag != tag::kMapaDeBits)
            tags += tag;
    return tags;
}

// Records of the given classes in turn with nothing present: the fewest bytes their entries
// can take.
TestFile SmallestFile(const std::string& name, const std::string& tags, std::size_t count) {
    return MakeFile(name, [&](const std::string& path) {
        RecordList records;
        records.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            records.push_back(CreateRecord(tags[i % tags.size()]));
            records.back()->Time = 45000.0 + static_cast<double>(i) / 1440.0;
        }
        return Write(path, records, {}, Configuration{});
    });
}

const TestFile& SmallestFile() {
    static const TestFile file = SmallestFile("smallest.qrn", RecordTags(), 1000000);
    return file;
}

struct Measured {
    std::int64_t peak = 0;  // heap bytes above those held before the read, at the highest
    std::int64_t after = 0; // heap bytes above those held before the read, once it ended
    std::int64_t entries = 0;
};

// Reads the file in a child process and returns what the heap held.
Measured MeasureRead(const std::string& path) {
    return InChild<Measured>([&] {
        DataSet read;
        const std::int64_t before = live_bytes.load();
        peak_bytes = before;
        ReadRecording(QString::fromStdString(path), read);
        return Measured{peak_bytes.load() - before, live_bytes.load() - before,
                        static_cast<std::int64_t>(read.Records.size() + read.Screens.size())};
    });
}

// Each file's peak per file byte, by benchmark, for the summary after the table.
std::map<std::string, double> g_peak_per_file_byte;

void ReportPeak(benchmark::State& state, const char* name, const TestFile& file) {
    std::int64_t peak = 0;
    for (auto _ : state) {
        const Measured m = MeasureRead(file.path);
        peak = m.peak;
        if (m.entries != static_cast<std::int64_t>(file.entries))
            state.SkipWithError("the file did not read back whole");
    }
    state.counters["file_MB"] = static_cast<double>(file.size) / 1e6;
    state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["peak_per_file_byte"] =
        static_cast<double>(peak) / static_cast<double>(file.size);
    g_peak_per_file_byte[name] = state.counters["peak_per_file_byte"];
}

void BM_PeakMemoryRealisticFile(benchmark::State& state) {
    ReportPeak(state, "realistic file", RealisticFile());
}

void BM_PeakMemorySmallestRecordsFile(benchmark::State& state) {
    ReportPeak(state, "smallest records", SmallestFile());
}

BENCHMARK(BM_PeakMemoryRealisticFile)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PeakMemorySmallestRecordsFile)->Unit(benchmark::kMillisecond)->Iterations(1);

// What one record of each class costs: the heap bytes of 10,000 such records read from a file
// (their list included), and the bytes of one entry in the file.
void PrintClassTable() {
    constexpr std::size_t kCount = 10000;
    const TestFile empty = SmallestFile("empty.qrn", "M", 0);
    std::printf("%-4s %12s %12s %8s\n", "tag", "memory B", "file B", "ratio");
    for (const char tag : RecordTags()) {
        const TestFile file = SmallestFile("class.qrn", std::string(1, tag), kCount);
        const double memory = static_cast<double>(MeasureRead(file.path).after) / kCount;
        const double stored = static_cast<double>(file.size - empty.size) / kCount;
        std::printf("%-4c %12.1f %12.1f %8.2f\n", tag, memory, stored, memory / stored);
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    PrintClassTable();
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\npeak memory / file size\n");
    for (const auto& [name, ratio] : g_peak_per_file_byte)
        std::printf("  %-17s %5.2f%s\n", name.c_str(), ratio,
                    name == "realistic file" ? "  (target at most 1.5)" : "");
    std::filesystem::remove_all(Folder());
    benchmark::Shutdown();
    return 0;
}
