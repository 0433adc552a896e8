#pragma once
// The lowest layer of the screen renderer: colour registers, clip rectangle and draw mode over
// the frame buffer. Everything above draws through these operations only. Coordinates are
// pixels, x 0..319 from the left and y 0..239 from the top, end points inclusive; whatever lies
// outside the clip rectangle is silently left alone. No operation allocates.

#include "sources/graphics/frame_buffer.h"
#include "sources/graphics/screen_palette.h"

#include <array>
#include <cstdint>
#include <span>

namespace senvora::graphics {

// Draw-mode flags of `SetMode`.
namespace mode {
inline constexpr std::uint8_t kXor = 1;         // pixels are xor'ed with the drawing index
inline constexpr std::uint8_t kTransparent = 2; // bitmap value 0 is not drawn
inline constexpr std::uint8_t kSwapped = 4;     // colour registers exchanged: draw in background
} // namespace mode

// A bitmap's own colours. A transparent palette makes `BlitBitmap` draw in transparent mode.
struct BitmapPalette {
    bool Transparent = false;
    std::span<const RgbColour> Colours; // at most 16 are drawable
};

// A constant picture: rows top-down, pixels from the most significant bits of each byte.
struct Bitmap {
    std::int16_t Width = 0;
    std::int16_t Height = 0;
    std::int16_t Stride = 0; // bytes per row
    std::int16_t BitsPerPixel = 1;
    std::span<const std::uint8_t> Bits;
    const BitmapPalette* Palette = nullptr;
};

struct ClipRectangle {
    int Left = 0;
    int Top = 0;
    int Right = kScreenWidth - 1;
    int Bottom = kScreenHeight - 1;
    friend bool operator==(const ClipRectangle&, const ClipRectangle&) = default;
};

class DisplayDriver {
public:
    explicit DisplayDriver(FrameBuffer& frame_buffer) : frame_(frame_buffer) {}
    DisplayDriver(const DisplayDriver&) = delete;
    DisplayDriver& operator=(const DisplayDriver&) = delete;

    static constexpr int ColourCount() { return kPaletteSize; }
    static constexpr const std::array<RgbColour, kPaletteSize>& Palette() { return ScreenPalette; }

    // Clip to the rectangle, cut to the screen.
    void SetClip(int left, int top, int right, int bottom);
    const ClipRectangle& Clip() const { return clip_; }
    // Write the register that plays the foreground (background) role at the moment.
    void SetForeground(std::uint8_t index);
    void SetBackground(std::uint8_t index);
    // Sets the mode flags and returns the previous ones; a change of `mode::kSwapped` exchanges
    // the two colour registers.
    std::uint8_t SetMode(std::uint8_t flags);
    std::uint8_t Mode() const { return mode_; }
    // The register pixels, runs and rectangles are drawn in (the foreground unless swapped).
    std::uint8_t DrawingIndex() const { return registers_[1]; }
    std::uint8_t ForegroundIndex() const;
    std::uint8_t BackgroundIndex() const;

    void DrawPixel(int x, int y);
    void DrawHLine(int x0, int y, int x1);
    void DrawVLine(int x, int y0, int y1);
    void FillRect(int x0, int y0, int x1, int y1);
    // A bitmap of 1, 2 or 4 bits per pixel with its top-left corner at (x, y), each pixel
    // magnified to x_scale by y_scale. Without a palette a 1-bit bitmap takes the colour
    // registers (0 background, 1 foreground) and deeper ones the palette indexes as they stand;
    // a palette maps each value to its nearest palette index, and one of more than 16 colours
    // draws nothing. Exclusive-or mode applies to 1-bit bitmaps only, deeper ones draw opaque.
    // Rows that `bits` does not hold whole are not drawn.
    void DrawBitmap(int x, int y, int width, int height, int x_scale, int y_scale,
                    int bits_per_pixel, int stride, std::span<const std::uint8_t> bits,
                    const BitmapPalette* palette);
    // Whole screen clip and every pixel index 0 (white).
    void ClearFrameBuffer();

    // Palette index of a pixel; 0 outside the screen.
    std::uint8_t ReadPixel(int x, int y) const;
    RgbColour ReadPixelColour(int x, int y) const { return ScreenPalette[ReadPixel(x, y)]; }
    // The pixel's index xor the drawing index (clipped).
    void XorPixel(int x, int y);
    // 0: colour count; 1, 3: width; 2, 4: height; 4096..4111: RGB of that palette index.
    std::uint32_t GetDisplayInfo(int code) const;
    // Copies every pixel of the rectangle to (x + dx, y + dy), in an order that reads each
    // source pixel before it is overwritten when the target overlaps it vertically.
    void MoveRectangle(int x0, int y0, int x1, int y1, int dx, int dy);
    // The display has no hardware palette: reduces the colour as the panel would and keeps
    // nothing.
    void SetPaletteEntry(int index, RgbColour colour);

private:
    void WritePixel(int x, int y, std::uint8_t index) { frame_.SetPixel(x, y, index); }
    bool InClip(int x, int y) const {
        return x >= clip_.Left && x <= clip_.Right && y >= clip_.Top && y <= clip_.Bottom;
    }
    const std::uint8_t* TranslationMap(int bits_per_pixel, const BitmapPalette* palette);
    void DrawBitmapRow(int x, int y, int skip, int width, int bits_per_pixel,
                       std::span<const std::uint8_t> row, const std::uint8_t* map, bool xor_mode,
                       bool transparent);

    FrameBuffer& frame_;
    // Background, foreground, then the identity map 0..15: the first pair translates 1-bit
    // bitmaps, the rest deeper ones without a palette.
    std::array<std::uint8_t, 18> registers_{0, 1, 0, 1,  2,  3,  4,  5,  6,
                                            7, 8, 9, 10, 11, 12, 13, 14, 15};
    ClipRectangle clip_{};
    std::uint8_t mode_ = 0;
    const BitmapPalette* cached_palette_ = nullptr;
    std::array<std::uint8_t, kPaletteSize> palette_map_{};
};

} // namespace senvora::graphics
