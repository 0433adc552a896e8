#pragma once
// How a row of tabs shares too little room: the widest tabs give way first, down to one common
// width, so that every shortened caption keeps as much of its word as the others.

#include <vector>

namespace senvora {

// The width of each tab, given the width each wants and the room of the row. Tabs narrower
// than the common width keep what they want; the others take the common width, the pixels
// left over going one each to the first of them. No tab goes below `least` (then the row is
// wider than the room).
std::vector<int> ShareTabRoom(const std::vector<int>& wanted, int room, int least);

} // namespace senvora
