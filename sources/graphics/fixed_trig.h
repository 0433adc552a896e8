#pragma once
// Integer trigonometry of the graphics layer. Angles are 12-bit: 4096 units make a full turn and
// 1024 a right angle; sines and cosines are scaled by 1024. Thick lines need nothing finer.

#include <array>
#include <cstdint>

namespace senvora::graphics {

// 1024 x sin(k x 90 / 16 degrees), k = 0..16.
inline constexpr std::array<std::uint16_t, 17> SineTable{
    0, 100, 200, 297, 392, 483, 569, 650, 724, 792, 851, 903, 946, 980, 1004, 1019, 1024};
// atan(k / 16) in 4096ths of a turn, k = 0..16.
inline constexpr std::array<std::uint16_t, 17> ArctangentTable{
    0, 41, 81, 121, 160, 197, 234, 269, 302, 334, 364, 393, 419, 445, 469, 491, 512};

int Sin(int angle);
int Cos(int angle);
// Arctangent of ratio / 1024 for a ratio of 0 to 1024 (clamped into that range).
int Atan(int ratio);
// Direction of (x, y) in 4096ths of a turn, 0 along +x, 1024 along +y; 0 for (0, 0).
int Angle(int x, int y);

struct Offset {
    int X = 0;
    int Y = 0;
    friend bool operator==(const Offset&, const Offset&) = default;
};

// The vector of the given length perpendicular to (dx, dy), rounded to whole pixels; (0, 0)
// when (dx, dy) is (0, 0), since there is no direction to turn.
Offset PolarToCartesian(int dx, int dy, int length);

} // namespace senvora::graphics
