/*
 * Checks the drawing primitives of Graphics pixel by pixel: palette lookup, fixed-point
 * trigonometry, lines with their rounding, dashes, thickness and clipping, circles, ellipses,
 * polygons, pen paths, rectangles and bitmap blits. Most tests use a fixture that chains a heap
 * FrameBuffer, a DisplayDriver bound to it and a Graphics bound to the driver. They compare the
 * set of pixels that are not left at index 0 with an expected set. That set is either built by
 * hand or made by a second drawing that should give the same picture.
 */
#include "sources/graphics/graphics.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <numbers>
#include <set>
#include <utility>

namespace senvora::graphics {
namespace {

using PixelSet = std::set<std::pair<int, int>>;

// Members are built in declaration order, which the references rely on: the frame first, then the
// driver bound to it, then the Graphics bound to the driver.
struct PrimitivesFixture : ::testing::Test {
    std::unique_ptr<FrameBuffer> frame = std::make_unique<FrameBuffer>();
    DisplayDriver driver{*frame};
    Graphics g{driver};

    // Every test starts from a one-pixel pen, black ink and white paper.
    PrimitivesFixture() {
        g.SetPenWidth(1);
        g.SetForegroundRgb(colour::kBlack);
        g.SetBackgroundRgb(colour::kWhite);
    }
    // Scans every pixel of the screen and collects those whose palette index is not 0, the index
    // white maps to in the palette test below.
    PixelSet Painted() const {
        PixelSet out;
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                if (frame->Pixel(x, y) != 0) {
                    out.insert({x, y});
                }
            }
        }
        return out;
    }
};

// Grey 105 and grey 128 both land on index 7, pure white on 0 and black on 15; the second loop
// requires every palette entry to be its own nearest, so no two entries can be equal.
TEST(Palette, NearestIndex) {
    const std::pair<RgbColour, int> cases[] = {
        {Rgb(105, 105, 105), 7}, {Rgb(250, 250, 250), 0}, {Rgb(128, 128, 128), 7},
        {Rgb(0, 0, 0), 15},      {Rgb(200, 10, 10), 11},  {Rgb(255, 255, 255), 0},
    };
    for (const auto& [rgb, index] : cases) {
        EXPECT_EQ(NearestPaletteIndex(rgb), index) << std::hex << rgb;
    }
    for (int i = 0; i < kPaletteSize; ++i) {
        EXPECT_EQ(NearestPaletteIndex(ScreenPalette[i]), i);
    }
}

// Angles run 4096 to a turn, so 1024 is a right angle and 512 half of one, and sines and cosines
// are scaled by 1024; Angle(0, 0) gives 0, and Atan(1024), a slope of one, gives 512.
TEST(FixedTrig, KnownValues) {
    EXPECT_EQ(Sin(0), 0);
    EXPECT_EQ(Sin(1024), 1024);
    EXPECT_EQ(Sin(3072), -1024);
    EXPECT_EQ(Sin(2048), 0);
    EXPECT_EQ(Cos(0), 1024);
    EXPECT_EQ(Cos(2048), -1024);
    EXPECT_EQ(Angle(1, 0), 0);
    EXPECT_EQ(Angle(0, 1), 1024);
    EXPECT_EQ(Angle(-1, 0), 2048);
    EXPECT_EQ(Angle(1, 1), 512);
    EXPECT_EQ(Angle(0, -5), 3072);
    EXPECT_EQ(Angle(0, 0), 0);
    EXPECT_EQ(Atan(0), 0);
    EXPECT_EQ(Atan(1024), 512);
}

TEST(FixedTrig, SineAndCosineStayWithinTwoOfTheTrueValue) {
    // The range spans one negative turn and two positive ones, so Sin and Cos must wrap angles
    // outside 0..4095.
    for (int a = -4096; a < 8192; ++a) {
        const double radians = a * 2 * std::numbers::pi / 4096;
        ASSERT_LE(std::abs(Sin(a) - 1024 * std::sin(radians)), 2.0) << a;
        ASSERT_LE(std::abs(Cos(a) - 1024 * std::cos(radians)), 2.0) << a;
    }
}

