/*
 * Looks up a code's glyph through the sorted ranges, and hands out its bits only when they lie
 * wholly inside the font's bit data.
 */
#include "sources/graphics/fonts.h"

#include <algorithm>

namespace senvora::graphics {

const Glyph* FontDescriptor::FindGlyph(std::uint16_t code) const {
    const auto range =
        std::lower_bound(Ranges.begin(), Ranges.end(), code,
                         [](const GlyphRange& r, std::uint16_t c) { return r.Last < c; });
    // lower_bound finds the first range ending at or after the code; a code in the gap before that
    // range has no glyph.
    if (range == Ranges.end() || range->First > code) {
        return nullptr;
    }
    const std::size_t index = range->FirstGlyph + (code - range->First);
    return index < Glyphs.size() ? &Glyphs[index] : nullptr;
}

std::span<const std::uint8_t> FontDescriptor::GlyphBits(const Glyph& glyph) const {
    const std::size_t size = static_cast<std::size_t>(glyph.BytesPerRow) * CellHeight;
    if (glyph.BitsOffset > Bits.size() || size > Bits.size() - glyph.BitsOffset) {
        return {};
    }
    return Bits.subspan(glyph.BitsOffset, size);
}

} // namespace senvora::graphics
