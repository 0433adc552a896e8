// The readings view (5) of power: a table of three columns by three lines (view T), one line's
// or the totals' readings with minimum and maximum (view L), or the energies on delta wiring
// (view D).

#include "sources/graphics/screen_furniture.h"
#include "sources/graphics/screen_pictograms.h"
#include "sources/graphics/screen_readings_grid.h"
#include "sources/graphics/screen_renderer.h"
#include "sources/graphics/screen_steps.h"

#include <array>

namespace senvora::graphics {
namespace {

constexpr std::size_t kPowerView = 160;  // i16: 0 per line, 1 totals, 2 energy
// Stored as two 16-bit halves at 70 and 72, low half first, which is how the value steps join
// them.
constexpr std::size_t kEnergyTimer = 70; // packed days, hours, minutes, seconds

// View T: per column the lines' value offsets (decimals follow each value by 2).
constexpr std::array<std::array<std::size_t, 3>, 3> kTableValues{
    {{74, 108, 142}, {84, 118, 146}, {94, 128, 150}}};
// Per line, the reactance kind shown beside the third column's value: 1 capacitive, 2 inductive,
// anything else none.
constexpr std::array<std::size_t, 3> kTableReactance{98, 132, 154};
constexpr std::size_t kThirdColumnSigned = 156;
// Header totals per column. The byte at each offset + 2 goes to PrintScaledValue, and the matching
// flag in kTotalSignedFlags says whether the value is read as signed.
constexpr std::array<std::size_t, 3> kTotals{44, 50, 56};
constexpr std::array<std::size_t, 3> kTotalSignedFlags{67, 68, 69};
// Text offsets and slot widths of the three column heads, also used as view D's right-hand unit
// labels.
constexpr std::array<std::size_t, 3> kColumnHeads{77, 87, 100};
constexpr std::array<std::size_t, 3> kColumnHeadSlots{7, 7, 8};

// View L.
constexpr std::size_t kThirdSigned = 100;
constexpr std::size_t kThirdValue = 78;
constexpr std::size_t kThirdDecimals = 84;
constexpr std::size_t kThirdLabel = 72;
// Nonzero asks for the RMS note under an unsigned third-row unit.
constexpr std::size_t kRmsBelowThird = 85;

// View D.
constexpr std::size_t kEnergyThirdMode = 158; // i16: 2 shows "----" and a reactance symbol
// Reactance kind shown when the third energy row is missing.
constexpr std::size_t kEnergyReactance = 132;
constexpr std::size_t kEnergyThirdLabel = 62;
constexpr std::array<std::size_t, 3> kEnergyLeftUnits{111, 121, 134};

constexpr std::size_t kUnitSlot = 7;

enum class PowerView { Table, Line, DeltaEnergy };

const ScreenData& Screen(const ScreenRenderer& r) {
    return r.CurrentScreen();
}
std::int16_t SubMode(const ScreenRenderer& r) {
    return Screen(r).I16(screen_field::kSubMode);
}
std::int16_t PowerViewCode(const ScreenRenderer& r) {
    return Screen(r).I16(kPowerView);
}
std::int16_t Wiring(const ScreenRenderer& r) {
    return Screen(r).I16(screen_field::kWiring);
}
bool Delta(const ScreenRenderer& r) {
    return Wiring(r) == wiring::kDelta || Wiring(r) == wiring::kDeltaAlt;
}

// Energy is its own view only on delta wiring; on other wiring code 2 falls through like code 0.
// For example, sub mode 0 with code 2 on non-delta wiring gives Table, while code 1 or any nonzero
// sub mode gives Line.
PowerView ViewOf(const ScreenRenderer& r) {
    if (PowerViewCode(r) == 2 && Delta(r)) {
        return PowerView::DeltaEnergy;
    }
    if (SubMode(r) == 0 && PowerViewCode(r) != 1) {
        return PowerView::Table;
    }
    return PowerView::Line;
}

DisplayString Text(const ScreenRenderer& r, std::size_t offset, std::size_t slot) {
    return Screen(r).Text(offset, slot);
}

bool LineMissing(const ScreenRenderer& r, int line) {
    const std::int16_t w = Wiring(r);
    return (line == 2 && w == wiring::kSinglePhase) ||
           (line == 3 && (w == wiring::kSinglePhase || w == wiring::kSplitPhase));
}

// A value is marked as a total only in view L's totals (code 1, sub mode 0) and in view D. Neither
// holds in view T, so there this draws nothing.
void TotalSubscript(ScreenRenderer& r, int x, int y) {
    const bool totals =
        (PowerViewCode(r) == 1 && SubMode(r) == 0) || (PowerViewCode(r) == 2 && Delta(r));
    if (!totals) {
        return;
    }
    Graphics& g = r.Gfx();
    g.SelectFont(TextFont25);
    g.SetTextAlign(align::kLeft);
    g.PutCharAt(symbol::kSubscriptTot, x + 4, y + 15);
    // Restores the digit font and right alignment for the next value, whatever font the caller had
    // selected. Callers using DigitFont37 therefore select it again before each value.
    g.SelectFont(DigitFont46);
    g.SetTextAlign(align::kRight);
}

void PrintReading(ScreenRenderer& r, std::size_t value, int x, int y) {
    PrintSignedField(r, value, value + 2, x, y, text_row::kOverflow43);
    TotalSubscript(r, x, y);
}

void PrintUnsignedReading(ScreenRenderer& r, std::size_t value, int x, int y) {
    PrintUnsignedField(r, value, value + 2, x, y, text_row::kOverflow43);
    TotalSubscript(r, x, y);
}

void PrintEither(ScreenRenderer& r, bool is_signed, std::size_t value, std::size_t decimals, int x,
                 int y, int mark_row) {
    if (is_signed) {
        PrintSignedField(r, value, decimals, x, y, mark_row);
    } else {
        PrintUnsignedField(r, value, decimals, x, y, mark_row);
    }
}

void PrintPowerHeaderValue(ScreenRenderer& r, int column) {
    const ScreenData& s = Screen(r);
    Graphics& g = r.Gfx();
    const int x = 127 + 95 * column;
    // On delta wiring some header totals become the missing-value text: columns 1 and 2 in the
    // energy code, and column 1 in the per-line code.
    if (Delta(r)) {
        if (PowerViewCode(r) == 2 && column > 0) {
            g.DrawString(r.ScreenText(text_row::kMissing), x, 19);
            return;
        }
        if (PowerViewCode(r) == 0 && column == 1) {
            g.DrawString(r.ScreenText(text_row::kMissing), 222, 19);
            return;
        }
    }
    const auto c = static_cast<std::size_t>(column);
    const bool is_signed = s.U8(kTotalSignedFlags[c]) != 0;
    const std::int64_t raw = is_signed ? std::int64_t{s.I16(kTotals[c])} : s.U16(kTotals[c]);
    // The all-ones pattern of the field's type (0x7FFF signed, 0xFFFF unsigned) marks an overflow
    // and prints that text instead of a number.
    const bool mark = is_signed ? raw == 0x7FFF : raw == 0xFFFF;
    if (mark) {
        g.DrawString(r.ScreenText(text_row::kOverflow45), x, 19);
    } else {
        // Passes the raw value and the byte two after the total to PrintScaledValue.
        PrintScaledValue(r, ValueTemplate::Total, s.U8(kTotals[c] + 2), raw, true, x, 19);
    }
}

void DrawReactanceSymbol(ScreenRenderer& r, int x, int y, int kind) {
    // Kind 1 draws the capacitive symbol, 2 the inductive one, and any other value nothing.
    if (kind == 1) {
        r.Gfx().BlitBitmap(pictogram::CapacitiveSymbol, x, y);
    } else if (kind == 2) {
        r.Gfx().BlitBitmap(pictogram::InductiveSymbol, x, y);
    }
}

void DrawPowerColumnHeads(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    g.SetBackgroundRgb(colour::kWhite);
    g.ClearRectangle(46, 49, 112, 70);
    g.ClearRectangle(141, 49, 207, 70);
    g.ClearRectangle(236, 49, 302, 70);
    g.SetTextAlign(align::kCentre);
    g.SetForegroundRgb(colour::kBlack);
    for (std::size_t c = 0; c < 3; ++c) {
        g.DrawString(Text(r, kColumnHeads[c], kColumnHeadSlots[c]), 79 + 95 * static_cast<int>(c),
                     49);
    }
}

void DrawPowerUnitColumn(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    const bool delta = Delta(r);
    g.SetTextAlign(align::kCentre);
    // Delta wiring shows the total labels in the smaller font. TextFont25 is selected again
    // afterwards, the font Frame2 has just selected before calling this.
    if (delta) {
        g.SelectFont(TextFont16);
    }
    g.SetForegroundRgb(colour::kBlack);
    g.DrawString(r.ScreenText(delta ? text_row::kPTot : text_row::kP), 17, 71);
    g.DrawString(r.ScreenText(delta ? text_row::kSTot : text_row::kS), 17, 124);
    const bool energy = ViewOf(r) == PowerView::DeltaEnergy;
    g.DrawString(energy ? Text(r, kEnergyThirdLabel, 8) : Text(r, kThirdLabel, 6), 17, 177);
    if (delta) {
        g.SelectFont(TextFont25);
    }
    g.SetTextAlign(align::kLeft);
    g.BlitBitmap(pictogram::ArrowsLeftRight, 8, 206);
}

void DrawPowerUnits(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    const ScreenData& s = Screen(r);
    g.SelectFont(TextFont25);
    g.SetForegroundRgb(colour::kBlack);
    if (ViewOf(r) == PowerView::DeltaEnergy) {
        // Energy mode 2 shows no third energy row, so both of its unit labels are left out.
        const bool third = s.I16(kEnergyThirdMode) != 2;
        for (std::size_t i = 0; i < 3; ++i) {
            if (i < 2 || third) {
                g.DrawString(Text(r, kEnergyLeftUnits[i], 8), 136, 79 + 53 * static_cast<int>(i));
            }
        }
        g.SelectFont(TextFont16);
        for (std::size_t i = 0; i < 3; ++i) {
            if (i < 2 || third) {
                g.DrawString(Text(r, kColumnHeads[i], kColumnHeadSlots[i]), 276,
                             79 + 53 * static_cast<int>(i));
            }
        }
        return;
    }
    // The units of the first two rows come from the fixed text offsets 51 and 65.
    g.DrawString(Text(r, 51, kUnitSlot), 136, 79);
    g.DrawString(Text(r, 65, kUnitSlot), 136, 132);
    const bool third_signed = s.U8(kThirdSigned) != 0;
    // The third row's unit depends on whether its value is signed: offset 85 with slot 7 if
    // signed, otherwise offset 86 with slot 6.
    g.DrawString(third_signed ? Text(r, 85, kUnitSlot) : Text(r, 86, 6), 136, 185);
    if (!third_signed && s.U8(kRmsBelowThird) != 0) {
        g.SelectFont(TextFont16);
        g.DrawString(r.ScreenText(text_row::kRms), 136, 205);
    }
}

// --- frame pass

Step Frame2(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    DrawPhaseLabels(r, SubMode(r), 18, 19, 28, 21);
    g.SetForegroundRgb(colour::kDimGrey);
    // View T splits the work area into three columns with dividers at 127 and 222. The arrows show
    // only off delta wiring and outside the energy code.
    if (ViewOf(r) == PowerView::Table) {
        g.DrawVerticalLine(127, 71, 230);
        g.DrawVerticalLine(222, 71, 230);
        if (PowerViewCode(r) != 2 && !Delta(r)) {
            g.BlitBitmap(pictogram::ArrowsLeftRight, 304, 54);
        }
        DrawLineLabels(r);
        return {EndSteps};
    }
    // Views L and D have one divider at 187, between the value column and the second column.
    g.DrawVerticalLine(187, 71, 230);
    g.SelectFont(TextFont25);
    if (ViewOf(r) == PowerView::Line) {
        DrawMinMaxHeads(r);
    }
    DrawPowerUnitColumn(r);
    return {EndSteps};
}

// --- value pass, views L and D

Step LineValues8(ScreenRenderer& r) {
    const ScreenData& s = Screen(r);
    Graphics& g = r.Gfx();
    if (ViewOf(r) == PowerView::Line) {
        const bool third_signed = s.U8(kThirdSigned) != 0;
        // The second value column moves right by 4 when the sub mode is nonzero or the code is 1.
        const int shift = (SubMode(r) != 0 || PowerViewCode(r) == 1) ? 4 : 0;
        // Draws view L's third row: the value at offset 82 at x 260 and the value at 80 at x 190,
        // both using the decimals at kThirdDecimals.
        PrintEither(r, third_signed, 82, kThirdDecimals, 260, 185, text_row::kOverflow43);
        PrintEither(r, third_signed, 80, kThirdDecimals, 190 + shift, 198, text_row::kOverflow43);
        // Reactance kinds start at 92 for a signed third row and 94 otherwise. The three kinds are
        // two bytes apart and are drawn at three positions.
        const std::size_t kinds = third_signed ? 92 : 94;
        DrawReactanceSymbol(r, 136, 190, s.I16(kinds));
        DrawReactanceSymbol(r, 192, 190, s.I16(kinds + 4));
        DrawReactanceSymbol(r, 262, 208, s.I16(kinds + 2));
    }
    g.SetTextAlign(align::kLeft);
    DrawPowerUnits(r);
    if (ViewOf(r) == PowerView::DeltaEnergy) {
        DrawPackedHeaderClock(r, static_cast<std::uint32_t>(s.U16(kEnergyTimer)) |
                                     (static_cast<std::uint32_t>(s.U16(kEnergyTimer + 2)) << 16));
    }
    return {EndSteps};
}

Step LineValues7(ScreenRenderer& r) {
    const ScreenData& s = Screen(r);
    Graphics& g = r.Gfx();
    g.SetForegroundRgb(colour::kBlack);
    const PowerView view = ViewOf(r);
    if (view == PowerView::Line) {
        PrintEither(r, s.U8(kThirdSigned) != 0, kThirdValue, kThirdDecimals, 132, 181,
                    text_row::kOverflow43);
    } else {
        g.SelectFont(DigitFont37);
        PrintReading(r, 44, 272, 80);
        // Reselected before each reading because TotalSubscript switches back to DigitFont46 in
        // view D.
        g.SelectFont(DigitFont37);
        PrintUnsignedReading(r, 50, 272, 133);
        g.SelectFont(DigitFont37);
        // Mode 2 replaces the third energy reading with the missing-value text and shows its
        // reactance symbol instead.
        if (s.I16(kEnergyThirdMode) == 2) {
            g.DrawString(r.ScreenText(text_row::kMissing), 272, 181);
            DrawReactanceSymbol(r, 136, 190, s.I16(kEnergyReactance));
        } else {
            PrintReading(r, 94, 272, 186);
        }
    }
    g.SelectFont(TextFont25);
    g.SetTextAlign(align::kLeft);
    if (view == PowerView::DeltaEnergy ||
        (view == PowerView::Line && PowerViewCode(r) == 1 && SubMode(r) == 0)) {
        g.PutCharAt(symbol::kSubscriptTot, 136, 196);
    }
    if (view == PowerView::Line) {
        const int shift = (SubMode(r) != 0 || PowerViewCode(r) == 1) ? 4 : 0;
        // Draws rows 1 and 2 of view L in the second column: offsets 48 and 46 share the decimals
        // at 50, and 62 and 60 share 64.
        PrintSignedField(r, 48, 50, 260, 79, text_row::kOverflow43);
        PrintSignedField(r, 46, 50, 190 + shift, 92, text_row::kOverflow43);
        PrintUnsignedField(r, 62, 64, 260, 132, text_row::kOverflow43);
        PrintUnsignedField(r, 60, 64, 190 + shift, 145, text_row::kOverflow43);
    }
    // Returns the next step; the chain runs LineValues6, LineValues7, then LineValues8, then ends.
    return {LineValues8};
}

Step LineValues6(ScreenRenderer& r) {
    // In view D the first column holds the energies at 108, 118 and 128; view L prints rows 1 and
    // 2 with decimals at 50 and 64.
    if (ViewOf(r) == PowerView::DeltaEnergy) {
        PrintReading(r, 108, 132, 75);
        PrintUnsignedReading(r, 118, 132, 128);
        PrintReading(r, 128, 132, 181);
    } else {
        PrintSignedField(r, 44, 50, 132, 75, text_row::kOverflow43);
        TotalSubscript(r, 132, 75);
        PrintUnsignedField(r, 58, 64, 132, 128, text_row::kOverflow43);
        TotalSubscript(r, 132, 128);
    }
    return {LineValues7};
}

// --- value pass, view T

Step TableValues5(ScreenRenderer& r) {
    const ScreenData& s = Screen(r);
    Graphics& g = r.Gfx();
    g.SetTextAlign(align::kLeft);
    g.SelectFont(TextFont25);
    DrawPowerColumnHeads(r);
    if (PowerViewCode(r) == 2) {
        DrawPackedHeaderClock(r, static_cast<std::uint32_t>(s.U16(kEnergyTimer)) |
                                     (static_cast<std::uint32_t>(s.U16(kEnergyTimer + 2)) << 16));
    }
    return {EndSteps};
}

Step TableValues4(ScreenRenderer& r) {
    const ScreenData& s = Screen(r);
    Graphics& g = r.Gfx();
    g.SetForegroundRgb(colour::kBlack);
    // One flag decides signed or unsigned printing for the whole third column.
    const bool is_signed = s.U8(kThirdColumnSigned) != 0;
    for (int line = 1; line <= 3; ++line) {
        const auto i = static_cast<std::size_t>(line - 1);
        const int y = 80 + 53 * (line - 1);
        if (LineMissing(r, line)) {
            g.DrawString(r.ScreenText(text_row::kMissing), 309, y);
            continue;
        }
        if (is_signed) {
            PrintReading(r, kTableValues[2][i], 309, y);
        } else {
            PrintUnsignedReading(r, kTableValues[2][i], 309, y);
        }
        // Each line's reactance symbol sits just right of the second divider at 222, left of the
        // third column's value.
        DrawReactanceSymbol(r, 223, 72 + 53 * (line - 1), s.I16(kTableReactance[i]));
    }
    return {TableValues5};
}

Step TableValues3(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    // On delta wiring with code 0 or 2, the whole middle column shows the missing-value text.
    const bool none = Delta(r) && (PowerViewCode(r) == 0 || PowerViewCode(r) == 2);
    for (int line = 1; line <= 3; ++line) {
        const int y = 80 + 53 * (line - 1);
        if (none || LineMissing(r, line)) {
            g.DrawString(r.ScreenText(text_row::kMissing), 214, y);
        } else {
            PrintUnsignedReading(r, kTableValues[1][static_cast<std::size_t>(line - 1)], 214, y);
        }
    }
    return {TableValues4};
}

Step TableValues2(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    g.SetForegroundRgb(colour::kBlack);
    for (int line = 1; line <= 3; ++line) {
        const int y = 80 + 53 * (line - 1);
        if (LineMissing(r, line)) {
            g.DrawString(r.ScreenText(text_row::kMissing), 119, y);
        } else {
            PrintReading(r, kTableValues[0][static_cast<std::size_t>(line - 1)], 119, y);
        }
    }
    // View T's steps run TableValues2, 3, 4 and 5, each filling one column or the heads, then end.
    return {TableValues3};
}

} // namespace

// Starts the frame pass: clears the work area and draws the grid, passing whether view T's layout
// is used, then hands over to Frame2.
Step PowerReadingsFrameSteps(ScreenRenderer& r) {
    ClearWorkArea(r, true);
    DrawReadingsGrid(r, true, ViewOf(r) == PowerView::Table);
    r.Gfx().SetForegroundRgb(colour::kBlack);
    return {Frame2};
}

// Starts the value pass. Shared drawing state is set before branching, so later steps can assume
// black on white, transparent glyphs and right alignment.
Step PowerReadingsValueSteps(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    r.Driver().SetMode(0);
    g.SelectFont(DigitFont46);
    g.SetForegroundRgb(colour::kBlack);
    g.SetBackgroundRgb(colour::kWhite);
    g.SetGlyphMode(glyph_mode::kTransparent);
    g.SetTextAlign(align::kRight);
    if (ViewOf(r) != PowerView::Table) {
        // Views L and D clear their value and min/max columns and go on to LineValues6.
        ClearValueColumns(r, true);
        ClearMinMaxColumn(r, true);
        return {LineValues6};
    }
    ClearThreeColumns(r);
    // Clears the header strip before its three totals are drawn; single-phase wiring leaves it
    // blank.
    g.ClearRectangle(51, 19, 315, 44);
    g.SelectFont(TextFont25);
    if (Wiring(r) != wiring::kSinglePhase) {
        g.SetForegroundRgb(colour::kBlack);
        for (int c = 0; c < 3; ++c) {
            PrintPowerHeaderValue(r, c);
        }
    }
    // The table's readings use the smaller digit font. In view T, TotalSubscript never switches
    // back to DigitFont46, so this font stays in effect.
    g.SelectFont(DigitFont37);
    return {TableValues2};
}

} // namespace senvora::graphics
