/*
 * Maps a 24-bit colour to a palette index. An exact match returns its index at once; otherwise a
 * second scan keeps the first index with the smallest sum of squared channel differences.
 */
#include "sources/graphics/screen_palette.h"

namespace senvora::graphics {

namespace {

int Distance(RgbColour a, RgbColour b) {
    const int dr = Red(a) - Red(b);
    const int dg = Green(a) - Green(b);
    const int db = Blue(a) - Blue(b);
    return dr * dr + dg * dg + db * db;
}

} // namespace

std::uint8_t NearestPaletteIndex(RgbColour colour) {
    // Drops the top byte so that only the three colour channels take part in the match.
    colour &= 0xFFFFFF;
    for (int i = 0; i < kPaletteSize; ++i) {
        if (ScreenPalette[i] == colour) {
            return static_cast<std::uint8_t>(i);
        }
    }
    int best = Distance(colour, ScreenPalette[0]);
    int result = 0;
    for (int j = 0; best != 0 && j < kPaletteSize; ++j) {
        const int d = Distance(colour, ScreenPalette[j]);
        if (d < best) {
            best = d;
            result = j;
        }
    }
    return static_cast<std::uint8_t>(result);
}

} // namespace senvora::graphics
