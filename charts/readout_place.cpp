#include "charts/readout_place.h"

#include <algorithm>

namespace senvora {

int ReadoutArrowLength(int y, int chart_height, int label_height) {
    const auto fits = [&](int arrow) {
        const int top = arrow >= 0 ? y - arrow - label_height : y - arrow;
        return top >= 0 && top + label_height <= chart_height;
    };
    const int preferred = y > chart_height / 2 ? kReadoutArrowAbove : kReadoutArrowBelow;
    const int other = preferred == kReadoutArrowAbove ? kReadoutArrowBelow : kReadoutArrowAbove;
    if (fits(preferred))
        return preferred;
    if (fits(other))
        return other;
    const int room_above = y - label_height;
    const int room_below = chart_height - y - label_height;
    if (room_above >= room_below)
        return std::max(room_above, 0);
    // A length of 0 would mean above.
    return -std::max(room_below, 1);
}

} // namespace senvora
