#include "charts/mark_glyphs.h"

#include <cmath>
#include <cstdint>

namespace senvora {

namespace {

// Half the last decimal place written, and a margin: a value nearer a change than this might
// be written either way.
constexpr double kRoundingMargin = 0.0015;
// Past this the digits are not counted one by one: a lower count is still a lower count. Below
// it a value's whole part is its conversion to an integer, without a call into the library:
// the label pass asks for every mark of a year.
constexpr double kMostCounted = 1e18;

int DigitsOf(std::uint64_t whole) {
    int digits = 1;
    for (std::uint64_t power = 10; digits < 19 && whole >= power; power *= 10)
        ++digits;
    return digits;
}

} // namespace

MarkGlyphs LeastMarkGlyphs(double value) {
    MarkGlyphs glyphs;
    if (!std::isfinite(value))
        return glyphs;
    const double magnitude = value < 0 ? -value : value;
    if (!(magnitude < kMostCounted)) {
        glyphs.Digits = DigitsOf(static_cast<std::uint64_t>(kMostCounted));
        glyphs.Groups = (glyphs.Digits - 1) / 3;
        glyphs.Minus = value < 0 ? 1 : 0;
        return glyphs;
    }
    // The whole part only rounds up, never down: its digits are at least the truncation's.
    const auto whole = static_cast<std::uint64_t>(magnitude);
    glyphs.Digits = DigitsOf(whole);
    glyphs.Groups = (glyphs.Digits - 1) / 3;
    const double fraction = magnitude - static_cast<double>(whole);
    if (fraction >= kRoundingMargin && fraction <= 1 - kRoundingMargin) {
        glyphs.Points = 1;
        glyphs.Digits += 1;
    }
    if (value < 0 && magnitude >= kRoundingMargin)
        glyphs.Minus = 1;
    return glyphs;
}

} // namespace senvora
