#pragma once
// The rapid voltage changes of a time window as bars and as two running counts of the changes
// in the preceding 24 hours: the large ones (above 11.5) and all counted ones (6.875 and
// above). Nothing here draws.

#include "charts/chart_records.h"
#include "platform/datetime.h"

#include <cstddef>
#include <vector>

namespace senvora {

inline constexpr double kLargeChange = 11.5;
inline constexpr double kCountedChange = 6.875;

struct CountPoint {
    DateTime Time = 0;
    int Count = 0;
};

// A count of the events of the last day. Each event queues its expiry; the queue is read from
// an index, so expiring never moves the entries behind it.
class RunningDayCount {
public:
    // Expires every queued entry at or before t, adding a point (expiry time, count) for each.
    void Expire(DateTime t, std::vector<CountPoint>& points);
    // Counts an event at t (which expires one day later) and adds the point (t, count).
    void Add(DateTime t, std::vector<CountPoint>& points);
    int Count() const { return count_; }

private:
    std::vector<DateTime> expiries_;
    std::size_t first_unexpired_ = 0;
    int count_ = 0;
};

struct FastVoltageChanges {
    std::vector<CountPoint> CountedLine; // all counted changes, the chart's series 0
    std::vector<CountPoint> LargeLine;   // changes above 11.5, series 1
    std::vector<DateTime> CountedBars;   // changes from 6.875 to 11.5, series 2
    std::vector<DateTime> LargeBars;     // changes above 11.5, series 3
};

// From the first rapid change ('S') at or after `from` to the first record of any kind after
// `to`, the changes stamped in [from, to], whatever their channel.
FastVoltageChanges CountFastVoltageChanges(const ChartRecords& records, DateTime from, DateTime to);

} // namespace senvora
