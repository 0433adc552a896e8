// What one decoding of a hostile 6290 image may hold: a 64 MiB image made of nothing but saved
// screens, whose pictures would need 54 times its size (3.6 GB) without a bound. Reports the
// bytes the screen records hold against the bound and the image, the process's peak memory,
// and the decoding time against a baseline measured in the same run: as many copies of a
// 38,519-byte picture into new records as the decoding drew.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/ratio_reporter.h"
#include "decoders/6290/decode_image_6290.h"
#include "decoders/6290/saved_screens_6290.h"
#include "tools/image_builder_6290.h"
#include "tools/saved_screen_builder.h"

namespace {

using namespace senvora;
namespace gt = senvora::graphics::blocks;

// The image is 64 × 2^20 = 67,108,864 bytes.
constexpr std::uint64_t kImageBytes = std::uint64_t{64} << 20;
// Half the blocks in each list: both counts are 16-bit.
constexpr int kBlocksPerList = static_cast<int>((kImageBytes - decoders::kImageHeaderSize6290) /
                                                decoders::kSavedScreenSize6290 / 2);
// Both lists are counted. Integer division can leave kBlocks one block short of what the bytes
// past the header would hold.
constexpr std::uint64_t kBlocks = 2 * static_cast<std::uint64_t>(kBlocksPerList);

// The thumbnail and screen lists both get kBlocksPerList entries. Every block of both is then
// written back to back from the end of the header, cycling through six kinds.
std::vector<std::uint8_t> ImageOfScreens() {
    image6290::Description d;
    d.thumbnails = kBlocksPerList;
    d.screens = kBlocksPerList;
    auto bytes = image6290::Build(d);
    const std::vector<gt::SavedScreenBuilder> kinds{
        gt::SummaryScreen(2), gt::VoltsAmpsScreen(0),    gt::PowerScreen(0, 0),
        gt::EventsScreen(4),  gt::HarmonicsScreen(true), gt::ScopeScreen(6, 4, 0, false)};
    // The index is 64-bit, so the offset header + size × i is computed without int overflow.
    for (std::uint64_t i = 0; i < kBlocks; ++i) {
        const auto& block = kinds[i % kinds.size()].Block();
        std::copy(block.begin(), block.end(),
                  bytes.begin() + static_cast<std::ptrdiff_t>(decoders::kImageHeaderSize6290 +
                                                              decoders::kSavedScreenSize6290 * i));
    }
    return bytes;
}

const std::vector<std::uint8_t>& Image() {
    static const std::vector<std::uint8_t> image = ImageOfScreens();
    return image;
}

// These are written by the decoding benchmark and read by the baseline and by main. The values
// come from the last pass; with Iterations(1) there is only one.
std::uint64_t drawn_screens = 0;
std::uint64_t left_out = 0;
std::uint64_t held_bytes = 0;

void BM_DecodeImageOfScreens(benchmark::State& state) {
    const auto& image = Image();
    for (auto _ : state) {
        Configuration config;
        RecordList records;
        BitmapList screens;
        const auto result = decoders::DecodeImage6290(config, records, image, screens);
        held_bytes = 0;
        for (const auto& screen : screens)
            held_bytes += screen->Data.capacity();
        drawn_screens = screens.size();
        // The number of screens left out is read from the decode report's count of
        // ScreensOverMemoryBound issues.
        left_out = result.Report.CountOf(decoders::DecodeIssue::ScreensOverMemoryBound);
        benchmark::DoNotOptimize(result.Count);
    }
    state.counters["held_MiB"] = static_cast<double>(held_bytes) / (1 << 20);
    state.counters["screens"] = static_cast<double>(drawn_screens);
}

void BM_BaselineCopies(benchmark::State& state) {
    const std::vector<std::uint8_t> picture(decoders::kScreenRecordSize6290, 0x5A);
    for (auto _ : state) {
        BitmapList screens;
        // If the decoding benchmark was filtered out, drawn_screens stays 0 and the baseline
        // copies nothing.
        screens.reserve(drawn_screens);
        for (std::uint64_t i = 0; i < drawn_screens; ++i) {
            auto record = std::make_unique<MapaDeBits>();
            record->Data.assign(picture.begin(), picture.end());
            screens.push_back(std::move(record));
        }
        benchmark::DoNotOptimize(screens.data());
    }
}

// The decoding runs first: the baseline copies as many pictures as it drew.
BENCHMARK(BM_DecodeImageOfScreens)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
// Each benchmark runs once, because each pass allocates up to the memory bound.
BENCHMARK(BM_BaselineCopies)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    constexpr double kMiB = 1 << 20;
    const double image_mib = static_cast<double>(Image().size()) / kMiB;
    // This is what holding a picture for every block would take, with no bound.
    const double unbounded_mib =
        static_cast<double>(kBlocks * decoders::kScreenRecordSize6290) / kMiB;
    std::printf("%.1f MiB image of %llu blocks: %llu screens drawn, %llu left out\n", image_mib,
                static_cast<unsigned long long>(kBlocks),
                static_cast<unsigned long long>(drawn_screens),
                static_cast<unsigned long long>(left_out));
    // Both held and unbounded bytes are also shown as multiples of the image size.
    std::printf("pictures held %.1f MiB = %.1fx the image (bound %.0f MiB; unbounded %.0f MiB = "
                "%.1fx)\n",
                static_cast<double>(held_bytes) / kMiB,
                static_cast<double>(held_bytes) / kMiB / image_mib,
                static_cast<double>(decoders::kScreenMemoryBound6290) / kMiB, unbounded_mib,
                unbounded_mib / image_mib);
    // Dividing ru_maxrss by 1024 reads it as kibibytes, as Linux reports it. The peak covers the
    // whole run, including building the image.
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0)
        std::printf("peak resident memory of the run %.1f MiB\n",
                    static_cast<double>(usage.ru_maxrss) / 1024);
    const auto decode = reporter.times.find("BM_DecodeImageOfScreens");
    const auto copies = reporter.times.find("BM_BaselineCopies");
    // The time ratio is printed only when both benchmarks ran and the baseline took a positive
    // time.
    if (decode != reporter.times.end() && copies != reporter.times.end() && copies->second > 0)
        std::printf("decoding %.2f s / copies %.2f s = %.1fx\n", decode->second, copies->second,
                    decode->second / copies->second);
    benchmark::Shutdown();
    return 0;
}
