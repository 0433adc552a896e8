/*
 * Checks text drawing in the graphics layer. It covers font tables and glyph widths, left, right
 * and centred placement, and how display strings are decoded. In those strings a 0x1A byte opens a
 * run of two-byte big-endian codes that 0xE2 closes, and a zero byte or the end of the field ends
 * the text. It also covers normalising escapes inside runs, opaque and transparent glyph modes,
 * fixed-width fields and encoding codes back into run pairs. Each fixture test draws through
 * Graphics into a DisplayDriver that writes the FrameBuffer, then reads the cursor or the frame's
 * pixels.
 */
#include "sources/graphics/graphics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace senvora::graphics {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Members are built in declaration order, and the driver holds *frame while g holds the driver, so
// these three lines must keep this order.
struct TextFixture : ::testing::Test {
    std::unique_ptr<FrameBuffer> frame = std::make_unique<FrameBuffer>();
    DisplayDriver driver{*frame};
    Graphics g{driver};

    // Transparent mode leaves the background unpainted, so InkColumns sees only glyph ink; the
    // font left selected is TextFont16, as CentringHelpersRestoreTheAlignment confirms.
    TextFixture() {
        g.SetForegroundRgb(colour::kBlack);
        g.SetBackgroundRgb(colour::kWhite);
        g.SetGlyphMode(glyph_mode::kTransparent);
    }
    // Leftmost and rightmost painted columns of the screen, or {-1, -1}.
    std::pair<int, int> InkColumns() const {
        int first = -1;
        int last = -1;
        // The scan goes column by column and stops a column at its first non-zero pixel; first is
        // set once, and last moves to every inked column.
        for (int x = 0; x < kScreenWidth; ++x) {
            for (int y = 0; y < kScreenHeight; ++y) {
                if (frame->Pixel(x, y) != 0) {
                    first = first < 0 ? x : first;
                    last = x;
                    break;
                }
            }
        }
        return {first, last};
    }
};

TEST(Fonts, HeightsAndTheWidthsLayoutsRelyOn) {
    struct Case {
        const char* font_name;
        const FontDescriptor& font;
        int cell;
        std::vector<std::pair<std::uint16_t, int>> widths;
        int min_width;
        int max_width;
    };
    const Case cases[] = {
        {"TextFont16",
         TextFont16,
         16,
         {{' ', 4}, {'0', 8}, {'9', 8}, {'A', 10}, {0x4E2D, 16}},
         3,
         16},
        {"TextFont25", TextFont25, 25, {{' ', 5}, {'0', 10}, {'7', 10}}, 4, 26},
        {"DigitFont37", DigitFont37, 37, {{'0', 15}, {'5', 15}, {'.', 7}, {'O', 20}}, 1, 32},
        {"DigitFont46", DigitFont46, 46, {{'0', 18}, {'8', 18}, {'.', 9}, {'O', 26}}, 1, 32},
    };
    // Every code inside every range must have a glyph whose advance equals its width, whose width
    // lies in the case's bounds and whose bitmap holds BytesPerRow bytes for each of CellHeight
    // rows.
    for (const Case& c : cases) {
        EXPECT_EQ(c.font.CellHeight, c.cell) << c.font_name;
        EXPECT_EQ(c.font.LineAdvance, c.cell) << c.font_name;
        for (const auto& [code, width] : c.widths) {
            EXPECT_EQ(c.font.GlyphWidth(code), width) << c.font_name << " code " << code;
        }
        std::uint16_t previous_last = 0;
        for (std::size_t r = 0; r < c.font.Ranges.size(); ++r) {
            const GlyphRange& range = c.font.Ranges[r];
            EXPECT_LE(range.First, range.Last) << c.font_name;
            // The r == 0 case is exempt because previous_last starts at 0; from the second range
            // on, ranges must rise strictly and never overlap.
            EXPECT_TRUE(r == 0 || range.First > previous_last) << c.font_name;
            previous_last = range.Last;
            // The loop counter is an int, so a range ending at 0xFFFF still stops instead of
            // wrapping a 16-bit counter.
            for (int code = range.First; code <= range.Last; ++code) {
                const Glyph* glyph = c.font.FindGlyph(static_cast<std::uint16_t>(code));
                ASSERT_NE(glyph, nullptr) << c.font_name << " " << code;
                EXPECT_EQ(glyph->Advance, glyph->Width);
                EXPECT_GE(glyph->Width, c.min_width) << c.font_name << " " << code;
                EXPECT_LE(glyph->Width, c.max_width) << c.font_name << " " << code;
                EXPECT_EQ(c.font.GlyphBits(*glyph).size(), glyph->BytesPerRow * c.font.CellHeight);
            }
        }
    }
    EXPECT_EQ(TextFont25.Ranges.size(), 10u);
    EXPECT_EQ(DigitFont37.Ranges.size(), 5u);
    EXPECT_EQ(DigitFont46.Ranges.size(), 5u);
    // Codes between ranges have no glyph: 0x4E2D is drawn, yet its neighbour 0x4E2E is absent.
    EXPECT_FALSE(TextFont16.HasGlyph(135));
    EXPECT_TRUE(TextFont25.HasGlyph(symbol::kCosPhi));
    EXPECT_FALSE(DigitFont37.HasGlyph('A'));
    EXPECT_FALSE(TextFont16.HasGlyph(0x4E2E));
}

