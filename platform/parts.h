#pragma once
// Work over a long list split into parts that run at once, one thread each: a year's chart
// index is written into fresh memory, and fresh pages fill about as fast on each of several
// threads as on one alone.

#include <cstddef>
#include <functional>

namespace senvora {

// How many parts a list of n entries is worth splitting into: one per processor, each of at
// least `least` entries, and one for a short list.
std::size_t PartsFor(std::size_t n, std::size_t least);

// Splits n entries into `parts` runs of nearly equal length and calls work(part, begin, end)
// for each, the first on the calling thread; returns when all are done. The work must not
// throw.
void RunParts(
    std::size_t n, std::size_t parts,
    const std::function<void(std::size_t part, std::size_t begin, std::size_t end)>& work);

} // namespace senvora
