/*
 * Checks the screen renderer end to end: the BMP header template, how WriteScreenBitmap lays the
 * frame into a caller's buffer, which graphics state each screen resets, repeatable output, the
 * bounds of ScreenData reads, and agreement with an outside BMP reader. Tests render a ScreenBytes
 * array and may draw more through Gfx() or Driver(). They read the result either from Frame() or
 * through Image, which writes the bitmap into a guarded buffer. SetScreenImageBuffer must come
 * before WriteScreenBitmap, which otherwise reports kNoImageBuffer.
 */
#include "sources/graphics/screen_renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace senvora::graphics {
namespace {

using ScreenBytes = std::array<std::uint8_t, kScreenDataSize>;

// The buffer is one byte longer than the image and filled with 0xAB; that last byte must survive,
// showing the write stops at kScreenImageSize, and it is dropped before returning. const_cast is
// needed because setting the buffer and writing change the renderer.
std::vector<std::uint8_t> Image(const ScreenRenderer& renderer) {
    std::vector<std::uint8_t> image(kScreenImageSize + 1, 0xAB);
    auto& r = const_cast<ScreenRenderer&>(renderer);
    r.SetScreenImageBuffer(image);
    EXPECT_EQ(r.WriteScreenBitmap(), kImageWritten);
    EXPECT_EQ(image.back(), 0xAB) << "exactly 38,518 bytes are written";
    image.pop_back();
    return image;
}

std::uint32_t U32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    // Little-endian read; the top byte is widened to 32 bits before the shift by 24 so it cannot
    // reach the sign bit of an int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

// One screen with text in every font, dashed, thick and plain lines, circles, a polygon and
// bitmaps of every depth: what the screens are made of.
void DrawShowcase(ScreenRenderer& renderer) {
    Graphics& g = renderer.Gfx();
    g.SetPenWidth(1);
    g.SetLineStyle(0);
    g.SetGlyphMode(glyph_mode::kTransparent);
    g.SetTextAlign(align::kLeft);
    g.SetBackgroundRgb(colour::kYellow);
    // Rows 0 to 18 get the yellow bar.
    g.ClearRectangle(0, 0, 319, 18);
    g.SetForegroundRgb(colour::kBlack);
    // Passed as raw bytes ending in 0 rather than through AsDisplayString, so bytes above 0x7F
    // reach the font.
    const std::array<std::uint8_t, 22> title{'T',  'e',  's',  't', ' ',  0x86, 0x88, ' ',
                                             0xDC, 'b',  'e',  'r', ' ',  0x1A, 0x4E, 0x2D,
                                             0x65, 0x87, 0xE2, ' ', 0xB1, 0};
    g.DrawString(title, 35, 1);
    g.SetTextAlign(align::kRight);
    g.DrawString(AsDisplayString("2009-03-14, 16:05"), 314, 1);

    g.SetTextAlign(align::kLeft);
    g.SelectFont(TextFont25);
    g.SetForegroundRgb(colour::kBlue);
    const std::array<std::uint8_t, 16> labels{'L', 0xB2, ' ', 'L', 0xB3, ' ', 'L', 0xB4,
                                              ' ', 0x87, ' ', 'V', 'r',  'm', 's', 0};
    g.DrawString(labels, 4, 22);
    g.SelectFont(DigitFont37);
    g.SetForegroundRgb(colour::kRed);
    g.DrawString(AsDisplayString("+12.34"), 4, 50);
    g.SelectFont(DigitFont46);
    g.SetForegroundRgb(colour::kBlack);
    g.SetTextAlign(align::kRight);
    g.DrawString(AsDisplayString("-567.8"), 200, 90);
    g.SetTextAlign(align::kLeft);
    g.DrawString(AsDisplayString("OL"), 205, 90);
    g.SelectFont(TextFont16);
    // Only this line is drawn in the opaque glyph mode, white on black.
    g.SetGlyphMode(glyph_mode::kOpaque);
    g.SetBackgroundRgb(colour::kBlack);
    g.SetForegroundRgb(colour::kWhite);
    g.DrawString(AsDisplayString(" 0123456789 Volts/Amps/Hertz "), 4, 140);
    g.SetGlyphMode(glyph_mode::kTransparent);

    g.SetForegroundRgb(colour::kDimGrey);
    // Styles 0 to 4 are drawn one under another, 4 rows apart, from y 162 to y 178.
    for (std::uint8_t style = 0; style <= 4; ++style) {
        g.SetLineStyle(style);
        g.DrawLine(4, 162 + 4 * style, 150, 162 + 4 * style);
    }
    g.SetLineStyle(0);
    g.SetForegroundRgb(colour::kPurple);
    g.DrawLine(4, 235, 150, 185);
    g.SetPenWidth(5);
    g.SetForegroundRgb(colour::kGreen);
    g.DrawThickLine(160, 230, 230, 190);
    g.SetPenWidth(1);
    g.SetForegroundRgb(colour::kBrown);
    g.DrawCircle(270, 60, 30);
    g.DrawCircle(270, 60, 5);
    g.SetForegroundRgb(colour::kCyan);
    g.FillCircle(270, 130, 20);
    g.SetForegroundRgb(colour::kLightRed);
    const std::array<Point, 5> star{Point{250, 170}, Point{290, 235}, Point{240, 190},
                                    Point{300, 190}, Point{250, 235}};
    g.FillPolygon(star, 0, 0);

    static constexpr std::array<std::uint8_t, 8> checker{0xAA, 0x55, 0xAA, 0x55,
                                                         0xAA, 0x55, 0xAA, 0x55};
    g.SetForegroundRgb(colour::kBlack);
    g.SetBackgroundRgb(colour::kLightGrey);
    // The 1-bit checker has no palette; foreground and background are set just before it.
    g.BlitBitmap({8, 8, 1, 1, checker, nullptr}, 160, 158);
    static constexpr std::array<std::uint8_t, 4> quarters{0x00, 0x55, 0xAA, 0xFF};
    static constexpr std::array<RgbColour, 4> four{colour::kWhite, colour::kYellow,
                                                   colour::kLightBlue, colour::kBlue};
    static const BitmapPalette four_palette{false, four};
    g.BlitBitmapScaled({4, 4, 1, 2, quarters, &four_palette}, 175, 158, 2, 2);
    static constexpr std::array<std::uint8_t, 8> all{0x01, 0x23, 0x45, 0x67,
                                                     0x89, 0xAB, 0xCD, 0xEF};
    g.BlitBitmapScaled({16, 1, 8, 4, all, nullptr}, 160, 172, 4, 6);
}

// File size 38518 is 118 header bytes plus 38400 pixel bytes, 320 × 240 pixels at 4 bits, two to a
// byte; 118 is 14 + 40 + 16 × 4 palette bytes. Offset 26 packs 1 plane and 4 bits per pixel, 30
// means no compression and 46 gives 16 colours.
TEST(ScreenImage, HeaderTemplateBytes) {
    const auto& h = BmpHeaderTemplate;
    const std::vector<std::uint8_t> b(h.begin(), h.end());
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    const std::pair<std::size_t, std::uint32_t> fields[] = {
        {2, 38518},  {6, 0},      {10, 118},           {14, 40},
        {18, 320},   {22, 240},   {26, 1 | (4 << 16)}, {30, 0},
        {34, 38400}, {38, 11811}, {42, 11811},         {46, 16},
        {50, 0}};
    for (const auto& [at, value] : fields) {
        EXPECT_EQ(U32At(b, at), value) << "offset " << at;
    }
    for (int i = 0; i < kPaletteSize; ++i) {
        // Palette entries follow from byte 54, each stored blue, green, red, then a zero byte.
        const std::size_t at = 54 + 4 * static_cast<std::size_t>(i);
        EXPECT_EQ(b[at], Blue(ScreenPalette[i]));
        EXPECT_EQ(b[at + 1], Green(ScreenPalette[i]));
        EXPECT_EQ(b[at + 2], Red(ScreenPalette[i]));
        EXPECT_EQ(b[at + 3], 0);
    }
}

TEST(ScreenImage, WithoutABufferNothingIsWritten) {
    auto renderer = std::make_unique<ScreenRenderer>();
    EXPECT_EQ(renderer->WriteScreenBitmap(), kNoImageBuffer);
    // A buffer one byte short is refused just like no buffer, and none of its bytes is touched.
    std::vector<std::uint8_t> short_buffer(kScreenImageSize - 1, 0x5A);
    renderer->SetScreenImageBuffer(short_buffer);
    EXPECT_EQ(renderer->WriteScreenBitmap(), kNoImageBuffer);
    EXPECT_EQ(std::count(short_buffer.begin(), short_buffer.end(), 0x5A),
              static_cast<long>(short_buffer.size()));
}

TEST(ScreenImage, RowsAreStoredBottomUp) {
    auto renderer = std::make_unique<ScreenRenderer>();
    ScreenBytes screen{};
    // Rendering an empty screen sets the renderer up; the frame is then cleared so only the three
    // drawings below remain.
    renderer->RenderSavedScreen(screen);
    DisplayDriver& d = renderer->Driver();
    d.ClearFrameBuffer(); // without the header bar
    d.SetForeground(15);
    d.DrawPixel(0, 0);
    d.SetForeground(1);
    d.DrawPixel(1, 0);
    d.SetForeground(6);
    d.DrawHLine(0, 239, 319);
    const auto image = Image(*renderer);
    EXPECT_TRUE(std::equal(BmpHeaderTemplate.begin(), BmpHeaderTemplate.end(), image.begin()));
    // Row 0 is stored last, at 118 + 239 × 160; each byte holds two pixels with the left one in
    // the high nibble, so indexes 15 and 1 give 0xF1, and pixels 2 and 3 are still 0.
    EXPECT_EQ(image[118 + 239 * 160], 0xF1);
    EXPECT_EQ(image[118 + 239 * 160 + 1], 0x00);
    // Row 239, all index 6, comes first in the file: 160 bytes of 0x66.
    for (std::size_t i = 118; i < 278; ++i) {
        ASSERT_EQ(image[i], 0x66) << "bytes 118..277 hold row 239";
    }
    // Writing leaves the frame as it was, so a second image is identical.
    EXPECT_EQ(Image(*renderer), image) << "the image can be written again";
}

TEST(ScreenRenderer, EachScreenStartsWhiteWithDefaultsWhileThePenCarriesOver) {
    auto renderer = std::make_unique<ScreenRenderer>();
    ScreenBytes screen{};
    // Only the low byte is set; read little-endian the kind is 7, which has no layout.
    screen[screen_field::kScreenKind] = 7;
    Graphics& g = renderer->Gfx();
    g.SetPenWidth(3);
    g.SetLineStyle(2);
    g.SetGlyphMode(glyph_mode::kTransparent);
    g.SelectFont(DigitFont46);
    // A small clip and a red screen are left behind for the render to undo.
    renderer->Driver().SetClip(10, 10, 20, 20);
    g.SetForegroundRgb(colour::kRed);
    g.FillRectangle(0, 0, 319, 239);

    renderer->RenderSavedScreen(screen);
    // A kind without layout: the header bar (rows 0 to 18) on a white screen.
    const auto pixels = renderer->Frame().Bytes();
    // From row 19 down every byte is 0, the index white maps to, so the red fill was wiped.
    EXPECT_TRUE(std::all_of(pixels.begin() + 19 * kFrameBufferRowBytes, pixels.end(),
                            [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(renderer->Driver().Clip(), (ClipRectangle{0, 0, 319, 239}));
    // Called here only to read the defaults back; the checks show it resets colours and font but
    // keeps pen width, line style and glyph mode.
    g.InitGraphicsState(); // what each screen starts from
    EXPECT_EQ(g.ForegroundIndex(), 0);
    EXPECT_EQ(g.BackgroundIndex(), 15);
    EXPECT_EQ(renderer->Driver().ForegroundIndex(), 0);
    EXPECT_EQ(&g.CurrentFont(), &TextFont16);
    EXPECT_EQ(g.PenWidth(), 3);
    EXPECT_EQ(g.LineStyle(), 2);
    EXPECT_EQ(g.GlyphMode(), glyph_mode::kTransparent);
    EXPECT_EQ(renderer->CurrentScreen().I16(screen_field::kScreenKind), 7);
    // CurrentScreen points at the caller's own array, not at a copy.
    EXPECT_EQ(renderer->CurrentScreen().Bytes().data(), screen.data());
    EXPECT_EQ(renderer->ScreenLanguage(), language::kEnglish);
    // Text 45 in the current language begins with "OL".
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(renderer->ScreenText(45).data()), 2), "OL");
}

TEST(ScreenRenderer, SameScreenGivesTheSameImageAndNewRenderersStartAlike) {
    ScreenBytes screen{};
    for (std::size_t i = 0; i < screen.size(); ++i) {
        // i * 37 + 11, wrapped to a byte, gives every field varied values.
        screen[i] = static_cast<std::uint8_t>(i * 37 + 11);
    }
    for (const std::int16_t kind : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 300}) {
        // The kind is written little-endian; -1 and 300 also cover a negative kind and one that
        // needs both bytes.
        screen[screen_field::kScreenKind] = static_cast<std::uint8_t>(kind);
        screen[screen_field::kScreenKind + 1] = static_cast<std::uint8_t>(kind >> 8);
        auto first = std::make_unique<ScreenRenderer>();
        first->RenderSavedScreen(screen);
        const auto once = Image(*first);
        // Drawing the screen again on the same renderer and on a fresh one must both reproduce the
        // first image byte for byte.
        first->RenderSavedScreen(screen);
        EXPECT_EQ(Image(*first), once) << kind;
        auto second = std::make_unique<ScreenRenderer>();
        second->RenderSavedScreen(screen);
        EXPECT_EQ(Image(*second), once) << kind;
    }
}

TEST(ScreenData, ReadsAreBoundedByTheData) {
    ScreenBytes screen{};
    screen[40] = 0xFE;
    screen[41] = 0xFF;
    screen[707] = 0x12;
    const ScreenData data(screen);
    // Bytes FE FF read little-endian as -2.
    EXPECT_EQ(data.I16(40), -2);
    // Byte 707 is the last one, so the missing high byte reads as 0, and U8 past the end gives 0.
    EXPECT_EQ(data.U16(707), 0x12);
    EXPECT_EQ(data.U8(708), 0);
    // Text is bounded by length, not by a 0: 20 bytes from 700 are cut to the 8 left, nothing is
    // left from 708, and the zero-filled title still comes back as its full 20 bytes.
    EXPECT_EQ(data.Text(700, 20).size(), 8u);
    EXPECT_TRUE(data.Text(708, 20).empty());
    EXPECT_EQ(data.Text(screen_field::kTitle, screen_field::kTitleLength).size(), 20u);
}

TEST(ScreenData, AnUnterminatedTitleStaysInsideItsField) {
    // Twenty bytes without a 0 that end inside an escaped pair of an open run; the bytes behind
    // the field are not part of the title.
    ScreenBytes screen{};
    std::fill(screen.begin(), screen.end(), 'A');
    // The last two title bytes open a run and start an escaped pair whose partner would be byte
    // 20, outside the field.
    screen[screen_field::kTitle + 18] = kRunOpen;
    screen[screen_field::kTitle + 19] = kZeroLowEscape;
    auto renderer = std::make_unique<ScreenRenderer>();
    renderer->RenderSavedScreen(screen);
    const ScreenData& data = renderer->CurrentScreen();
    // Normalising once more through the field's span must leave the escape at 19 and must not
    // touch byte 20.
    NormalizeDisplayString(data.MutableText(screen_field::kTitle, screen_field::kTitleLength));
    EXPECT_EQ(screen[screen_field::kTitle + 19], kZeroLowEscape);
    EXPECT_EQ(screen[screen_field::kTitle + 20], 'A');
    Graphics& g = renderer->Gfx();
    g.SetTextAlign(align::kLeft);
    g.DrawString(data.Text(screen_field::kTitle, screen_field::kTitleLength), 0, 0);
    // Only the 18 'A's move the cursor; the pair left open at the end adds no width.
    EXPECT_EQ(g.CursorX(), 18 * TextFont16.GlyphWidth('A'));
}

// Runs the reader script under python3 with both paths in single quotes and collects everything it
// prints; a failed popen returns an empty string, and a non-zero exit status fails the test.
std::string RunReader(const std::filesystem::path& bmp, const std::filesystem::path& png) {
    const std::string command = std::string("/usr/bin/python3 ") + SENVORA_BMP_READER + " '" +
                                bmp.string() + "' '" + png.string() + "'";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> chunk{};
        while (const std::size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) {
            output.append(chunk.data(), n);
        }
        EXPECT_EQ(pclose(pipe), 0) << command;
    }
    return output;
}

