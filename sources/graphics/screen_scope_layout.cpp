// The scope layout: voltage waveforms above, current waveforms below, either three lines side
// by side (sub-mode 0) or one line over the whole width with a cursor or the phase angle. It
// serves kind 6 in every view and kinds 2 to 5 in views other than 4 and 5.

#include "sources/graphics/screen_furniture.h"
#include "sources/graphics/screen_pictograms.h"
#include "sources/graphics/screen_renderer.h"
#include "sources/graphics/screen_steps.h"

#include <algorithm>
#include <array>

namespace senvora::graphics {
namespace {

namespace field {
// Three lines.
constexpr std::size_t kThreeSampleCount = 46;
// Voltage waveforms of the three lines, 70 bytes apart with one byte per sample; the currents
// below follow with the same spacing.
constexpr std::array<std::size_t, 3> kThreeVoltages{48, 118, 188};
constexpr std::array<std::size_t, 3> kThreeCurrents{258, 328, 398};
// Caps the sample count so that one line's slice never runs into the next line's waveform.
constexpr int kMaxThreeSamples = 70;
// One line.
constexpr std::size_t kVoltageReading = 46, kVoltageDecimals = 48;
constexpr std::size_t kVoltageUnit = 49, kVoltageUnitSlot = 7;
constexpr std::size_t kLowerReading = 56, kLowerDecimals = 58;
constexpr std::size_t kLowerUnit = 59, kLowerUnitSlot = 7;
// Any other value draws the lower channel in black under the neutral-current label.
constexpr std::size_t kPhaseCurrent = 66; // i16 1: the lower channel is a phase current
constexpr std::size_t kOneSampleCount = 68;
// The one-line voltage and current waveforms start 240 bytes apart.
constexpr std::size_t kOneVoltage = 70;
constexpr std::size_t kOneCurrent = 310;
// A non-zero U8 draws the cursor line and the readings at it; zero shows the phase angle instead.
constexpr std::size_t kCursorShown = 550;
constexpr std::size_t kCursor = 552;
// Both.
constexpr std::size_t kFrequency = 558, kFrequencyDecimals = 560;
// The current half's scale fields repeat this layout 12 bytes later.
constexpr std::size_t kVoltageBottom = 562, kVoltageTop = 564, kVoltageScaleDecimals = 566;
constexpr std::size_t kVoltageScaleUnit = 567, kScaleUnitSlot = 7;
constexpr std::size_t kCurrentBottom = 574, kCurrentTop = 576, kCurrentScaleDecimals = 578;
constexpr std::size_t kCurrentScaleUnit = 579;
} // namespace field

const ScreenData& Screen(const ScreenRenderer& r) {
    return r.CurrentScreen();
}
std::int16_t SubMode(const ScreenRenderer& r) {
    return Screen(r).I16(screen_field::kSubMode);
}
// Sub-mode 0 puts three lines side by side; any other sub-mode draws one line across the whole
// width.
bool ThreeLines(const ScreenRenderer& r) {
    return SubMode(r) == 0;
}
bool PhaseCurrent(const ScreenRenderer& r) {
    return Screen(r).I16(field::kPhaseCurrent) == 1;
}
bool CursorShown(const ScreenRenderer& r) {
    return Screen(r).U8(field::kCursorShown) != 0;
}

// The panel's top-left corner: the three-line panel leaves room for the line tabs above it.
int X0(const ScreenRenderer&) {
    return 37;
}
// The three-line panel sits 10 pixels lower so that its 20-pixel tabs, drawn from y0 - 20, fit
// above it.
int Y0(const ScreenRenderer& r) {
    return ThreeLines(r) ? 68 : 58;
}

// n bytes of the screen data from offset; every caller clamps n before slicing.
std::span<const std::uint8_t> Waveform(const ScreenRenderer& r, std::size_t offset, int n) {
    return Screen(r).Bytes().subspan(offset, static_cast<std::size_t>(n));
}

// Three tabs 80 pixels apart in brown, black and dim grey, with white line names centred at x0 +
// 58, + 138 and + 218, one per tab.
void DrawScopeTabs(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    const int x0 = X0(r);
    const int y0 = Y0(r);
    g.SetForegroundRgb(colour::kBrown);
    DrawTab(r, x0 + 41, y0 - 20, x0 + 75, y0, 1);
    g.SetForegroundRgb(colour::kBlack);
    DrawTab(r, x0 + 121, y0 - 20, x0 + 155, y0, 1);
    g.SetForegroundRgb(colour::kDimGrey);
    DrawTab(r, x0 + 201, y0 - 20, x0 + 235, y0, 1);
    g.SetTextAlign(align::kCentre);
    g.SelectFont(TextFont25);
    g.SetForegroundRgb(colour::kWhite);
    const std::int16_t wiring = Screen(r).I16(screen_field::kWiring);
    int lines = 3;
    bool delta = false;
    // Single-phase wiring names one line and split-phase names two; three-phase with neutral names
    // three ordinary lines, and any other wiring names three lines in their delta form.
    if (wiring == wiring::kSinglePhase) {
        lines = 1;
    } else if (wiring == wiring::kSplitPhase) {
        lines = 2;
    } else if (wiring != wiring::kThreePhaseNeutral) {
        delta = true;
    }
    for (int line = lines; line >= 1; --line) {
        g.DrawString(LineName(r, line, delta), x0 + 58 + 80 * (line - 1), y0 - 22);
    }
    // Leaves black as the foreground for later steps.
    g.SetForegroundRgb(colour::kBlack);
}

// The unit labels sit left of the panel, at the top of each 80-pixel half.
void DrawScopeUnits(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    const int x0 = X0(r);
    const int y0 = Y0(r);
    g.SelectFont(TextFont25);
    g.SetTextAlign(align::kCentre);
    g.SetForegroundRgb(colour::kBlue);
    g.DrawString(r.ScreenText(text_row::kVolt), x0 - 16, y0);
    // The current half is red whenever it shows phase currents: always with three lines, and with
    // one line only when PhaseCurrent is set.
    if (ThreeLines(r) || PhaseCurrent(r)) {
        g.SetForegroundRgb(colour::kRed);
        g.DrawString(r.ScreenText(text_row::kAmp), x0 - 16, y0 + 80);
    } else {
        g.SetForegroundRgb(colour::kBlack);
        g.DrawString(r.ScreenText(text_row::kAmpNeutral), x0 - 16, y0 + 80);
    }
}

void DrawScopeGrid(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    const int x0 = X0(r);
    const int y0 = Y0(r);
    g.SetForegroundRgb(colour::kDimGrey);
    g.SetLineStyle(2);
    g.SetPenWidth(1);
    for (int i = 1; i <= 3; ++i) {
        g.DrawThickLine(x0, y0 + 80 + 20 * i, x0 + 240, y0 + 80 + 20 * i);
        g.DrawThickLine(x0, y0 + 20 * i, x0 + 240, y0 + 20 * i);
    }
}

// Scale column 259 pixels right of the panel's left edge: top value, unit and bottom value at +12,
// +32 and +52 in each half.
void DrawScopeScales(ScreenRenderer& r) {
    const ScreenData& s = Screen(r);
    Graphics& g = r.Gfx();
    const int x = X0(r) + 259;
    const int y0 = Y0(r);
    g.SetTextAlign(align::kCentre);
    g.SelectFont(TextFont16);
    g.SetForegroundRgb(colour::kBlue);
    const int vd = s.U8(field::kVoltageScaleDecimals);
    PrintScaledValue(r, ValueTemplate::Signed, vd, s.I16(field::kVoltageTop), true, x, y0 + 12);
    g.DrawString(s.Text(field::kVoltageScaleUnit, field::kScaleUnitSlot), x, y0 + 32);
    PrintScaledValue(r, ValueTemplate::Signed, vd, s.I16(field::kVoltageBottom), true, x, y0 + 52);
    // Same colour rule as DrawScopeUnits, so the current scale matches its label.
    g.SetForegroundRgb(!ThreeLines(r) && !PhaseCurrent(r) ? colour::kBlack : colour::kRed);
    const int cd = s.U8(field::kCurrentScaleDecimals);
    PrintScaledValue(r, ValueTemplate::Signed, cd, s.I16(field::kCurrentTop), true, x, y0 + 92);
    g.DrawString(s.Text(field::kCurrentScaleUnit, field::kScaleUnitSlot), x, y0 + 112);
    PrintScaledValue(r, ValueTemplate::Signed, cd, s.I16(field::kCurrentBottom), true, x, y0 + 132);
}

void DrawScopeFrequency(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    g.SelectFont(TextFont25);
    g.SetTextAlign(align::kRight);
    g.SetForegroundRgb(colour::kBlack);
    // Right-aligned to end at 295, just left of the Hz text that ScopeFrameSteps draws at 298.
    PrintUnsignedField(r, field::kFrequency, field::kFrequencyDecimals, 295, 19,
                       text_row::kOverflow45);
}

// The cursor sits p pixels right of the panel's inner left edge.
void DrawScopeCursor(ScreenRenderer& r, int p) {
    Graphics& g = r.Gfx();
    const int x = X0(r) + 1 + p;
    // This runs only in one-line mode, where y0 = 58, so the three pieces skip y 138 and 218, the
    // panel's middle and bottom lines, and continue down to the arrows blitted below the panel.
    g.DrawVerticalLine(x, 59, 137);
    g.DrawVerticalLine(x, 139, 217);
    g.DrawVerticalLine(x, 219, 232);
    g.BlitBitmap(pictogram::ArrowsLeftRight, x - 7, 221);
}

// --- frame pass

Step Frame3(ScreenRenderer& r) {
    // The left-right arrows appear only in one-line mode without a cursor and with a wiring other
    // than the two delta kinds.
    const std::int16_t wiring = Screen(r).I16(screen_field::kWiring);
    if (!ThreeLines(r) && !CursorShown(r) && wiring != wiring::kDelta &&
        wiring != wiring::kDeltaAlt) {
        r.Gfx().BlitBitmap(pictogram::ArrowsLeftRight, 14, 168);
    }
    return {EndSteps};
}

Step Frame2(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    const int x0 = X0(r);
    const int y0 = Y0(r);
    // The 241 x 160 panel, split at y0 + 80 into the voltage half above and the current half
    // below.
    DrawPanelFrame(r, x0, y0, x0 + 241, y0 + 160);
    g.DrawHorizontalLine(y0 + 80, x0, x0 + 241);
    DrawScopeUnits(r);
    g.SetForegroundRgb(colour::kBlack);
    DrawPhaseLabels(r, SubMode(r), 18, 19, 28, 21);
    return {Frame3};
}

// --- value pass

Step OneLineValues6(ScreenRenderer& r) {
    // With the cursor shown, the voltage and lower readings at the cursor are right-aligned to end
    // at 135 and 215, their units follow 3 pixels to the right, and the purple cursor ends the
    // chain.
    const ScreenData& s = Screen(r);
    Graphics& g = r.Gfx();
    DrawScopeScales(r);
    g.SetForegroundRgb(colour::kBlack);
    DrawScopeFrequency(r);
    const RgbColour lower = PhaseCurrent(r) ? colour::kRed : colour::kBlack;
    if (CursorShown(r)) {
        g.SelectFont(TextFont25);
        g.SetTextAlign(align::kRight);
        g.SetForegroundRgb(colour::kBlue);
        PrintSignedField(r, field::kVoltageReading, field::kVoltageDecimals, 135, 19,
                         text_row::kOverflow45);
        g.SetForegroundRgb(lower);
        PrintSignedField(r, field::kLowerReading, field::kLowerDecimals, 215, 19,
                         text_row::kOverflow45);
        g.SetTextAlign(align::kLeft);
        g.SelectFont(TextFont16);
        g.SetForegroundRgb(colour::kBlue);
        g.DrawString(s.Text(field::kVoltageUnit, field::kVoltageUnitSlot), 138, 21);
        g.SetForegroundRgb(lower);
        g.DrawString(s.Text(field::kLowerUnit, field::kLowerUnitSlot), 218, 21);
        g.SetForegroundRgb(colour::kPurple);
        DrawScopeCursor(r, s.I16(field::kCursor));
        return {EndSteps};
    }
    // Without a cursor, the lower-reading field holds the phase angle; 0x7FFF shows the overflow
    // text instead of a number.
    ScreenTextBuilder angle;
    const std::int16_t raw = s.I16(field::kLowerReading);
    if (raw == 0x7FFF) {
        angle.Add(r.ScreenText(text_row::kOverflow45));
    } else {
        angle.AddScaled(raw, s.U8(field::kLowerDecimals));
    }
    g.SetTextAlign(align::kRight);
    g.SelectFont(TextFont16);
    g.SetForegroundRgb(colour::kBlack);
    // The phi label is right-aligned to end at 158, and the angle starts at 162.
    g.DrawString(r.ScreenText(text_row::kPhi), 158, 21);
    g.SelectFont(TextFont25);
    g.SetTextAlign(align::kLeft);
    g.DrawString(angle.Text(), 162, 19);
    // Adds a small circle as the degree sign, 3 pixels right and 4 down from the graphics cursor
    // left after the angle text.
    g.DrawCircle(g.CursorX() + 3, g.CursorY() + 4, 1);
    return {EndSteps};
}

Step OneLineValues5(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    const int x0 = X0(r);
    const int y0 = Y0(r);
    DrawScopeGrid(r);
    // Vertical centre line of the one-line panel.
    g.DrawThickLine(x0 + 120, y0 + 1, x0 + 120, y0 + 159);
    // Both curves use the same clamped count.
    const int n = ClampCount(Screen(r).I16(field::kOneSampleCount), kMaxCurveSamples);
    g.SetForegroundRgb(colour::kBlue);
    const auto voltage = Waveform(r, field::kOneVoltage, n);
    // Each curve is drawn as three segments, with breaks at samples 104 and 208 for the voltage
    // and 72 and 176 for the current; each segment starts at the sample where the previous one
    // ended, so the curve stays joined.
    DrawTrendSegment(r, 1, std::min(n, 104), voltage, x0, y0);
    DrawTrendSegment(r, 104, std::min(n, 208), voltage, x0, y0);
    DrawTrendSegment(r, 208, n, voltage, x0, y0);
    g.SetForegroundRgb(PhaseCurrent(r) ? colour::kRed : colour::kBlack);
    const auto current = Waveform(r, field::kOneCurrent, n);
    DrawTrendSegment(r, 1, std::min(n, 72), current, x0, y0 + 80);
    DrawTrendSegment(r, 72, std::min(n, 176), current, x0, y0 + 80);
    DrawTrendSegment(r, 176, n, current, x0, y0 + 80);
    return {OneLineValues6};
}

// The three-line value pass ends with the scales and the frequency; it has no cursor and no angle.
Step ThreeLineValues4(ScreenRenderer& r) {
    r.Gfx().SetTextAlign(align::kCentre);
    DrawScopeScales(r);
    r.Gfx().SetForegroundRgb(colour::kBlack);
    DrawScopeFrequency(r);
    return {EndSteps};
}

// Each line's curves start 5 pixels into its 80-pixel column: x0 + 5, + 85 and + 165, in the
// voltage half and again in the current half.
Step ThreeLineValues3(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    const int x0 = X0(r);
    const int y0 = Y0(r);
    const int n = ClampCount(Screen(r).I16(field::kThreeSampleCount), field::kMaxThreeSamples);
    // The third column is skipped only for split-phase wiring.
    const bool third = Screen(r).I16(screen_field::kWiring) != wiring::kSplitPhase;
    const auto draw = [&](const std::array<std::size_t, 3>& offsets, int top) {
        DrawTrendSegment(r, 1, n, Waveform(r, offsets[0], n), x0 + 5, top);
        const auto second = Waveform(r, offsets[1], n);
        // The second line's curve breaks at sample 35 into two joined segments.
        DrawTrendSegment(r, 1, std::min(n, 35), second, x0 + 85, top);
        DrawTrendSegment(r, 35, n, second, x0 + 85, top);
        if (third) {
            DrawTrendSegment(r, 1, n, Waveform(r, offsets[2], n), x0 + 165, top);
        }
    };
    g.SetForegroundRgb(colour::kBlue);
    draw(field::kThreeVoltages, y0);
    g.SetForegroundRgb(colour::kRed);
    draw(field::kThreeCurrents, y0 + 80);
    return {ThreeLineValues4};
}

// A vertical centre line in each column at x0 + 40, + 120 and + 200, in the grid's colour and
// style, then dim grey dividers between the columns.
Step ThreeLineValues2(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    const int x0 = X0(r);
    const int y0 = Y0(r);
    DrawScopeGrid(r);
    for (int i = 0; i <= 2; ++i) {
        g.DrawThickLine(x0 + 80 * i + 40, y0 + 1, x0 + 80 * i + 40, y0 + 159);
    }
    g.SetForegroundRgb(colour::kDimGrey);
    g.DrawVerticalLine(x0 + 80, y0 + 1, y0 + 159);
    g.DrawVerticalLine(x0 + 160, y0 + 1, y0 + 159);
    g.SetForegroundRgb(colour::kBlue);
    return {ThreeLineValues3};
}

} // namespace

// Entry of the scope frame pass: clears the work area, adds tabs only in three-line mode and
// writes the Hz label at 298, 21; the chain then runs Frame2 and Frame3.
Step ScopeFrameSteps(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    ClearWorkArea(r, true);
    if (ThreeLines(r)) {
        DrawScopeTabs(r);
    }
    g.SetTextAlign(align::kLeft);
    g.SelectFont(TextFont16);
    g.SetForegroundRgb(colour::kBlack);
    g.DrawString(r.ScreenText(text_row::kHertz), 298, 21);
    return {Frame2};
}

// Entry of the scope value pass: it blanks everything the value steps redraw, then picks the
// one-line or the three-line chain.
Step ScopeValueSteps(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    const int x0 = X0(r);
    const int y0 = Y0(r);
    r.Driver().SetMode(0);
    g.SetGlyphMode(glyph_mode::kTransparent);
    g.SetBackgroundRgb(colour::kWhite);
    // The scale boxes per half: the top and bottom value boxes span x0 + 242..277, and the
    // narrower unit box between them spans 246..272.
    g.ClearRectangle(x0 + 242, y0 + 12, x0 + 277, y0 + 28);
    g.ClearRectangle(x0 + 246, y0 + 32, x0 + 272, y0 + 48);
    g.ClearRectangle(x0 + 242, y0 + 52, x0 + 277, y0 + 68);
    g.ClearRectangle(x0 + 242, y0 + 92, x0 + 277, y0 + 108);
    g.ClearRectangle(x0 + 246, y0 + 112, x0 + 272, y0 + 128);
    g.ClearRectangle(x0 + 242, y0 + 132, x0 + 277, y0 + 148);
    // Both halves inside the frame, leaving the divider at y0 + 80 in place.
    g.ClearRectangle(x0 + 1, y0 + 1, x0 + 240, y0 + 79);
    g.ClearRectangle(x0 + 1, y0 + 81, x0 + 240, y0 + 159);
    // The frequency box.
    g.ClearRectangle(247, 19, 295, 44);
    if (!ThreeLines(r)) {
        // One line only: the two reading boxes and the strip under the panel where the cursor
        // arrows go.
        g.ClearRectangle(81, 19, 158, 44);
        g.ClearRectangle(161, 19, 238, 44);
        g.ClearRectangle(32, 219, 283, 233);
        return {OneLineValues5};
    }
    return {ThreeLineValues2};
}

} // namespace senvora::graphics
