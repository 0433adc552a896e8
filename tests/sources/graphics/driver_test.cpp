/*
 * Tests the display driver against the frame buffer it draws into; the fixture builds one of each,
 * and Painted lists every non-zero pixel for exact comparison. The tests cover horizontal runs in
 * plain and exclusive-or mode, clipping, the swapped mode, one-bit and deeper bitmaps with
 * palettes, scaling, clearing, display information and overlapping rectangle moves.
 */
#include "sources/graphics/display_driver.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace senvora::graphics {
namespace {

struct DriverFixture : ::testing::Test {
    // Declared before driver, so the buffer exists when driver is built on it.
    std::unique_ptr<FrameBuffer> frame = std::make_unique<FrameBuffer>();
    DisplayDriver driver{*frame};

    // Every pixel of the screen whose index is not 0.
    std::vector<std::array<int, 3>> Painted() const {
        std::vector<std::array<int, 3>> out;
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                if (frame->Pixel(x, y) != 0) {
                    out.push_back({x, y, frame->Pixel(x, y)});
                }
            }
        }
        return out;
    }
};

TEST_F(DriverFixture, EveryShortRunTouchesExactlyItsPixels) {
    // Runs inside and across the 4-pixel words, plain and exclusive-or, against a per-pixel
    // reference; the neighbours carry a pattern that must survive.
    for (const std::uint8_t mode : {std::uint8_t{0}, mode::kXor}) {
        for (int x0 = 0; x0 < 8; ++x0) {
            for (int x1 = x0; x1 < 8; ++x1) {
                // Pixels 0..11 get indices 1..12 before each run, so an untouched neighbour keeps
                // a recognisable value.
                for (int x = 0; x < 12; ++x) {
                    frame->SetPixel(x, 3, static_cast<std::uint8_t>(x + 1));
                }
                driver.SetMode(mode);
                driver.SetForeground(9);
                driver.DrawHLine(x0, 3, x1);
                driver.SetMode(0);
                for (int x = 0; x < 12; ++x) {
                    const int before = x + 1;
                    // For run 2..5 in exclusive-or mode, pixel 3 (index 4) becomes 4 ^ 9 = 13 and
                    // pixel 6 stays 7; plain mode writes 9.
                    const int expected = x < x0 || x > x1 ? before : mode ? before ^ 9 : 9;
                    EXPECT_EQ(frame->Pixel(x, 3), expected)
                        << "run " << x0 << ".." << x1 << " mode " << int(mode) << " x " << x;
                }
            }
        }
    }
}

TEST_F(DriverFixture, FullRowFillsEveryWordWithTheRepeatedIndex) {
    driver.SetForeground(7);
    // Every byte of row 5 then reads 0x77, index 7 in both halves, while rows 4 and 6 stay 0.
    driver.DrawHLine(0, 5, 319);
    for (const std::uint8_t byte : frame->Row(5)) {
        ASSERT_EQ(byte, 0x77);
    }
    EXPECT_EQ(frame->Row(4)[0], 0);
    EXPECT_EQ(frame->Row(6)[159], 0);
}

TEST_F(DriverFixture, ClipIsCutToTheScreenAndHoldsEveryOperation) {
    // Clip corners are inclusive, and a rectangle reaching past the screen is cut to 0..319 by
    // 0..239.
    driver.SetClip(-5, -5, 400, 300);
    EXPECT_EQ(driver.Clip(), (ClipRectangle{0, 0, 319, 239}));

    driver.SetClip(10, 20, 12, 21);
    driver.SetForeground(3);
    driver.FillRect(0, 0, 319, 239);
    driver.DrawVLine(11, 0, 239);
    driver.DrawPixel(13, 20);
    driver.DrawPixel(9, 21);
    driver.DrawHLine(-100, 25, 100);
    // Only the 3 by 2 clip area is painted: the vertical line falls on pixels already filled, and
    // the two pixels and the row at y 25 lie outside it.
    const std::vector<std::array<int, 3>> expected{{10, 20, 3}, {11, 20, 3}, {12, 20, 3},
                                                   {10, 21, 3}, {11, 21, 3}, {12, 21, 3}};
    EXPECT_EQ(Painted(), expected);
}