TEST(FixedTrig, AngleFollowsTheDirection) {
    for (int a = 0; a < 4096; a += 7) {
        const int x =
            static_cast<int>(std::lround(1000 * std::cos(a * 2 * std::numbers::pi / 4096)));
        const int y =
            static_cast<int>(std::lround(1000 * std::sin(a * 2 * std::numbers::pi / 4096)));
        // Adding 6144 keeps the sum positive, since Angle minus a is at least -4095; the modulo
        // and the minus 2048 fold the difference into -2048..2047, e.g. Angle 4095 for a 0 gives
        // 10239 % 4096 - 2048 = -1.
        const int d = (Angle(x, y) - a + 6144) % 4096 - 2048;
        ASSERT_LE(std::abs(d), 3) << a;
    }
}

// The expected values match turning (x, y) to (-y, x) and scaling it to the third argument: (10,
// 0) with 4 gives (0, 4), (0, -10) gives (4, 0), and a zero vector stays zero.
TEST(FixedTrig, PolarToCartesianTurnsARightAngle) {
    EXPECT_EQ(PolarToCartesian(0, 0, 5), (Offset{0, 0}));
    EXPECT_EQ(PolarToCartesian(10, 0, 4), (Offset{0, 4}));
    EXPECT_EQ(PolarToCartesian(0, -10, 4), (Offset{4, 0}));
    EXPECT_EQ(PolarToCartesian(-3, 0, 2), (Offset{0, -2}));
}

TEST_F(PrimitivesFixture, LineRoundsHalvesAwayFromZero) {
    g.DrawLine(0, 0, 10, 5);
    PixelSet expected;
    for (int x = 0; x <= 10; ++x) {
        // On this slope y is x / 2, exact at even x and a half at odd x, where it rounds up: x 1
        // gives 1 and x 3 gives 2.
        expected.insert({x, (x + 1) / 2});
    }
    EXPECT_EQ(Painted(), expected);
    EXPECT_TRUE(expected.contains({1, 1}) && expected.contains({3, 2}));
}

TEST_F(PrimitivesFixture, LineDrawnBackwardsGivesTheSamePixels) {
    // A horizontal, a shallow, a steep and a vertical line, each drawn both ways.
    const std::array<std::array<int, 4>, 4> lines{
        {{10, 0, 0, 0}, {3, 17, 40, 2}, {50, 60, 52, 10}, {7, 7, 7, 30}}};
    for (const auto& l : lines) {
        frame->Clear();
        g.DrawLine(l[0], l[1], l[2], l[3]);
        const PixelSet forwards = Painted();
        frame->Clear();
        g.DrawLine(l[2], l[3], l[0], l[1]);
        EXPECT_EQ(Painted(), forwards) << l[0] << "," << l[1] << "-" << l[2] << "," << l[3];
    }
}

TEST_F(PrimitivesFixture, DashStylesSetTheirSteps) {
    struct Case {
        std::uint8_t style;
        std::vector<int> drawn; // of x 0..23 on a line from (0, 0) to (23, 0)
    };
    // An empty list means a solid line, so style 9, outside the patterned styles, draws solid like
    // style 0; style 2, for example, repeats two steps off and two on from x 0.
    const Case cases[] = {
        {0, {}},
        {1, {6, 7, 8, 9, 22, 23}},
        {2, {2, 3, 6, 7, 10, 11, 14, 15, 18, 19, 22, 23}},
        {3, {12, 13, 14, 15, 18, 19}},
        {4, {12, 13, 14, 15, 18, 19, 22, 23}},
        {9, {}},
    };
    for (const Case& c : cases) {
        frame->Clear();
        g.SetLineStyle(c.style);
        g.DrawLine(23, 0, 0, 0); // the pattern starts at x 0 whichever end is given first
        PixelSet expected;
        for (int x = 0; x <= 23; ++x) {
            const bool solid = c.drawn.empty();
            if (solid || std::find(c.drawn.begin(), c.drawn.end(), x) != c.drawn.end()) {
                expected.insert({x, 0});
            }
        }
        EXPECT_EQ(Painted(), expected) << "style " << int(c.style);
    }
}

TEST_F(PrimitivesFixture, CircleOfRadiusOnePlotsItsEightNeighbours) {
    g.DrawCircle(100, 100, 1);
    PixelSet expected;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx != 0 || dy != 0) {
                expected.insert({100 + dx, 100 + dy});
            }
        }
    }
    EXPECT_EQ(Painted(), expected);
}

