#pragma once
// The renderer's bitmap fonts: range fonts of 1-bit glyphs, every glyph as tall as the font's
// cell, its advance equal to its width. The glyph data is generated (font_data.cpp, by
// tools/make_screen_fonts.py).

#include <cstdint>
#include <span>

namespace senvora::graphics {

struct Glyph {
    std::uint8_t Width = 0;   // pixels
    std::uint8_t Advance = 0; // cursor step; equal to the width in every font
    std::uint8_t BytesPerRow = 0;
    std::uint32_t BitsOffset = 0; // into the font's bits; cell-height rows, MSB leftmost
};

// Codes First..Last, whose glyphs stand in order from the font's glyph number FirstGlyph.
struct GlyphRange {
    std::uint16_t First = 0;
    std::uint16_t Last = 0;
    std::uint32_t FirstGlyph = 0;
};

struct FontDescriptor {
    std::uint8_t CellHeight = 0;
    std::uint8_t LineAdvance = 0;
    std::uint8_t XScale = 1;
    std::uint8_t YScale = 1;
    std::span<const GlyphRange> Ranges; // ascending, not overlapping
    std::span<const Glyph> Glyphs;
    std::span<const std::uint8_t> Bits;

    // The glyph of a code, or null when no range holds it.
    const Glyph* FindGlyph(std::uint16_t code) const;
    bool HasGlyph(std::uint16_t code) const { return FindGlyph(code) != nullptr; }
    int GlyphWidth(std::uint16_t code) const {
        const Glyph* glyph = FindGlyph(code);
        return glyph ? glyph->Width : 0;
    }
    // 1: a range font (the only kind the program has).
    static constexpr int DriverKind() { return 1; }
    // The glyph's rows, bounded by the font's bits.
    std::span<const std::uint8_t> GlyphBits(const Glyph& glyph) const;
};

// Cell height 16: ASCII, phi, subscript tot, Latin-1 and a few ideographs.
extern const FontDescriptor TextFont16;
// Cell height 25: ASCII, phi, cos phi, subscript tot, symbols 176..180, German letters.
extern const FontDescriptor TextFont25;
// Cell heights 37 and 46: "+,-.", digits, "L", "O", the maximum symbol and plus-minus.
extern const FontDescriptor DigitFont37;
extern const FontDescriptor DigitFont46;

// Symbol codes of the screen's character set.
namespace symbol {
inline constexpr std::uint16_t kPhi = 134;
inline constexpr std::uint16_t kCosPhi = 135;
inline constexpr std::uint16_t kSubscriptTot = 136;
inline constexpr std::uint16_t kMaximum = 176;
inline constexpr std::uint16_t kPlusMinus = 177;
inline constexpr std::uint16_t kStacked12 = 178;
inline constexpr std::uint16_t kStacked23 = 179;
inline constexpr std::uint16_t kStacked31 = 180;
} // namespace symbol

} // namespace senvora::graphics
