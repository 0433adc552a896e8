// Drawing the saved screens of a 6290 image: 200 blocks of every kind and view decoded into
// screen records, beside a baseline measured in the same run: 200 copies of a 38,518-byte screen
// image into new records. Target: within 20x of the copies.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "decoders/6290/decode_image_6290.h"
#include "decoders/6290/saved_screens_6290.h"
#include "tools/image_builder_6290.h"
#include "tools/saved_screen_builder.h"

namespace {

using namespace senvora;
namespace gt = senvora::graphics::blocks;

constexpr int kScreens = 200;

// Build lays out room for 200 screens. Each slot is then overwritten by one of the fourteen kinds,
// chosen as i % 14. Since 200 = 14 × 14 + 4, the first four kinds appear 15 times and the rest 14.
std::vector<std::uint8_t> ImageWithScreens() {
    image6290::Description d;
    d.screens = kScreens;
    auto bytes = image6290::Build(d);
    const std::vector<gt::SavedScreenBuilder> kinds{gt::SummaryScreen(2),
                                                    gt::SummaryScreen(3, 0),
                                                    gt::SummaryScreen(5),
                                                    gt::VoltsAmpsScreen(0),
                                                    gt::VoltsAmpsScreen(1),
                                                    gt::PowerScreen(0, 0),
                                                    gt::PowerScreen(2, 0),
                                                    gt::PowerScreen(0, 2, 1),
                                                    gt::EventsScreen(4),
                                                    gt::EventsScreen(5),
                                                    gt::HarmonicsScreen(true),
                                                    gt::HarmonicsScreen(false),
                                                    gt::ScopeScreen(6, 4, 0, false),
                                                    gt::ScopeScreen(6, 4, 2, true)};
    for (int i = 0; i < kScreens; ++i) {
        const auto& block = kinds[static_cast<std::size_t>(i) % kinds.size()].Block();
        // Block i is copied to 46 + 712 × i, so block 2 starts at byte 1470. The image from Build
        // must reach past the last of these offsets.
        std::copy(block.begin(), block.end(), bytes.begin() + 46 + 712 * i);
    }
    return bytes;
}

// The image is built once, on the first call, so its building is timed only in the first decoding
// iteration.
const std::vector<std::uint8_t>& Image() {
    static const std::vector<std::uint8_t> image = ImageWithScreens();
    return image;
}

void BM_BaselineCopies(benchmark::State& state) {
    // The fill value does not matter: the baseline only measures allocating and copying one
    // record-sized picture per screen.
    const std::vector<std::uint8_t> picture(decoders::kScreenRecordSize6290, 0x5A);
    for (auto _ : state) {
        BitmapList screens;
        for (int i = 0; i < kScreens; ++i) {
            auto record = std::make_unique<MapaDeBits>();
            // Each record gets its own copy of the picture, as a decoded screen would own its
            // data.
            record->Data.assign(picture.begin(), picture.end());
            screens.push_back(std::move(record));
        }
        benchmark::DoNotOptimize(screens.data());
    }
}

void BM_DecodeSavedScreens(benchmark::State& state) {
    const auto& image = Image();
    for (auto _ : state) {
        // The configuration, records and screens are made fresh each pass, so no decoded screen
        // carries over.
        Configuration config;
        RecordList records;
        BitmapList screens;
        const auto result = decoders::DecodeImage6290(config, records, image, screens);
        benchmark::DoNotOptimize(result.Count);
        // Fewer than 200 screens would make the ratio compare unequal work, so such a run is
        // marked as an error.
        if (screens.size() != kScreens)
            state.SkipWithError("not every screen was drawn");
    }
}

BENCHMARK(BM_BaselineCopies)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodeSavedScreens)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The runs are looked up under their names with "/real_time", which UseRealTime adds to a
    // benchmark's run name. If either is missing, or the copies took no time, nothing is printed.
    const auto decode = reporter.run_times.find("BM_DecodeSavedScreens/real_time");
    const auto copies = reporter.run_times.find("BM_BaselineCopies/real_time");
    if (decode != reporter.run_times.end() && copies != reporter.run_times.end() &&
        copies->second > 0)
        std::printf("%d saved screens: decoding %.2f ms / copies %.2f ms = %.2fx (target: within "
                    "20x)\n",
                    kScreens, decode->second, copies->second, decode->second / copies->second);
    benchmark::Shutdown();
    return 0;
}