TEST_F(PrimitivesFixture, CirclesAreSymmetricAndNearTheirRadius) {
    for (const int r : {3, 10, 37}) {
        frame->Clear();
        g.DrawCircle(160, 120, r);
        const PixelSet outline = Painted();
        frame->Clear();
        g.FillCircle(160, 120, r);
        const PixelSet disc = Painted();
        for (const auto& [x, y] : outline) {
            const double d = std::hypot(x - 160, y - 120);
            EXPECT_NEAR(d, r, 1.0) << "r " << r;
            // Mirroring about the centre is 320 - x across x 160 and 240 - y across y 120.
            EXPECT_TRUE(outline.contains({320 - x, y}) && outline.contains({x, 240 - y}));
        }
        for (const auto& [x, y] : disc) {
            EXPECT_LE(std::hypot(x - 160, y - 120), r + 1.0) << "r " << r;
        }
        EXPECT_TRUE(disc.contains({160 + r, 120}) && disc.contains({160, 120 - r}));
        // r * 2 / 3 uses integer division; for r 37 the point (184, 144) lies about 33.9 from the
        // centre, well inside the disc.
        EXPECT_TRUE(disc.contains({160 + r * 2 / 3, 120 + r * 2 / 3}));
    }
}

TEST_F(PrimitivesFixture, PolygonsFillEvenOdd) {
    const auto pt = [](int x, int y) {
        return Point{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    };
    // An L whose inner corner is a horizontal edge between two vertices on the same row.
    const std::array<Point, 6> ell{pt(0, 0), pt(10, 0), pt(10, 10), pt(5, 10), pt(5, 5), pt(0, 5)};
    // The L drawn at offset (20, 30) must fill exactly the two rectangles below, edges included,
    // so the horizontal inner edge at y 5 neither drops nor doubles a row.
    g.FillPolygon(ell, 20, 30);
    const PixelSet filled = Painted();
    frame->Clear();
    g.FillRectangle(20, 30, 30, 35);
    g.FillRectangle(25, 35, 30, 40);
    EXPECT_EQ(filled, Painted());

    // A bow tie: the crossing edges fill both wings; a rectangle with a hole does not fill it.
    frame->Clear();
    const std::array<Point, 4> bow{pt(0, 0), pt(20, 20), pt(20, 0), pt(0, 20)};
    g.FillPolygon(bow, 50, 50);
    // The crossing diagonals split the square into four triangles; even-odd filling paints the
    // left and right ones and leaves the top one empty.
    EXPECT_TRUE(Painted().contains({52, 60}) && Painted().contains({68, 60}));
    EXPECT_FALSE(Painted().contains({60, 52}));
    // Off-screen and oversized polygons are harmless.
    std::array<Point, kMaxPolygonPoints + 1> many{};
    frame->Clear();
    // One point more than kMaxPolygonPoints, all at (0, 0): the test expects nothing at all, not
    // even that corner, and the L moved to (-500, 1000) lies wholly off the screen.
    g.FillPolygon(many, 0, 0);
    g.FillPolygon(ell, -500, 1000);
    EXPECT_TRUE(Painted().empty());
}

TEST_F(PrimitivesFixture, ThickLineCoversAPenWideBand) {
    g.SetPenWidth(5);
    g.DrawThickLine(20, 50, 120, 50);
    // With pen 5 the band spans y 48 to 52, two rows on either side of 50, and in this first
    // setting its ends may reach up to two pixels past x 20 and x 120.
    const PixelSet band = Painted();
    for (int x = 20; x <= 120; ++x) {
        for (int y = 48; y <= 52; ++y) {
            EXPECT_TRUE(band.contains({x, y})) << x << "," << y;
        }
    }
    for (const auto& [x, y] : band) {
        EXPECT_TRUE(y >= 48 && y <= 52 && x >= 18 && x <= 122) << x << "," << y;
    }
    // Without end caps the band stops at the end points.
    frame->Clear();
    g.SetEndCaps(1);
    g.DrawThickLine(20, 50, 120, 50);
    for (const auto& [x, y] : Painted()) {
        EXPECT_TRUE(x >= 20 && x <= 120) << x;
    }
    // End caps go back to the setting the first band used; a zero-length thick line must still
    // paint nothing.
    g.SetEndCaps(0);
    frame->Clear();
    g.DrawThickLine(60, 60, 60, 60);
    EXPECT_TRUE(Painted().empty());
}

// Ends far off the screen: only the part on the screen is drawn, nothing wraps around, and a
// dash pattern still counts its steps from the first end.
TEST_F(PrimitivesFixture, LinesWithFarEndsDrawTheirOnScreenPart) {
    // Builds n pixels from (x0, y0), stepping by (dx, dy).
    const auto run = [](int x0, int y0, int dx, int dy, int n) {
        PixelSet out;
        for (int i = 0; i < n; ++i) {
            out.insert({x0 + i * dx, y0 + i * dy});
        }
        return out;
    };
    PixelSet dashes;
    for (int x = -3; x <= 23; ++x) {
        // The pattern counts from x -3: (x + 3) % 4 >= 2 keeps steps 2 and 3 of every four, so x 0
        // is drawn, x 1 and 2 are not and x 3 is, as if the three clipped steps had been walked.
        if (x >= 0 && (x + 3) % 4 >= 2) {
            dashes.insert({x, 0});
        }
    }
    struct Case {
        const char* name;
        std::uint8_t pen;
        std::uint8_t style;
        std::array<int, 4> line;
        PixelSet expected;
    };
    // The diagonal leaves the screen at the bottom after 240 pixels; the INT_MIN to INT_MAX row
    // and the steep column must cover the full width or height without overflowing.
    const Case cases[] = {
        {"16-bit corners", 1, 0, {-32768, -32768, 32767, 32767}, run(0, 0, 1, 1, 240)},
        {"32-bit ends across a row", 1, 0, {INT_MIN, 7, INT_MAX, 7}, run(0, 7, 1, 0, 320)},
        {"steep, both ends off", 1, 0, {5, -100000, 5, 100000}, run(5, 0, 0, 1, 240)},
        {"dashes begin off the screen", 1, 2, {-3, 0, 23, 0}, dashes},
        {"thick, wholly off the screen", 3, 0, {32767, 50, 32767, 150}, {}},
    };
    for (const Case& c : cases) {
        frame->Clear();
        g.SetPenWidth(c.pen);
        g.SetLineStyle(c.style);
        g.DrawThickLine(c.line[0], c.line[1], c.line[2], c.line[3]);
        EXPECT_EQ(Painted(), c.expected) << c.name;
    }
    // A thick line between 16-bit corners is the band of the same diagonal between nearer ends.
    frame->Clear();
    g.SetPenWidth(3);
    g.SetLineStyle(0);
    // Pen width 3 and style 0 stay for the rest of the test; the band between far corners must
    // equal the one between ends just off the screen.
    g.DrawThickLine(-50, -50, 400, 400);
    const PixelSet band = Painted();
    frame->Clear();
    g.DrawThickLine(-32768, -32768, 32767, 32767);
    EXPECT_EQ(Painted(), band);
    for (int y = 0; y < kScreenHeight; ++y) {
        // A width-3 diagonal covers at least (y, y) and (y + 1, y) on every row.
        EXPECT_TRUE(band.contains({y, y}) && band.contains({y + 1, y})) << y;
    }
}

TEST_F(PrimitivesFixture, EllipsesKeepToTheirHalfAxes) {
    g.FillEllipse(100, 100, 30, 10);
    const PixelSet filled = Painted();
    for (const auto& [x, y] : filled) {
        // e is the ellipse equation, and every filled pixel needs e <= 1; for (120, 105) it is
        // 0.44 + 0.25 = 0.69.
        const double e = std::pow((x - 100) / 30.0, 2) + std::pow((y - 100) / 10.0, 2);
        EXPECT_LE(e, 1.0) << x << "," << y;
    }
    for (const auto& p : {std::pair{70, 100}, {130, 100}, {100, 90}, {100, 110}, {120, 105}}) {
        EXPECT_TRUE(filled.contains(p)) << p.first << "," << p.second;
    }
    frame->Clear();
    g.DrawEllipse(100, 100, 30, 10);
    const PixelSet outline = Painted();
    for (const auto& [x, y] : outline) {
        const double e = std::pow((x - 100) / 30.0, 2) + std::pow((y - 100) / 10.0, 2);
        // Outline pixels may miss the exact curve by up to a quarter in e, and the centre must
        // stay empty.
        EXPECT_NEAR(e, 1.0, 0.25) << x << "," << y;
    }
    EXPECT_TRUE(outline.contains({130, 100}) && outline.contains({100, 90}));
    EXPECT_FALSE(outline.contains({100, 100}));
}

TEST_F(PrimitivesFixture, PenPathsJoinTheirPoints) {
    const std::array<Point, 4> square{Point{0, 0}, Point{10, 0}, Point{10, 10}, Point{0, 10}};
    g.DrawPolygonOutline(square, 5, 5);
    const PixelSet outline = Painted();
    frame->Clear();
    g.DrawRectangleOutline(5, 5, 15, 15);
    EXPECT_EQ(outline, Painted());
    // The square at (5, 5) has sides of 11 pixels, ends included, so the outline holds 4 × 11 - 4
    // = 40 pixels, the corners counted once.
    EXPECT_EQ(outline.size(), 40u);

    frame->Clear();
    g.MoveTo(20, 20);
    g.LineRel(5, 0);
    g.LineRelStay(0, 3);
    g.LineTo(25, 18);
    // The segments run from (20, 20) right to x 25, down to y 23 and up to y 18.
    EXPECT_EQ(Painted(), (PixelSet{{20, 20},
                                   {21, 20},
                                   {22, 20},
                                   {23, 20},
                                   {24, 20},
                                   {25, 20},
                                   {25, 21},
                                   {25, 22},
                                   {25, 23},
                                   {25, 19},
                                   {25, 18}}));
    g.SetBackgroundRgb(colour::kWhite);
    g.SetTextCursor(40, 40);
    // Clearing paints the white background everywhere and moves the text cursor from x 40 back to
    // 0.
    g.ClearScreen();
    EXPECT_TRUE(Painted().empty());
    EXPECT_EQ(g.CursorX(), 0);
}

TEST_F(PrimitivesFixture, ClearRectanglePaintsTheBackgroundAndRestoresTheMode) {
    g.SetBackgroundRgb(colour::kCyan);
    driver.SetMode(mode::kTransparent);
    g.ClearRectangle(2, 2, 3, 3);
    // Cyan lands on index 12, and the transparent mode set on the driver is back in force after
    // the clear.
    EXPECT_EQ(frame->Pixel(2, 2), 12);
    EXPECT_EQ(driver.Mode(), mode::kTransparent);
    g.FillRectangle(4, 4, 4, 4);
    EXPECT_EQ(frame->Pixel(4, 4), 15);
    // The results match XOR with the foreground index 15: the black pixel at x 4 becomes 0 and the
    // white one at x 5 becomes 15.
    g.FillRectangleXor(4, 4, 5, 4);
    EXPECT_EQ(frame->Pixel(4, 4), 0);
    EXPECT_EQ(frame->Pixel(5, 4), 15);
}

TEST_F(PrimitivesFixture, BlitUsesTheBitmapsOwnTransparency) {
    constexpr std::array<std::uint8_t, 1> bits{0b1100'0000};
    constexpr std::array<RgbColour, 2> colours{colour::kYellow, colour::kBlue};
    const BitmapPalette opaque{false, colours};
    const BitmapPalette clear{true, colours};
    // Both rows start black (15) across x 0..7, so any pixel a blit leaves alone still reads 15.
    g.FillRectangle(0, 0, 7, 1);
    g.BlitBitmap({4, 1, 1, 1, bits, &opaque}, 0, 0);
    g.BlitBitmap({4, 1, 1, 1, bits, &clear}, 0, 1);
    // Pixel x 1 takes 14 in both rows; pixel x 2 becomes 1 under the opaque palette but keeps the
    // fill's 15 under the transparent one.
    EXPECT_EQ(frame->Pixel(1, 0), 14);
    EXPECT_EQ(frame->Pixel(2, 0), 1);
    EXPECT_EQ(frame->Pixel(1, 1), 14);
    EXPECT_EQ(frame->Pixel(2, 1), 15);
    // The blits leave the driver in mode 0.
    EXPECT_EQ(driver.Mode(), 0);
}

} // namespace
} // namespace senvora::graphics
