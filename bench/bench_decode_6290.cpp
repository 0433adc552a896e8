// Decoding full 6290 memory images of each recording family, beside a baseline measured in the
// same run on the same bytes: the CRC-16 that the 6290's framed download already computes over
// every frame. Target: each decoding within 10x of the checksum pass.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <malloc.h>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "decoders/6290/decode_image_6290.h"
#include "link/crc16.h"
#include "tools/image_builder_6290.h"

namespace {

using namespace senvora;
namespace img = senvora::image6290;

img::Stamp StampOfMinute(int minute) {
    img::Stamp s;
    s.year = 2025;
    s.month = 3;
    s.day = 1 + minute / 1440;
    s.hour = minute / 60 % 24;
    s.minute = minute % 60;
    return s;
}

// A week at one-minute intervals of three-phase harmonics: 10,080 records of 484 bytes.
std::vector<std::uint8_t> HarmonicsWeek() {
    img::Description d;
    d.settings.mode = 7;
    d.thumbnails = 4;
    d.screens = 12;
    for (int minute = 0; minute < 7 * 1440; ++minute) {
        img::Record r;
        r.stamp = StampOfMinute(minute);
        for (int w = 0; w < 232; ++w)
            r.Set(w, {(minute * 7 + w * 13) % 20000 + 1});
        d.records.push_back(std::move(r));
    }
    return img::Build(d);
}

// Three weeks at one-minute intervals of three-phase power and energy: 30,240 records.
std::vector<std::uint8_t> PowerWeeks() {
    img::Description d;
    d.settings.mode = 11;
    for (int minute = 0; minute < 21 * 1440; ++minute) {
        img::Record r;
        r.stamp = StampOfMinute(minute);
        r.Set(0, {1000, 1100, 1200, 50, 17600, 17500, 17400, 900, 950, 990, 0, 0, 0, 5000});
        r.Set(14, {800, -200, 750, 300, -40, 20, 980, -990, 970});
        r.Counter(26, 1000000 + minute).Counter(30, 2000000).Counter(34, 3000000);
        r.Counter(38, -500000).Counter(42, 600000).Counter(46, 700000);
        d.records.push_back(std::move(r));
    }
    return img::Build(d);
}

// A month of three-phase events: 9,000 dips and swells, each with 30 s of curve samples.
std::vector<std::uint8_t> EventMonth() {
    img::Description d;
    d.settings.mode = 3;
    constexpr int kEvents = 9000;
    constexpr int kSamplesPerEvent = 30;
    for (int k = 0; k < kEvents; ++k) {
        img::Event start;
        start.stamp = StampOfMinute(k * 4);
        start.steps = k % 5;
        start.half_cycles = k % 7;
        start.code = k % 2; // dips and swells
        start.phase = 1 + k % 3;
        start.curve_word = -16 * kSamplesPerEvent * k;
        img::Event end = start;
        end.stamp.second = 20;
        end.code = 3;
        end.curve_word = start.curve_word - 16 * 20;
        d.events.push_back(start);
        d.events.push_back(end);
        for (int i = 0; i < kSamplesPerEvent; ++i) {
            img::Sample s;
            const auto v = static_cast<std::int16_t>(1500 + (i * 37 + k) % 900);
            s.min = {v, v, v};
            s.max = {static_cast<std::int16_t>(v + 100), static_cast<std::int16_t>(v + 100),
                     static_cast<std::int16_t>(v + 100)};
            d.samples.push_back(s);
        }
    }
    return img::Build(d);
}

const std::vector<std::uint8_t>& Image(int which) {
    static const std::vector<std::uint8_t> images[] = {HarmonicsWeek(), PowerWeeks(), EventMonth()};
    return images[which];
}

const char* const kNames[] = {"Harmonics", "Power", "Events"};

void BM_BaselineCrc16(benchmark::State& state) {
    const std::vector<std::uint8_t>& image = Image(static_cast<int>(state.range(0)));
    constexpr std::size_t kFrame = 1024;
    for (auto _ : state) {
        std::uint32_t sum = 0;
        for (std::size_t offset = 0; offset < image.size(); offset += kFrame) {
            const auto count = static_cast<std::uint16_t>(std::min(kFrame, image.size() - offset));
            sum += ComputeCrc16Umts(0, image.data() + offset, count);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(image.size()));
}

void BM_DecodeImage6290(benchmark::State& state) {
    const std::vector<std::uint8_t>& image = Image(static_cast<int>(state.range(0)));
    std::size_t records = 0;
    for (auto _ : state) {
        Configuration config;
        RecordList list;
        BitmapList screens;
        const auto result = decoders::DecodeImage6290(config, list, image, screens);
        benchmark::DoNotOptimize(result.Count);
        records = list.size();
        // Deleting the records belongs to the closing window, not to the decoding.
        state.PauseTiming();
        list.clear();
        state.ResumeTiming();
    }
    state.counters["records"] = static_cast<double>(records);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(image.size()));
}

BENCHMARK(BM_BaselineCrc16)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodeImage6290)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// One decoding on memory the process has never touched: what the first download of a session
// costs, page faults included.
double FirstDecodeMs(int which) {
    const std::vector<std::uint8_t>& image = Image(which);
    Configuration config;
    RecordList list;
    BitmapList screens;
    const auto start = std::chrono::steady_clock::now();
    decoders::DecodeImage6290(config, list, image, screens);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (int i = 0; i < 3; ++i)
        std::printf("%s image: %zu bytes, first decoding %.2f ms\n", kNames[i], Image(i).size(),
                    FirstDecodeMs(i));
    // The iterations measure the decoder, not the kernel: freed records stay with the process
    // instead of going back to the system and faulting in again on the next iteration.
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int i = 0; i < 3; ++i) {
        const std::string arg = "/" + std::to_string(i) + "/real_time";
        const auto decode = reporter.run_times.find("BM_DecodeImage6290" + arg);
        const auto crc = reporter.run_times.find("BM_BaselineCrc16" + arg);
        if (decode != reporter.run_times.end() && crc != reporter.run_times.end() &&
            crc->second > 0)
            std::printf("%s: DecodeImage6290 %.2f ms / CRC-16 baseline %.2f ms = %.2fx (target: "
                        "within 10x)\n",
                        kNames[i], decode->second, crc->second, decode->second / crc->second);
    }
    benchmark::Shutdown();
    return 0;
}
