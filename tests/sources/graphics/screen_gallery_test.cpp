// One picture per screen kind and view, drawn from our own blocks, written as a screen image and
// read back by an outside reader. Each picture was looked at once; its FNV-1a hash then pins it
// byte for byte. The BMPs and PNGs stay in <temp>/senvora_screens/ (screen_<name>.bmp/.png) for
// a look.

#include "sources/graphics/screen_renderer.h"
#include "tools/saved_screen_builder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace senvora::graphics {
namespace {

namespace t = blocks;

// One gallery entry: the stem used in the written file names, a factory that builds a fresh
// saved-screen block on each call, and the 64-bit hash the encoded screen image must match.
struct GalleryScreen {
    const char* name;
    std::function<t::SavedScreenBuilder()> make;
    std::uint64_t golden;
};

// 64-bit FNV-1a: start from the standard offset basis, then XOR in each byte and multiply by the
// FNV prime, with wraparound. An empty buffer returns the offset basis unchanged. Any changed byte
// or length changes the result, so a golden value pins the image byte for byte.
std::uint64_t Fnv1a(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (const std::uint8_t b : bytes) {
        h = (h ^ b) * 1099511628211ull;
    }
    return h;
}

// Runs the reader script under python3 on the BMP, which also writes the PNG, and returns
// everything it prints. If popen fails, an empty string comes back and the caller's mode and size
// checks fail. A nonzero exit status is reported as a test failure, but the output gathered so far
// is still returned.
std::string ReadBack(const std::filesystem::path& bmp, const std::filesystem::path& png) {
    const std::string command = std::string("/usr/bin/python3 ") + SENVORA_BMP_READER + " '" +
                                bmp.string() + "' '" + png.string() + "'";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> chunk{};
        // fread returns 0 at end of stream, which ends the loop. A short last chunk is appended
        // with its real length n.
        while (const std::size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) {
            output.append(chunk.data(), n);
        }
        EXPECT_EQ(pclose(pipe), 0) << command;
    }
    return output;
}

// A function-local static, so it is built once on first use. Each name becomes a file stem, so two
// entries with the same name would overwrite each other's BMP and PNG.
const std::vector<GalleryScreen>& Gallery() {
    static const std::vector<GalleryScreen> screens{
        {"vah_summary", [] { return t::SummaryScreen(2, 1); }, 0x7dcd220111b6887fu},
        {"vah_summary_all_lines", [] { return t::SummaryScreen(2, 0, 3); }, 0xe281e54f5162564eu},
        {"power_summary", [] { return t::SummaryScreen(3, 0); }, 0xcd7eb9d778355805u},
        {"harmonics_summary", [] { return t::SummaryScreen(5, 2); }, 0x16409a36b686eeedu},
        {"vah_readings_all", [] { return t::VoltsAmpsScreen(0); }, 0x32e89d44f472c97u},
        {"vah_readings_line", [] { return t::VoltsAmpsScreen(1); }, 0x72940c9ed792c7b2u},
        {"power_table", [] { return t::PowerScreen(0, 0); }, 0x4c714ca96ce1c4a0u},
        {"power_line", [] { return t::PowerScreen(2, 0); }, 0xa44835c2f1212f1u},
        {"power_totals", [] { return t::PowerScreen(0, 1); }, 0xedbaa2760c12bbdau},
        {"power_energy_delta", [] { return t::PowerScreen(0, 2, 1); }, 0x63336a594e0a98e1u},
        {"events_summary", [] { return t::EventsScreen(4); }, 0x3eb392304cdc8623u},
        {"events_readings", [] { return t::EventsScreen(5); }, 0x4918c8cd9ac5806fu},
        {"harmonics_readings", [] { return t::HarmonicsScreen(false); }, 0xc4d8feb71ef573deu},
        {"harmonics_cursor", [] { return t::HarmonicsScreen(true); }, 0xe5e2817e214f49e1u},
        {"scope_three", [] { return t::ScopeScreen(6, 4, 0, false); }, 0x56608d24bf35be82u},
        {"scope_line_angle", [] { return t::ScopeScreen(6, 4, 1, false); }, 0x3067403c8193e0b8u},
        {"scope_line_cursor", [] { return t::ScopeScreen(6, 4, 2, true); }, 0x12fc5b2fe705f4bu},
        {"scope_fallthrough", [] { return t::ScopeScreen(2, 3, 3, false); }, 0x883a5ad00565aafau},
        {"no_layout", [] { return t::SavedScreenBuilder(7, 4); }, 0x66d201fb0f580fbbu},
    };
    return screens;
}

TEST(ScreenGallery, EveryKindAndViewDrawsItsPictureAndAnOutsideReaderOpensIt) {
    // One renderer serves every screen. The buffer is attached once, and each successful
    // WriteScreenBitmap leaves the current screen's image bytes in image.
    auto renderer = std::make_unique<ScreenRenderer>();
    std::vector<std::uint8_t> image(kScreenImageSize);
    renderer->SetScreenImageBuffer(image);
    const auto folder = std::filesystem::temp_directory_path() / "senvora_screens";
    std::filesystem::create_directories(folder);
    for (const GalleryScreen& screen : Gallery()) {
        auto block = screen.make();
        renderer->RenderSavedScreen(block.Data());
        // ASSERT ends the test here. Otherwise the buffer would still hold the previous screen's
        // bytes and be hashed and checked against this screen.
        ASSERT_EQ(renderer->WriteScreenBitmap(), kImageWritten);
        const std::string name = std::string("screen_") + screen.name;
        const auto bmp = folder / (name + ".bmp");
        // The file is written before the hash check so that a screen whose hash differs can still
        // be looked at.
        std::ofstream(bmp, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), static_cast<long>(image.size()));
        // The message prints the actual hash, so once the PNG has been judged right, the new value
        // can be copied into the table.
        EXPECT_EQ(Fnv1a(image), screen.golden)
            << screen.name << ": 0x" << std::hex << Fnv1a(image) << " (look at " << name
            << ".png before taking a new hash)";

        std::istringstream seen(ReadBack(bmp, folder / (name + ".png")));
        std::string mode;
        int width = 0;
        int height = 0;
        // The reader's output is whitespace-separated: the mode letter, width, height, 3 ×
        // kPaletteSize palette channel numbers, then one token holding every pixel index.
        seen >> mode >> width >> height;
        EXPECT_EQ(mode, "P") << screen.name;
        EXPECT_EQ(width, 320);
        EXPECT_EQ(height, 240);
        // The palette channels are only skipped to reach the pixel token. Their values are not
        // checked.
        for (int i = 0; i < 3 * kPaletteSize; ++i) {
            int channel = 0;
            seen >> channel;
        }
        std::string pixels;
        seen >> pixels;
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kScreenWidth * kScreenHeight));
        int mismatches = 0;
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                const char c = pixels[static_cast<std::size_t>(y * kScreenWidth + x)];
                // One hex digit per pixel, digits then lowercase letters, so indices run from 0 to
                // 15. For example, '7' gives 7 and 'c' gives 12.
                const int index = c <= '9' ? c - '0' : c - 'a' + 10;
                // The comparison is against the renderer's frame, not the BMP bytes, so it proves
                // that the file an outside reader decodes shows the frame that was drawn.
                mismatches += index != renderer->Frame().Pixel(x, y);
            }
        }
        EXPECT_EQ(mismatches, 0) << screen.name;
    }
}

} // namespace
} // namespace senvora::graphics