TEST_F(DriverFixture, SwappedModeDrawsInTheBackgroundAndKeepsTheRoles) {
    driver.SetForeground(5);
    driver.SetBackground(2);
    // SetMode returns the mode it replaces, 0 here.
    EXPECT_EQ(driver.SetMode(mode::kSwapped), 0);
    driver.SetForeground(7); // writes the register playing the foreground role
    driver.FillRect(0, 0, 1, 0);
    // In swapped mode the fill uses the background index 2, not the 7 just set.
    EXPECT_EQ(frame->Pixel(0, 0), 2);
    EXPECT_EQ(driver.SetMode(0), mode::kSwapped);
    // Back in mode 0, the 7 is found in the foreground and the background still holds 2.
    EXPECT_EQ(driver.ForegroundIndex(), 7);
    EXPECT_EQ(driver.BackgroundIndex(), 2);
    driver.DrawPixel(5, 5);
    EXPECT_EQ(frame->Pixel(5, 5), 7);
}

// An 8 x 2 one-bit bitmap: columns 0, 3, 4 and 7 set in both rows.
constexpr std::array<std::uint8_t, 2> kBars{0b1001'1001, 0b1001'1001};

TEST_F(DriverFixture, BitmapAtNegativeXShowsItsColumnsFromTheFourthOn) {
    struct Case {
        const char* name;
        std::uint8_t mode;
        std::array<int, 5> row; // x 0..4 after drawing at x = -3
    };
    const Case cases[] = {
        // Columns 3..7 (set, set, clear, clear, set) land at x 0..4.
        {"opaque", 0, {5, 5, 2, 2, 5}},
        {"transparent", mode::kTransparent, {5, 5, 8, 8, 5}},
        {"exclusive-or", mode::kXor, {5 ^ 8, 5 ^ 8, 8, 8, 5 ^ 8}},
    };
    for (const Case& c : cases) {
        frame->Clear();
        driver.SetMode(0);
        driver.SetForeground(8);
        driver.FillRect(0, 0, 10, 1);
        driver.SetForeground(5);
        driver.SetBackground(2);
        driver.SetMode(c.mode);
        driver.DrawBitmap(-3, 0, 8, 2, 1, 1, 1, 1, kBars, nullptr);
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(frame->Pixel(x, 0), c.row[x]) << c.name << " x " << x;
            EXPECT_EQ(frame->Pixel(x, 1), c.row[x]) << c.name << " x " << x;
        }
        // x 5 lies past the bitmap's last column, so the fill shows.
        EXPECT_EQ(frame->Pixel(5, 0), 8) << c.name;
    }
}

TEST_F(DriverFixture, DeepBitmapsMapThroughTheirPaletteAndIgnoreExclusiveOr) {
    // 4 pixels of 2 bits (values 0, 1, 2, 3) and 4 pixels of 4 bits (0, 1, 14, 15).
    constexpr std::array<std::uint8_t, 1> two_bit{0b00'01'10'11};
    constexpr std::array<std::uint8_t, 2> four_bit{0x01, 0xEF};
    constexpr std::array<RgbColour, 4> colours{colour::kWhite, colour::kRed, colour::kGreen,
                                               Rgb(1, 1, 250)};
    const BitmapPalette palette{false, colours};
    for (const std::uint8_t m : {std::uint8_t{0}, mode::kXor}) {
        frame->Clear();
        driver.SetMode(0);
        driver.SetForeground(4);
        driver.FillRect(0, 0, 9, 1);
        driver.SetMode(m);
        driver.DrawBitmap(0, 0, 4, 1, 1, 1, 2, 1, two_bit, &palette);
        driver.DrawBitmap(0, 1, 4, 1, 1, 1, 4, 2, four_bit, nullptr);
        // Through the palette, white comes out as 0, the index of a cleared screen, and the other
        // values as 11, 13 and 14; the four-bit row without a palette keeps its values, and both
        // modes give the same.
        const std::array<int, 4> mapped{0, 11, 13, 14};
        const std::array<int, 4> identity{0, 1, 14, 15};
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(frame->Pixel(x, 0), mapped[x]) << "mode " << int(m);
            EXPECT_EQ(frame->Pixel(x, 1), identity[x]) << "mode " << int(m);
        }
    }
    driver.SetMode(mode::kTransparent);
    frame->Clear();
    driver.SetForeground(4);
    driver.SetMode(0);
    driver.FillRect(0, 0, 3, 0);
    driver.SetMode(mode::kTransparent);
    driver.DrawBitmap(0, 0, 4, 1, 1, 1, 2, 1, two_bit, &palette);
    EXPECT_EQ(frame->Pixel(0, 0), 4); // value 0 left alone
    // In transparent mode the non-zero values still draw through the palette.
    EXPECT_EQ(frame->Pixel(1, 0), 11);
}

