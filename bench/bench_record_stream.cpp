// Decoding a week-long KQ6480 memory image, beside a baseline measured in the same run on the
// same bytes: the CRC-16 that the XMODEM-1K download already computes over every 1 KiB packet.
// Target: the decoding within 10x of the checksum pass.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "link/crc16.h"
#include "model/record_stream.h"
#include "platform/datetime.h"
#include "tests/model/stream_builder.h"

namespace {

using namespace senvora;
namespace st = senvora::streamtest;

constexpr int kDays = 7;
constexpr int kIntervalMinutes = 1;

// One block a minute with the interval values of a single-phase recording and both channels'
// spectra; flicker every ten minutes; a few dips, swells, profiles and transients a day.
std::vector<std::uint8_t> SyntheticWeek() {
    st::StreamBuilder b;
    for (int day = 0; day < kDays; ++day) {
        for (int minute = 0; minute < 24 * 60; minute += kIntervalMinutes) {
            const int hour = minute / 60;
            const int m = minute % 60;
            const int dayOfMonth = 1 + day;
            // Each minute of the seven days gets its own block, dated day 1 + day of month 3 of
            // 2025 at that hour and minute, so 7 × 1440 = 10,080 blocks are written in all.
            b.Add(st::Block({2025, 3, dayOfMonth, hour, m, 0, 0}));
            // The values shift with the minute: at minute 59 the first and last become 1959 and
            // 1741. Each minute's records therefore differ from the last.
            b.Add(st::HalfCycle(0, 1900 + m, 1840, 1800 - m));
            b.Add(st::HalfCycle(4, 400 + m, 300, 200));
            b.Add(st::ActivePower(1, 600, 500, 400));
            b.Add(st::IntervalValues(7, 2, 60, 50, -40));
            b.Add(st::IntervalValues(8, 3, 2000, 1950, 1900));
            b.Add(st::Unbalance(40, 30, 20));
            b.Add(st::Frequency(0, 20, 0, -20));
            // There are twelve harmonic records per channel each minute, indexed by k. On channel
            // 0 the first value runs from 30 to 41.
            for (int k = 0; k < 12; ++k)
                b.Add(st::Harmonics(0, k, {30 + k, 20, 10, 5}));
            for (int k = 0; k < 12; ++k)
                b.Add(st::Harmonics(4, k, {60 - k, 40, 20, 10}));
            // Flicker is added at minutes 0, 10, …, 50, which is six times an hour and 144 times a
            // day.
            if (m % 10 == 0)
                b.Add(st::Flicker(0, 0, 150 + m));
            // The event group is added when minute % 240 is 17, at 00:17, 04:17, … 20:17, six
            // times a day, 42 over the week. Its records are dated at m + 1 = 18.
            if (minute % 240 == 17) {
                b.Add(st::DipEvent(0, m + 1, 12, 1500, 40));
                b.Add(st::Event(16, 0, m + 1, 40, 2100, 12));
                b.Add(st::ProfileStart(0, {2025, 3, dayOfMonth, hour, m + 1, 11, 50}));
                b.Add(st::ProfilePoints({200, 3, -2, 1, -1}), 60);
                b.Add(st::TransientStart(0, {2025, 3, dayOfMonth, hour, m + 1, 12, 0}));
                b.Add(st::TransientSamples(800, -800, 400), 427);
            }
        }
    }
    return b.Bytes();
}

// The image is built once, on the first call, and both benchmarks read the same bytes. Because
// main calls this before any benchmark runs, the building stays out of every timing.
const std::vector<std::uint8_t>& Image() {
    static const std::vector<std::uint8_t> image = SyntheticWeek();
    return image;
}

// The decoder's header carries the interval as one minute, matching the spacing of the blocks
// built above.
Configuration Header() {
    Configuration config;
    config.Interval = EncodeTime(0, kIntervalMinutes, 0, 0);
    config.ClampCode = {10, 10, 10, 10};
    return config;
}

void BM_BaselineCrc16(benchmark::State& state) {
    const std::vector<std::uint8_t>& image = Image();
    constexpr std::size_t kPacket = 1024;
    for (auto _ : state) {
        std::uint32_t sum = 0;
        // The image is cut into 1024-byte packets, and the last one may be shorter: 2,500 bytes
        // give 1024, 1024 and 452.
        for (std::size_t offset = 0; offset < image.size(); offset += kPacket) {
            // The count never exceeds 1024, so it fits the 16-bit length that ComputeCrc16Xmodem
            // takes.
            const auto count = static_cast<std::uint16_t>(std::min(kPacket, image.size() - offset));
            // Each packet's CRC starts from 0 on its own. Summing them gives DoNotOptimize one
            // value that depends on every packet.
            sum += ComputeCrc16Xmodem(0, image.data() + offset, count);
        }
        benchmark::DoNotOptimize(sum);
    }
    // Setting the bytes processed makes the output show both runs as throughput over the same
    // image size.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(image.size()));
}

void BM_DecodeRecordStream(benchmark::State& state) {
    const std::vector<std::uint8_t>& image = Image();
    std::size_t records = 0;
    for (auto _ : state) {
        // A fresh DataSet and header are made each pass, so records never carry over from one
        // decoding to the next.
        DataSet set;
        set.Header = Header();
        RecordList& list = set.Records;
        const RecordStreamResult result = DecodeRecordStream(set, image);
        benchmark::DoNotOptimize(result.RecordsAdded);
        // The record count from the last pass becomes the "records" counter.
        records = list.size();
        // Deleting the records belongs to the closing window, not to the decoding.
        state.PauseTiming();
        list.clear();
        state.ResumeTiming();
    }
    state.counters["records"] = static_cast<double>(records);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(image.size()));
}

BENCHMARK(BM_BaselineCrc16)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodeRecordStream)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The printed stream-record count is just the byte count divided by 6: 600,000 bytes print as
    // 100,000.
    std::printf("synthetic image: %d days at %d-minute intervals, %zu bytes, %zu stream records\n",
                kDays, kIntervalMinutes, Image().size(), Image().size() / 6);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto decode = reporter.times.find("BM_DecodeRecordStream");
    const auto crc = reporter.times.find("BM_BaselineCrc16");
    // The ratio is printed only when both benchmarks ran and the baseline time is positive. For
    // example, 40 ms over 5 ms prints 8.00x.
    if (decode != reporter.times.end() && crc != reporter.times.end() && crc->second > 0)
        std::printf("\nDecodeRecordStream %.2f ms / CRC-16 baseline %.2f ms = %.2fx (target: "
                    "within 10x)\n",
                    decode->second, crc->second, decode->second / crc->second);
    benchmark::Shutdown();
    return 0;
}
