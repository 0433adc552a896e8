/*
 * Picks a legend's column count by shrinking from one column per entry until LegendWidth's measure
 * of the layout fits the room.
 */
#include "charts/legend_columns.h"

#include <algorithm>

namespace senvora {

int LegendWidth(const std::vector<int>& widths, int columns, int spacing) {
    if (widths.empty() || columns <= 0)
        return 0;
    const auto n = static_cast<int>(widths.size());
    columns = std::min(columns, n);
    int total = (columns - 1) * spacing;
    for (int column = 0; column < columns; ++column) {
        int widest = 0;
        for (int i = column; i < n; i += columns)
            widest = std::max(widest, widths[static_cast<std::size_t>(i)]);
        total += widest;
    }
    return total;
}

int LegendColumns(const std::vector<int>& widths, int spacing, int room) {
    const auto n = static_cast<int>(widths.size());
    int columns = std::max(1, n);
    while (columns > 1 && LegendWidth(widths, columns, spacing) > room)
        --columns;
    if (n == 0)
        return columns;
    // Rebalances the rows: 6 entries in 5 columns take 2 rows, and 2 rows need only 3 columns,
    // which is used if it still fits.
    const int rows = (n + columns - 1) / columns;
    const int even = (n + rows - 1) / rows;
    if (even < columns && LegendWidth(widths, even, spacing) <= room)
        return even;
    return columns;
}

} // namespace senvora
