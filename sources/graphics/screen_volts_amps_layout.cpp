// The readings view (5) of volts/amps/hertz: the lines' voltages and currents in large digits,
// or one line's voltage, current and third quantity with their minimum and maximum.

#include "sources/graphics/screen_furniture.h"
#include "sources/graphics/screen_pictograms.h"
#include "sources/graphics/screen_readings_grid.h"
#include "sources/graphics/screen_renderer.h"
#include "sources/graphics/screen_steps.h"

#include <array>

namespace senvora::graphics {
namespace {

// One line (sub-mode 1 to 4): per row value, minimum, maximum, decimals and unit; u16 readings
// with the overflow mark 0xFFFF.
struct ReadingRow {
    // Byte offsets into the current screen's data. The value fields go through PrintUnsignedField,
    // and Unit is read as text with kUnitSlot.
    std::size_t Value, Min, Max, Decimals, Unit;
    RgbColour Colour;
};
// Voltage, current and third quantity, from top to bottom. DrawSingleLineUnits puts their labels
// in the same blue, red and black, 53 pixels apart like the rows.
constexpr std::array<ReadingRow, 3> kOneLineRows{{{44, 46, 48, 50, 51, colour::kBlue},
                                                  {58, 60, 62, 64, 65, colour::kRed},
                                                  {78, 80, 82, 84, 85, colour::kBlack}}};
// The third row's label is read from the screen data, while the voltage and current labels come
// from the text table.
constexpr std::size_t kThirdLabel = 72;
constexpr std::size_t kUnitSlot = 7;
constexpr std::size_t kLabelSlot = 6;

// All lines (sub-mode 0): value and decimals of the lines' voltages and currents.
constexpr std::array<std::array<std::size_t, 2>, 3> kLineVoltages{{{44, 46}, {64, 66}, {72, 74}}};
constexpr std::array<std::array<std::size_t, 2>, 3> kLineCurrents{{{54, 56}, {68, 70}, {76, 78}}};
// The column units, which Values4 draws centred over the voltage and current columns at x 126 and
// 274.
constexpr std::size_t kVoltageUnit = 47;
constexpr std::size_t kCurrentUnit = 57;
constexpr std::size_t kNeutralCurrent = 80;
constexpr std::size_t kNeutralDecimals = 82;
constexpr std::size_t kNeutralUnit = 83;
constexpr std::size_t kFrequency = 90;
constexpr std::size_t kFrequencyDecimals = 92;

// 0 selects the all-lines view and any other value selects the one-line view; each step reads it
// afresh from the current screen.
std::int16_t SubMode(const ScreenRenderer& r) {
    return r.CurrentScreen().I16(screen_field::kSubMode);
}

std::int16_t Wiring(const ScreenRenderer& r) {
    return r.CurrentScreen().I16(screen_field::kWiring);
}

// Either delta code counts. Delta screens leave out the neutral label, the neutral current and the
// left-right arrows.
bool Delta(const ScreenRenderer& r) {
    return Wiring(r) == wiring::kDelta || Wiring(r) == wiring::kDeltaAlt;
}

DisplayString Text(const ScreenRenderer& r, std::size_t offset, std::size_t slot) {
    return r.CurrentScreen().Text(offset, slot);
}

// Lines the wiring does not have show "----": line 2 on single phase, line 3 on single and
// split phase.
bool LineMissing(const ScreenRenderer& r, int line) {
    const std::int16_t w = Wiring(r);
    return (line == 2 && w == wiring::kSinglePhase) ||
           (line == 3 && (w == wiring::kSinglePhase || w == wiring::kSplitPhase));
}

void DrawLineColumn(ScreenRenderer& r, const std::array<std::array<std::size_t, 2>, 3>& fields,
                    int x) {
    for (int line = 1; line <= 3; ++line) {
        // Rows fall at y 75, 128 and 181, the same 53-pixel pitch as the one-line view.
        const int y = 75 + 53 * (line - 1);
        if (LineMissing(r, line)) {
            r.Gfx().DrawString(r.ScreenText(text_row::kMissing), x, y);
        } else {
            const auto& f = fields[static_cast<std::size_t>(line - 1)];
            PrintUnsignedField(r, f[0], f[1], x, y, text_row::kOverflow43);
        }
    }
}

// Leaves left alignment, TextFont16 and a red foreground selected; Frame2 ends the frame pass
// right after this call.
void DrawSingleLineUnits(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    g.SetTextAlign(align::kCentre);
    g.SetForegroundRgb(colour::kBlue);
    g.DrawString(r.ScreenText(text_row::kVolt), 17, 71);
    g.SetForegroundRgb(colour::kRed);
    g.DrawString(r.ScreenText(text_row::kAmp), 17, 124);
    g.SetForegroundRgb(colour::kBlack);
    g.DrawString(Text(r, kThirdLabel, kLabelSlot), 17, 177);
    g.SetTextAlign(align::kLeft);
    g.SelectFont(TextFont16);
    g.SetForegroundRgb(colour::kBlue);
    g.DrawString(r.ScreenText(text_row::kRms), 136, 99);
    g.SetForegroundRgb(colour::kRed);
    g.DrawString(r.ScreenText(text_row::kRms), 136, 152);
    if (!Delta(r)) {
        g.BlitBitmap(pictogram::ArrowsLeftRight, 8, 206);
    }
}

// --- frame pass

Step Frame3(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    g.SelectFont(TextFont16);
    g.SetTextAlign(align::kRight);
    g.SetForegroundRgb(colour::kBlack);
    g.DrawString(r.ScreenText(text_row::kAmpNeutral), 129, 21);
    return {EndSteps};
}

// Both views get phase labels. The one-line view then adds min/max headings and units and stops.
// The all-lines view adds the Hz label and the line labels, and continues to Frame3 for the
// neutral label unless the wiring is delta.
Step Frame2(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    DrawPhaseLabels(r, SubMode(r), 18, 19, 28, 21);
    if (SubMode(r) != 0) {
        DrawMinMaxHeads(r);
        DrawSingleLineUnits(r);
        return {EndSteps};
    }
    g.SetForegroundRgb(colour::kBlack);
    g.DrawString(r.ScreenText(text_row::kHertz), 294, 21);
    DrawLineLabels(r);
    return Delta(r) ? Step{EndSteps} : Step{Frame3};
}

// --- value pass

Step Values5(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    // Glyphs are drawn transparently, as set in VoltsAmpsReadingsValueSteps, so the neutral box
    // must be cleared first or the old digits would show through.
    g.ClearRectangle(131, 19, 203, 44);
    g.SetTextAlign(align::kRight);
    PrintUnsignedField(r, kNeutralCurrent, kNeutralDecimals, 178, 19, text_row::kOverflow45);
    g.SelectFont(TextFont16);
    g.SetTextAlign(align::kLeft);
    g.DrawString(Text(r, kNeutralUnit, kUnitSlot), 181, 21);
    return {EndSteps};
}

Step Values4(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    const ScreenData& s = r.CurrentScreen();
    g.SelectFont(TextFont25);
    g.SetTextCursor(245, 19);
    g.SetForegroundRgb(colour::kBlack);
    const std::uint16_t frequency = s.U16(kFrequency);
    // The overflow text is drawn at the cursor, which ignores alignment, so it runs rightward from
    // 245,19 inside the area the value pass cleared.
    if (frequency == 0xFFFF) {
        g.DrawTextAtCursor(r.ScreenText(text_row::kOverflow45));
    } else {
        PrintScaledValue(r, ValueTemplate::Plain, s.U8(kFrequencyDecimals), frequency, false, 0, 0);
    }
    g.SetTextAlign(align::kCentre);
    g.SetForegroundRgb(colour::kBlue);
    g.DrawString(Text(r, kVoltageUnit, kUnitSlot), 126, 49);
    g.SetForegroundRgb(colour::kRed);
    g.DrawString(Text(r, kCurrentUnit, kUnitSlot), 274, 49);
    g.SetForegroundRgb(colour::kBlack);
    // Leaves centred alignment in effect; Values5 sets right alignment again before it prints.
    return Delta(r) ? Step{EndSteps} : Step{Values5};
}

// In the all-lines view, this draws the red current column at x 297 and hands on to Values4.
// Otherwise it switches to TextFont25 and draws each row's maximum at y 79 + 53i and its minimum
// 13 pixels lower, then the units. Example: the current row (i = 1) puts its maximum at y 132 and
// its minimum at y 145.
Step Values3(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    if (SubMode(r) == 0) {
        g.SetForegroundRgb(colour::kRed);
        DrawLineColumn(r, kLineCurrents, 297);
        return {Values4};
    }
    g.SelectFont(TextFont25);
    for (std::size_t i = 0; i < kOneLineRows.size(); ++i) {
        const ReadingRow& row = kOneLineRows[i];
        const int dy = 53 * static_cast<int>(i);
        g.SetForegroundRgb(row.Colour);
        PrintUnsignedField(r, row.Max, row.Decimals, 309, 79 + dy, text_row::kOverflow43);
        PrintUnsignedField(r, row.Min, row.Decimals, 241, 92 + dy, text_row::kOverflow43);
    }
    g.SetTextAlign(align::kLeft);
    for (std::size_t i = 0; i < kOneLineRows.size(); ++i) {
        g.SetForegroundRgb(kOneLineRows[i].Colour);
        g.DrawString(Text(r, kOneLineRows[i].Unit, kUnitSlot), 136, 79 + 53 * static_cast<int>(i));
    }
    return {EndSteps};
}

// Uses DigitFont46 and the right alignment set by VoltsAmpsReadingsValueSteps. One-line values are
// placed at x 124 and the all-lines voltage column at x 149.
Step Values2(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    if (SubMode(r) != 0) {
        for (std::size_t i = 0; i < kOneLineRows.size(); ++i) {
            const ReadingRow& row = kOneLineRows[i];
            g.SetForegroundRgb(row.Colour);
            PrintUnsignedField(r, row.Value, row.Decimals, 124, 75 + 53 * static_cast<int>(i),
                               text_row::kOverflow43);
        }
    } else {
        g.SetForegroundRgb(colour::kBlue);
        DrawLineColumn(r, kLineVoltages, 149);
    }
    return {Values3};
}

} // namespace

// Entry of the frame pass. Each Step names the next function until EndSteps, so later frame steps
// inherit the black foreground set here.
Step VoltsAmpsReadingsFrameSteps(ScreenRenderer& r) {
    ClearWorkArea(r, true);
    DrawReadingsGrid(r, true, SubMode(r) == 0);
    r.Gfx().DrawVerticalLine(180, 71, 230);
    r.Gfx().SetForegroundRgb(colour::kBlack);
    return {Frame2};
}

// Entry of the value pass. It sets the font, glyph mode, alignment and colours that Values2 and
// later steps assume, and clears the areas that the current view redraws.
Step VoltsAmpsReadingsValueSteps(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    r.Driver().SetMode(0);
    g.SelectFont(DigitFont46);
    g.SetForegroundRgb(colour::kBlack);
    g.SetGlyphMode(glyph_mode::kTransparent);
    g.SetTextAlign(align::kRight);
    g.SetBackgroundRgb(colour::kWhite);
    if (SubMode(r) != 0) {
        g.ClearRectangle(135, 133, 156, 150);
        g.ClearRectangle(135, 80, 156, 97);
        ClearValueBoxes(r);
    } else {
        ClearValueColumns(r, false);
        g.ClearRectangle(245, 19, 293, 44);
    }
    ClearMinMaxColumn(r, false);
    return {Values2};
}

} // namespace senvora::graphics
