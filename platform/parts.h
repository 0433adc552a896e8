#pragma once
// Work over a long list split into parts that run at once, one thread each: a year's chart
// index is written into fresh memory, and the system fills fresh pages for several threads
// about as fast as for one.

#include <cstddef>
#include <functional>

namespace senvora {

// How many parts a list of n entries is worth splitting into: one per processor, each of at
// least `least` entries, and one for a short list.
std::size_t PartsFor(std::size_t n, std::size_t least);

// The first entry of part p of n entries split into `parts` (n for p == parts).
inline std::size_t PartStart(std::size_t n, std::size_t parts, std::size_t p) {
    return n / parts * p + (p < n % parts ? p : n % parts);
}

// Runs work(p) for every part p, the first on the calling thread, and returns when all are
// done. The work must not throw.
void RunParts(std::size_t parts, const std::function<void(std::size_t)>& work);

} // namespace senvora
