#pragma once
// Values computed in double from untrusted scales and exponents are stored as 32-bit floats;
// converting a double outside the float range is undefined, so they saturate first.

#include <algorithm>
#include <cmath>
#include <limits>

namespace senvora::decoders {

// The float nearest to value within the finite range; 0 for not-a-number.
inline float SaturateToFloat(double value) {
    constexpr double kLimit = std::numeric_limits<float>::max();
    if (std::isnan(value))
        return 0.0f;
    return static_cast<float>(std::clamp(value, -kLimit, kLimit));
}

} // namespace senvora::decoders
