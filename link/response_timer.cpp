/*
 * Runs a repeating timer on a LinkClock: each Set starts a new generation and schedules an expiry,
 * and an expiry of an older generation or of a stopped timer does nothing.
 */
#include "link/response_timer.h"

namespace senvora {

ResponseTimer::ResponseTimer(LinkClock& clock, std::function<void()> on_expiry)
    : clock_(clock), on_expiry_(std::move(on_expiry)) {}

void ResponseTimer::Set(bool enable, int ms) {
    ++generation_;
    interval_ = ms;
    active_ = enable;
    if (active_)
        Schedule();
}

void ResponseTimer::Schedule() {
    const std::uint64_t generation = generation_;
    clock_.After(interval_, life_.Guard([this, generation] {
        if (generation != generation_ || !active_)
            return;
        // Re-armed before the handler runs, so a Set made inside the handler replaces this
        // schedule.
        Schedule();
        if (on_expiry_)
            on_expiry_();
    }));
}

} // namespace senvora
