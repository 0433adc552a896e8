#include "presentation/tab_widths.h"

#include <algorithm>
#include <numeric>

namespace senvora {

namespace {

// The row's width when no tab is wider than cap.
long long RowWidth(const std::vector<int>& wanted, int cap) {
    return std::accumulate(wanted.begin(), wanted.end(), 0LL,
                           [cap](long long sum, int want) { return sum + std::min(want, cap); });
}

} // namespace

std::vector<int> ShareTabRoom(const std::vector<int>& wanted, int room, int least) {
    if (wanted.empty() || RowWidth(wanted, *std::max_element(wanted.begin(), wanted.end())) <= room)
        return wanted;
    // The widest common width that fits: the row's width grows with the cap.
    int low = 0;
    int high = *std::max_element(wanted.begin(), wanted.end());
    while (low < high) {
        const int cap = low + (high - low + 1) / 2;
        if (RowWidth(wanted, cap) <= room)
            low = cap;
        else
            high = cap - 1;
    }
    const int cap = std::max(low, least);
    long long spare = room - RowWidth(wanted, cap);
    std::vector<int> widths;
    widths.reserve(wanted.size());
    for (const int want : wanted) {
        int width = std::min(want, cap);
        if (want > cap && spare > 0) {
            ++width;
            --spare;
        }
        widths.push_back(std::max(width, std::min(want, least)));
    }
    return widths;
}

} // namespace senvora
