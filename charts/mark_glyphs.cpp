#include "charts/mark_glyphs.h"

#include <cmath>
#include <cstdint>

namespace senvora {

namespace {

// Half the last decimal place written, and a margin: a value nearer a change than this might
// be written either way.
constexpr double kRoundingMargin = 0.0015;
// Past this the digits are not counted one by one: a lower count is still a lower count.
constexpr double kMostCounted = 1e18;

} // namespace

MarkGlyphs LeastMarkGlyphs(double value) {
    MarkGlyphs glyphs;
    if (!std::isfinite(value))
        return glyphs;
    const double magnitude = std::fabs(value);
    // The whole part only rounds up, never down: its digits are at least floor's.
    glyphs.Digits = 1;
    if (magnitude >= 1) {
        auto whole = static_cast<std::uint64_t>(std::floor(std::fmin(magnitude, kMostCounted)));
        glyphs.Digits = 0;
        for (; whole > 0; whole /= 10)
            ++glyphs.Digits;
    }
    glyphs.Groups = (glyphs.Digits - 1) / 3;
    const double fraction = magnitude - std::floor(magnitude);
    if (fraction >= kRoundingMargin && fraction <= 1 - kRoundingMargin) {
        glyphs.Points = 1;
        glyphs.Digits += 1;
    }
    if (value < 0 && magnitude >= kRoundingMargin)
        glyphs.Minus = 1;
    return glyphs;
}

} // namespace senvora