// "12" is two digits of width 8, so right alignment at 100 starts the text at 100 - 16 = 84 and
// leaves the cursor at 100.
TEST_F(TextFixture, RightAlignedDigitsEndAtTheirX) {
    g.SetTextAlign(align::kRight);
    g.DrawString(AsDisplayString("12"), 100, 10);
    EXPECT_EQ(g.CursorX(), 100);
    const auto [first, last] = InkColumns();
    EXPECT_GE(first, 84);
    EXPECT_LT(last, 100);
    // The first glyph's cell starts at 84: the same string drawn left-aligned there matches.
    const auto right_aligned = *frame;
    frame->Clear();
    g.SetTextAlign(align::kLeft);
    g.DrawString(AsDisplayString("12"), 84, 10);
    EXPECT_TRUE(
        std::equal(frame->Bytes().begin(), frame->Bytes().end(), right_aligned.Bytes().begin()));
}

TEST_F(TextFixture, CentredTextOfOddWidthStartsHalfAWidthLeft) {
    struct Case {
        const FontDescriptor& font;
        const char* text;
        int width;
    };
    // Widths: "1A" is 8 + 10 = 18, "5" is 15, and "5.5" is 15 + 7 + 15 = 37.
    const Case cases[] = {{TextFont16, "1A", 18}, {DigitFont37, "5", 15}, {DigitFont37, "5.5", 37}};
    g.SetTextAlign(align::kCentre);
    for (const Case& c : cases) {
        g.SelectFont(c.font);
        ASSERT_EQ(g.TextWidth(AsDisplayString(c.text)), c.width);
        g.DrawString(AsDisplayString(c.text), 150, 0);
        // The start is 150 - width / 2 with integer division; for 37 that is 132, and the cursor
        // ends at 169.
        EXPECT_EQ(g.CursorX() - c.width, 150 - c.width / 2) << c.text;
        if (c.width % 2 == 1) {
            // For an odd width the spare column falls right of the centre: "5" starts at 143, so 7
            // columns lie left of 150 and 8 from it.
            EXPECT_EQ(g.CursorX() - c.width, 150 - (c.width - 1) / 2) << c.text;
        }
    }
}

