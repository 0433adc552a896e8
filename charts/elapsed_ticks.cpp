/*
 * Returns the first step in a fixed ladder that is at least the window divided by the tick count.
 * Past the ladder, it rounds up to whole days.
 */
#include "charts/elapsed_ticks.h"

#include <algorithm>
#include <cmath>

namespace senvora {

double ElapsedTickSeconds(double window_seconds, int ticks) {
    static constexpr double kSteps[] = {0.1,  0.2,  0.5,  1,     2,     5,     10,   15,
                                        20,   30,   60,   120,   300,   600,   900,  1200,
                                        1800, 3600, 7200, 10800, 21600, 43200, 86400};
    if (!std::isfinite(window_seconds) || window_seconds <= 0)
        return 1;
    // A tick count below 1 counts as 1. For example, 90 s over 6 ticks wants 15 s and gets 15.
    const double wanted = window_seconds / std::max(ticks, 1);
    for (double step : kSteps)
        if (step >= wanted)
            return step;
    return std::ceil(wanted / 86400) * 86400;
}

} // namespace senvora
