/*
 * Builds the constant BMP header at compile time and uses it to turn the frame buffer into a
 * screen image. RenderSavedScreen points the renderer at new screen data, resets the graphics
 * state and draws the layout. WriteScreenBitmap then copies the header and the frame rows, bottom
 * row first, into the caller's image buffer.
 */
#include "sources/graphics/screen_renderer.h"

#include "sources/graphics/screen_layout.h"

#include <algorithm>

namespace senvora::graphics {

namespace {

// Little-endian: low byte at `at`, next byte at `at + 1`; bits above 16 of v are dropped.
constexpr void PutU16(std::array<std::uint8_t, kBmpHeaderSize>& h, std::size_t at,
                      std::uint32_t v) {
    h[at] = static_cast<std::uint8_t>(v);
    h[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

constexpr void PutU32(std::array<std::uint8_t, kBmpHeaderSize>& h, std::size_t at,
                      std::uint32_t v) {
    // For example, v = 0x00012345 writes the bytes 45 23 01 00.
    PutU16(h, at, v & 0xFFFF);
    PutU16(h, at + 2, v >> 16);
}

constexpr std::array<std::uint8_t, kBmpHeaderSize> MakeBmpHeader() {
    std::array<std::uint8_t, kBmpHeaderSize> h{};
    h[0] = 'B';
    h[1] = 'M';
    // Standard BMP layout: file size at 2, pixel-data offset at 10, then a 40-byte information
    // header with width, height, one plane, 4 bits per pixel, no compression, image size,
    // resolution and palette counts.
    PutU32(h, 2, kScreenImageSize);
    PutU32(h, 10, kBmpHeaderSize);
    // A positive height marks the pixel rows as stored bottom-up, which WriteScreenBitmap relies
    // on.
    PutU32(h, 14, 40);
    PutU32(h, 18, kScreenWidth);
    PutU32(h, 22, kScreenHeight);
    PutU16(h, 26, 1);
    PutU16(h, 28, 4);
    PutU32(h, 30, 0);
    PutU32(h, 34, kFrameBufferBytes);
    PutU32(h, 38, 11811);
    PutU32(h, 42, 11811);
    PutU32(h, 46, kPaletteSize);
    PutU32(h, 50, 0);
    // Palette entries start at 54, after the 14-byte file header and the 40-byte information
    // header; 16 entries of 4 bytes end exactly at 118.
    for (int i = 0; i < kPaletteSize; ++i) {
        const RgbColour c = ScreenPalette[i];
        const std::size_t at = 54 + 4 * static_cast<std::size_t>(i);
        h[at] = Blue(c);
        h[at + 1] = Green(c);
        h[at + 2] = Red(c);
        h[at + 3] = 0;
    }
    return h;
}

} // namespace

// constinit requires the header to be fully built at compile time, so it is ready before any code
// that runs during static initialisation.
constinit const std::array<std::uint8_t, kBmpHeaderSize> BmpHeaderTemplate = MakeBmpHeader();

void ScreenRenderer::RenderSavedScreen(std::span<std::uint8_t, kScreenDataSize> screen) {
    // current_ must be set before DrawScreenLayout, which reads the screen through CurrentScreen.
    current_ = ScreenData(screen);
    graphics_.InitGraphicsState();
    DrawScreenLayout(*this);
}

std::uint32_t ScreenRenderer::WriteScreenBitmap() const {
    // The size check comes before any write, so a short buffer is left untouched.
    if (image_buffer_.size() < kScreenImageSize) {
        return kNoImageBuffer;
    }
    std::copy(BmpHeaderTemplate.begin(), BmpHeaderTemplate.end(), image_buffer_.begin());
    // Frame row n goes to file row 239 - n: row 239 lands right after the header, at 118, and row
    // 0 lands last.
    for (int n = kScreenHeight - 1; n >= 0; --n) {
        const auto row = frame_.Row(n);
        const std::size_t at =
            kBmpHeaderSize + static_cast<std::size_t>(kScreenHeight - 1 - n) * kFrameBufferRowBytes;
        std::copy(row.begin(), row.end(), image_buffer_.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return kImageWritten;
}

} // namespace senvora::graphics