TEST_F(TextFixture, RunsDecodeToSixteenBitCodes) {
    struct Case {
        const char* name;
        Bytes text;
        std::vector<std::uint16_t> codes;
    };
    // Two rows are worth noting. An unpaired trailing 0x4E in an open run is dropped, and a zero
    // byte where a pair would start ends the text even inside a run.
    const Case cases[] = {
        {"run then letter", {0x1A, 0x4E, 0x2D, 0xE2, 'A', 0}, {0x4E2D, 'A'}},
        {"escaped pair unnormalised", {0x1A, 0xE1, 0x5F, 0xE2, 0}, {0xE15F}},
        {"pair with zero low byte", {0x1A, 0x5F, 0x00, 0xE2, 'B', 0}, {0x5F00, 'B'}},
        {"zero where a pair starts", {0x1A, 0x4E, 0x2D, 0x00, 0x4E, 0x2D}, {0x4E2D}},
        {"unterminated run", {'A', 0x1A, 0x4E, 0x2D, 0x4E}, {'A', 0x4E2D}},
        {"unterminated plain text", {'A', 'B'}, {'A', 'B'}},
        {"new line", {'A', 10, 'B', 0}, {'A', 10, 'B'}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases) {
        // Exact-size heap copies, so that a read past the field is caught by the sanitizer.
        const auto copy = std::make_unique<std::uint8_t[]>(c.text.size());
        std::copy(c.text.begin(), c.text.end(), copy.get());
        std::vector<std::uint16_t> codes;
        // The size is passed explicitly, so the decoder must stop at the field's end when no zero
        // byte closes it.
        ForEachCode(DisplayString(copy.get(), c.text.size()),
                    [&](std::uint16_t code) { codes.push_back(code); });
        EXPECT_EQ(codes, c.codes) << c.name;
    }
}

TEST_F(TextFixture, RunGlyphIsDrawnThenTheFollowingLetter) {
    const Bytes text{0x1A, 0x4E, 0x2D, 0xE2, 'A', 0};
    g.DrawString(text, 10, 10);
    // The run code 0x4E2D is 16 wide and 'A' is 10, so the cursor moves from 10 to 36.
    EXPECT_EQ(g.CursorX(), 10 + 16 + 10);
    EXPECT_EQ(g.TextWidth(text), 26);
}

TEST_F(TextFixture, EscapedZeroLowByteNeedsNormalising) {
    Bytes text{0x1A, 0xE1, 0x5F, 0xE2, 0};
    g.DrawString(text, 10, 10);
    // Before normalising, 0xE1 0x5F decodes as 0xE15F, which has no glyph, so nothing is drawn and
    // the cursor stays put.
    EXPECT_EQ(g.CursorX(), 10) << "0xE15F has no glyph";
    EXPECT_EQ(InkColumns().first, -1);
    NormalizeDisplayString(text);
    // Inside a run, normalising rewrites the escape pair E1 xx as xx 00, giving 0x5F00; that glyph
    // is 16 wide, so the cursor ends at 26.
    EXPECT_EQ(text, (Bytes{0x1A, 0x5F, 0x00, 0xE2, 0}));
    g.DrawString(text, 10, 10);
    EXPECT_EQ(g.CursorX(), 26);
    EXPECT_NE(InkColumns().first, -1);
}

TEST_F(TextFixture, NormalisingStaysInsideItsField) {
    // The field ends on an escape byte and on a run left open: nothing past it is touched.
    Bytes buffer{0x1A, 0x41, 0x42, 0xE1, 0x60, 0x77, 0x77};
    // Four bytes end on the escape byte with no byte after it, so nothing changes. With five
    // bytes, the pair E1 60 becomes 60 00, and bytes 5 and 6 stay untouched.
    NormalizeDisplayString(std::span(buffer).first(4));
    EXPECT_EQ(buffer, (Bytes{0x1A, 0x41, 0x42, 0xE1, 0x60, 0x77, 0x77}));
    NormalizeDisplayString(std::span(buffer).first(5));
    EXPECT_EQ(buffer, (Bytes{0x1A, 0x41, 0x42, 0x60, 0x00, 0x77, 0x77}));
    Bytes outside{'x', 0xE1, 0x41, 0};
    NormalizeDisplayString(outside);
    EXPECT_EQ(outside, (Bytes{'x', 0xE1, 0x41, 0})) << "escapes count only inside runs";
}

TEST_F(TextFixture, CodesWithoutGlyphDrawNothingAndHaveNoWidth) {
    const Bytes text{'A', 0x7F + 1, 'B', 0}; // 128 is in no range of TextFont16
    // Code 128 has no glyph and adds no width, so the total is just 'A' (10) plus 'B'.
    EXPECT_EQ(g.TextWidth(text), 10 + TextFont16.GlyphWidth('B'));
    g.SetTextCursor(5, 5);
    EXPECT_FALSE(g.DrawGlyph(128));
    EXPECT_EQ(g.CursorX(), 5);
    g.SelectFont(DigitFont46);
    // 'A' is absent from DigitFont46, so only the 18-pixel '1' counts.
    EXPECT_EQ(g.TextWidth(AsDisplayString("A1")), 18);
}

TEST_F(TextFixture, NewLineReturnsToTheLeftMarginOneLineLower) {
    g.SetLeftMargin(7);
    g.SelectFont(TextFont25);
    g.DrawString(AsDisplayString("AB\nC"), 40, 30);
    // A newline moves down by the font's line advance, 30 + 25 = 55, and x returns to the left
    // margin 7, not to the string's start at 40.
    EXPECT_EQ(g.CursorY(), 55);
    EXPECT_EQ(g.CursorX(), 7 + TextFont25.GlyphWidth('C'));
}

TEST_F(TextFixture, OpaqueGlyphsPaintTheirCellTransparentOnesOnlyTheirInk) {
    g.SetGlyphMode(glyph_mode::kOpaque);
    g.SetBackgroundRgb(colour::kYellow);
    g.PutCharAt('.', 0, 0);
    int yellow = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < TextFont16.GlyphWidth('.'); ++x) {
            // Pixel value 1 is how the frame holds the yellow background set above.
            yellow += frame->Pixel(x, y) == 1;
        }
    }
    EXPECT_GT(yellow, 0);
    EXPECT_EQ(driver.Mode(), 0) << "the driver mode is restored after the glyph";
    frame->Clear();
    g.SetGlyphMode(glyph_mode::kTransparent);
    g.PutCharAt('.', 0, 0);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_NE(frame->Pixel(x, y), 1);
        }
    }
}

