#pragma once
// The clock and the poll that a serial port's wait on its line runs on: the system's, unless a
// test puts its own in their place to see each poll and to say what time it is. Signals and
// hang-ups reach such a wait as they reach the system's, when the test's calls go on to these.

#include <chrono>

struct pollfd;

namespace senvora {

class WaitCalls {
public:
    using Clock = std::chrono::steady_clock;

    virtual ~WaitCalls() = default;
    virtual Clock::time_point Now();
    // ::poll of the one descriptor.
    virtual int Poll(pollfd& fd, int timeout_ms);

    // The ones every port runs on unless a test said otherwise.
    static WaitCalls& System();
};

} // namespace senvora
