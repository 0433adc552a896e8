#pragma once
// Where a row of tabs wider than the room it is shown in stands: the offset of the room's left
// edge from the row's left end, in pixels. The row starts at its left end, each arrow moves it
// by whole tabs, and it never scrolls past either end.

#include <vector>

namespace senvora {

// A shown tab's place along the row, from its left end: [left, right).
struct TabSpan {
    int left = 0;
    int right = 0;
};

struct TabRowScroll {
    std::vector<TabSpan> tabs; // the shown tabs, left to right, one after the other from 0
    int room = 0;              // the width the row is seen in

    int Width() const { return tabs.empty() ? 0 : tabs.back().right; }
    int MostOffset() const;
    int Clamped(int offset) const;
    // The offset that shows the whole tab, moving the row as little as it must.
    int Showing(const TabSpan& tab, int offset) const;
    // The first tab cut by the room's right edge, then the last cut by its left edge, shown.
    int AfterRightArrow(int offset) const;
    int AfterLeftArrow(int offset) const;
};

} // namespace senvora
