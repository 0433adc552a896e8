// The harmonics readings view (kind 5, view 5): a bar chart of the harmonic levels up to the
// 50th, the total harmonic distortion, two further readings and the readings of the harmonic
// under the cursor.

#include "sources/graphics/screen_furniture.h"
#include "sources/graphics/screen_pictograms.h"
#include "sources/graphics/screen_renderer.h"
#include "sources/graphics/screen_steps.h"

#include <algorithm>

namespace senvora::graphics {
namespace {

namespace field {
// Byte offsets into the current screen data. Each reading's decimals byte follows its value, and
// each Slot is the width passed to Text for a label or unit.
constexpr std::size_t kThd = 44, kThdDecimals = 46;
constexpr std::size_t kSecondLabel = 48, kSecondLabelSlot = 6;
constexpr std::size_t kSecond = 54, kSecondDecimals = 56;
constexpr std::size_t kSecondUnit = 57, kSecondUnitSlot = 7;
constexpr std::size_t kThirdLabel = 64, kThirdLabelSlot = 6;
constexpr std::size_t kThird = 70, kThirdDecimals = 72;
constexpr std::size_t kCursorHarmonic = 80;
// The 32-bit cursor reading spans two 16-bit halves, at 82 (low) and 84 (high).
constexpr std::size_t kCursorFirst = 82, kCursorFirstDecimals = 86; // u32
constexpr std::size_t kCursorSecond = 88, kCursorSecondDecimals = 90;
constexpr std::size_t kCursorSecondUnit = 91, kCursorSecondUnitSlot = 7;
constexpr std::size_t kCursorThird = 98, kCursorThirdDecimals = 100;
constexpr std::size_t kBarCount = 116;
// One height byte per bar, starting here. Bar index h is read at 118+h, so the 50 bars end at 167,
// before kCursorShown.
constexpr std::size_t kBars = 118;
constexpr std::size_t kCursorShown = 169;
constexpr std::size_t kOverflow = 170;
constexpr std::size_t kUnit = 172, kUnitSlot = 6;
constexpr std::size_t kLowerGridLabel = 178;
constexpr std::size_t kUpperGridLabel = 180;
} // namespace field

// Bar index 49 is drawn at x 279..281, which keeps every bar inside the panel's right edge at 284.
constexpr int kMaxBars = 50;

const ScreenData& Screen(const ScreenRenderer& r) {
    return r.CurrentScreen();
}

DisplayString Unit(const ScreenRenderer& r) {
    return Screen(r).Text(field::kUnit, field::kUnitSlot);
}

// The 16-bit count from the screen data, bounded to 0..50 so that bar offsets stay within the bar
// bytes.
int BarCount(const ScreenRenderer& r) {
    return ClampCount(Screen(r).I16(field::kBarCount), kMaxBars);
}

bool CursorShown(const ScreenRenderer& r) {
    return Screen(r).U8(field::kCursorShown) != 0;
}

void DrawHarmonicsFrame(ScreenRenderer& r) {
    r.Gfx().SetForegroundRgb(colour::kWhite);
    DrawTab(r, 1, 87, 30, 112, 3);
    DrawTab(r, 284, 92, 326, 172, 4);
    DrawPanelFrame(r, 30, 87, 284, 227);
}

// The tick for harmonic n sits at x = 5n+30; odd harmonics get the longer tick, down to 211.
// Labels go under every fourth tick (1, 5, …, 49): for example, n = 9 is centred at x = 75.
void DrawHarmonicAxis(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    g.SetForegroundRgb(colour::kDimGrey);
    g.DrawHorizontalLine(209, 31, 283);
    for (int n = 1; n <= 50; ++n) {
        g.DrawVerticalLine(5 * n + 30, 209, n % 2 == 1 ? 211 : 210);
    }
    g.SelectFont(TextFont16);
    g.SetTextAlign(align::kCentre);
    for (int n = 1; n <= 49; n += 4) {
        ScreenTextBuilder label;
        label.AddSigned(n);
        g.DrawString(label.Text(), 5 * n + 30, 211);
    }
}

// The unit is read again at each use, and ColourByUnit is set again before each unit-related text
// because black is set in between. Sub-mode 4 shows the RMS label in place of the unit followed by
// "1", and it also suppresses the up/down arrows.
void DrawHarmonicsLabels(ScreenRenderer& r) {
    const ScreenData& s = Screen(r);
    Graphics& g = r.Gfx();
    const std::int16_t sub_mode = s.I16(screen_field::kSubMode);
    const DisplayString percent = r.ScreenText(42);
    g.SelectFont(TextFont25);
    g.SetTextAlign(align::kCentre);
    ColourByUnit(r, Unit(r));
    g.DrawString(Unit(r), 16, 87);
    g.SelectFont(TextFont16);
    g.SetForegroundRgb(colour::kBlack);
    g.DrawString(percent, 305, 126);
    g.SetTextAlign(align::kLeft);
    g.DrawString(r.ScreenText(text_row::kTHD), 52, 21);
    ColourByUnit(r, Unit(r));
    g.DrawString(s.Text(field::kSecondLabel, field::kSecondLabelSlot), 52, 41);
    g.SetForegroundRgb(colour::kBlack);
    g.DrawString(percent, 141, 21);
    g.DrawString(s.Text(field::kThirdLabel, field::kThirdLabelSlot), 52, 61);
    // With the cursor shown, the right column is labelled with hertz and percent and the
    // left/right arrows go by the harmonic number. Otherwise, the arrows go under the left tab.
    if (CursorShown(r)) {
        g.DrawString(r.ScreenText(text_row::kHertz), 288, 26);
        g.DrawString(percent, 288, 66);
        g.BlitBitmap(pictogram::ArrowsLeftRight, 200, 22);
    } else {
        if (sub_mode != 4 && s.I16(screen_field::kWiring) != wiring::kSinglePhase) {
            g.BlitBitmap(pictogram::ArrowsUpDown, 2, 24);
        }
        g.BlitBitmap(pictogram::ArrowsLeftRight, 9, 114);
    }
    g.SetTextAlign(align::kCentre);
    ColourByUnit(r, Unit(r));
    if (sub_mode == 4) {
        g.DrawString(r.ScreenText(text_row::kRmsLabel), 16, 129);
    } else {
        ScreenTextBuilder fundamental;
        fundamental.Add(Unit(r)).Add("1");
        g.DrawString(fundamental.Text(), 16, 129);
    }
    g.SetTextAlign(align::kLeft);
}

// The readings are right-aligned at x = 137 in the rows at y 19, 39 and 59. The third reading is
// drawn only when the first byte of its label is nonzero.
void DrawHarmonicsValues(ScreenRenderer& r) {
    const ScreenData& s = Screen(r);
    Graphics& g = r.Gfx();
    g.SelectFont(TextFont16);
    g.SetTextAlign(align::kLeft);
    ColourByUnit(r, Unit(r));
    g.DrawString(s.Text(field::kSecondUnit, field::kSecondUnitSlot), 141, 41);
    g.SelectFont(TextFont25);
    g.SetTextAlign(align::kRight);
    g.SetForegroundRgb(colour::kBlack);
    PrintSignedField(r, field::kThd, field::kThdDecimals, 137, 19, text_row::kOverflow45);
    if (s.U8(field::kThirdLabel) != 0) {
        PrintSignedField(r, field::kThird, field::kThirdDecimals, 137, 59, text_row::kOverflow45);
    }
    ColourByUnit(r, Unit(r));
    PrintSignedField(r, field::kSecond, field::kSecondDecimals, 137, 39, text_row::kOverflow45);
}

// The first three readings get no font or alignment set here, so they use the ones current when
// this is called.
void DrawHarmonicCursorValues(ScreenRenderer& r) {
    const ScreenData& s = Screen(r);
    Graphics& g = r.Gfx();
    g.SetForegroundRgb(colour::kBlack);
    // For example, a low half of 0x86A0 and a high half of 0x0001 give 100000; with 2 decimals,
    // that prints as 1000.00. Both halves at 0xFFFF print the mark instead.
    const std::uint32_t first = static_cast<std::uint32_t>(s.U16(field::kCursorFirst)) |
                                (static_cast<std::uint32_t>(s.U16(field::kCursorFirst + 2)) << 16);
    // Read whole: 32-bit readings keep every digit.
    PrintValueOrMark(r, first == 0xFFFFFFFFu, first, s.U8(field::kCursorFirstDecimals), 284, 19,
                     text_row::kOverflow45);
    ColourByUnit(r, Unit(r));
    PrintSignedField(r, field::kCursorSecond, field::kCursorSecondDecimals, 284, 39,
                     text_row::kOverflow45);
    g.SetForegroundRgb(colour::kBlack);
    PrintSignedField(r, field::kCursorThird, field::kCursorThirdDecimals, 284, 59,
                     text_row::kOverflow45);
    g.SelectFont(TextFont16);
    ScreenTextBuilder number;
    // The trailing space follows the number, and it is drawn in the alignment still current from
    // the readings.
    number.AddSigned(s.I16(field::kCursorHarmonic)).Add(" ");
    g.DrawString(number.Text(), 200, 21);
    g.SetTextAlign(align::kLeft);
    ColourByUnit(r, Unit(r));
    g.DrawString(s.Text(field::kCursorSecondUnit, field::kCursorSecondUnitSlot), 288, 46);
}

// Bar index h fills columns 5h+34..5h+36, centred on the tick of harmonic h+1, from y = 209-v down
// to 208. For example, v = 40 fills y 169..208. A zero height draws nothing.
void DrawHarmonicBars(ScreenRenderer& r, int from, int to) {
    Graphics& g = r.Gfx();
    ColourByUnit(r, Unit(r));
    for (int h = from; h < to; ++h) {
        const int v = Screen(r).U8(field::kBars + static_cast<std::size_t>(h));
        if (v == 0) {
            continue;
        }
        for (int dx = 34; dx <= 36; ++dx) {
            g.DrawVerticalLine(5 * h + dx, 209 - v, 208);
        }
    }
}

// --- frame pass

Step Frame2(ScreenRenderer& r) {
    DrawHarmonicsLabels(r);
    DrawHarmonicAxis(r);
    r.Gfx().SetForegroundRgb(colour::kBlack);
    // All lines name their digits beside the "L", never at the origin inside the header bar.
    DrawPhaseLabels(r, Screen(r).I16(screen_field::kSubMode), 18, 19, 28, 21);
    // EndSteps as successor ends the frame chain after this step.
    return {EndSteps};
}

// --- value pass: the bars in four steps of about a quarter each

template <int kQuarter> Step Bars(ScreenRenderer& r);

// The last value step: the labels for the grid lines at y 109 and 159, then the overflow word when
// its byte is nonzero.
Step Values4(ScreenRenderer& r) {
    const ScreenData& s = Screen(r);
    Graphics& g = r.Gfx();
    g.SetTextAlign(align::kCentre);
    g.SelectFont(TextFont16);
    g.SetForegroundRgb(colour::kBlack);
    ScreenTextBuilder upper;
    upper.AddSigned(s.I16(field::kUpperGridLabel));
    g.DrawString(upper.Text(), 305, 101);
    ScreenTextBuilder lower;
    lower.AddSigned(s.I16(field::kLowerGridLabel));
    g.DrawString(lower.Text(), 305, 151);
    if (s.U8(field::kOverflow) != 0) {
        g.DrawString(r.ScreenText(text_row::kOverflowWord), 157, 133);
    }
    return {EndSteps};
}

// Quarter q draws bar indices 13q up to 13(q+1), each end bounded by the count. With 50 bars, that
// gives 0..13, 13..26, 26..39 and 39..50. With 20 bars, it gives 0..13 and 13..20, and the last
// two quarters are empty.
template <int kQuarter> Step Bars(ScreenRenderer& r) {
    const int n = BarCount(r);
    DrawHarmonicBars(r, std::min(n, kQuarter * 13), std::min(n, (kQuarter + 1) * 13));
    if constexpr (kQuarter < 3) {
        return {Bars<kQuarter + 1>};
    } else {
        return {Values4};
    }
}

// The cursor is drawn only when shown and when c is within 0..BarCount. Its line at x = 5c+30
// matches the axis tick of harmonic c. The two grid lines are drawn after the cursor, and the bars
// come later still, so bars overdraw both.
Step Values2(ScreenRenderer& r) {
    const ScreenData& s = Screen(r);
    Graphics& g = r.Gfx();
    const int c = s.I16(field::kCursorHarmonic);
    if (CursorShown(r) && c >= 0 && c <= BarCount(r)) {
        g.SetForegroundRgb(colour::kBlack);
        g.DrawVerticalLine(5 * c + 30, 88, 208);
        g.BlitBitmap(pictogram::ArrowsLeftRight, 5 * c + 23, 226);
        DrawHarmonicCursorValues(r);
    }
    g.SetLineStyle(2);
    g.SetForegroundRgb(colour::kDimGrey);
    g.SetPenWidth(1);
    g.DrawThickLine(31, 109, 283, 109);
    g.DrawThickLine(31, 159, 283, 159);
    g.SetForegroundRgb(colour::kBlack);
    return {Bars<0>};
}

} // namespace

// Clears the work area without arrows and draws the tabs and panel; Frame2 then adds labels, axis
// and phase labels.
Step HarmonicsReadingsFrameSteps(ScreenRenderer& r) {
    ClearWorkArea(r, false);
    DrawHarmonicsFrame(r);
    return {Frame2};
}

// The value chain runs here, then Values2, Bars<0> to Bars<3>, Values4 and EndSteps.
Step HarmonicsReadingsValueSteps(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    r.Driver().SetMode(0);
    g.SetGlyphMode(glyph_mode::kTransparent);
    g.SetBackgroundRgb(colour::kWhite);
    // These rectangles are the grid labels, the readings column, the harmonic number, the panel
    // interior, the cursor readings, the strip below the panel for the cursor arrow, and the two
    // unit texts. Each one clears only the inside of the frame, so the frame drawn by the frame
    // pass stays.
    for (const auto& [x0, y0, x1, y1] : std::array<std::array<int, 4>, 9>{{{285, 102, 325, 118},
                                                                           {285, 149, 325, 165},
                                                                           {90, 19, 137, 78},
                                                                           {172, 21, 200, 37},
                                                                           {31, 88, 283, 208},
                                                                           {227, 19, 284, 83},
                                                                           {30, 228, 284, 238},
                                                                           {141, 41, 161, 57},
                                                                           {288, 46, 300, 62}}}) {
        g.ClearRectangle(x0, y0, x1, y1);
    }
    DrawHarmonicsValues(r);
    return {Values2};
}

} // namespace senvora::graphics
