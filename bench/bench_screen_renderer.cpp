// The logger screen renderer against the plainest work on the same bytes: drawing one full
// screen of text and lines over clearing its 38,400-byte frame buffer with memset, and writing
// the screen image over copying 38,518 bytes. A download renders hundreds of screens; the two
// ratios are printed at the end.

#include "bench/ratio_reporter.h"
#include "sources/graphics/screen_renderer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace senvora::graphics {
namespace {

// A screen as busy as the layouts make one: header bar, 13 lines of small text, large values,
// a dashed grid, a frame and a curve.
void DrawFullScreen(ScreenRenderer& renderer, std::span<std::uint8_t, kScreenDataSize> screen) {
    // The saved screen data is rendered first, so every call starts from the same input and
    // repeats the same work.
    renderer.RenderSavedScreen(screen);
    Graphics& g = renderer.Gfx();
    // The renderer keeps its settings between calls: the previous call left red, right-aligned
    // TextFont25 and line style 0. Each setting is therefore restored here so that every iteration
    // draws alike.
    g.SetPenWidth(1);
    g.SetBackgroundRgb(colour::kYellow);
    g.ClearRectangle(0, 0, 319, 18);
    g.SetForegroundRgb(colour::kBlack);
    g.SetGlyphMode(glyph_mode::kTransparent);
    g.SetTextAlign(align::kLeft);
    g.SelectFont(TextFont16);
    g.DrawString(AsDisplayString("Volts/Amps/Hertz"), 35, 1);
    g.SetTextAlign(align::kRight);
    g.DrawString(AsDisplayString("2009-03-14, 16:05"), 314, 1);
    g.SetTextAlign(align::kLeft);
    // Thirteen rows at a 16-pixel pitch fill y = 20 to 212, under the 19-pixel header bar.
    for (int row = 0; row < 13; ++row) {
        g.DrawString(AsDisplayString("L1 230.5 V  12.25 A  49.98 Hz  0.98 PF"), 2, 20 + 16 * row);
    }
    g.SelectFont(DigitFont46);
    g.SetTextAlign(align::kRight);
    g.SetForegroundRgb(colour::kBlue);
    g.DrawString(AsDisplayString("230.5"), 300, 60);
    g.SelectFont(TextFont25);
    g.DrawString(AsDisplayString("L1 L2 L3"), 300, 120);
    g.SetForegroundRgb(colour::kDimGrey);
    g.SetLineStyle(2);
    // For i = 1 to 4, the lines fall at y = 130, 116, 102, 88 and y = 206, 192, 178, 164, four in
    // each half of the frame between 68 and 220.
    for (int i = 1; i <= 4; ++i) {
        g.DrawThickLine(35, 144 - 14 * i, 273, 144 - 14 * i);
        g.DrawThickLine(35, 220 - 14 * i, 273, 220 - 14 * i);
    }
    // Style 2 drew the grid dashed; style 0 is restored before the frame's four edges are drawn.
    g.SetLineStyle(0);
    g.DrawHorizontalLine(68, 34, 275);
    g.DrawHorizontalLine(220, 34, 275);
    g.DrawVerticalLine(34, 68, 220);
    g.DrawVerticalLine(275, 68, 220);
    g.SetForegroundRgb(colour::kRed);
    // Each one-pixel segment's y is 150 + (7x mod 60), so it stays in 150..209. For example, x =
    // 35 gives 155 and x = 36 gives 162. The result is a sawtooth that wraps about every nine
    // pixels.
    for (int x = 35; x < 274; ++x) {
        g.DrawLine(x, 150 + (x * 7) % 60, x + 1, 150 + ((x + 1) * 7) % 60);
    }
}

void BM_ClearFrameBufferMemset(benchmark::State& state) {
    std::vector<std::uint8_t> frame(kFrameBufferBytes);
    // DoNotOptimize and ClobberMemory keep the compiler from dropping the memset as a dead store.
    for (auto _ : state) {
        std::memset(frame.data(), 0, frame.size());
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ClearFrameBufferMemset);

void BM_RenderFullScreen(benchmark::State& state) {
    // The renderer is built once outside the loop, so its construction is not timed.
    auto renderer = std::make_unique<ScreenRenderer>();
    std::array<std::uint8_t, kScreenDataSize> screen{};
    for (auto _ : state) {
        DrawFullScreen(*renderer, screen);
        benchmark::DoNotOptimize(renderer->Frame().Bytes().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RenderFullScreen);

void BM_CopyImageBytes(benchmark::State& state) {
    std::vector<std::uint8_t> source(kScreenImageSize, 1);
    std::vector<std::uint8_t> target(kScreenImageSize);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), target.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyImageBytes);

void BM_WriteScreenBitmap(benchmark::State& state) {
    auto renderer = std::make_unique<ScreenRenderer>();
    std::array<std::uint8_t, kScreenDataSize> screen{};
    // The screen is drawn once before timing, so the loop measures only the bitmap write.
    DrawFullScreen(*renderer, screen);
    std::vector<std::uint8_t> image(kScreenImageSize);
    // The write targets this buffer, which is the same size as the memcpy baseline's.
    renderer->SetScreenImageBuffer(image);
    for (auto _ : state) {
        // The write's result is kept observable so the call cannot be optimised away.
        benchmark::DoNotOptimize(renderer->WriteScreenBitmap());
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WriteScreenBitmap);

// An operation's time over its baseline's.
void PrintRatio(const RatioReporter& reporter, const char* what, const std::string& measured,
                const std::string& baseline) {
    const auto m = reporter.run_times.find(measured);
    const auto b = reporter.run_times.find(baseline);
    // The ratio is skipped when either run is absent, for example when a filter excluded it, or
    // when the baseline time is not positive, which would otherwise divide by zero.
    if (m == reporter.run_times.end() || b == reporter.run_times.end() || b->second <= 0)
        return;
    std::printf("%s: %.3g / %.3g = ratio %.1f\n", what, m->second, b->second,
                m->second / b->second);
}

} // namespace
} // namespace senvora::graphics

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // These names must match the registered benchmark names exactly; a mismatch silently prints
    // nothing.
    senvora::graphics::PrintRatio(reporter,
                                  "full screen of text and lines / memset of the frame buffer",
                                  "BM_RenderFullScreen", "BM_ClearFrameBufferMemset");
    senvora::graphics::PrintRatio(reporter, "screen image write / copy of 38,518 bytes",
                                  "BM_WriteScreenBitmap", "BM_CopyImageBytes");
    benchmark::Shutdown();
    return 0;
}
