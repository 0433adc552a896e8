#pragma once
// Long output work (an export of a year, a report of hundreds of pages) tells now and then how
// far it has come. The answer says whether to go on: false once the user has cancelled, and the
// work then stops at once and reports that it did not complete. The calls are cheap for the
// work: the one who answers decides how often anything is done with them.

#include <cstdint>
#include <functional>

namespace senvora {

// `done` of `total` (any unit the work counts in); true to go on.
using ProgressStep = std::function<bool(std::int64_t done, std::int64_t total)>;

// Asks `step`, when there is one.
inline bool GoOn(const ProgressStep& step, std::int64_t done, std::int64_t total) {
    return !step || step(done, total);
}

} // namespace senvora
