#pragma once
// The order a strip places its labels in: the most extreme first, of equals the earlier. A
// year's window ranks a hundred thousand marks per strip at every change of the window; their
// ranks are grouped by value when few values are taken, as an instrument's resolution gives, and
// otherwise sorted by their bits, a few at a time, in place of comparing them in pairs.

#include <cstdint>
#include <vector>

namespace senvora {

// The indices of `ranks`, the highest rank first, of equal ranks the earlier first: the order a
// stable sort by descending rank gives. Zero and negative zero are equal; a rank that is not a
// number counts as the lowest of all, below negative infinity.
void OrderMostExtremeFirst(const std::vector<double>& ranks, std::vector<std::uint32_t>& order);

} // namespace senvora
