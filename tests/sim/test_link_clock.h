#pragma once
// A link clock that only moves when the test says so: continuations run in due order as the
// test advances time, a blocking wait moves the time on and runs nothing, and the calendar
// "now" follows the same time.

#include "link/link_clock.h"

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace senvora::sim {

class TestLinkClock : public LinkClock {
public:
    // start_ms: the steady time at the start; day_ms: the local time of day at the start.
    explicit TestLinkClock(std::int64_t start_ms = 100'000, int day_ms = 12 * 3'600'000,
                           DateTime date = 46'000);

    void After(int ms, std::function<void()> continuation) override;
    void Sleep(int ms) override;
    std::int64_t ElapsedMilliseconds() const override { return now_; }
    int MillisecondsOfDay() const override;
    DateTime LocalNow() const override;

    // Moves the time on by ms, running every continuation due meanwhile (also those that
    // fall due because of earlier ones).
    void Advance(std::int64_t ms);
    // Runs what is due now.
    void RunDue() { Advance(0); }
    // Advances in 1 ms steps until done() or limit_ms have passed; done()'s last value.
    bool AdvanceUntil(const std::function<bool()>& done, std::int64_t limit_ms);
    std::size_t Pending() const { return queue_.size(); }
    // Every blocking wait asked for, in order.
    const std::vector<int>& Sleeps() const { return sleeps_; }

private:
    std::int64_t now_;
    std::int64_t start_;
    int day_ms_;
    DateTime date_;
    std::uint64_t sequence_ = 0;
    std::multimap<std::pair<std::int64_t, std::uint64_t>, std::function<void()>> queue_;
    std::vector<int> sleeps_;
};

} // namespace senvora::sim
