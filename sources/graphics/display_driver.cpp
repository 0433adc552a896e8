/*
 * Draws into a frame buffer through a clip rectangle, mode flags and a pair of colour registers.
 * The pair holds background and foreground and is exchanged whenever the swapped flag changes.
 * Lines, rectangles and scaled bitmaps all end in DrawHLine, which clips a span and splits it into
 * lone pixels and 4-pixel words. Unscaled bitmaps go row by row through WriteRow with a map from
 * TranslationMap. Xor mode combines the drawing index with what is already there, and the
 * transparent flag leaves zero-valued bitmap pixels untouched.
 */
#include "sources/graphics/display_driver.h"

#include <algorithm>
#include <utility>

namespace senvora::graphics {

void DisplayDriver::SetClip(int left, int top, int right, int bottom) {
    // Clamps each edge to the screen; ClearFrameBuffer relies on this to turn 4095 into the last
    // column and row.
    clip_ = {std::max(left, 0), std::max(top, 0), std::min(right, kScreenWidth - 1),
             std::min(bottom, kScreenHeight - 1)};
}

void DisplayDriver::SetForeground(std::uint8_t index) {
    // Masked to 0..15; the foreground lives in registers_[1], or in registers_[0] while swapped,
    // and the getters read the same way.
    registers_[(mode_ & mode::kSwapped) ? 0 : 1] = index & 0x0F;
}

void DisplayDriver::SetBackground(std::uint8_t index) {
    registers_[(mode_ & mode::kSwapped) ? 1 : 0] = index & 0x0F;
}

std::uint8_t DisplayDriver::ForegroundIndex() const {
    return registers_[(mode_ & mode::kSwapped) ? 0 : 1];
}

std::uint8_t DisplayDriver::BackgroundIndex() const {
    return registers_[(mode_ & mode::kSwapped) ? 1 : 0];
}

std::uint8_t DisplayDriver::SetMode(std::uint8_t flags) {
    const std::uint8_t previous = mode_;
    // Exchanging the pair whenever the swapped bit flips keeps ForegroundIndex and BackgroundIndex
    // returning the same colours, while register 1 takes the other one: with foreground 3 and
    // background 0, register 1 holds 0 once swapped.
    if ((previous ^ flags) & mode::kSwapped) {
        std::swap(registers_[0], registers_[1]);
    }
    mode_ = flags;
    return previous;
}

void DisplayDriver::DrawPixel(int x, int y) {
    if (!InClip(x, y)) {
        return;
    }
    if (mode_ & mode::kXor) {
        frame_.SetPixel(x, y, frame_.Pixel(x, y) ^ DrawingIndex());
    } else {
        WritePixel(x, y, DrawingIndex());
    }
}

void DisplayDriver::XorPixel(int x, int y) {
    // Xors whatever the mode flags say.
    if (InClip(x, y)) {
        frame_.SetPixel(x, y, frame_.Pixel(x, y) ^ DrawingIndex());
    }
}

void DisplayDriver::DrawHLine(int x0, int y, int x1) {
    if (y < clip_.Top || y > clip_.Bottom) {
        return;
    }
    x0 = std::max(x0, clip_.Left);
    x1 = std::min(x1, clip_.Right);
    if (x1 < x0) {
        return;
    }
    const std::uint8_t index = DrawingIndex();
    const bool xor_mode = mode_ & mode::kXor;
    // One pixel of the ragged ends, xored when the mode says so.
    auto single = [&](int x) {
        frame_.SetPixel(x, y, xor_mode ? frame_.Pixel(x, y) ^ index : index);
    };
    // Lone pixels up to the first 4-pixel word, whole words, lone pixels after the last one;
    // the lone pixels never leave [x0, x1].
    const int words_first = (x0 + 3) & ~3;
    // With x0 = 2 and x1 = 13, the words cover 4..11 and pixels 2, 3, 12 and 13 go singly. With x0
    // = 5 and x1 = 6, first is 8 and last is 3, so both pixels are drawn one by one.
    const int words_last = ((x1 + 1) & ~3) - 1;
    if (words_first > words_last) {
        for (int x = x0; x <= x1; ++x) {
            single(x);
        }
        return;
    }
    for (int x = x0; x < words_first; ++x) {
        single(x);
    }
    if (xor_mode) {
        frame_.XorPairs(words_first, words_last, y, index);
    } else {
        frame_.FillPairs(words_first, words_last, y, index);
    }
    for (int x = words_last + 1; x <= x1; ++x) {
        single(x);
    }
}

void DisplayDriver::DrawVLine(int x, int y0, int y1) {
    if (x < clip_.Left || x > clip_.Right) {
        return;
    }
    // An empty range after clipping leaves y1 below y0, and the loop then does not run.
    y0 = std::max(y0, clip_.Top);
    y1 = std::min(y1, clip_.Bottom);
    const std::uint8_t index = DrawingIndex();
    const bool xor_mode = mode_ & mode::kXor;
    for (int y = y0; y <= y1; ++y) {
        frame_.SetPixel(x, y, xor_mode ? frame_.Pixel(x, y) ^ index : index);
    }
}

void DisplayDriver::FillRect(int x0, int y0, int x1, int y1) {
    // Only rows are clipped here; DrawHLine clips columns and returns on an empty span.
    for (int y = std::max(y0, clip_.Top), end = std::min(y1, clip_.Bottom); y <= end; ++y) {
        DrawHLine(x0, y, x1);
    }
}

const std::uint8_t* DisplayDriver::TranslationMap(int bits_per_pixel,
                                                  const BitmapPalette* palette) {
    // Without a palette, a 1-bit bitmap maps 0 and 1 through registers 0 and 1, the background and
    // foreground when not swapped.
    if (palette == nullptr) {
        return bits_per_pixel == 1 ? &registers_[0] : &registers_[2];
    }
    // More colours than the screen palette has yield no map, and DrawBitmap then draws nothing.
    if (palette->Colours.size() > kPaletteSize) {
        return nullptr;
    }
    if (palette->Colours.empty()) {
        return &registers_[2];
    }
    // The map is rebuilt only when a palette at a different address arrives; entries beyond the
    // palette's own count map to their own index.
    if (palette != cached_palette_) {
        for (int i = 0; i < kPaletteSize; ++i) {
            palette_map_[i] = i < static_cast<int>(palette->Colours.size())
                                  ? NearestPaletteIndex(palette->Colours[i])
                                  : static_cast<std::uint8_t>(i);
        }
        cached_palette_ = palette;
    }
    return palette_map_.data();
}

namespace {

// Value of pixel `column` of a row of the given depth.
template <int BitsPerPixel> std::uint8_t PixelValue(std::span<const std::uint8_t> row, int column) {
    if constexpr (BitsPerPixel == 1) {
        // Pixels are packed from the high bits: 1-bit column 10 is bit 5 of byte 1, 2-bit column 5
        // is bits 4..5 of byte 1, and a 4-bit even column is the high nibble.
        return (row[column >> 3] >> (7 - (column & 7))) & 1;
    } else if constexpr (BitsPerPixel == 2) {
        return (row[column >> 2] >> (6 - 2 * (column & 3))) & 3;
    } else {
        return (row[column >> 1] >> ((column & 1) ? 0 : 4)) & 15;
    }
}

std::uint8_t PixelValue(std::span<const std::uint8_t> row, int column, int bits_per_pixel) {
    switch (bits_per_pixel) {
    case 1:
        return PixelValue<1>(row, column);
    case 2:
        return PixelValue<2>(row, column);
    default:
        return PixelValue<4>(row, column);
    }
}

// One row of a bitmap at scale 1, its pixels skip..width - 1 inside the clip.
template <int BitsPerPixel>
void WriteRow(FrameBuffer& frame, int x, int y, int skip, int width,
              std::span<const std::uint8_t> row, const std::uint8_t* map, bool xor_mode,
              bool transparent, std::uint8_t drawing_index) {
    for (int column = skip; column < width; ++column) {
        if constexpr (BitsPerPixel == 1) {
            // Glyphs are mostly clear: skip the rest of a byte that sets nothing.
            if ((xor_mode || transparent) &&
                static_cast<std::uint8_t>(row[column >> 3] << (column & 7)) == 0) {
                // At column 10 with the byte's remaining bits clear, column becomes 15 and the
                // loop goes on at 16, the next byte.
                column |= 7;
                continue;
            }
        }
        const std::uint8_t value = PixelValue<BitsPerPixel>(row, column);
        const int px = x + column;
        if (xor_mode) {
            // Xor changes only pixels whose value is nonzero, and by the drawing index rather than
            // the map.
            if (value != 0) {
                frame.SetPixel(px, y, frame.Pixel(px, y) ^ drawing_index);
            }
        } else if (!(transparent && value == 0)) {
            // Opaque mode writes zero pixels too, through map[0].
            frame.SetPixel(px, y, map[value]);
        }
    }
}

} // namespace

void DisplayDriver::DrawBitmapRow(int x, int y, int skip, int width, int bits_per_pixel,
                                  std::span<const std::uint8_t> row, const std::uint8_t* map,
                                  bool xor_mode, bool transparent) {
    switch (bits_per_pixel) {
    case 1:
        WriteRow<1>(frame_, x, y, skip, width, row, map, xor_mode, transparent, DrawingIndex());
        break;
    case 2:
        WriteRow<2>(frame_, x, y, skip, width, row, map, xor_mode, transparent, DrawingIndex());
        break;
    default:
        WriteRow<4>(frame_, x, y, skip, width, row, map, xor_mode, transparent, DrawingIndex());
        break;
    }
}

void DisplayDriver::DrawBitmap(int x, int y, int width, int height, int x_scale, int y_scale,
                               int bits_per_pixel, int stride, std::span<const std::uint8_t> bits,
                               const BitmapPalette* palette) {
    if (bits_per_pixel != 1 && bits_per_pixel != 2 && bits_per_pixel != 4) {
        return;
    }
    const std::uint8_t* shared_map = TranslationMap(bits_per_pixel, palette);
    if (shared_map == nullptr || width <= 0 || height <= 0 || stride < 0) {
        return;
    }
    // Draw only the rows the bits hold whole.
    const std::size_t row_bytes = (static_cast<std::size_t>(width) * bits_per_pixel + 7) / 8;
    // Too few bytes for even one row draws nothing; width 10 at 2 bits needs (20 + 7) / 8 = 3
    // bytes per row.
    if (bits.size() < row_bytes) {
        return;
    }
    // With 100 bytes, 3 per row and stride 8, rows start at 0, 8, ..., 96, so (100 - 3) / 8 + 1 =
    // 13 rows fit; a stride of 0 reads the same row each time and keeps the height.
    if (stride > 0) {
        height =
            static_cast<int>(std::min<std::size_t>(height, (bits.size() - row_bytes) / stride + 1));
    }
    // The colour registers double as the 1-bit map, and the scaled path below rewrites the
    // drawing register, so work from a copy.
    std::array<std::uint8_t, kPaletteSize> map{};
    // A 1-bit map has only the two entries behind registers 0 and 1, so only those are copied.
    std::copy_n(shared_map, bits_per_pixel == 1 ? 2 : kPaletteSize, map.begin());
    const bool transparent = mode_ & mode::kTransparent;
    // Xor applies to 1-bit bitmaps only; deeper ones draw their mapped colours.
    const bool xor_mode = (mode_ & mode::kXor) && bits_per_pixel == 1;
    auto row_bits = [&](int row) {
        return bits.subspan(static_cast<std::size_t>(row) * stride, row_bytes);
    };

    if (x_scale == 1 && y_scale == 1) {
        // Rows above the clip are skipped by starting later in the bits: y = -3 with top 0 starts
        // at row 3, drawn at y 0.
        int first_row = 0;
        if (y < clip_.Top) {
            first_row = clip_.Top - y;
            y = clip_.Top;
        }
        height = std::min(height - first_row, clip_.Bottom - y + 1);
        width = std::min(width, clip_.Right - x + 1);
        // skip is the first column inside the left edge; a bitmap wholly outside the clip to the
        // left or right leaves skip at or beyond width and returns.
        const int skip = std::max(clip_.Left - x, 0);
        if (height <= 0 || skip >= width) {
            return;
        }
        for (int r = 0; r < height; ++r) {
            DrawBitmapRow(x, y + r, skip, width, bits_per_pixel, row_bits(first_row + r),
                          map.data(), xor_mode, transparent);
        }
        return;
    }
    if (x_scale <= 0 || y_scale <= 0) {
        return;
    }
    // Each source pixel becomes a filled rectangle of the mapped index; FillRect clips.
    const std::uint8_t saved_index = registers_[1];
    const std::uint8_t saved_mode = mode_;
    if (bits_per_pixel != 1) {
        mode_ &= static_cast<std::uint8_t>(~mode::kXor);
    }
    for (int r = 0; r < height; ++r) {
        const auto row = row_bits(r);
        for (int c = 0; c < width; ++c) {
            const std::uint8_t value = PixelValue(row, c, bits_per_pixel);
            if (value == 0 && (transparent || xor_mode)) {
                continue;
            }
            registers_[1] = xor_mode ? saved_index : map[value];
            // x = 10, c = 2 and x_scale = 3 fill columns 16 to 18.
            const int px = x + c * x_scale;
            const int py = y + r * y_scale;
            FillRect(px, py, px + x_scale - 1, py + y_scale - 1);
        }
        registers_[1] = saved_index;
    }
    mode_ = saved_mode;
}

void DisplayDriver::ClearFrameBuffer() {
    // 4095 is clamped by SetClip to the full screen.
    SetClip(0, 0, 4095, 4095);
    for (int i = 0; i < kPaletteSize; ++i) {
        SetPaletteEntry(i, ScreenPalette[i]);
    }
    frame_.Clear();
}

std::uint8_t DisplayDriver::ReadPixel(int x, int y) const {
    // Bounds are the screen, not the clip; outside them the result is 0.
    if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) {
        return 0;
    }
    return frame_.Pixel(x, y);
}

