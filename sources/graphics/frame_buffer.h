#pragma once
// The logger's 320 x 240 display memory, 4 bits per pixel. Pixel (x, y) is the nibble of byte
// y x 160 + x / 2, the high nibble for even x: the byte order of a 4-bit BMP row, so the screen
// image copies rows as they stand. Addressed by byte and nibble, the layout does not depend on
// the machine's endianness.

#include <array>
#include <cstdint>
#include <cstring>
#include <span>

namespace senvora::graphics {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;
constexpr int kFrameBufferRowBytes = kScreenWidth / 2;
constexpr int kFrameBufferBytes = kFrameBufferRowBytes * kScreenHeight; // 38,400

class FrameBuffer {
public:
    // Palette index of a pixel inside the screen (callers clip first).
    std::uint8_t Pixel(int x, int y) const {
        const std::uint8_t byte = bytes_[Offset(x, y)];
        return (x & 1) ? byte & 0x0F : byte >> 4;
    }
    void SetPixel(int x, int y, std::uint8_t index) {
        std::uint8_t& byte = bytes_[Offset(x, y)];
        byte = (x & 1) ? static_cast<std::uint8_t>((byte & 0xF0) | (index & 0x0F))
                       : static_cast<std::uint8_t>((byte & 0x0F) | (index << 4));
    }
    // Pixels x0..x1 of row y, x0 even and x1 odd, all set to one index.
    void FillPairs(int x0, int x1, int y, std::uint8_t index) {
        std::memset(&bytes_[Offset(x0, y)], (index & 0x0F) * 0x11, (x1 - x0 + 1) / 2);
    }
    // Pixels x0..x1 of row y, x0 even and x1 odd, each index xor'ed with the same value.
    void XorPairs(int x0, int x1, int y, std::uint8_t index) {
        const std::uint8_t mask = static_cast<std::uint8_t>((index & 0x0F) * 0x11);
        for (std::size_t i = Offset(x0, y), end = Offset(x1, y); i <= end; ++i) {
            bytes_[i] ^= mask;
        }
    }
    void Clear() { bytes_.fill(0); }

    std::span<const std::uint8_t, kFrameBufferBytes> Bytes() const { return bytes_; }
    std::span<const std::uint8_t, kFrameBufferRowBytes> Row(int y) const {
        return std::span<const std::uint8_t, kFrameBufferRowBytes>(
            bytes_.data() + static_cast<std::size_t>(y) * kFrameBufferRowBytes,
            kFrameBufferRowBytes);
    }

private:
    static std::size_t Offset(int x, int y) {
        return static_cast<std::size_t>(y) * kFrameBufferRowBytes + static_cast<std::size_t>(x) / 2;
    }

    std::array<std::uint8_t, kFrameBufferBytes> bytes_{};
};

} // namespace senvora::graphics
