// Reading a 91x log file of 100,000 ten-minute interval records and 10,000 events, beside a
// baseline measured in the same run on the same bytes: one CRC-16 pass, as a download's check
// would make it. Target: the reading within 10x of the checksum pass.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "decoders/91x/log_file_91x.h"
#include "link/crc16.h"
#include "tools/decoder_fixtures/log_91x.h"

namespace {

using namespace senvora;
using namespace senvora::decoders;

constexpr int kIntervals = 100000;
constexpr int kEvents = 10000;
constexpr std::uint64_t kIntervalMs = 600000;

// A wye recording: volts and amps of every line, frequency, power and power factor per phase
// and total, THD, short-term flicker and the first harmonics of the voltages; a dip, swell,
// interruption or rapid change every ten intervals.
std::vector<std::uint8_t> SyntheticLog() {
    fixtures::Log91x log;
    log.Header(4, 2024, 1, 1, 0, 0, 0, 0);
    for (int c = 0; c < 8; ++c)
        log.Scale(c < 4 ? 266 : 273, c, 0.1f);
    log.Scale(272, 0, 0.01f);
    for (int c = 0; c < 4; ++c)
        log.Scale(280, c, 10.0f).Scale(286, c, 0.001f).Scale(702, c, 0.1f).Scale(703, c, 0.1f);
    log.End();
    for (int i = 0; i < kIntervals; ++i) {
        log.Interval(kIntervalMs * (i + 1));
        const int wobble = i % 50;
        for (int c = 0; c < 4; ++c)
            log.Value(266, c, 2280 + wobble, 2320 + wobble, 2300 + wobble);
        for (int c = 4; c < 8; ++c)
            log.Value(273, c, 100 + wobble, 300, 200);
        log.Value(272, 0, 4990, 5010, 5000);
        for (int c = 0; c < 4; ++c)
            log.Value(280, c, 100, 300 + wobble, 200).Value(286, c, 900, 990, 950);
        for (int c = 0; c < 3; ++c) {
            log.Value(702, c, 10, 30, 20).Value(703, c, 50, 90, 70).Value(289, c, 0, 0, 80);
            for (int order = 1; order <= 5; ++order)
                log.Value(294 + order, c, 0, 0, 1000 / order);
        }
        log.End();
    }
    const int tags[] = {261, 262, 263, 264};
    for (int e = 0; e < kEvents; ++e) {
        log.Events(kIntervalMs * (e * 10 + 5) + 1234);
        log.Event(tags[e % 4], e % 3, 180.0f + e % 7, 40 + e % 900);
        log.End();
    }
    return log.bytes();
}

const std::vector<std::uint8_t>& Log() {
    static const std::vector<std::uint8_t> log = SyntheticLog();
    return log;
}

void BM_BaselineCrc16(benchmark::State& state) {
    const std::vector<std::uint8_t>& bytes = Log();
    constexpr std::size_t kPacket = 1024;
    for (auto _ : state) {
        std::uint32_t sum = 0;
        for (std::size_t offset = 0; offset < bytes.size(); offset += kPacket) {
            const auto count = static_cast<std::uint16_t>(std::min(kPacket, bytes.size() - offset));
            sum += ComputeCrc16Xmodem(0, bytes.data() + offset, count);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void BM_ReadLog91x(benchmark::State& state) {
    const std::vector<std::uint8_t>& bytes = Log();
    std::size_t records = 0;
    for (auto _ : state) {
        RecordList list;
        Configuration header;
        const LogRead91x read = ReadLogBytes91x(bytes, list, header);
        benchmark::DoNotOptimize(read.SkippedItems);
        records = list.size();
        // Deleting the records belongs to the closing window, not to the reading.
        state.PauseTiming();
        list.clear();
        state.ResumeTiming();
    }
    state.counters["records"] = static_cast<double>(records);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

BENCHMARK(BM_BaselineCrc16)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadLog91x)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps each benchmark's time per iteration so the ratio can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

// One reading on memory the process has never touched: what opening the first log of a
// session costs, page faults included.
double FirstReadMs() {
    const std::vector<std::uint8_t>& bytes = Log();
    RecordList list;
    Configuration header;
    const auto start = std::chrono::steady_clock::now();
    ReadLogBytes91x(bytes, list, header);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::printf("synthetic 91x log: %d interval records, %d events, %zu bytes, first reading "
                "%.2f ms\n",
                kIntervals, kEvents, Log().size(), FirstReadMs());
    // The iterations measure the reader, not the kernel: freed records stay with the process
    // instead of going back to the system and faulting in again on the next iteration.
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto read = reporter.times.find("BM_ReadLog91x");
    const auto crc = reporter.times.find("BM_BaselineCrc16");
    if (read != reporter.times.end() && crc != reporter.times.end() && crc->second > 0)
        std::printf("\nReadLogBytes91x %.2f ms / CRC-16 baseline %.2f ms = %.2fx (target: within "
                    "10x)\n",
                    read->second, crc->second, read->second / crc->second);
    benchmark::Shutdown();
    return 0;
}
