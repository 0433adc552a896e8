/*
 * Finds the first rapid-change record at or after the window's start and walks to the records'
 * walk end. Each change is sorted by value into large or counted bars. Two RunningDayCount queues
 * meanwhile build step lines of how many such changes fell in the preceding day. Before each
 * change is counted, older entries are expired, so a line first drops at each exact expiry time
 * and then rises at the change.
 */
#include "charts/fast_voltage_changes.h"

#include "model/record_tags.h"

#include <algorithm>
#include <cmath>

namespace senvora {

void RunningDayCount::Expire(DateTime t, std::vector<CountPoint>& points) {
    // Stops at the first entry later than t. This relies on expiries being queued in nondecreasing
    // order, which holds when events are added in time order.
    while (first_unexpired_ < expiries_.size() && expiries_[first_unexpired_] <= t) {
        --count_;
        points.push_back({expiries_[first_unexpired_], count_});
        ++first_unexpired_;
    }
}

void RunningDayCount::Add(DateTime t, std::vector<CountPoint>& points) {
    ++count_;
    points.push_back({t, count_});
    expiries_.push_back(t + 1.0); // one day later
}

FastVoltageChanges CountFastVoltageChanges(const ChartRecords& records, DateTime from,
                                           DateTime to) {
    FastVoltageChanges out;
    const auto& positions = records.Positions(tag::kVRT);
    // The candidate can lie before `from`, so the loop that follows skips forward to the first
    // change stamped at or after it.
    auto it = std::lower_bound(positions.begin(), positions.end(),
                               static_cast<std::uint32_t>(records.FirstCandidate(from)));
    while (it != positions.end() && !(records.Time(*it) >= from))
        ++it;
    if (it == positions.end())
        return out;
    const std::size_t end = records.WalkEnd(*it, from, to);
    RunningDayCount large;
    RunningDayCount counted;
    for (; it != positions.end() && *it < end; ++it) {
        const VRT* change = records.As<VRT>(*it);
        const DateTime t = records.Time(*it);
        // A change listed late may have begun before the window; it belongs to no count here.
        if (change == nullptr || !(t >= from && t <= to))
            continue;
        const double v = change->Value;
        // A value above 11.5 counts on both lines. Exactly 11.5 is counted only; values below
        // 6.875 are dropped.
        if (v > kLargeChange) {
            out.LargeBars.push_back(t);
            large.Expire(t, out.LargeLine);
            large.Add(t, out.LargeLine);
            counted.Expire(t, out.CountedLine);
            counted.Add(t, out.CountedLine);
        } else if (v >= kCountedChange) {
            out.CountedBars.push_back(t);
            large.Expire(t, out.LargeLine);
            // A counted-only change still puts a point on the large line, at its own time and with
            // the unchanged count, after that line's expiries.
            out.LargeLine.push_back({t, large.Count()});
            counted.Expire(t, out.CountedLine);
            counted.Add(t, out.CountedLine);
        }
    }
    return out;
}

} // namespace senvora
