/*
 * Checks the screen layouts pixel by pixel. Each test builds a saved-screen block with
 * SavedScreenBuilder, sets single fields at byte offsets, renders it with a fresh ScreenRenderer,
 * and compares the set of pixels of one palette colour inside a rectangle against an expected set.
 * Expected text comes from TextPixels, which draws the string alone on a cleared screen with the
 * same font, colour and alignment. A layout's text therefore matches only when drawn at that exact
 * spot with those settings. Other checks compare whole frames through FrameBytes, or read single
 * palette indices.
 */
#include "sources/graphics/screen_furniture.h"
#include "sources/graphics/screen_pictograms.h"
#include "sources/graphics/screen_renderer.h"
#include "sources/graphics/screen_steps.h"
#include "tools/saved_screen_builder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace senvora::graphics {
namespace {

using blocks::SavedScreenBuilder;
using Pixels = std::set<std::pair<int, int>>;

// Both corners are inclusive: {0, 0, 319, 239} covers the whole 320 × 240 screen.
struct Rect {
    int x0, y0, x1, y1;
};

// Colours are compared through NearestPaletteIndex, so two RGB colours that map to the same
// palette entry can't be told apart here. The std::set keeps the (x, y) pairs sorted, so EXPECT_EQ
// and std::includes work on them directly.
Pixels PixelsOf(const ScreenRenderer& r, RgbColour colour, Rect a) {
    const std::uint8_t index = NearestPaletteIndex(colour);
    Pixels out;
    for (int y = a.y0; y <= a.y1; ++y) {
        for (int x = a.x0; x <= a.x1; ++x) {
            if (r.Frame().Pixel(x, y) == index) {
                out.insert({x, y});
            }
        }
    }
    return out;
}

// A new renderer per call means no state carries over between renders. The builder is only read,
// so a test can change it and render it again, as OverflowMarksAndElapsedRow does.
std::unique_ptr<ScreenRenderer> Render(SavedScreenBuilder& b) {
    auto r = std::make_unique<ScreenRenderer>();
    r->RenderSavedScreen(b.Data());
    return r;
}

// What a text looks like when drawn alone on a white screen in the given font, colour and
// alignment: the reference the layouts' texts are checked against.
Pixels TextPixels(std::string_view text, const FontDescriptor& font, RgbColour colour,
                  std::uint16_t alignment, int x, int y, Rect area,
                  RgbColour background = colour::kWhite) {
    // An empty block (kind 0) is rendered first, then the whole screen is cleared to the
    // background. This leaves only the string's own pixels in its colour.
    auto r = std::make_unique<ScreenRenderer>();
    SavedScreenBuilder blank(0, 0);
    r->RenderSavedScreen(blank.Data());
    Graphics& g = r->Gfx();
    g.SetBackgroundRgb(background);
    g.ClearRectangle(0, 0, 319, 239);
    g.SelectFont(font);
    g.SetForegroundRgb(colour);
    // Transparent glyph mode draws only the glyphs' foreground pixels, matching how the layouts'
    // text is compared.
    g.SetGlyphMode(glyph_mode::kTransparent);
    g.SetTextAlign(alignment);
    g.DrawString(AsDisplayString(text), x, y);
    return PixelsOf(*r, colour, area);
}

// --- furniture

TEST(ScreenFurniture, ScaledValuesAreWrittenWithoutLocaleOrRounding) {
    // raw is the integer, decimals is how many digits sit after the point, and plus forces a sign
    // on values that are not negative. The cases trace the edges. -1 with one decimal keeps its
    // sign as "-0.1". 200 decimals on 12345 gives "1.2345", and -3 gives "12345". 0xFFFFFFFE stays
    // positive in int64 and with two decimals reads "42949672.94".
    struct Case {
        std::int64_t raw;
        int decimals;
        bool plus;
        const char* text;
    };
    for (const Case& c :
         {Case{12345, 2, false, "123.45"}, Case{-7, 0, false, "-7"},
          Case{32767, 1, false, "3276.7"}, Case{-1, 1, false, "-0.1"}, Case{5, 3, false, "0.005"},
          Case{100, 1, true, "+10.0"}, Case{0, 2, true, "+0.00"}, Case{12345, 200, false, "1.2345"},
          Case{12345, -3, false, "12345"}, Case{0xFFFFFFFE, 2, false, "42949672.94"}}) {
        ScreenTextBuilder text;
        text.AddScaled(c.raw, c.decimals, c.plus);
        EXPECT_EQ(text.View(), c.text) << c.raw << " with " << c.decimals;
    }
}

TEST(ScreenFurniture, HeaderShowsDateEndingAtX314AndTheSupplySymbol) {
    // Kind 0 draws only the header, so the date, the symbol and the header colour are all that is
    // drawn.
    SavedScreenBuilder b(0, 4);
    // The six time values come out as the date-and-time text below. The seconds value is not
    // shown.
    b.Time(8, 3, 5, 14, 7, 0).Text(screen_field::kTitle, "");
    const auto r = Render(b);
    const Rect header{190, 1, 319, 17};
    EXPECT_EQ(
        PixelsOf(*r, colour::kBlack, header),
        TextPixels("2008-03-05, 14:07", TextFont16, colour::kBlack, align::kRight, 314, 1, header));
    // The right-aligned text ends at x = 313. There are pixels in columns 308 to 313 and none from
    // 314 onward.
    EXPECT_FALSE(PixelsOf(*r, colour::kBlack, {308, 1, 313, 17}).empty());
    EXPECT_TRUE(PixelsOf(*r, colour::kBlack, {314, 1, 319, 17}).empty());
    EXPECT_EQ(r->Frame().Pixel(250, 0), NearestPaletteIndex(colour::kYellow));

    // The supply symbol value decides between a green plug and a battery with a number of filled
    // bars. Per the cases, 5 and -3 draw the plug, while 0, 2 and 4 draw that many bars.
    struct Case {
        int supply;
        bool plug;
        int bars;
    };
    for (const Case& c : {Case{5, true, 0}, Case{-3, true, 0}, Case{0, false, 0}, Case{4, false, 4},
                          Case{2, false, 2}}) {
        SavedScreenBuilder s(0, 4);
        s.I16(screen_field::kSupplySymbol, c.supply);
        const auto rs = Render(s);
        const Rect icon{160, 1, 186, 17};
        EXPECT_EQ(!PixelsOf(*rs, colour::kGreen, icon).empty(), c.plug) << c.supply;
        if (!c.plug) {
            // Bar k fills columns 163 + 5k .. 166 + 5k of the battery's inside.
            for (int k = 0; k < 4; ++k) {
                // x = 164 + 5k lies inside bar k; for k = 2 that is 174, within columns 173 to
                // 176. A filled bar reads index 15 and an empty one 0.
                EXPECT_EQ(rs->Frame().Pixel(164 + 5 * k, 9), k < c.bars ? 15 : 0)
                    << c.supply << " bar " << k;
            }
        }
    }
}

TEST(ScreenFurniture, LightBlueHeaderForTheColourFlagOrView3) {
    // Either a set colour flag or view 3 makes the header light blue. With the flag clear and view
    // 4 it stays yellow.
    for (const auto& [flag, view, light] :
         {std::tuple{0, 4, false}, std::tuple{1, 4, true}, std::tuple{0, 3, true}}) {
        SavedScreenBuilder b(0, static_cast<std::int16_t>(view));
        b.U8(screen_field::kHeaderColourFlag, flag);
        const auto r = Render(b);
        EXPECT_EQ(r->Frame().Pixel(250, 0),
                  NearestPaletteIndex(light ? colour::kLightBlue : colour::kYellow));
    }
}

TEST(ScreenFurniture, DurationsAndTrendSegment) {
    // The four bytes are days, hours, minutes and seconds. With no days or hours only "mm:ss" is
    // drawn, hours add "hh:", and days add an "Nd " prefix before the full hh:mm:ss.
    struct Case {
        std::array<std::uint8_t, 4> d;
        const char* text;
    };
    for (const Case& c : {Case{{0, 0, 5, 9}, "05:09"}, Case{{1, 2, 0, 0}, "1d 02:00:00"},
                          Case{{0, 3, 4, 5}, "03:04:05"}}) {
        SavedScreenBuilder b(7, 4);
        auto r = Render(b);
        // DrawDuration draws with whatever font, glyph mode and alignment are current, so these
        // are set to what TextPixels uses. The duration lands at (28, 48).
        r->Gfx().SelectFont(TextFont16);
        r->Gfx().SetGlyphMode(glyph_mode::kTransparent);
        r->Gfx().SetTextAlign(align::kLeft);
        DrawDuration(*r, c.d);
        const Rect row{20, 48, 200, 64};
        EXPECT_EQ(PixelsOf(*r, colour::kBlack, row),
                  TextPixels(c.text, TextFont16, colour::kBlack, align::kLeft, 28, 48, row))
            << c.text;
    }

    SavedScreenBuilder b(7, 4);
    auto r = Render(b);
    r->Gfx().SetForegroundRgb(colour::kBlack);
    const std::array<std::uint8_t, 3> samples{10, 20, 10};
    // The samples 10, 20, 10 with origin (34, 68) give one column each from x = 35. The outer two
    // draw rows 79 to 83, and the middle one draws rows 84 to 88.
    DrawTrendSegment(*r, 1, 3, samples, 34, 68);
    Pixels expected;
    for (int y = 79; y <= 83; ++y) {
        expected.insert({35, y});
        expected.insert({37, y});
    }
    for (int y = 84; y <= 88; ++y) {
        expected.insert({36, y});
    }
    EXPECT_EQ(PixelsOf(*r, colour::kBlack, {30, 60, 60, 100}), expected);
}

// --- choice of layout

std::vector<std::uint8_t> FrameBytes(const ScreenRenderer& r) {
    // A copy of the raw frame, so that whole renders can be compared with EXPECT_EQ.
    const auto bytes = r.Frame().Bytes();
    return {bytes.begin(), bytes.end()};
}

TEST(ScreenLayouts, KindsFallThroughToTheScopeAndUnknownKindsDrawOnlyTheHeader) {
    // For every view, including -1, kinds 2 to 5 must draw exactly what kind 6 draws from
    // otherwise identical fields.
    for (const std::int16_t view : {0, 1, 2, 3, 6, -1}) {
        auto scope = blocks::ScopeScreen(6, view, 2, false);
        const auto expected = FrameBytes(*Render(scope));
        for (const std::int16_t kind : {2, 3, 4, 5}) {
            auto b = blocks::ScopeScreen(kind, view, 2, false);
            EXPECT_EQ(FrameBytes(*Render(b)), expected) << "kind " << kind << " view " << view;
        }
    }
    // For kinds 0, 1, 7, -1 and 300, rows 19 to 239 (320 × 221 pixels) stay white and
    // SelectFrameSteps reports false.
    for (const std::int16_t kind : {0, 1, 7, -1, 300}) {
        auto b = blocks::SummaryScreen(2);
        b.I16(screen_field::kScreenKind, kind);
        const auto r = Render(b);
        EXPECT_TRUE(PixelsOf(*r, colour::kWhite, {0, 19, 319, 239}).size() == 320u * 221u)
            << "kind " << kind;
        EXPECT_FALSE(SelectFrameSteps(*r));
    }
}

// --- trend summaries

TEST(SummaryScreen, CurvesSplitIntoSegmentsJoinIntoOneLine) {
    // Offset 112 holds the curve's count, and both curves are filled with the flat value 30.
    // Whatever the count, the result must be one unbroken line of clamp(n, 0, 240) columns from x
    // = 35. For example, 150 draws x 35 to 184 at rows 98 and 174, 30000 draws all 240 columns,
    // and -1 draws none.
    for (const int n : {1, 2, 115, 116, 117, 150, 240, 30000, -1}) {
        auto b = blocks::SummaryScreen(2);
        // Offset 602 is cleared, which also removes the purple cursor, as the next test shows.
        b.U8(602, 0).I16(112, n).Fill(114, 240, 30).Fill(354, 240, 30);
        b.I16(594, -1).I16(596, -1).I16(598, -1).I16(600, -1);
        const auto r = Render(b);
        const int shown = std::clamp(n, 0, 240);
        Pixels upper;
        Pixels lower;
        for (int x = 35; x <= 34 + shown; ++x) {
            upper.insert({x, 98});
            lower.insert({x, 174});
        }
        EXPECT_EQ(PixelsOf(*r, colour::kBlue, {35, 86, 274, 143}), upper) << n;
        EXPECT_EQ(PixelsOf(*r, colour::kRed, {35, 162, 274, 219}), lower) << n;
    }
}

TEST(SummaryScreen, OverflowMarksAndElapsedRow) {
    auto b = blocks::SummaryScreen(2);
    // Fields 48 and 46 are both 0x7FFF. In the max box this reads "OL", while the min box shows
    // the raw value as 3276.7 with one decimal.
    b.I16(48, 0x7FFF).I16(46, 0x7FFF).U8(50, 1).Fill(114, 240, 60);
    const auto r = Render(b);
    const Rect max_box{75, 68, 117, 84};
    EXPECT_EQ(PixelsOf(*r, colour::kBlue, max_box),
              TextPixels("OL", TextFont16, colour::kBlue, align::kRight, 117, 68, max_box));
    const Rect min_box{200, 68, 238, 84};
    EXPECT_EQ(PixelsOf(*r, colour::kBlue, min_box),
              TextPixels("3276.7", TextFont16, colour::kBlue, align::kRight, 238, 68, min_box));
    EXPECT_FALSE(PixelsOf(*r, colour::kPurple, {35, 69, 274, 219}).empty()) << "cursor";

    // With offset 602 cleared, the same block draws no purple cursor and no duration text, but
    // still draws the arrows.
    b.U8(602, 0);
    const auto without = Render(b);
    EXPECT_TRUE(PixelsOf(*without, colour::kPurple, {0, 19, 319, 239}).empty());
    EXPECT_TRUE(PixelsOf(*without, colour::kBlack, {28, 48, 120, 62}).empty()) << "duration";
    EXPECT_FALSE(PixelsOf(*without, colour::kBlack, {12, 173, 27, 188}).empty()) << "arrows";
}

// --- readings

TEST(ReadingsScreens, MissingLinesShowDashes) {
    const Rect line3{34, 179, 316, 228};
    // Line data 2 leaves both blue and both red reading boxes (right edges at 149 and 297, tops at
    // 128 and 181) showing right-aligned "----" in DigitFont46.
    auto va = blocks::VoltsAmpsScreen(0, 2);
    const auto r = Render(va);
    for (const int x : {149, 297}) {
        for (const int y : {128, 181}) {
            const Rect box{x - 100, y, x, y + 45};
            const RgbColour c = x == 149 ? colour::kBlue : colour::kRed;
            EXPECT_EQ(PixelsOf(*r, c, box),
                      TextPixels("----", DigitFont46, c, align::kRight, x, y, box))
                << x << "," << y;
        }
    }
    // Delta wiring: no neutral current and no "AN".
    auto delta = blocks::VoltsAmpsScreen(0, 1);
    // Wiring 1 leaves the top area from x 90 to 203 without black, while wiring 2 draws there.
    EXPECT_TRUE(PixelsOf(*Render(delta), colour::kBlack, {90, 19, 203, 44}).empty());
    EXPECT_FALSE(PixelsOf(*Render(va), colour::kBlack, {90, 19, 203, 44}).empty());

    auto power = blocks::PowerScreen(0, 0, 3);
    const auto rp = Render(power);
    // With the last argument 3, the three bottom-row columns, right-aligned at 119, 214 and 309,
    // show "----" in DigitFont37.
    for (const int x : {119, 214, 309}) {
        const Rect box{x - 90, 186, x, 222};
        EXPECT_EQ(PixelsOf(*rp, colour::kBlack, box),
                  TextPixels("----", DigitFont37, colour::kBlack, align::kRight, x, 186, box))
            << x;
    }
    (void)line3;
}

TEST(ReadingsScreens, EnergyTimerInTheHeaderAndUnsignedOverflow) {
    auto power = blocks::PowerScreen(0, 2, 0);
    power.Text(screen_field::kTitle, "E");
    const auto r = Render(power);
    const Rect clock{60, 1, 158, 17};
    // With the title "E", the energy timer is drawn right-aligned at x = 155. Its hours go past 24
    // as "26" rather than being split into days the way DrawDuration does.
    EXPECT_EQ(PixelsOf(*r, colour::kBlack, clock),
              TextPixels("26:03:04", TextFont16, colour::kBlack, align::kRight, 155, 1, clock));

    // 0xFFFF is "OL" in the unsigned column, the value -1 (-0.1) in the signed one.
    auto table = blocks::PowerScreen(0, 0, 0);
    // Offsets 84 and 74 both get 0xFFFF, so the same bits are read as unsigned in column 2 and as
    // signed in column 1.
    table.I16(84, 0xFFFF).I16(74, 0xFFFF);
    const auto rt = Render(table);
    const Rect col2{129, 80, 214, 120};
    EXPECT_EQ(PixelsOf(*rt, colour::kBlack, col2),
              TextPixels("OL", DigitFont37, colour::kBlack, align::kRight, 214, 80, col2));
    const Rect col1{34, 80, 119, 120};
    EXPECT_EQ(PixelsOf(*rt, colour::kBlack, col1),
              TextPixels("-0.1", DigitFont37, colour::kBlack, align::kRight, 119, 80, col1));
}

// --- events

TEST(EventsScreens, ThresholdsBandsCountersAndTrigger) {
    auto summary = blocks::EventsScreen(4);
    summary.I16(198, 0);
    const auto r = Render(summary);
    const Rect top{154, 19, 319, 34};
    // With offset 198 at 0, the two thresholds are drawn right-aligned at x = 319 in the top row.
    // The readings view below drops the "A=" and "B=" labels.
    EXPECT_EQ(PixelsOf(*r, colour::kBlack, top),
              TextPixels(" A=+10.0% / B=-10.0%  ", TextFont16, colour::kBlack, align::kRight, 319,
                         19, top));
    // Sampled at x = 250: rows 84 to 102 and 182 to 217 are yellow bands, and rows 103 to 181
    // between them are white. Each pair checks both sides of a band edge.
    for (const auto& [y, c] : {std::pair{84, colour::kYellow}, std::pair{102, colour::kYellow},
                               std::pair{103, colour::kWhite}, std::pair{181, colour::kWhite},
                               std::pair{182, colour::kYellow}, std::pair{217, colour::kYellow}}) {
        EXPECT_EQ(r->Frame().Pixel(250, y), NearestPaletteIndex(c)) << y;
    }
    const Rect first{35, 62, 70, 78};
    // The counters are white on black at x = 36 and x = 120, padded with leading spaces to three
    // characters: "  5" and " 12".
    EXPECT_EQ(
        PixelsOf(*r, colour::kWhite, first),
        TextPixels("  5", TextFont16, colour::kWhite, align::kLeft, 36, 62, first, colour::kBlack));
    const Rect second{119, 62, 154, 78};
    EXPECT_EQ(PixelsOf(*r, colour::kWhite, second),
              TextPixels(" 12", TextFont16, colour::kWhite, align::kLeft, 120, 62, second,
                         colour::kBlack));

    auto readings = blocks::EventsScreen(5);
    const Rect text{170, 19, 319, 34};
    EXPECT_EQ(
        PixelsOf(*Render(readings), colour::kBlack, text),
        TextPixels(" +10.0% / -10.0%  ", TextFont16, colour::kBlack, align::kRight, 319, 19, text));

    // The trigger marker: only on the curve; position 3 draws the stem slanting right.
    auto with = [](int t, int n) {
        auto b = blocks::EventsScreen(4);
        b.I16(680, t).I16(198, n).Fill(200, 240, 40).Fill(440, 240, 40);
        return FrameBytes(*Render(b));
    };
    const auto none = with(0, 100);
    EXPECT_EQ(with(101, 100), none);
    EXPECT_EQ(with(-1, 100), none);
    EXPECT_EQ(with(1, 0), with(0, 0));
    EXPECT_NE(with(100, 100), none);
    auto b = blocks::EventsScreen(4);
    b.I16(680, 3).I16(198, 100).Fill(200, 240, 40).Fill(440, 240, 40);
    const auto r3 = Render(b);
    // Stem from (36, 125) to (41, 130), the marker's box at (41, 130).
    EXPECT_EQ(r3->Frame().Pixel(41, 130), 15);
    EXPECT_EQ(r3->Frame().Pixel(47, 136), 15);
}

// --- harmonics

TEST(HarmonicsScreen, BarsCursorAndEmptyThirdLabel) {
    const Rect bars{31, 88, 283, 208};
    auto empty = blocks::HarmonicsScreen(false);
    // A count of 0 at offset 116 draws no blue bars at all.
    empty.I16(116, 0);
    EXPECT_TRUE(PixelsOf(*Render(empty), colour::kBlue, bars).empty());

    auto one = blocks::HarmonicsScreen(false);
    // A count of 2 with values 10 and 0 draws a single bar, 3 columns wide (x 34 to 36), filling
    // rows 199 to 208. The zero value draws nothing.
    one.I16(116, 2).U8(118, 10).U8(119, 0);
    Pixels bar;
    for (int x = 34; x <= 36; ++x) {
        for (int y = 199; y <= 208; ++y) {
            bar.insert({x, y});
        }
    }
    EXPECT_EQ(PixelsOf(*Render(one), colour::kBlue, bars), bar);

    auto cursor = blocks::HarmonicsScreen(true);
    const auto rc = Render(cursor);
    // The cursor on harmonic 5 is a column at x = 55 that reaches at least from row 88 to row 100.
    EXPECT_EQ(rc->Frame().Pixel(55, 100), 15) << "cursor line on harmonic 5";
    EXPECT_EQ(rc->Frame().Pixel(55, 88), 15);

    auto no_third = blocks::HarmonicsScreen(false);
    // Emptying the text at offset 64 removes the third label from its box. The unchanged block
    // still draws there.
    no_third.Text(64, "");
    const auto rn = Render(no_third);
    EXPECT_TRUE(PixelsOf(*rn, colour::kBlack, {90, 59, 137, 78}).empty());
    EXPECT_FALSE(PixelsOf(*Render(one), colour::kBlack, {90, 59, 137, 78}).empty());
}

// --- scope

TEST(ScopeScreen, WindowsCursorAndPanelOrigin) {
    // The fifth argument of 3 limits the drawn trace. From the panel's left edge at x = 37,
    // offsets 81 to 159 hold blue while 161 to 240 stay empty in both windows. The panel's corner
    // is dim grey at (37, 68).
    auto split = blocks::ScopeScreen(6, 4, 0, false, 3);
    const auto r = Render(split);
    EXPECT_TRUE(PixelsOf(*r, colour::kBlue, {37 + 161, 69, 37 + 240, 147}).empty());
    EXPECT_TRUE(PixelsOf(*r, colour::kRed, {37 + 161, 149, 37 + 240, 227}).empty());
    EXPECT_FALSE(PixelsOf(*r, colour::kBlue, {37 + 81, 69, 37 + 159, 147}).empty());
    EXPECT_EQ(r->Frame().Pixel(37, 68), NearestPaletteIndex(colour::kDimGrey)) << "panel corner";

    auto cursor = blocks::ScopeScreen(6, 4, 2, true);
    const auto rc = Render(cursor);
    // The cursor column sits at the panel origin plus 61. It is purple at rows 137 and 139 but not
    // at 138, and not at 218 in the lower window. In this one-line view the panel corner moves up
    // to (37, 58).
    const int x = 37 + 1 + 60;
    const auto purple = NearestPaletteIndex(colour::kPurple);
    EXPECT_EQ(rc->Frame().Pixel(x, 137), purple);
    EXPECT_NE(rc->Frame().Pixel(x, 138), purple);
    EXPECT_EQ(rc->Frame().Pixel(x, 139), purple);
    EXPECT_NE(rc->Frame().Pixel(x, 218), purple);
    EXPECT_EQ(rc->Frame().Pixel(37, 58), NearestPaletteIndex(colour::kDimGrey)) << "one-line panel";

    auto angle = blocks::ScopeScreen(6, 4, 2, false);
    const auto ra = Render(angle);
    // Without the cursor flag, no purple is drawn. The angle "30.5" must sit inside the black
    // pixels of the text box, and there must be extra black pixels beyond it.
    EXPECT_TRUE(PixelsOf(*ra, colour::kPurple, {0, 19, 319, 239}).empty());
    const Rect text{162, 19, 246, 44};
    const Pixels drawn = PixelsOf(*ra, colour::kBlack, text);
    const Pixels digits =
        TextPixels("30.5", TextFont25, colour::kBlack, align::kLeft, 162, 19, text);
    EXPECT_TRUE(std::includes(drawn.begin(), drawn.end(), digits.begin(), digits.end()));
    EXPECT_GT(drawn.size(), digits.size()) << "the degree circle";
}

} // namespace
} // namespace senvora::graphics
