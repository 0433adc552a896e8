/*
 * Picks k as the power of ten not above left/current, then times 5 or else 2 while k·current stays
 * under left: ratio 30 gives 20.
 */
#include "charts/transient_scale.h"

#include <cmath>

namespace senvora {

double TransientCurrentFactor(double left, double current) {
    if (!(current > 0.05) || !(left > 0) || !std::isfinite(left) || !std::isfinite(current))
        return 1;
    double k = std::pow(10.0, std::floor(std::log10(left / current)));
    if (5 * k * current < left)
        k *= 5;
    if (2 * k * current < left)
        k *= 2;
    return k;
}

} // namespace senvora
