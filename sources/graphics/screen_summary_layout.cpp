// The trend summary (view 4) of volts/amps/hertz, power and harmonics: two trend curves with
// their scales, extremes, present values and the elapsed time.

#include "sources/graphics/screen_furniture.h"
#include "sources/graphics/screen_pictograms.h"
#include "sources/graphics/screen_renderer.h"
#include "sources/graphics/screen_steps.h"

#include <algorithm>
#include <array>

namespace senvora::graphics {
namespace {

// In each table, the kNone slots are read only for the other kind: the upper title and upper scale
// text only on the harmonics path, LowerIsCurrent only for volts/amps/hertz.
constexpr std::size_t kNone = 0; // no such field for the kind

// Where each kind keeps the summary's fields; texts with the length of their slot.
struct SummaryFields {
    std::size_t UpperTitle, UpperValue, UpperMin, UpperMax, UpperMinMaxDecimals, UpperValueDecimals,
        UpperUnit;
    std::size_t LowerTitle, LowerValue, LowerMin, LowerMax, LowerMinMaxDecimals, LowerValueDecimals,
        LowerUnit;
    std::size_t Elapsed, ElapsedText, SampleCount, UpperCurve, LowerCurve, MarkerPositions;
    std::size_t ElapsedFlag, CursorArrows, SecondCursor, FirstCursor, TimeLabels;
    std::size_t UpperScaleText, UpperBottom, UpperTop, UpperScaleDecimals, UpperLabel;
    std::size_t LowerScaleText, LowerBottom, LowerTop, LowerScaleDecimals, LowerLabel;
    std::size_t LowerIsCurrent;
};

// The curves start 240 bytes apart in both tables.
constexpr SummaryFields kVoltsAmpsPowerFields{
    kNone, 44,  46,  48,  50,  51,  52,  60,    66,  68,  70,  72,  73,  74,  82,  86,  112, 114,
    354,   594, 602, 603, 604, 606, 608, kNone, 656, 658, 660, 661, 668, 674, 676, 678, 679, 686};
// Most offsets here lie 6 or 12 bytes later than in the table above, after the harmonics upper
// title at 44.
constexpr SummaryFields kHarmonicsFields{
    44,  50,  52,  54,  56,  57,  58,  66,  72,  74,  76,  78,  79,  80,  88,  92,  118, 120,
    360, 600, 608, 609, 610, 612, 614, 662, 668, 670, 672, 673, 680, 686, 688, 690, 691, kNone};

// Where the line set's digits go when a summary of all lines names them ("L" then "123"): the
// place the power summary uses, since the origin would write them over the header bar.
constexpr int kLineDigitsX = 28;
constexpr int kLineDigitsY = 21;

// Text lengths passed to ScreenData::Text for each kind of text field.
constexpr std::size_t kTitleSlot = 6;
constexpr std::size_t kUnitSlot = 8;
constexpr std::size_t kElapsedTextSlot = 26;
constexpr std::size_t kScaleTextSlot = 6;
constexpr std::size_t kScaleLabelSlot = 7;

std::int16_t Kind(const ScreenRenderer& r) {
    return r.CurrentScreen().I16(screen_field::kScreenKind);
}

const SummaryFields& Fields(const ScreenRenderer& r) {
    // Every kind other than harmonics reads the volts/amps/power table.
    return Kind(r) == screen_kind::kHarmonics ? kHarmonicsFields : kVoltsAmpsPowerFields;
}

DisplayString Text(const ScreenRenderer& r, std::size_t offset, std::size_t slot) {
    return r.CurrentScreen().Text(offset, slot);
}

RgbColour UpperColour(const ScreenRenderer& r) {
    // The upper curve and its texts are blue only for volts/amps/hertz; power and harmonics use
    // black.
    return Kind(r) == screen_kind::kVoltsAmpsHertz ? colour::kBlue : colour::kBlack;
}

// Volts/amps/hertz uses red when LowerIsCurrent reads 1 and black otherwise; harmonics colours by
// the lower scale unit; every other kind uses black.
void SetLowerColour(ScreenRenderer& r) {
    const ScreenData& s = r.CurrentScreen();
    switch (Kind(r)) {
    case screen_kind::kVoltsAmpsHertz:
        r.Gfx().SetForegroundRgb(s.I16(kVoltsAmpsPowerFields.LowerIsCurrent) == 1 ? colour::kRed
                                                                                  : colour::kBlack);
        break;
    case screen_kind::kHarmonics:
        ColourByUnit(r, Text(r, kHarmonicsFields.LowerScaleText, kScaleTextSlot));
        break;
    default:
        r.Gfx().SetForegroundRgb(colour::kBlack);
        break;
    }
}

// Sets the foreground like SetLowerColour and reads it back, so the colour can be passed on as a
// value; the foreground stays changed.
RgbColour LowerColour(ScreenRenderer& r) {
    SetLowerColour(r);
    return r.Gfx().ForegroundRgb();
}

// Curve slices this many bytes, so both curves always use the same count.
int SampleCount(const ScreenRenderer& r) {
    return ClampCount(r.CurrentScreen().I16(Fields(r).SampleCount), kMaxCurveSamples);
}

std::span<const std::uint8_t> Curve(const ScreenRenderer& r, std::size_t offset) {
    return r.CurrentScreen().Bytes().subspan(offset, static_cast<std::size_t>(SampleCount(r)));
}

// A non-zero flag adds the elapsed-time row, the duration and the trend cursor; zero shows the
// arrows pictogram instead.
bool ElapsedShown(const ScreenRenderer& r) {
    return r.CurrentScreen().U8(Fields(r).ElapsedFlag) != 0;
}

// --- routines

void DrawSummaryFrame(ScreenRenderer& r, int extra) {
    // Left tabs at the tops of both halves, 68 and 144, 25 pixels high plus `extra`; right tabs
    // hold the scale boxes that ClearSummaryBoxes blanks. The panel spans 34..275 by 68..220.
    r.Gfx().SetForegroundRgb(colour::kWhite);
    DrawTab(r, 1, 68, 34, 93 + extra, 3);
    DrawTab(r, 1, 144, 34, 169 + extra, 3);
    DrawTab(r, 275, 79, 317, 144, 4);
    DrawTab(r, 275, 155, 317, 220, 4);
    DrawPanelFrame(r, 34, 68, 275, 220);
}

void DrawTrendGrid(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    g.SetForegroundRgb(colour::kDimGrey);
    g.SetLineStyle(2);
    g.SetPenWidth(1);
    for (int i = 1; i <= 4; ++i) {
        g.DrawThickLine(35, 144 - 14 * i, 273, 144 - 14 * i);
        g.DrawThickLine(35, 220 - 14 * i, 273, 220 - 14 * i);
    }
    g.SetForegroundRgb(colour::kDimGrey);
    // Ticks 60 pixels apart on both bottom edges, at 94, 154 and 214, where the panel starts at
    // 34.
    for (const int x : {94, 154, 214}) {
        g.DrawVerticalLine(x, 140, 144);
        g.DrawVerticalLine(x, 216, 220);
    }
}

void ClearSummaryBoxes(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    g.SetBackgroundRgb(colour::kWhite);
    // Top value, label and bottom value of each half, matching the y positions used by
    // DrawScaleLabels.
    for (const auto& [y0, y1] : std::array<std::pair<int, int>, 6>{
             {{81, 95}, {102, 118}, {123, 139}, {157, 171}, {178, 194}, {199, 215}}}) {
        g.ClearRectangle(276, y0, 317, y1);
    }
}

void DrawScaleLabels(ScreenRenderer& r) {
    const SummaryFields& f = Fields(r);
    const ScreenData& s = r.CurrentScreen();
    Graphics& g = r.Gfx();
    g.SetTextAlign(align::kCentre);
    g.SetForegroundRgb(UpperColour(r));
    // Each scale is centred at 296: top value at y 81, label at 102, bottom value at 123, and the
    // same 76 pixels lower for the lower half.
    PrintScaledValue(r, ValueTemplate::Plain, s.U8(f.UpperScaleDecimals), s.I16(f.UpperTop), true,
                     296, 81);
    PrintScaledValue(r, ValueTemplate::Plain, s.U8(f.UpperScaleDecimals), s.I16(f.UpperBottom),
                     true, 296, 123);
    g.DrawString(Text(r, f.UpperLabel, kScaleLabelSlot), 296, 102);
    SetLowerColour(r);
    PrintScaledValue(r, ValueTemplate::Plain, s.U8(f.LowerScaleDecimals), s.I16(f.LowerTop), true,
                     296, 157);
    PrintScaledValue(r, ValueTemplate::Plain, s.U8(f.LowerScaleDecimals), s.I16(f.LowerBottom),
                     true, 296, 199);
    g.DrawString(Text(r, f.LowerLabel, kScaleLabelSlot), 296, 178);
}

void DrawMinMaxValues(ScreenRenderer& r) {
    const SummaryFields& f = Fields(r);
    const ScreenData& s = r.CurrentScreen();
    Graphics& g = r.Gfx();
    g.SetTextAlign(align::kRight);
    g.SetForegroundRgb(UpperColour(r));
    // Max values are right-aligned to end at 117 and min values to end at 238; DrawMinMaxLegend
    // puts the units at 119 and 240, just after them.
    PrintSignedField(r, f.UpperMax, f.UpperMinMaxDecimals, 117, 68, text_row::kOverflow44);
    PrintScaledValue(r, ValueTemplate::Plain, s.U8(f.UpperMinMaxDecimals), s.I16(f.UpperMin), true,
                     238, 68);
    if (Kind(r) == screen_kind::kHarmonics) {
        // Harmonics colours the lower extremes by the lower title: blue for the volts RMS text,
        // red for the amps RMS text, black for anything else.
        const DisplayString title = Text(r, f.LowerTitle, kTitleSlot);
        g.SetForegroundRgb(SameText(title, r.ScreenText(text_row::kVoltsRms))  ? colour::kBlue
                           : SameText(title, r.ScreenText(text_row::kAmpsRms)) ? colour::kRed
                                                                               : colour::kBlack);
    } else {
        SetLowerColour(r);
    }
    PrintSignedField(r, f.LowerMax, f.LowerMinMaxDecimals, 117, 144, text_row::kOverflow44);
    PrintScaledValue(r, ValueTemplate::Plain, s.U8(f.LowerMinMaxDecimals), s.I16(f.LowerMin), true,
                     238, 144);
}

void DrawMinMaxLegend(ScreenRenderer& r, RgbColour upper, RgbColour lower) {
    const SummaryFields& f = Fields(r);
    Graphics& g = r.Gfx();
    g.SetTextAlign(align::kLeft);
    g.SetForegroundRgb(colour::kBlack);
    // Max and Min labels go in both halves, next to the markers that DrawLegendMarkers blits at x
    // 39 and 164.
    for (const int y : {68, 144}) {
        g.DrawString(r.ScreenText(text_row::kMax), 47, y);
        g.DrawString(r.ScreenText(text_row::kMin), 172, y);
    }
    g.SetForegroundRgb(upper);
    g.DrawString(Text(r, f.UpperUnit, kUnitSlot), 119, 68);
    g.DrawString(Text(r, f.UpperUnit, kUnitSlot), 240, 68);
    g.SetForegroundRgb(lower);
    g.DrawString(Text(r, f.LowerUnit, kUnitSlot), 119, 144);
    g.DrawString(Text(r, f.LowerUnit, kUnitSlot), 240, 144);
}

void DrawLegendMarkers(ScreenRenderer& r) {
    using pictogram::MarkerCut;
    Graphics& g = r.Gfx();
    // Markers sit 7 pixels below the 68 and 144 text rows.
    g.BlitBitmap(pictogram::MaxMarker(MarkerCut::Full), 39, 75);
    g.BlitBitmap(pictogram::MaxMarker(MarkerCut::Full), 39, 151);
    g.BlitBitmap(pictogram::MinMarker(MarkerCut::Full), 164, 75);
    g.BlitBitmap(pictogram::MinMarker(MarkerCut::Full), 164, 151);
}

// --- frame pass

Step Frame4(ScreenRenderer& r) {
    r.Gfx().SetForegroundRgb(colour::kDimGrey);
    // The divider between the halves is drawn last in the frame pass.
    r.Gfx().DrawHorizontalLine(144, 34, 275);
    return {EndSteps};
}

Step Frame3(ScreenRenderer& r) {
    const SummaryFields& f = Fields(r);
    const ScreenData& s = r.CurrentScreen();
    Graphics& g = r.Gfx();
    // Titles and half labels depend on the kind; the sub-mode picks the phase labels.
    const std::int16_t sub_mode = s.I16(screen_field::kSubMode);
    g.SelectFont(TextFont16);
    g.SetTextAlign(align::kRight);
    switch (Kind(r)) {
    case screen_kind::kVoltsAmpsHertz:
        g.SetForegroundRgb(colour::kBlue);
        g.DrawString(r.ScreenText(text_row::kVoltsRms), 129, 21);
        SetLowerColour(r);
        g.DrawString(Text(r, f.LowerTitle, kTitleSlot), 246, 21);
        g.SetForegroundRgb(colour::kBlack);
        DrawPhaseLabels(r, sub_mode, 18, 19, kLineDigitsX, kLineDigitsY);
        g.SetTextAlign(align::kCentre);
        g.SetForegroundRgb(colour::kBlue);
        g.DrawString(r.ScreenText(text_row::kVolt), 18, 68);
        SetLowerColour(r);
        g.DrawString(Text(r, f.LowerScaleText, kScaleTextSlot), 18, 144);
        break;
    case screen_kind::kPower: {
        g.SetForegroundRgb(colour::kBlack);
        // A non-zero sub-mode shows per-line power, P; sub-mode 0 shows total power, PTot, in both
        // the title and the upper label.
        const int row = sub_mode != 0 ? text_row::kP : text_row::kPTot;
        g.DrawString(r.ScreenText(row), 90, 21);
        g.DrawString(Text(r, f.LowerTitle, kTitleSlot), 208, 21);
        if (sub_mode != 0) {
            DrawPhaseLabels(r, sub_mode, 18, 19, kLineDigitsX, kLineDigitsY);
        } else {
            DrawPhaseLabels(r, 0, 18, 19, 28, 21);
        }
        g.SetTextAlign(align::kCentre);
        g.DrawString(r.ScreenText(row), 18, 68);
        g.DrawString(Text(r, f.LowerScaleText, kScaleTextSlot), 18, 144);
        break;
    }
    default: {
        // The lower scale unit sets the lower colour through ColourByUnit and is also the lower
        // half's label.
        const DisplayString unit = Text(r, f.LowerScaleText, kScaleTextSlot);
        g.DrawString(Text(r, f.UpperTitle, kTitleSlot), 129, 21);
        ColourByUnit(r, unit);
        g.DrawString(Text(r, f.LowerTitle, kTitleSlot), 246, 21);
        g.SetForegroundRgb(colour::kBlack);
        DrawPhaseLabels(r, sub_mode, 18, 19, kLineDigitsX, kLineDigitsY);
        g.SelectFont(TextFont16);
        g.SetTextAlign(align::kCentre);
        g.DrawString(r.ScreenText(text_row::kTHD), 18, 68);
        g.DrawString(Text(r, f.UpperScaleText, kScaleTextSlot), 18, 81);
        ColourByUnit(r, unit);
        g.DrawString(unit, 18, 144);
        g.DrawString(r.ScreenText(text_row::kRmsLabel), 18, 157);
        break;
    }
    }
    // Leaves TextFont16 selected for the value pass.
    g.SelectFont(TextFont16);
    return {Frame4};
}

Step Frame2(ScreenRenderer& r) {
    // Frame2 and Values6 read the same flag, so the arrows and the trend cursor never appear
    // together.
    if (ElapsedShown(r)) {
        DrawElapsedTimeRow(r, Text(r, Fields(r).ElapsedText, kElapsedTextSlot));
    } else {
        r.Gfx().BlitBitmap(pictogram::ArrowsLeftRight, 12, 173);
    }
    return {Frame3};
}

// --- value pass

Step Values6(ScreenRenderer& r) {
    const SummaryFields& f = Fields(r);
    const ScreenData& s = r.CurrentScreen();
    // Only volts/amps/hertz draws the trend cursor in black; other kinds keep the lower colour
    // that Values5 left.
    if (Kind(r) == screen_kind::kVoltsAmpsHertz) {
        r.Gfx().SetForegroundRgb(colour::kBlack);
    }
    if (ElapsedShown(r)) {
        DrawTrendCursor(r, s.U8(f.CursorArrows) != 0, s.I16(f.FirstCursor), s.I16(f.SecondCursor));
    }
    return {EndSteps};
}

Step Values5(ScreenRenderer& r) {
    const SummaryFields& f = Fields(r);
    const int n = SampleCount(r);
    // The upper curve breaks at samples 116 and 232 and the lower curve at 108 and 216; each
    // segment starts where the previous one ended.
    r.Gfx().SetForegroundRgb(UpperColour(r));
    const auto upper = Curve(r, f.UpperCurve);
    DrawTrendSegment(r, 1, std::min(n, 116), upper, 34, 68);
    DrawTrendSegment(r, 116, std::min(n, 232), upper, 34, 68);
    DrawTrendSegment(r, 232, n, upper, 34, 68);
    SetLowerColour(r);
    const auto lower = Curve(r, f.LowerCurve);
    DrawTrendSegment(r, 1, std::min(n, 108), lower, 34, 144);
    DrawTrendSegment(r, 108, std::min(n, 216), lower, 34, 144);
    DrawTrendSegment(r, 216, n, lower, 34, 144);
    return {Values6};
}

Step Values4(ScreenRenderer& r) {
    const SummaryFields& f = Fields(r);
    const ScreenData& s = r.CurrentScreen();
    DrawScaleLabels(r);
    DrawMinMaxValues(r);
    // Four I16 marker positions at consecutive 2-byte offsets.
    const std::array<int, 4> positions{s.I16(f.MarkerPositions), s.I16(f.MarkerPositions + 2),
                                       s.I16(f.MarkerPositions + 4), s.I16(f.MarkerPositions + 6)};
    DrawTrendMarkers(r, positions, Curve(r, f.UpperCurve), Curve(r, f.LowerCurve));
    const bool harmonics = Kind(r) == screen_kind::kHarmonics;
    // In the legend, the harmonics upper unit is black even though the harmonics lower half has
    // its own colour.
    const RgbColour upper = harmonics ? colour::kBlack : UpperColour(r);
    DrawMinMaxLegend(r, upper, LowerColour(r));
    // Restores the upper colour for Values5.
    r.Gfx().SetForegroundRgb(UpperColour(r));
    return {Values5};
}

Step Values3(ScreenRenderer& r) {
    const SummaryFields& f = Fields(r);
    const ScreenData& s = r.CurrentScreen();
    Graphics& g = r.Gfx();
    const bool power = Kind(r) == screen_kind::kPower;
    // Time labels under the panel: x 34 and width 241 put them at 34, 154 and 275, the panel's
    // edges and its middle tick.
    DrawTimeAxisLabels(r, static_cast<unsigned>(f.TimeLabels), 34, 241, 220);
    g.SelectFont(TextFont25);
    g.SetTextAlign(align::kRight);
    g.SetForegroundRgb(UpperColour(r));
    // Present values are right-aligned to end at 144 and 262 for power, or 178 and 295 otherwise;
    // each unit starts 1 to 3 pixels after.
    PrintSignedField(r, f.UpperValue, f.UpperValueDecimals, power ? 144 : 178, 19,
                     text_row::kOverflow45);
    SetLowerColour(r);
    PrintSignedField(r, f.LowerValue, f.LowerValueDecimals, power ? 262 : 295, 19,
                     text_row::kOverflow45);
    g.SelectFont(TextFont16);
    g.SetTextAlign(align::kLeft);
    if (ElapsedShown(r)) {
        // The elapsed time is passed as 4 raw bytes.
        DrawDuration(r, s.Bytes().subspan(f.Elapsed, 4));
    }
    SetLowerColour(r);
    g.DrawString(Text(r, f.LowerUnit, kUnitSlot), power ? 263 : 298, 21);
    g.SetForegroundRgb(UpperColour(r));
    g.DrawString(Text(r, f.UpperUnit, kUnitSlot), power ? 145 : 181, 21);
    return {Values4};
}

Step Values2(ScreenRenderer& r) {
    DrawTrendGrid(r);
    r.Gfx().SetForegroundRgb(colour::kBlack);
    return {Values3};
}

} // namespace

// The first label is centred at x and the second at x + (w - 1) / 2; the third is centred at x +
// w, or for events left-aligned from x + w - 5. The function always leaves left alignment set.
void DrawTimeAxisLabels(ScreenRenderer& r, unsigned offset, int x, int w, int y) {
    Graphics& g = r.Gfx();
    const ScreenData& s = r.CurrentScreen();
    constexpr std::size_t kLabelSlot = 16;
    g.SetTextAlign(align::kCentre);
    g.DrawString(s.Text(offset, kLabelSlot), x, y);
    g.DrawString(s.Text(offset + kLabelSlot, kLabelSlot), x + (w - 1) / 2, y);
    if (Kind(r) == screen_kind::kEvents) {
        g.SetTextAlign(align::kLeft);
        g.DrawString(s.Text(offset + 2 * kLabelSlot, kLabelSlot), x + w - 5, y);
    } else {
        g.DrawString(s.Text(offset + 2 * kLabelSlot, kLabelSlot), x + w, y);
    }
    g.SetTextAlign(align::kLeft);
}

Step SummaryFrameSteps(ScreenRenderer& r) {
    const bool harmonics = Kind(r) == screen_kind::kHarmonics;
    // ClearWorkArea gets false only for harmonics in sub-mode 4.
    const bool arrows = !harmonics || r.CurrentScreen().I16(screen_field::kSubMode) != 4;
    ClearWorkArea(r, arrows);
    // Harmonics tabs are 3 pixels taller.
    DrawSummaryFrame(r, harmonics ? 3 : 0);
    r.Gfx().SetForegroundRgb(colour::kBlack);
    return {Frame2};
}

// Entry of the summary value pass: it blanks the scale boxes, the present-value areas (whose
// widths vary by kind), the strip at 48..62, the time-label row and both halves inside the frame,
// then redraws the legend markers that the half clears erase.
Step SummaryValueSteps(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    r.Driver().SetMode(0);
    g.SetGlyphMode(glyph_mode::kTransparent);
    ClearSummaryBoxes(r);
    switch (Kind(r)) {
    case screen_kind::kPower:
        g.ClearRectangle(90, 19, 173, 44);
        g.ClearRectangle(208, 19, 292, 44);
        break;
    case screen_kind::kHarmonics:
        g.ClearRectangle(131, 19, 199, 44);
        g.ClearRectangle(248, 19, 319, 44);
        break;
    default:
        g.ClearRectangle(131, 19, 203, 44);
        g.ClearRectangle(248, 19, 319, 44);
        break;
    }
    g.ClearRectangle(28, 48, 120, 62);
    // The time-label row; for power it stops at x 315.
    g.ClearRectangle(0, 221, Kind(r) == screen_kind::kPower ? 315 : 319, 234);
    // Both halves are cleared separately, so the divider at 144 stays.
    g.ClearRectangle(35, 69, 274, 143);
    g.ClearRectangle(35, 145, 274, 219);
    DrawLegendMarkers(r);
    return {Values2};
}

} // namespace senvora::graphics
