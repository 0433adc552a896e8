#pragma once
// How many entries a legend sets side by side so that it is no wider than its room. Entries
// fill the rows left to right in their order, so column j holds entries j, j + columns, ...;
// a column is as wide as its widest entry.

#include <vector>

namespace senvora {

// The width of entries of `widths` laid out in `columns` columns `spacing` pixels apart.
int LegendWidth(const std::vector<int>& widths, int columns, int spacing);

// As many columns as fit into `room`, then spread evenly over the rows they take (five and one
// become three and three) when that fits too; one column when not even that fits, 1 for no
// entries.
int LegendColumns(const std::vector<int>& widths, int spacing, int room);

} // namespace senvora