std::uint32_t DisplayDriver::GetDisplayInfo(int code) const {
    // Code 0 gives the palette size, 1 and 3 the width, 2 and 4 the height, and 4096 + i the
    // screen palette's colour i; any other code gives 0.
    switch (code) {
    case 0:
        return kPaletteSize;
    case 1:
    case 3:
        return kScreenWidth;
    case 2:
    case 4:
        return kScreenHeight;
    default:
        if (code >= 4096 && code < 4096 + kPaletteSize) {
            return ScreenPalette[code - 4096];
        }
        return 0;
    }
}

void DisplayDriver::MoveRectangle(int x0, int y0, int x1, int y1, int dx, int dy) {
    // Walk away from the target so that no source pixel is overwritten before it is read.
    const bool bottom_up = dy > 0;
    // When dy is not 0, each target row is a row already read, so column order matters only for a
    // purely horizontal move.
    const bool right_to_left = dy == 0 && dx > 0;
    for (int i = 0; i <= y1 - y0; ++i) {
        const int y = bottom_up ? y1 - i : y0 + i;
        for (int j = 0; j <= x1 - x0; ++j) {
            const int x = right_to_left ? x1 - j : x0 + j;
            if (InClip(x + dx, y + dy)) {
                // Sources come through ReadPixel, bounded by the screen; targets outside the clip
                // are skipped.
                WritePixel(x + dx, y + dy, ReadPixel(x, y));
            }
        }
    }
}

void DisplayDriver::SetPaletteEntry(int index, RgbColour colour) {
    // A panel of 4 bits per channel would take (c + 8) / 17 of each; this one has a fixed
    // palette, so there is nothing to store.
    static_cast<void>(index);
    static_cast<void>(colour);
}

} // namespace senvora::graphics