TEST_F(DriverFixture, BitmapsThatCannotBeDrawnDrawNothing) {
    std::array<RgbColour, 17> many{};
    // A palette of 17 entries is refused.
    const BitmapPalette too_many{false, many};
    driver.SetForeground(5);
    driver.DrawBitmap(0, 0, 8, 2, 1, 1, 1, 1, kBars, &too_many);
    driver.DrawBitmap(0, 0, 8, 2, 1, 1, 3, 1, kBars, nullptr); // unsupported depth
    // first(0) hands over no bits at all.
    driver.DrawBitmap(0, 0, 8, 2, 1, 1, 1, 1, std::span(kBars).first(0), nullptr);
    // At x 330 the bitmap starts past the right edge; at -8 its columns -8..-1 end just before the
    // left edge.
    driver.DrawBitmap(330, 0, 8, 2, 1, 1, 1, 1, kBars, nullptr);
    driver.DrawBitmap(-8, 0, 8, 2, 1, 1, 1, 1, kBars, nullptr);
    EXPECT_TRUE(Painted().empty());
    // A bitmap claiming more rows than its bits hold draws the rows it has.
    driver.DrawBitmap(0, 0, 8, 50, 1, 1, 1, 1, kBars, nullptr);
    // kBars holds two rows, so row 2 stays empty despite the 50 claimed.
    EXPECT_EQ(frame->Pixel(0, 1), 5);
    EXPECT_EQ(frame->Pixel(0, 2), 0);
}

TEST_F(DriverFixture, ScaledBitmapMagnifiesEachPixelAndRestoresTheDrawingIndex) {
    driver.SetForeground(5);
    driver.SetBackground(2);
    driver.SetMode(mode::kTransparent);
    // Scaling 3 by 2 turns each bitmap pixel into a block 3 wide and 2 tall, covering x 10..33 and
    // rows 10 and 11.
    driver.DrawBitmap(10, 10, 8, 1, 3, 2, 1, 1, kBars, nullptr);
    driver.SetMode(0);
    EXPECT_EQ(driver.DrawingIndex(), 5);
    for (int x = 10; x < 34; ++x) {
        // x 19 falls in column 3, which is set, so it reads 5; x 16 falls in column 2, clear,
        // which transparent mode leaves at 0.
        const int column = (x - 10) / 3;
        const bool set = column == 0 || column == 3 || column == 4 || column == 7;
        EXPECT_EQ(frame->Pixel(x, 10), set ? 5 : 0) << x;
        EXPECT_EQ(frame->Pixel(x, 11), set ? 5 : 0) << x;
    }
    EXPECT_EQ(frame->Pixel(10, 12), 0);
}

TEST_F(DriverFixture, ClearingWhitensTheScreenAndOpensTheClip) {
    driver.SetForeground(6);
    driver.FillRect(0, 0, 319, 239);
    driver.SetClip(5, 5, 6, 6);
    // Clearing ignores the clip set just before: every pixel ends at 0, including those outside
    // it.
    driver.ClearFrameBuffer();
    EXPECT_EQ(driver.Clip(), (ClipRectangle{0, 0, 319, 239}));
    EXPECT_TRUE(Painted().empty());
}

TEST_F(DriverFixture, ReadsAndMovesPixels) {
    EXPECT_EQ(driver.GetDisplayInfo(0), 16u);
    EXPECT_EQ(driver.GetDisplayInfo(3), 320u);
    EXPECT_EQ(driver.GetDisplayInfo(4), 240u);
    // Code 4096 + 11 gives red, the colour of screen index 11; 4112 gives 0.
    EXPECT_EQ(driver.GetDisplayInfo(4096 + 11), colour::kRed);
    EXPECT_EQ(driver.GetDisplayInfo(4112), 0u);
    // A column of three distinct pixels moved one down and one up overlaps itself.
    for (const int dy : {1, -1}) {
        frame->Clear();
        for (int y = 10; y < 13; ++y) {
            frame->SetPixel(4, y, static_cast<std::uint8_t>(y - 9));
        }
        // Moving rows 10..12 by one row makes source and target overlap, so both directions check
        // that no pixel is copied over before it is read.
        driver.MoveRectangle(4, 10, 4, 12, 0, dy);
        for (int y = 10; y < 13; ++y) {
            EXPECT_EQ(driver.ReadPixel(4, y + dy), y - 9) << "dy " << dy;
        }
        // After the move, row 11 + dy holds index 2, read back as its palette colour.
        EXPECT_EQ(driver.ReadPixelColour(4, 11 + dy), ScreenPalette[2]);
    }
    // A position left of the screen reads 0.
    EXPECT_EQ(driver.ReadPixel(-1, 0), 0);
}

} // namespace
} // namespace senvora::graphics
