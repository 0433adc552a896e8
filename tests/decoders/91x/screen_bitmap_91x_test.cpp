/*
 * Tests SwapBitmapRows91x, which returns a BMP with its stored pixel rows in reverse order and
 * every byte before the pixels unchanged, or nothing when the bytes are not a well-formed
 * uncompressed bitmap lying wholly inside the file. It also tests LoadScreenBitmap91x, which adds
 * a loaded screen file to a BitmapList as one 'B' entry at time 0, or shows one message naming the
 * path and adds nothing. Pictures come from MakeBmp; an optional check runs a Python Imaging
 * Library script on the input and output files.
 */
#include "decoders/91x/screen_bitmap_91x.h"
#include "tests/support/scripted_prompts.h"
#include "tools/decoder_fixtures/bmp_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace senvora::decoders {
namespace {

using namespace senvora::fixtures;

// Every stored row different: its index in the high bits, the column in the low ones.
Bytes RowCoded(int width, int height, int bits) {
    return MakeBmp(width, height, bits,
                   [](std::size_t x, int y) { return static_cast<std::uint8_t>(y * 16 + x % 16); });
}

std::size_t PixelsAt(const Bytes& bmp) {
    // Reads the little-endian 32-bit pixel-data offset at byte 10 of the BMP file header; the top
    // byte is widened first so shifting it by 24 cannot overflow an int.
    return bmp[10] | bmp[11] << 8 | bmp[12] << 16 | static_cast<std::size_t>(bmp[13]) << 24;
}

// Stored row r counted from the start of the pixel data, i.e. file order rather than picture
// order.
Bytes Row(const Bytes& bmp, std::size_t stride, std::size_t r) {
    const auto first = bmp.begin() + static_cast<long>(PixelsAt(bmp) + r * stride);
    return Bytes(first, first + static_cast<long>(stride));
}

void WriteFile(const QString& path, const Bytes& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

TEST(SwapBitmapRows91x, RowsExchangeAndEverythingElseStays) {
    struct Case {
        int width, height, bits;
    };
    for (const Case c : {Case{5, 3, 24}, Case{320, 240, 4}, Case{7, 4, 1}, Case{3, 5, 8},
                         Case{9, 2, 16}, Case{2, 6, 32}, Case{4, 1, 24}}) {
        // Encodes bits and height in one number, e.g. 24003 for the 24-bit, 3-row case.
        SCOPED_TRACE(c.bits * 1000 + c.height);
        const Bytes input = RowCoded(c.width, c.height, c.bits);
        const std::optional<Bytes> output = SwapBitmapRows91x(input);
        ASSERT_TRUE(output);
        ASSERT_EQ(output->size(), input.size());
        const std::size_t pixels = PixelsAt(input);
        EXPECT_TRUE(
            std::equal(input.begin(), input.begin() + static_cast<long>(pixels), output->begin()))
            << "headers and palette byte for byte";
        const std::size_t stride = BmpStride(c.width, c.bits);
        for (int r = 0; r < c.height; ++r)
            EXPECT_EQ(Row(*output, stride, r), Row(input, stride, c.height - 1 - r)) << r;
    }
    // 320 x 240 at 4 bits: 160-byte rows, all of them moved.
    EXPECT_EQ(BmpStride(320, 4), 160u);
}

TEST(SwapBitmapRows91x, RefusesWhatIsNotAnUncompressedBitmapInsideTheFile) {
    const Bytes good = RowCoded(8, 4, 8);
    struct Case {
        const char* name;
        std::size_t offset;
        std::uint32_t value;
        // Each case overwrites one little-endian field of a good 8 × 4 bitmap at the standard BMP
        // offsets: 10 pixel offset, 14 info header size, 18 width, 22 height, 26 planes, 28 bits
        // per pixel, 30 compression.
        int width; // bytes written: 2 or 4
    };
    const Case cases[] = {
        {"magic", 0, 'X', 2},
        {"pixels past the end", 10, 2000, 4},
        {"pixels inside the header", 10, 20, 4},
        {"core header", 14, 12, 4},
        {"header past the end", 14, 4000, 4},
        {"width 0", 18, 0, 4},
        {"negative width", 18, 0xFFFFFFF0u, 4},
        {"height past the end", 22, 100, 4},
        {"huge height", 22, 0x7FFFFFFFu, 4},
        {"height 0", 22, 0, 4},
        {"planes", 26, 2, 2},
        {"2 bits", 28, 2, 2},
        {"RLE8", 30, 1, 4},
        {"bit fields at 8 bits", 30, 3, 4},
        {"huge width", 18, 0x7FFFFFFFu, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bad = good;
        if (c.width == 2)
            SetU16(bad, c.offset, c.value);
        else
            SetU32(bad, c.offset, c.value);
        EXPECT_FALSE(SwapBitmapRows91x(bad));
    }
    // Every proper prefix, down to the empty file, must be refused.
    for (std::size_t cut = 0; cut < good.size(); ++cut)
        EXPECT_FALSE(SwapBitmapRows91x(Bytes(good.begin(), good.begin() + static_cast<long>(cut))))
            << cut;
    // A top-down picture (negative height) is turned over too.
    Bytes top_down = good;
    // Stores height −4 as its two's-complement 32-bit pattern.
    SetU32(top_down, 22, static_cast<std::uint32_t>(-4));
    EXPECT_TRUE(SwapBitmapRows91x(top_down));
}

TEST(LoadScreenBitmap91x, MissingOrDamagedFileSaysSoOnceAndAddsNothing) {
    QTemporaryDir dir;
    const QString damaged = dir.filePath(QStringLiteral("91xscreen.bmp"));
    // Starts with the BMP magic but ends long before any header.
    WriteFile(damaged, Bytes{'B', 'M', 1, 2, 3});
    for (const QString& path : {dir.filePath(QStringLiteral("missing.bmp")), damaged}) {
        ScriptedPrompts prompts;
        prompts.ExpectMessage(PromptButton::Ok);
        BitmapList screens;
        EXPECT_FALSE(LoadScreenBitmap91x(path, screens));
        EXPECT_TRUE(screens.empty());
        ASSERT_EQ(prompts.prompts.size(), 1u);
        EXPECT_TRUE(prompts.prompts[0].text.contains(path));
    }
}

// An outside reader sees the saved picture upside down, in the same pixel format.
TEST(LoadScreenBitmap91x, OutsideReaderSeesTheRowsSwapped) {
    // The check needs python3 and Pillow; without python3 it is skipped rather than failed.
    if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
        GTEST_SKIP() << "no python3";
    QTemporaryDir dir;
    for (const int bits : {4, 24}) {
        SCOPED_TRACE(bits);
        const QString input = dir.filePath(QStringLiteral("in%1.bmp").arg(bits));
        const QString output = dir.filePath(QStringLiteral("out%1.bmp").arg(bits));
        WriteFile(input, MakeBmp(320, 240, bits, [](std::size_t x, int y) {
                      // A diagonal pattern so that rows differ and a flip is visible in both 4-
                      // and 24-bit pictures.
                      return static_cast<std::uint8_t>((x * 7 + y * 3) % 16 * 17);
                  }));
        BitmapList screens;
        ASSERT_TRUE(LoadScreenBitmap91x(input, screens));
        ASSERT_EQ(screens.size(), 1u);
        EXPECT_EQ(screens[0]->Tag, 'B');
        EXPECT_EQ(screens[0]->Time, 0.0);
        WriteFile(output, screens[0]->Data);

        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import sys\n"
                                     "from PIL import Image, ImageChops\n"
                                     "a = Image.open(sys.argv[1]); b = Image.open(sys.argv[2])\n"
                                     "flipped = a.transpose(Image.FLIP_TOP_BOTTOM)\n"
                                     "same = a.mode == b.mode and list(flipped.getdata()) == "
                                     "list(b.getdata()) and list(a.getdata()) != "
                                     "list(b.getdata())\n"
                                     "print(a.mode, 'same' if same else 'different')\n"),
                      input, output});
        ASSERT_TRUE(python.waitForFinished(30000));
        const QString result = QString::fromUtf8(python.readAllStandardOutput()).trimmed();
        // Pillow names a paletted picture "P" and a 24-bit one "RGB"; "same" means the modes
        // match, the flipped input equals the output and the output differs from the input.
        EXPECT_EQ(result, bits == 4 ? QStringLiteral("P same") : QStringLiteral("RGB same"))
            << python.readAllStandardError().toStdString();
    }
}

} // namespace
} // namespace senvora::decoders
