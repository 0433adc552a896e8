/*
 * Building blocks that the screen layouts share: a fixed-capacity text builder for integers and
 * scaled readings, the header bar (colour, symbol, title, supply icon, date and clock), value
 * printing with a mark text for missing readings, and line and phase names chosen by wiring and
 * phase naming. It also draws tab and frame shapes and trend curves with their markers and cursor.
 * Every routine reads the current screen through ScreenRenderer::CurrentScreen and draws through
 * its Graphics. Only the header texts save and restore the drawing state; the rest leave colours,
 * font and alignment changed for whatever the layout draws next.
 */
#include "sources/graphics/screen_furniture.h"

#include "sources/graphics/screen_pictograms.h"
#include "sources/graphics/screen_renderer.h"

#include <algorithm>

namespace senvora::graphics {

ScreenTextBuilder& ScreenTextBuilder::Add(std::string_view text) {
    // Each byte of the text is taken as a code.
    for (const char c : text) {
        AddCode(static_cast<std::uint8_t>(c));
    }
    return *this;
}

ScreenTextBuilder& ScreenTextBuilder::Add(DisplayString text) {
    // Stops at the first 0 or at the end of the span, whichever comes first.
    for (const std::uint8_t b : text) {
        if (b == 0) {
            break;
        }
        AddCode(b);
    }
    return *this;
}

ScreenTextBuilder& ScreenTextBuilder::AddCode(std::uint8_t code) {
    // One byte is always kept for the terminating 0, so a buffer of N bytes holds N-1 codes. Codes
    // beyond that are dropped silently.
    if (size_ + 1 < bytes_.size()) {
        bytes_[size_++] = code;
        bytes_[size_] = 0;
    }
    return *this;
}

// Digits are collected least significant first, padded up to min_digits, and then emitted in
// reverse. For 7 with 3 and ' ' this gives "  7"; 123 with 2 gets no padding. A uint64 has at most
// 20 digits, so the cap never cuts one.
ScreenTextBuilder& ScreenTextBuilder::AddUnsigned(std::uint64_t value, int min_digits, char pad) {
    std::array<char, 24> digits{};
    int n = 0;
    do {
        digits[static_cast<std::size_t>(n++)] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0 && n < 20);
    for (int i = n; i < min_digits; ++i) {
        AddCode(static_cast<std::uint8_t>(pad));
    }
    while (n > 0) {
        AddCode(static_cast<std::uint8_t>(digits[static_cast<std::size_t>(--n)]));
    }
    return *this;
}

ScreenTextBuilder& ScreenTextBuilder::AddSigned(std::int64_t value) {
    if (value < 0) {
        AddCode('-');
        // The negation is done in unsigned arithmetic, so INT64_MIN converts without overflow.
        return AddUnsigned(0 - static_cast<std::uint64_t>(value));
    }
    return AddUnsigned(static_cast<std::uint64_t>(value));
}

ScreenTextBuilder& ScreenTextBuilder::AddScaled(std::int64_t raw, int decimals, bool plus) {
    // Readings are whole counts of 10^-decimals: placing the decimal point in the integer is
    // what "%.Nf" of the divided value prints, without a rounding step or a locale.
    decimals = ClampDecimals(decimals);
    if (raw < 0) {
        AddCode('-');
    } else if (plus) {
        AddCode('+');
    }
    const std::uint64_t magnitude =
        raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    std::uint64_t divisor = 1;
    for (int i = 0; i < decimals; ++i) {
        divisor *= 10;
    }
    AddUnsigned(magnitude / divisor);
    if (decimals > 0) {
        AddCode('.');
        // The fraction is padded to exactly `decimals` digits.
        AddUnsigned(magnitude % divisor, decimals);
    }
    return *this;
}

int ClampDecimals(int decimals) {
    return std::clamp(decimals, 0, kMaxDecimals);
}

int ClampCount(int count, int limit) {
    return std::clamp(count, 0, limit);
}

// --- header

bool LightBlueHeader(const ScreenRenderer& r) {
    const ScreenData& s = r.CurrentScreen();
    // The same condition that SelectHeaderSymbol tests first: a set colour flag or view 3.
    return s.U8(screen_field::kHeaderColourFlag) != 0 || s.I16(screen_field::kViewCode) == 3;
}

namespace {

RgbColour HeaderColour(const ScreenRenderer& r) {
    return LightBlueHeader(r) ? colour::kLightBlue : colour::kYellow;
}

// Checked in order: the light-blue case, views 1 and 2, then the logging flag, with the hold flag
// choosing the variant.
pictogram::HeaderSymbol SelectHeaderSymbol(const ScreenData& s) {
    using pictogram::HeaderSymbol;
    const std::int16_t view = s.I16(screen_field::kViewCode);
    if (s.U8(screen_field::kHeaderColourFlag) != 0 || view == 3) {
        return HeaderSymbol::Camera;
    }
    if (view == 1) {
        return HeaderSymbol::FramedBox;
    }
    if (view == 2) {
        return HeaderSymbol::Sheet;
    }
    const bool hold = s.U8(screen_field::kHoldFlag) != 0;
    if (s.U8(screen_field::kLoggingFlag) != 0) {
        return hold ? HeaderSymbol::DiscHold : HeaderSymbol::Disc;
    }
    return hold ? HeaderSymbol::TriangleHold : HeaderSymbol::Triangle;
}

// Draws a header text right-aligned at x in the header's colours, leaving the drawing state as
// it found it.
void DrawHeaderText(ScreenRenderer& r, DisplayString text, int x) {
    Graphics& g = r.Gfx();
    // A copy of the whole state, handed back in full by RestoreState, so callers see no change.
    const DrawingState saved = g.SaveState();
    g.SetBackgroundRgb(HeaderColour(r));
    g.SetForegroundRgb(colour::kBlack);
    g.SelectFont(TextFont16);
    g.SetGlyphMode(glyph_mode::kOpaque);
    g.SetTextAlign(align::kRight);
    g.DrawString(text, x, 1);
    g.RestoreState(saved);
}

} // namespace

void DrawScreenHeader(ScreenRenderer& r) {
    DrawHeaderBar(r);
    // The five time bytes from offset 32: year - 2000, month, day, hour, minute.
    const auto time = r.CurrentScreen().Bytes().subspan(screen_field::kTime, 5);
    DrawHeaderDateTime(r, time);
}

// Leaves the header colour as background and transparent glyphs set.
void DrawHeaderBar(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    const ScreenData& s = r.CurrentScreen();
    g.SetBackgroundRgb(HeaderColour(r));
    g.ClearRectangle(0, 0, 319, 18);
    g.SelectFont(TextFont16);
    g.SetGlyphMode(glyph_mode::kTransparent);
    DrawHeaderSymbol(r);
    g.SetForegroundRgb(colour::kBlack);
    g.SetTextAlign(align::kLeft);
    const auto title = s.MutableText(screen_field::kTitle, screen_field::kTitleLength);
    // The title is normalised in place inside the screen data.
    NormalizeDisplayString(title);
    g.DrawString(title, 35, 1);
    DrawHeaderIcon(r, s.I16(screen_field::kSupplySymbol));
}

void DrawHeaderSymbol(ScreenRenderer& r) {
    const ScreenData& s = r.CurrentScreen();
    // View 0 leaves the bar without a symbol.
    if (s.I16(screen_field::kViewCode) == 0) {
        return;
    }
    r.Gfx().BlitBitmap(pictogram::HeaderButton(SelectHeaderSymbol(s), LightBlueHeader(r)), 0, 0);
}

void DrawHeaderIcon(ScreenRenderer& r, int supply) {
    Graphics& g = r.Gfx();
    g.SetBackgroundRgb(HeaderColour(r));
    // Clears the icon cell first so a previous icon does not show through.
    g.ClearRectangle(160, 0, 186, 18);
    g.BlitBitmap(pictogram::SupplySymbol(supply, LightBlueHeader(r)), 160, 1);
}

void DrawHeaderDateTime(ScreenRenderer& r, std::span<const std::uint8_t> time) {
    if (time.size() < 5) {
        return;
    }
    ScreenTextBuilder text;
    // The year byte is offset from 2000, so 24, 12, 31, 23, 59 gives "2024-12-31, 23:59".
    text.AddUnsigned(time[0] + 2000u)
        .Add("-")
        .AddUnsigned(time[1], 2)
        .Add("-")
        .AddUnsigned(time[2], 2)
        .Add(", ")
        .AddUnsigned(time[3], 2)
        .Add(":")
        .AddUnsigned(time[4], 2);
    DrawHeaderText(r, text.Text(), 314);
}

void DrawHeaderClock(ScreenRenderer& r, std::uint32_t hours, unsigned minutes, unsigned seconds) {
    ScreenTextBuilder text;
    // Hours are not padded and may exceed 24.
    text.AddUnsigned(hours).Add(":").AddUnsigned(minutes, 2).Add(":").AddUnsigned(seconds, 2);
    DrawHeaderText(r, text.Text(), 155);
}

void DrawPackedHeaderClock(ScreenRenderer& r, std::uint32_t packed) {
    // Packed bytes, low to high: days, hours, minutes, seconds. Days fold into hours, so 2 days
    // and 3 hours show as 51.
    const std::uint32_t days = packed & 0xFF;
    const std::uint32_t hours = (packed >> 8) & 0xFF;
    DrawHeaderClock(r, days * 24 + hours, (packed >> 16) & 0xFF, packed >> 24);
}

// --- values

void PrintScaledValue(ScreenRenderer& r, ValueTemplate tmpl, int decimals, std::int64_t raw,
                      bool at, int x, int y) {
    ScreenTextBuilder text;
    // Signed readings always show their sign; Total appends the subscript code after the number.
    text.AddScaled(raw, decimals, tmpl == ValueTemplate::Signed);
    if (tmpl == ValueTemplate::Total) {
        text.AddCode(static_cast<std::uint8_t>(symbol::kSubscriptTot));
    }
    // With at, the text goes to (x, y) with the current alignment; otherwise it is drawn from the
    // text cursor, which advances.
    if (at) {
        r.Gfx().DrawString(text.Text(), x, y);
    } else {
        r.Gfx().DrawTextAtCursor(text.Text());
    }
}

void PrintValueOrMark(ScreenRenderer& r, bool is_mark, std::int64_t raw, int decimals, int x, int y,
                      int mark_row) {
    if (is_mark) {
        // The text of mark_row replaces the number.
        r.Gfx().DrawString(r.ScreenText(mark_row), x, y);
        return;
    }
    PrintScaledValue(r, ValueTemplate::Plain, decimals, raw, true, x, y);
}

void PrintSignedField(ScreenRenderer& r, std::size_t value, std::size_t decimals, int x, int y,
                      int mark_row) {
    const ScreenData& s = r.CurrentScreen();
    const std::int16_t raw = s.I16(value);
    // 0x7FFF marks a missing signed reading.
    PrintValueOrMark(r, raw == 0x7FFF, raw, s.U8(decimals), x, y, mark_row);
}

void PrintUnsignedField(ScreenRenderer& r, std::size_t value, std::size_t decimals, int x, int y,
                        int mark_row) {
    const ScreenData& s = r.CurrentScreen();
    const std::uint16_t raw = s.U16(value);
    // 0xFFFF marks a missing unsigned reading.
    PrintValueOrMark(r, raw == 0xFFFF, raw, s.U8(decimals), x, y, mark_row);
}

bool SameText(DisplayString a, DisplayString b) {
    std::size_t i = 0;
    for (;; ++i) {
        // Past its end a span reads as 0, so "V" in a four-byte slot filled with zeros equals a
        // one-byte "V". The loop stops at the first difference or the shared 0.
        const std::uint8_t ca = i < a.size() ? a[i] : 0;
        const std::uint8_t cb = i < b.size() ? b[i] : 0;
        if (ca != cb) {
            return false;
        }
        if (ca == 0) {
            return true;
        }
    }
}

void ColourByUnit(ScreenRenderer& r, DisplayString unit) {
    // Volts are blue, amps red, and any other unit black.
    if (SameText(unit, r.ScreenText(text_row::kVolt))) {
        r.Gfx().SetForegroundRgb(colour::kBlue);
    } else if (SameText(unit, r.ScreenText(text_row::kAmp))) {
        r.Gfx().SetForegroundRgb(colour::kRed);
    } else {
        r.Gfx().SetForegroundRgb(colour::kBlack);
    }
}

// --- labels

DisplayString LineName(const ScreenRenderer& r, int line, bool delta) {
    const bool letters = r.CurrentScreen().U8(screen_field::kPhaseNaming) != 0;
    if (line == 4) {
        return delta ? DisplayString{} : r.ScreenText(text_row::kL1 + 3);
    }
    if (line < 1 || line > 3) {
        return {};
    }
    const int first = delta ? (letters ? text_row::kAB : text_row::kL12)
                            : (letters ? text_row::kA : text_row::kL1);
    return r.ScreenText(first + line - 1);
}

void DrawLineLabels(ScreenRenderer& r) {
    Graphics& g = r.Gfx();
    g.SelectFont(TextFont25);
    g.SetTextAlign(align::kCentre);
    g.SetForegroundRgb(colour::kWhite);
    const std::int16_t wiring = r.CurrentScreen().I16(screen_field::kWiring);
    // Split phase shows 2 lines and single phase 1. Three-phase with neutral shows 3 plain names.
    // Any other wiring value shows 3 names of line pairs.
    int lines = 3;
    bool delta = false;
    if (wiring == wiring::kSplitPhase) {
        lines = 2;
    } else if (wiring == wiring::kSinglePhase) {
        lines = 1;
    } else if (wiring != wiring::kThreePhaseNeutral) {
        delta = true;
    }
    for (int line = 1; line <= lines; ++line) {
        // The rows sit 53 pixels apart: y 71, 124 and 177.
        g.DrawString(LineName(r, line, delta), 17, 71 + 53 * (line - 1));
    }
}

void DrawPhaseLabels(ScreenRenderer& r, int which, int x, int y, int x2, int y2) {
    Graphics& g = r.Gfx();
    const ScreenData& s = r.CurrentScreen();
    g.SelectFont(TextFont25);
    g.SetTextAlign(align::kLeft);
    const std::int16_t wiring = s.I16(screen_field::kWiring);
    // Which 0 draws one combined label. With letters it is a single text; otherwise it is "L"
    // followed by a digit or a range in the small font. Every path of this branch ends with
    // TextFont16 selected.
    if (which == 0) {
        if (s.U8(screen_field::kPhaseNaming) != 0) {
            const int row = wiring == wiring::kSinglePhase  ? text_row::kA
                            : wiring == wiring::kSplitPhase ? text_row::kAB
                                                            : 96; // "A-C"
            g.DrawString(r.ScreenText(row), x, y);
            g.SelectFont(TextFont16);
            return;
        }
        g.DrawString(r.ScreenText(92), x, y); // "L"
        if (wiring == wiring::kSinglePhase) {
            g.DrawString(r.ScreenText(95), x2, y); // "1"
            g.SelectFont(TextFont16);
            return;
        }
        g.SelectFont(TextFont16);
        g.DrawString(r.ScreenText(wiring == wiring::kSplitPhase ? 94 : 93), x2, y2);
        return;
    }
    if (which < 1 || which > 4) {
        return; // a sub-mode the instrument never stores names no line
    }
    bool delta = wiring != wiring::kThreePhaseNeutral && wiring != wiring::kSinglePhase &&
                 wiring != wiring::kSplitPhase;
    // On harmonics screens, phase names are used despite delta wiring in two cases: view 5 with
    // the value at 182 in 0..2, or view 4 with the value at 698 equal to 1.
    if (delta && s.I16(screen_field::kScreenKind) == screen_kind::kHarmonics) {
        const std::int16_t view = s.I16(screen_field::kViewCode);
        const std::int16_t selector = s.I16(182);
        if ((view == 5 && selector >= 0 && selector <= 2) || (view == 4 && s.I16(698) == 1)) {
            delta = false;
        }
    }
    static constexpr std::array<RgbColour, 3> kLineColours{colour::kBrown, colour::kBlack,
                                                           colour::kDimGrey};
    if (which <= 3) {
        g.SetForegroundRgb(kLineColours[static_cast<std::size_t>(which - 1)]);
    }
    g.DrawString(LineName(r, which, delta), x, y);
}

// --- shapes

void DrawTab(ScreenRenderer& r, int x0, int y0, int x1, int y1, int open_side) {
    // open_side names the side left without a border: 1 bottom, 2 top, 3 right, 4 left; any other
    // value draws nothing. The fill reaches the open edge. On the closed sides the corner pixels
    // stay undrawn, and fill and border both use the foreground colour.
    Graphics& g = r.Gfx();
    switch (open_side) {
    case 1:
        g.FillRectangle(x0 + 1, y0 + 1, x1 - 1, y1);
        g.DrawHorizontalLine(y0, x0 + 1, x1 - 1);
        g.DrawVerticalLine(x0, y0 + 1, y1);
        g.DrawVerticalLine(x1, y0 + 1, y1);
        break;
    case 2:
        g.FillRectangle(x0 + 1, y0, x1 - 1, y1 - 1);
        g.DrawVerticalLine(x0, y0, y1 - 1);
        g.DrawVerticalLine(x1, y0, y1 - 1);
        g.DrawHorizontalLine(y1, x0 + 1, x1 - 1);
        break;
    case 3:
        g.FillRectangle(x0 + 1, y0 + 1, x1, y1 - 1);
        g.DrawHorizontalLine(y0, x0 + 1, x1);
        g.DrawHorizontalLine(y1, x0 + 1, x1);
        g.DrawVerticalLine(x0, y0 + 1, y1 - 1);
        break;
    case 4:
        g.FillRectangle(x0, y0 + 1, x1 - 1, y1 - 1);
        g.DrawHorizontalLine(y0, x0, x1 - 1);
        g.DrawHorizontalLine(y1, x0, x1 - 1);
        g.DrawVerticalLine(x1, y0 + 1, y1 - 1);
        break;
    default:
        break;
    }
}

void DrawFramedBox(ScreenRenderer& r, int x0, int y0, int x1, int y1) {
    Graphics& g = r.Gfx();
    // Like a tab closed on all sides: all four corner pixels stay undrawn.
    g.FillRectangle(x0 + 1, y0 + 1, x1 - 1, y1 - 1);
    g.DrawHorizontalLine(y0, x0 + 1, x1 - 1);
    g.DrawHorizontalLine(y1, x0 + 1, x1 - 1);
    g.DrawVerticalLine(x0, y0 + 1, y1 - 1);
    g.DrawVerticalLine(x1, y0 + 1, y1 - 1);
}

void DrawPanelFrame(ScreenRenderer& r, int x0, int y0, int x1, int y1) {
    Graphics& g = r.Gfx();
    // Corners are included here. The frame leaves line style 0 and a dim grey foreground.
    g.SetLineStyle(0);
    g.SetForegroundRgb(colour::kDimGrey);
    g.DrawHorizontalLine(y0, x0, x1);
    g.DrawHorizontalLine(y1, x0, x1);
    g.DrawVerticalLine(x0, y0, y1);
    g.DrawVerticalLine(x1, y0, y1);
}

void ClearWorkArea(ScreenRenderer& r, bool arrows) {
    Graphics& g = r.Gfx();
    const ScreenData& s = r.CurrentScreen();
    g.SetBackgroundRgb(colour::kWhite);
    // Rows 18..241 below the header are cleared to white.
    g.ClearRectangle(0, 18, 319, 241);
    g.SetGlyphMode(glyph_mode::kTransparent);
    g.SetTextAlign(align::kLeft);
    r.Driver().SetMode(0);
    const std::int16_t wiring = s.I16(screen_field::kWiring);
    const bool delta = wiring == wiring::kDelta || wiring == wiring::kDeltaAlt;
    const bool power_summary = s.I16(screen_field::kScreenKind) == screen_kind::kPower &&
                               s.I16(screen_field::kViewCode) == 4 && delta;
    // The up/down arrows are left out for single phase and for the summary view of the power
    // screen under delta wiring.
    if (arrows && wiring != wiring::kSinglePhase && !power_summary) {
        g.BlitBitmap(pictogram::ArrowsUpDown, 2, 24);
    }
}

// --- rows and curves

void DrawElapsedTimeRow(ScreenRenderer& r, DisplayString text) {
    Graphics& g = r.Gfx();
    g.SetTextAlign(align::kLeft);
    g.SetForegroundRgb(colour::kBlack);
    g.SelectFont(TextFont16);
    g.BlitBitmap(pictogram::DeltaSign, 4, 51);
    g.DrawString(r.ScreenText(text_row::kTimeIs), 17, 48);
    g.SetTextAlign(align::kRight);
    g.DrawString(text, 315, 48);
    g.SetTextAlign(align::kLeft);
    g.SetBackgroundRgb(colour::kWhite);
    // The text row leaves a white background set.
    g.ClearRectangle(12, 173, 27, 188);
}

void DrawDuration(ScreenRenderer& r, std::span<const std::uint8_t> d) {
    if (d.size() < 4) {
        return;
    }
    r.Gfx().SetForegroundRgb(colour::kBlack);
    ScreenTextBuilder text;
    // Days show only when nonzero, and hours only when days or hours are nonzero. {0, 0, 5, 9}
    // prints minutes and seconds only; {1, 2, 3, 4} prints "1d " then hours, minutes and seconds.
    if (d[0] != 0) {
        text.AddUnsigned(d[0]).Add("d ").AddUnsigned(d[1], 2).Add(":");
    } else if (d[1] != 0) {
        text.AddUnsigned(d[1], 2).Add(":");
    }
    text.AddUnsigned(d[2], 2).Add(":").AddUnsigned(d[3], 2);
    r.Gfx().DrawString(text.Text(), 28, 48);
}

void VerticalStep(ScreenRenderer& r, int x, int a, int b) {
    if (a == b) {
        r.Gfx().PlotPoint(x, a);
        return;
    }
    // Covers rows min+1..max, so the smaller row is left out whichever way the step goes. Both
    // 10→14 and 14→10 give rows 11..14.
    r.Gfx().DrawVerticalLine(x, std::min(a, b) + 1, std::max(a, b));
}

void DrawTrendSegment(ScreenRenderer& r, int from, int to, std::span<const std::uint8_t> s, int x,
                      int y0) {
    const int held = static_cast<int>(s.size());
    // A single sample plots one point at x+1, the column the loop would give sample 0.
    if (from == 1 && to == 1) {
        if (held >= 1) {
            r.Gfx().PlotPoint(x + 1, y0 + s[0]);
        }
        return;
    }
    to = std::min(to, held);
    // From and to are 1-based; each pair of samples is split at their midpoint across two columns.
    // For a 100 and b 90, m is 95: column x+i gets rows 96..100 and column x+i+1 gets rows 91..95.
    for (int i = std::max(from, 1); i < to; ++i) {
        const int a = y0 + s[static_cast<std::size_t>(i - 1)];
        const int b = y0 + s[static_cast<std::size_t>(i)];
        const int m = (a + b) >> 1;
        VerticalStep(r, x + i, a, m);
        VerticalStep(r, x + i + 1, m, b);
    }
}

namespace {

void DrawMarker(ScreenRenderer& r, bool maximum, int p, int top) {
    using pictogram::MarkerCut;
    // Markers outside rows 69..219 are skipped.
    if (top < 69 || top > 219) {
        return;
    }
    const int x = p + 35;
    MarkerCut cut = MarkerCut::Full;
    int left = x - 2;
    // The two positions at each end of the 240-wide plot use cut bitmaps, shifted so the marker
    // stays inside the plot.
    if (p == 0) {
        cut = MarkerCut::Left3;
        left = x;
    } else if (p == 1) {
        cut = MarkerCut::Left4;
        left = x - 1;
    } else if (p == 238) {
        cut = MarkerCut::Right4;
    } else if (p == 239) {
        cut = MarkerCut::Right3;
    }
    r.Gfx().BlitBitmap(maximum ? pictogram::MaxMarker(cut) : pictogram::MinMarker(cut), left, top);
}

} // namespace

void DrawTrendMarkers(ScreenRenderer& r, std::span<const int, 4> p,
                      std::span<const std::uint8_t> upper, std::span<const std::uint8_t> lower) {
    // A position outside the curve marks nothing: it would read past the samples drawn.
    const auto sample = [](std::span<const std::uint8_t> curve, int at, int& value) {
        if (at < 0 || at >= static_cast<int>(curve.size())) {
            return false;
        }
        value = curve[static_cast<std::size_t>(at)];
        return true;
    };
    int v = 0;
    // p[0] and p[1] mark the upper curve and p[2] and p[3] the lower one. Maximum markers sit at
    // +69 or +145 and minimum markers 7 rows higher; an upper maximum at sample value 40 gets top
    // 109.
    if (sample(upper, p[0], v)) {
        DrawMarker(r, true, p[0], v + 69);
    }
    if (sample(upper, p[1], v)) {
        DrawMarker(r, false, p[1], v + 62);
    }
    if (sample(lower, p[2], v)) {
        DrawMarker(r, true, p[2], v + 145);
    }
    if (sample(lower, p[3], v)) {
        DrawMarker(r, false, p[3], v + 138);
    }
}

void DrawTrendCursor(ScreenRenderer& r, bool right, int p, int q) {
    Graphics& g = r.Gfx();
    // The p cursor is one pixel wide and the q cursor uses the pen width. Both skip row 144
    // between the two panels, and the arrows go under q when right, otherwise under p.
    g.SetForegroundRgb(colour::kPurple);
    g.DrawVerticalLine(p + 35, 69, 143);
    g.DrawVerticalLine(p + 35, 145, 219);
    g.DrawThickLine(q + 35, 69, q + 35, 143);
    g.DrawThickLine(q + 35, 145, q + 35, 219);
    g.BlitBitmap(pictogram::ArrowsLeftRight, (right ? q : p) + 28, 221);
}

} // namespace senvora::graphics
