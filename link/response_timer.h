#pragma once
// The owner's response timer of a conversation: stopped or running with an interval, and
// repeating while it runs (each expiry re-arms it with the same interval unless the expiry
// handler sets it otherwise). Built on a LinkClock, so it runs on the test clock in tests.

#include "link/link_clock.h"

#include <cstdint>
#include <functional>

namespace senvora {

class ResponseTimer {
public:
    ResponseTimer(LinkClock& clock, std::function<void()> on_expiry);

    // Stops the timer, sets its interval, and starts it again when enable is true.
    void Set(bool enable, int ms);
    void Stop() { Set(false, interval_); }
    bool IsActive() const { return active_; }
    int Interval() const { return interval_; }

private:
    void Schedule();

    LinkClock& clock_;
    std::function<void()> on_expiry_;
    bool active_ = false;
    int interval_ = 2000;
    // Each Set starts a new generation; continuations of older ones do nothing.
    std::uint64_t generation_ = 0;
    LifeToken life_;
};

} // namespace senvora
