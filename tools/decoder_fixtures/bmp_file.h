#pragma once
// Uncompressed BMP files (BITMAPINFOHEADER) of any accepted depth, for the screen readers'
// tests and stand-in libraries: a grey palette for the indexed depths, pixels from a function.

#include "tools/decoder_fixtures/bytes.h"

#include <cstdint>
#include <functional>

namespace senvora::fixtures {

// The row's bytes as stored: stride bytes, padded to four.
inline std::size_t BmpStride(int width, int bits) {
    return (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
}

// pixel(x, y) gives the byte value written at byte column x of stored row y (row 0 is the
// first stored row); bytes of the padding are written too, so every row is recognisable.
inline Bytes MakeBmp(int width, int height, int bits,
                     const std::function<std::uint8_t(std::size_t, int)>& pixel) {
    const std::uint32_t colours = bits <= 8 ? (1u << bits) : 0;
    const std::size_t stride = BmpStride(width, bits);
    const std::uint32_t pixels_at = 14 + 40 + 4 * colours;
    const std::uint32_t size = pixels_at + static_cast<std::uint32_t>(stride * height);
    Bytes out;
    PutU8(out, 'B');
    PutU8(out, 'M');
    PutU32(out, size);
    PutU32(out, 0);
    PutU32(out, pixels_at);
    PutU32(out, 40);
    PutU32(out, static_cast<std::uint32_t>(width));
    PutU32(out, static_cast<std::uint32_t>(height));
    PutU16(out, 1);
    PutU16(out, static_cast<unsigned>(bits));
    PutU32(out, 0);
    PutU32(out, static_cast<std::uint32_t>(stride * height));
    PutU32(out, 2835);
    PutU32(out, 2835);
    PutU32(out, colours);
    PutU32(out, colours);
    for (std::uint32_t i = 0; i < colours; ++i) {
        const auto grey = static_cast<std::uint8_t>(colours > 1 ? i * 255 / (colours - 1) : 0);
        PutU8(out, grey);
        PutU8(out, grey);
        PutU8(out, grey);
        PutU8(out, 0);
    }
    for (int y = 0; y < height; ++y)
        for (std::size_t x = 0; x < stride; ++x)
            PutU8(out, pixel(x, y));
    return out;
}

} // namespace senvora::fixtures