TEST(ScreenImage, AnOutsideReaderSeesTheSamePicture) {
    auto renderer = std::make_unique<ScreenRenderer>();
    ScreenBytes screen{};
    renderer->RenderSavedScreen(screen);
    DrawShowcase(*renderer);
    const auto image = Image(*renderer);
    // Kept for a look: <temp>/senvora_screens/screen_showcase.bmp and its PNG conversion.
    const auto folder = std::filesystem::temp_directory_path() / "senvora_screens";
    std::filesystem::create_directories(folder);
    const std::filesystem::path bmp = folder / "screen_showcase.bmp";
    std::ofstream(bmp, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<long>(image.size()));

    // The reader prints a mode, width and height, then 16 palette triples, then one hex digit per
    // pixel, row by row from the top.
    std::istringstream seen(RunReader(bmp, folder / "screen_showcase.png"));
    std::string mode;
    int width = 0;
    int height = 0;
    seen >> mode >> width >> height;
    EXPECT_EQ(mode, "P");
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    for (int i = 0; i < kPaletteSize; ++i) {
        int r = -1;
        int g = -1;
        int b = -1;
        seen >> r >> g >> b;
        EXPECT_EQ(Rgb(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                      static_cast<std::uint8_t>(b)),
                  ScreenPalette[i])
            << "palette " << i;
    }
    std::string pixels;
    seen >> pixels;
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kScreenWidth * kScreenHeight));
    int mismatches = 0;
    std::array<int, kPaletteSize> used{};
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            // Each pixel is one hex digit at y × 320 + x, compared with the frame, so the file's
            // bottom-up rows must come back top-down.
            const int index = std::stoi(pixels.substr(y * kScreenWidth + x, 1), nullptr, 16);
            mismatches += index != renderer->Frame().Pixel(x, y);
            ++used[index];
        }
    }
    EXPECT_EQ(mismatches, 0);
    // Every palette index must appear at least once.
    EXPECT_EQ(std::count(used.begin(), used.end(), 0), 0) << "the showcase uses every colour";
}

} // namespace
} // namespace senvora::graphics
