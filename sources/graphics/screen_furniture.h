#pragma once
// What every screen layout shares: the header bar, values with their overflow and missing
// marks, colour by unit, line and phase labels, tabs and frames, elapsed-time rows, durations
// and trend curves. Every routine draws from the renderer's current screen; every count and
// position read from the screen data is bounded by its field before it is used.

#include "sources/graphics/display_string.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace senvora::graphics {

class ScreenRenderer;

// Curves hold at most 240 samples, one per pixel column of a trend panel.
inline constexpr int kMaxCurveSamples = 240;
// `DecimalDivisors` has five entries: more decimals are drawn as 4.
inline constexpr int kMaxDecimals = 4;
inline constexpr std::array<float, kMaxDecimals + 1> DecimalDivisors{1, 10, 100, 1000, 10000};

// A short text built without the C library's formatting, so the locale never changes a digit
// or the decimal separator. Longer texts are cut at the capacity.
class ScreenTextBuilder {
public:
    ScreenTextBuilder& Add(std::string_view text);
    ScreenTextBuilder& Add(DisplayString text); // up to its terminating 0
    ScreenTextBuilder& AddCode(std::uint8_t code);
    ScreenTextBuilder& AddUnsigned(std::uint64_t value, int min_digits = 1, char pad = '0');
    ScreenTextBuilder& AddSigned(std::int64_t value);
    // raw / 10^decimals with that many decimals, rounded as "%.Nf" rounds; `plus` writes a '+'
    // before values that are not negative.
    ScreenTextBuilder& AddScaled(std::int64_t raw, int decimals, bool plus = false);
    DisplayString Text() const { return {bytes_.data(), size_ + 1}; }
    std::string_view View() const { return {reinterpret_cast<const char*>(bytes_.data()), size_}; }

private:
    std::array<std::uint8_t, 96> bytes_{};
    std::size_t size_ = 0;
};

// Decimals as the layouts may use them: 0..4.
int ClampDecimals(int decimals);
// A sample count or position from the screen data bounded to 0..limit.
int ClampCount(int count, int limit);

// --- header
bool LightBlueHeader(const ScreenRenderer& r);
void DrawScreenHeader(ScreenRenderer& r);
void DrawHeaderBar(ScreenRenderer& r);
void DrawHeaderSymbol(ScreenRenderer& r);
void DrawHeaderIcon(ScreenRenderer& r, int supply);
void DrawHeaderDateTime(ScreenRenderer& r, std::span<const std::uint8_t> time);
void DrawHeaderClock(ScreenRenderer& r, std::uint32_t hours, unsigned minutes, unsigned seconds);
void DrawPackedHeaderClock(ScreenRenderer& r, std::uint32_t packed);

// --- values
enum class ValueTemplate { Plain, Signed, Total }; // "%.Nf", "%+.Nf", "%.Nf" + subscript tot
void PrintScaledValue(ScreenRenderer& r, ValueTemplate tmpl, int decimals, std::int64_t raw,
                      bool at, int x, int y);
// The text "OL"/"----" of `mark_row` at (x, y) when `is_mark`, else the value "%.Nf".
void PrintValueOrMark(ScreenRenderer& r, bool is_mark, std::int64_t raw, int decimals, int x, int y,
                      int mark_row);
// A signed 16-bit reading at `value` with its decimals byte at `decimals` (mark 0x7FFF).
void PrintSignedField(ScreenRenderer& r, std::size_t value, std::size_t decimals, int x, int y,
                      int mark_row);
// An unsigned 16-bit reading (mark 0xFFFF).
void PrintUnsignedField(ScreenRenderer& r, std::size_t value, std::size_t decimals, int x, int y,
                        int mark_row);
void ColourByUnit(ScreenRenderer& r, DisplayString unit);
// Equal as display strings up to their terminating 0.
bool SameText(DisplayString a, DisplayString b);

// --- labels
void DrawLineLabels(ScreenRenderer& r);
void DrawPhaseLabels(ScreenRenderer& r, int which, int x, int y, int x2, int y2);
// The name of line 1..3 (line-to-line when `delta`) in the screen's phase naming.
DisplayString LineName(const ScreenRenderer& r, int line, bool delta);

// --- shapes
void DrawTab(ScreenRenderer& r, int x0, int y0, int x1, int y1, int open_side);
void DrawFramedBox(ScreenRenderer& r, int x0, int y0, int x1, int y1);
void DrawPanelFrame(ScreenRenderer& r, int x0, int y0, int x1, int y1);
void ClearWorkArea(ScreenRenderer& r, bool arrows);

// --- rows and curves
void DrawElapsedTimeRow(ScreenRenderer& r, DisplayString text);
void DrawDuration(ScreenRenderer& r, std::span<const std::uint8_t> duration);
// Samples from..to-1 (1-based pairs) of a curve whose samples are pixel offsets below y0;
// `to` is bounded by the samples held.
void DrawTrendSegment(ScreenRenderer& r, int from, int to, std::span<const std::uint8_t> samples,
                      int x, int y0);
void VerticalStep(ScreenRenderer& r, int x, int a, int b);
void DrawTrendMarkers(ScreenRenderer& r, std::span<const int, 4> positions,
                      std::span<const std::uint8_t> upper, std::span<const std::uint8_t> lower);
void DrawTrendCursor(ScreenRenderer& r, bool right, int p, int q);

} // namespace senvora::graphics
