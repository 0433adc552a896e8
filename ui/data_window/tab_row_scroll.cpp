/*
 * Works out scroll offsets for a tab row. Every result is clamped between 0 and the row's width
 * less the room, and each arrow jumps to the next tab cut by an edge.
 */
#include "ui/data_window/tab_row_scroll.h"

#include <algorithm>

namespace senvora {

int TabRowScroll::MostOffset() const {
    return std::max(0, Width() - room);
}

int TabRowScroll::Clamped(int offset) const {
    return std::clamp(offset, 0, MostOffset());
}

// For example, with room 100, offset 0 and tab [80,130): 130 > 100, so the offset becomes 30.
int TabRowScroll::Showing(const TabSpan& tab, int offset) const {
    if (tab.left < offset)
        return Clamped(tab.left);
    if (tab.right > offset + room)
        return Clamped(tab.right - room);
    return Clamped(offset);
}

int TabRowScroll::AfterRightArrow(int offset) const {
    offset = Clamped(offset);
    for (const TabSpan& tab : tabs)
        if (tab.right > offset + room)
            return Showing(tab, offset);
    return offset;
}

int TabRowScroll::AfterLeftArrow(int offset) const {
    offset = Clamped(offset);
    for (auto tab = tabs.rbegin(); tab != tabs.rend(); ++tab)
        if (tab->left < offset)
            return Showing(*tab, offset);
    return offset;
}

} // namespace senvora