TEST_F(TextFixture, FixedWidthPadsAndCutsAndRunCodesEncode) {
    g.SetTextCursor(0, 0);
    g.DrawFixedWidth(AsDisplayString("AB"), 4);
    // The two unfilled places are padded with spaces of width 4; "AAAA" in two places is cut to 2
    // × 10 = 20.
    EXPECT_EQ(g.CursorX(), 10 + TextFont16.GlyphWidth('B') + 2 * 4);
    g.SetTextCursor(0, 0);
    g.DrawFixedWidth(AsDisplayString("AAAA"), 2);
    EXPECT_EQ(g.CursorX(), 20);

    // A code with a zero low byte is sent as the escape 0xE1 plus its high byte, and a code with a
    // zero high byte as 0xE0 plus its low byte; other codes go out as their two bytes.
    const std::pair<std::uint16_t, std::array<std::uint8_t, 2>> cases[] = {
        {0x4E2D, {0x4E, 0x2D}}, {0x5F00, {0xE1, 0x5F}}, {'A', {0xE0, 'A'}}};
    for (const auto& [code, pair] : cases) {
        std::array<std::uint8_t, 2> out{};
        EncodeRunCode(code, out);
        EXPECT_EQ(out, pair) << code;
    }
}

TEST_F(TextFixture, CentringHelpersRestoreTheAlignment) {
    g.SetTextAlign(align::kRight);
    g.DrawStringCentred(AsDisplayString("AA"), 100, 0);
    // "AA" is 20 wide, so centring at 100 starts it at 90 and ends it at 110; the right alignment
    // set before is then back in force.
    EXPECT_EQ(g.CursorX(), 110);
    EXPECT_EQ(g.TextAlign(), align::kRight);
    const FontDescriptor* previous = g.SelectFont(TextFont25);
    EXPECT_EQ(previous, &TextFont16);
    EXPECT_EQ(&g.CurrentFont(), &TextFont25);
}

} // namespace
} // namespace senvora::graphics
