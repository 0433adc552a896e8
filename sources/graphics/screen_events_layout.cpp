// The events screens (kind 4): the summary view (4) plots two curves between the event
// thresholds with the trigger, the counters and the time of the event; the readings view (5)
// describes one event.

#include "sources/graphics/screen_furniture.h"
#include "sources/graphics/screen_pictograms.h"
#include "sources/graphics/screen_renderer.h"
#include "sources/graphics/screen_steps.h"

#include <algorithm>

namespace senvora::graphics {
namespace {

// Fields of kind 4, with the slot of every text.
namespace field {
// Offsets into the 708 bytes of kind-4 screen data; each paired Slot is the byte length read for
// that text.
constexpr std::size_t kTitle = 42, kTitleSlot = 18;
constexpr std::size_t kUpperThreshold = 60;
constexpr std::size_t kLowerThreshold = 62;
constexpr std::size_t kThresholdDecimals = 64;
constexpr std::size_t kReferenceLine = 66;
constexpr std::size_t kLowerLine = 67;
constexpr std::size_t kUpperLine = 68;
constexpr std::size_t kTitleRowText = 69, kTitleRowTextSlot = 17;
constexpr std::size_t kEventNumber = 86;
constexpr std::size_t kDescription = 88, kDescriptionSlot = 26;
constexpr std::size_t kCounterWord = 96, kCounterWordSlot = 4;
constexpr std::size_t kFirstCounter = 100;
constexpr std::size_t kSecondCounter = 102;
// Three bytes, 105 to 107.
constexpr std::size_t kEventTime = 105; // hours, minutes, seconds
constexpr std::size_t kTimeLabels = 108;
constexpr std::size_t kMessage = 114, kMessageSlot = 42;
constexpr std::size_t kLowerBandCount = 156;
constexpr std::size_t kUpperBandCount = 158;
constexpr std::size_t kBandUnit = 160, kBandUnitSlot = 8;
constexpr std::size_t kAfterCountersSecond = 168, kAfterCountersSecondSlot = 3;
constexpr std::size_t kAfterCountersFirst = 171, kAfterCountersFirstSlot = 27;
constexpr std::size_t kSampleCount = 198;
// Each curve holds one byte per sample, a row offset below y 82; the curves start 240 bytes apart,
// and the trigger follows the black one.
constexpr std::size_t kSecondCurve = 200; // red
constexpr std::size_t kFirstCurve = 440;  // black
constexpr std::size_t kTrigger = 680;
} // namespace field

const ScreenData& Screen(const ScreenRenderer& r) {
    return r.CurrentScreen();
}

// The stored count clamped to 0..kMaxCurveSamples, so a negative count gives empty curves.
int SampleCount(const ScreenRenderer& r) {
    return ClampCount(Screen(r).I16(field::kSampleCount), kMaxCurveSamples);
}

// Only the first SampleCount bytes of a curve; DrawTrendSegment never indexes past this span.
std::span<const std::uint8_t> Curve(const ScreenRenderer& r, std::size_t offset) {
    return Screen(r).Bytes().subspan(offset, static_cast<std::size_t>(SampleCount(r)));
}

// Right-aligned so that it ends at x 319 on the title row. With names it reads like " A=+10.0% /
// B=-10.0%  " (upper 100, lower 100, one decimal); without names the "A=" and "B=" parts are left
// out.
void DrawThresholdText(ScreenRenderer& r, bool named) {
    const ScreenData& s = Screen(r);
    const int decimals = s.U8(field::kThresholdDecimals);
    ScreenTextBuilder text;
    text.Add(" ");
    if (named) {
        text.Add(r.ScreenText(text_row::kA)).Add("=");
    }
    // The upper threshold always carries a sign, "+" included.
    text.AddScaled(s.U16(field::kUpperThreshold), decimals, true).Add("% / ");
    if (named) {
        text.Add(r.ScreenText(text_row::kA + 1)).Add("=");
    }
    // U16 is never negative, so AddScaled adds no sign of its own; the "-" is literal.
    text.Add("-").AddScaled(s.U16(field::kLowerThreshold), decimals).Add("%  ");
    r.Gfx().SetTextAlign(align::kRight);
    r.Gfx().DrawString(text.Text(), 319, 19);
}

// Hours, minutes and seconds, each at least two digits, then two blanks, right-aligned at x 319 on
// row 35. For 23, 59 and 7 this gives something like "23:59:07  ".
void DrawEventTime(ScreenRenderer& r) {
    const ScreenData& s = Screen(r);
    ScreenTextBuilder text;
    text.AddUnsigned(s.U8(field::kEventTime), 2)
        .Add(":")
        .AddUnsigned(s.U8(field::kEventTime + 1), 2)
        .Add(":")
        .AddUnsigned(s.U8(field::kEventTime + 2), 2)
        .Add("  ");
    r.Gfx().SetTextAlign(align::kRight);
    r.Gfx().DrawString(text.Text(), 319, 35);
}

// Twenty-three ticks at x 43..263, every 10 pixels, on rows 215..217. The three at 93, 153 and 213
// fall on ticks that are already drawn and lengthen them by one row.
void DrawTimeTicks(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    for (int k = 10; k <= 230; k += 10) {
        g.DrawVerticalLine(33 + k, 215, 217);
    }
    for (const int x : {93, 153, 213}) {
        g.DrawVerticalLine(x, 214, 217);
    }
}

// The counter row at y 62. The texts after the counters start at x 154, and the counter word is
// centred at 103, between the grey tab (71..89) and the box (118..155). Then come the black tab
// 34..71 and the box holding the two counters in white, and the light-grey tab with the arrows.
// Each counter is padded with spaces to three places, so 7 prints as "  7".
void DrawEventCounters(ScreenRenderer& r) {
    const ScreenData& s = Screen(r);
    Graphics& g = r.Gfx();
    r.Driver().SetMode(0);
    g.SetForegroundRgb(colour::kBlack);
    g.SetTextAlign(align::kLeft);
    ScreenTextBuilder after;
    after.Add(" ")
        .Add(s.Text(field::kAfterCountersFirst, field::kAfterCountersFirstSlot))
        .Add(s.Text(field::kAfterCountersSecond, field::kAfterCountersSecondSlot));
    g.DrawString(after.Text(), 154, 62);
    g.SetTextAlign(align::kCentre);
    g.DrawString(s.Text(field::kCounterWord, field::kCounterWordSlot), 103, 62);
    g.SetTextAlign(align::kLeft);
    g.SetForegroundRgb(colour::kBlack);
    DrawTab(r, 34, 62, 71, 78, 3);
    DrawFramedBox(r, 118, 62, 155, 78);
    g.SetForegroundRgb(colour::kLightGrey);
    DrawTab(r, 71, 62, 89, 78, 4);
    g.SetForegroundRgb(colour::kWhite);
    ScreenTextBuilder first;
    first.AddUnsigned(s.U16(field::kFirstCounter), 3, ' ');
    g.SetTextCursor(36, 62);
    g.DrawTextAtCursor(first.Text());
    ScreenTextBuilder second;
    second.AddUnsigned(s.U16(field::kSecondCounter), 3, ' ');
    g.SetTextCursor(120, 62);
    g.DrawTextAtCursor(second.Text());
    g.BlitBitmap(pictogram::ArrowsUpDown, 73, 64);
}

void DrawEventGrid(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    g.SetForegroundRgb(colour::kRed);
    // The stored offset is relative to the plot top at y 82.
    g.DrawHorizontalLine(Screen(r).U8(field::kReferenceLine) + 82, 34, 273);
    g.SetForegroundRgb(colour::kDimGrey);
    // The grid leaves line style 2 and pen width 1 set. SummaryValues3 sets style 0 again before
    // the curves.
    g.SetLineStyle(2);
    g.SetPenWidth(1);
    for (int i = 1; i <= 6; ++i) {
        // Six lines at y 196, 174, 152, 130, 108 and 86.
        g.DrawThickLine(34, 218 - 22 * i, 273, 218 - 22 * i);
    }
}

// The white tabs flank the plot (33..274): the left one is open on its right side and the right
// one on its left. The ticks are drawn here in white; the value steps draw them again in dim grey.
void DrawEventFrame(ScreenRenderer& r) {
    r.Gfx().SetForegroundRgb(colour::kWhite);
    DrawTab(r, 1, 82, 33, 218, 3);
    DrawTab(r, 274, 82, 318, 218, 4);
    DrawTimeTicks(r);
    DrawPanelFrame(r, 33, 82, 274, 218);
}

// A yellow bracket at x 29 joins each threshold row to its label row: the lower line a to 210 and
// the upper line b to 90. min/max draws the join whichever side of the label row the threshold
// lies. The labels use the same names as DrawThresholdText: kA for the upper and kA+1 for the
// lower.
void DrawThresholdLines(ScreenRenderer& r) {
    const ScreenData& s = Screen(r);
    Graphics& g = r.Gfx();
    const int a = s.U8(field::kLowerLine) + 82;
    const int b = s.U8(field::kUpperLine) + 82;
    g.SetForegroundRgb(colour::kYellow);
    g.DrawHorizontalLine(a, 29, 33);
    g.DrawHorizontalLine(b, 29, 33);
    g.DrawHorizontalLine(210, 23, 29);
    g.DrawHorizontalLine(90, 23, 29);
    g.DrawVerticalLine(29, std::min(a, 210), std::max(a, 210));
    g.DrawVerticalLine(29, std::min(b, 90), std::max(b, 90));
    g.SelectFont(TextFont16);
    g.SetForegroundRgb(colour::kBlack);
    g.SetTextAlign(align::kCentre);
    g.DrawString(r.ScreenText(text_row::kA + 1), 16, 202);
    g.DrawString(r.ScreenText(text_row::kA), 16, 82);
    g.DrawString(r.ScreenText(42), 16, 142); // "%"
    g.DrawString(s.Text(field::kBandUnit, field::kBandUnitSlot), 296, 144);
}

// The trigger reads the red curve's sample t (1-based): only a trigger on the curve is drawn.
void DrawEventMarker(ScreenRenderer& r) {
    const ScreenData& s = Screen(r);
    Graphics& g = r.Gfx();
    const int t = s.I16(field::kTrigger);
    if (t < 1 || t > SampleCount(r)) {
        return;
    }
    // Sample t-1 (0-based) of the red curve. x = 33 + t is the column DrawTrendSegment gives that
    // sample.
    const int c = s.U8(field::kSecondCurve - 1 + static_cast<std::size_t>(t));
    const int x = 33 + t;
    // Near the left edge the stem leans right, and near the right edge (t > 235) it leans left, so
    // the marker stays inside the plot. For example, t = 3 gives x 36, a line to 41, and the
    // bitmap at 41.
    if (t < 5) {
        g.DrawThickLine(x, c + 85, x + 5, c + 90);
        g.BlitBitmap(pictogram::TriggerMarker, x + 5, c + 90);
    } else if (t <= 235) {
        g.DrawVerticalLine(x, c + 85, c + 92);
        g.BlitBitmap(pictogram::TriggerMarker, x - 3, c + 92);
    } else {
        g.DrawThickLine(x, c + 85, x - 5, c + 90);
        g.BlitBitmap(pictogram::TriggerMarker, x - 11, c + 90);
    }
}

void DrawEventCurve(ScreenRenderer& r, std::size_t offset) {
    // Four segments share their end samples, so they join. When n is small the later segments get
    // from > to and draw nothing; n = 1 plots one point through the (1, 1) case.
    const int n = SampleCount(r);
    const auto curve = Curve(r, offset);
    DrawTrendSegment(r, 1, std::min(n, 63), curve, 33, 82);
    DrawTrendSegment(r, 63, std::min(n, 126), curve, 33, 82);
    DrawTrendSegment(r, 126, std::min(n, 189), curve, 33, 82);
    DrawTrendSegment(r, 189, n, curve, 33, 82);
}

// --- summary

Step SummaryFrame3(ScreenRenderer& r) {
    // Each step draws one part and returns the step that follows; EndSteps ends the chain.
    DrawThresholdLines(r);
    r.Gfx().SetForegroundRgb(colour::kBlack);
    DrawTimeAxisLabels(r, field::kTimeLabels, 33, 241, 220);
    return {EndSteps};
}

Step SummaryFrame2(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    g.SetTextAlign(align::kRight);
    // The title-row text is right-aligned so that it ends at x 250, left of the event time.
    g.DrawString(Screen(r).Text(field::kTitleRowText, field::kTitleRowTextSlot), 250, 35);
    g.SetTextAlign(align::kLeft);
    g.SelectFont(TextFont16);
    g.SetForegroundRgb(colour::kBlack);
    DrawThresholdText(r, true);
    DrawEventFrame(r);
    return {SummaryFrame3};
}

Step SummaryValues5(ScreenRenderer& r) {
    const ScreenData& s = Screen(r);
    Graphics& g = r.Gfx();
    g.SetForegroundRgb(colour::kBlack);
    // The marker and the numbers are drawn after both curves so they stay on top. The band counts
    // fill the boxes cleared at rows 100 and 188, and the time fills 252..319.
    DrawEventMarker(r);
    g.SetTextAlign(align::kCentre);
    ScreenTextBuilder upper;
    upper.AddUnsigned(s.U16(field::kUpperBandCount));
    g.DrawString(upper.Text(), 296, 100);
    ScreenTextBuilder lower;
    lower.AddUnsigned(s.U16(field::kLowerBandCount));
    g.DrawString(lower.Text(), 296, 188);
    DrawEventTime(r);
    return {EndSteps};
}

Step SummaryValues4(ScreenRenderer& r) {
    // The red curve is drawn after the black one, so it shows where they cross.
    r.Gfx().SetForegroundRgb(colour::kRed);
    DrawEventCurve(r, field::kSecondCurve);
    return {SummaryValues5};
}

Step SummaryValues3(ScreenRenderer& r) {
    r.Gfx().SetForegroundRgb(colour::kBlack);
    r.Gfx().SetLineStyle(0);
    DrawEventCurve(r, field::kFirstCurve);
    return {SummaryValues4};
}

Step SummaryValues2(ScreenRenderer& r) {
    DrawEventGrid(r);
    return {SummaryValues3};
}

// --- readings

Step ReadingsFrame2(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    DrawThresholdText(r, false);
    g.SetForegroundRgb(colour::kBlack);
    g.SetGlyphMode(glyph_mode::kTransparent);
    g.SetTextAlign(align::kLeft);
    g.DrawString(Screen(r).Text(field::kDescription, field::kDescriptionSlot), 32, 55);
    g.SetTextAlign(align::kCentre);
    // NormalizeDisplayString rewrites the message bytes inside the screen data itself before they
    // are drawn centred at x 160.
    const auto message = Screen(r).MutableText(field::kMessage, field::kMessageSlot);
    NormalizeDisplayString(message);
    g.DrawString(message, 160, 110);
    return {EndSteps};
}

// Clears the work area without arrows and draws the title right-aligned so that it ends at x, on
// row 19 just below the header.
void TitleRow(ScreenRenderer& r, int x) {
    Graphics& g = r.Gfx();
    ClearWorkArea(r, false);
    g.SelectFont(TextFont16);
    g.SetForegroundRgb(colour::kBlack);
    g.SetTextAlign(align::kRight);
    g.DrawString(Screen(r).Text(field::kTitle, field::kTitleSlot), x, 19);
    g.SetTextAlign(align::kLeft);
}

} // namespace

Step EventsSummaryFrameSteps(ScreenRenderer& r) {
    TitleRow(r, 153);
    return {SummaryFrame2};
}

Step EventsSummaryValueSteps(ScreenRenderer& r) {
    const ScreenData& s = Screen(r);
    Graphics& g = r.Gfx();
    r.Driver().SetMode(0);
    g.SetGlyphMode(glyph_mode::kTransparent);
    g.SetBackgroundRgb(colour::kWhite);
    g.ClearRectangle(275, 100, 317, 116);
    g.ClearRectangle(275, 188, 317, 204);
    g.ClearRectangle(252, 35, 319, 51);
    // The value regions go back to white before they are redrawn.
    g.ClearRectangle(13, 62, 291, 79);
    const int a = s.U8(field::kLowerLine);
    const int b = s.U8(field::kUpperLine);
    // Yellow fills the rows above the upper line (83..b+82) and below the lower line (a+82..217),
    // and white fills the rows between them. This presumes b < a. For b 20 and a 100, yellow
    // covers 83..102 and 182..217 and white covers 103..181, so the two threshold rows stay
    // yellow.
    g.SetBackgroundRgb(colour::kYellow);
    g.ClearRectangle(34, 83, 273, b + 82);
    g.ClearRectangle(34, a + 82, 273, 217);
    g.SetBackgroundRgb(colour::kWhite);
    g.ClearRectangle(34, b + 83, 273, a + 81);
    DrawEventCounters(r);
    g.SetForegroundRgb(colour::kDimGrey);
    // The yellow band reaches row 217 and covers the ticks, so they are drawn again.
    DrawTimeTicks(r);
    return {SummaryValues2};
}

Step EventsReadingsFrameSteps(ScreenRenderer& r) {
    TitleRow(r, 168);
    return {ReadingsFrame2};
}

Step EventsReadingsValueSteps(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    r.Driver().SetMode(0);
    g.SetGlyphMode(glyph_mode::kTransparent);
    g.SetForegroundRgb(colour::kBlack);
    g.SetBackgroundRgb(colour::kWhite);
    // Clears the time area and the number cell left of the description.
    g.ClearRectangle(272, 35, 319, 51);
    g.SetTextAlign(align::kRight);
    g.ClearRectangle(0, 55, 30, 71);
    g.SetBackgroundRgb(colour::kBlack);
    g.SetForegroundRgb(colour::kWhite);
    // In opaque mode the black background fills each glyph cell, so the event number shows white
    // on black, right-aligned so that it ends at x 25.
    g.SetGlyphMode(glyph_mode::kOpaque);
    ScreenTextBuilder number;
    number.AddUnsigned(Screen(r).U16(field::kEventNumber));
    g.DrawString(number.Text(), 25, 55);
    return {EndSteps};
}

} // namespace senvora::graphics
