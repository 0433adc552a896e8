/*
 * Keeps a steady time in now_ and a queue of continuations keyed by due time and a sequence
 * number, so equal due times run in the order scheduled; Advance runs them, Sleep only moves now_,
 * and the calendar values follow the offset since the start.
 */
#include "tests/sim/test_link_clock.h"

namespace senvora::sim {

TestLinkClock::TestLinkClock(std::int64_t start_ms, int day_ms, DateTime date)
    : now_(start_ms), start_(start_ms), day_ms_(day_ms), date_(date) {}

void TestLinkClock::After(int ms, std::function<void()> continuation) {
    // A negative delay is due at once.
    queue_.emplace(std::make_pair(now_ + (ms < 0 ? 0 : ms), sequence_++), std::move(continuation));
}

void TestLinkClock::Sleep(int ms) {
    sleeps_.push_back(ms);
    if (ms > 0)
        now_ += ms;
}

int TestLinkClock::MillisecondsOfDay() const {
    // The defaults start at noon, 43,200,000 ms; after 13 hours this reads 3,600,000, having
    // wrapped at midnight.
    return static_cast<int>((day_ms_ + (now_ - start_)) % 86'400'000);
}

DateTime TestLinkClock::LocalNow() const {
    return date_ + (day_ms_ + (now_ - start_)) / kMsPerDay;
}

void TestLinkClock::Advance(std::int64_t ms) {
    const std::int64_t until = now_ + ms;
    while (!queue_.empty() && queue_.begin()->first.first <= until) {
        auto next = queue_.begin();
        // now_ never moves back; a continuation due earlier than now runs at the present time.
        if (next->first.first > now_)
            now_ = next->first.first;
        auto continuation = std::move(next->second);
        // Erased before the call, so the continuation can queue others, and those due by until run
        // within the same Advance.
        queue_.erase(next);
        continuation();
    }
    if (until > now_)
        now_ = until;
}

bool TestLinkClock::AdvanceUntil(const std::function<bool()>& done, std::int64_t limit_ms) {
    for (std::int64_t step = 0; step < limit_ms && !done(); ++step)
        Advance(1);
    return done();
}

} // namespace senvora::sim
