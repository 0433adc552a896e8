#pragma once
// The logger display's 16 colours. Drawing code names colours as 24-bit RGB values and the
// graphics layer maps each to the nearest palette index; the layouts only use colours of this
// table, so the mapping is exact for them.

#include <array>
#include <cstdint>

namespace senvora::graphics {

// A 24-bit colour with red in the low byte (0x00BBGGRR), as bitmap palettes store it.
using RgbColour = std::uint32_t;

constexpr RgbColour Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return RgbColour{red} | (RgbColour{green} << 8) | (RgbColour{blue} << 16);
}
constexpr std::uint8_t Red(RgbColour c) {
    return static_cast<std::uint8_t>(c);
}
constexpr std::uint8_t Green(RgbColour c) {
    return static_cast<std::uint8_t>(c >> 8);
}
constexpr std::uint8_t Blue(RgbColour c) {
    return static_cast<std::uint8_t>(c >> 16);
}

constexpr int kPaletteSize = 16;

// `ScreenPalette`, by palette index.
inline constexpr std::array<RgbColour, kPaletteSize> ScreenPalette{
    Rgb(255, 255, 255), Rgb(255, 255, 0),   Rgb(255, 128, 255), Rgb(255, 128, 128),
    Rgb(255, 255, 128), Rgb(128, 255, 128), Rgb(128, 128, 255), Rgb(105, 105, 105),
    Rgb(211, 211, 211), Rgb(165, 42, 42),   Rgb(139, 0, 139),   Rgb(255, 0, 0),
    Rgb(0, 255, 255),   Rgb(0, 255, 0),     Rgb(0, 0, 255),     Rgb(0, 0, 0),
};

// The palette's colours by the names the screen layouts use.
namespace colour {
inline constexpr RgbColour kWhite = ScreenPalette[0];
inline constexpr RgbColour kYellow = ScreenPalette[1];
inline constexpr RgbColour kPink = ScreenPalette[2];
inline constexpr RgbColour kLightRed = ScreenPalette[3];
inline constexpr RgbColour kLightYellow = ScreenPalette[4];
inline constexpr RgbColour kLightGreen = ScreenPalette[5];
inline constexpr RgbColour kLightBlue = ScreenPalette[6];
inline constexpr RgbColour kDimGrey = ScreenPalette[7];
inline constexpr RgbColour kLightGrey = ScreenPalette[8];
inline constexpr RgbColour kBrown = ScreenPalette[9];
inline constexpr RgbColour kPurple = ScreenPalette[10];
inline constexpr RgbColour kRed = ScreenPalette[11];
inline constexpr RgbColour kCyan = ScreenPalette[12];
inline constexpr RgbColour kGreen = ScreenPalette[13];
inline constexpr RgbColour kBlue = ScreenPalette[14];
inline constexpr RgbColour kBlack = ScreenPalette[15];
} // namespace colour

// The palette index of an exact palette colour, else of the nearest one by the sum of squared
// channel differences (the first of equally near colours wins).
std::uint8_t NearestPaletteIndex(RgbColour colour);

} // namespace senvora::graphics
