#include "presentation/time_window.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace senvora {

namespace {

// Events enter the list when they end but carry their start, so the last record can start
// before the first: the window never runs backwards.
TimeWindow Ordered(TimeWindow window) {
    if (window.end < window.start)
        std::swap(window.start, window.end);
    return window;
}

// First and last record that is not a screen; the first and last record when every record is
// one.
std::optional<TimeWindow> MeasuredSpan(const RecordList& records) {
    if (records.empty())
        return std::nullopt;
    TimeWindow span{records.front()->Time, records.back()->Time};
    auto first = std::find_if(records.begin(), records.end(),
                              [](const auto& r) { return r->Tag != tag::kMapaDeBits; });
    auto last = std::find_if(records.rbegin(), records.rend(),
                             [](const auto& r) { return r->Tag != tag::kMapaDeBits; });
    if (first != records.end()) {
        span.start = (*first)->Time;
        span.end = (*last)->Time;
    }
    return Ordered(span);
}

} // namespace

DateTime DayOf(DateTime time) {
    return std::trunc(time);
}

std::optional<TimeWindow> WholeRecording(const RecordList& records, const BitmapList& screens) {
    if (!records.empty())
        return Ordered({records.front()->Time, records.back()->Time});
    if (!screens.empty())
        return Ordered({screens.front()->Time, screens.back()->Time});
    return std::nullopt;
}

std::vector<DateTime> RecordingDays(const RecordList& records) {
    std::vector<DateTime> days;
    if (records.empty())
        return days;
    DateTime current = records.front()->Time;
    days.push_back(current);
    for (const auto& record : records) {
        if (DayOf(record->Time) != DayOf(current)) {
            current = record->Time;
            days.push_back(current);
        }
    }
    return days;
}

int DaySelectorIndex(const std::vector<DateTime>& days, DateTime time) {
    if (days.empty())
        return -1;
    for (std::size_t i = 0; i < days.size(); ++i)
        if (DayOf(days[i]) >= DayOf(time))
            return static_cast<int>(i);
    return static_cast<int>(days.size()) - 1;
}

std::optional<int> FirstRecordFrom(const RecordList& records, DateTime start) {
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i]->Time >= start)
            return static_cast<int>(i);
    return std::nullopt;
}

std::optional<int> ChartScrollPosition(const RecordList& records, DateTime start, DateTime width) {
    if (records.empty())
        return std::nullopt;
    const DateTime first = records.front()->Time;
    const double span = (records.back()->Time - first) - width;
    if (span <= 0)
        return std::nullopt;
    const double position = std::trunc((start - first) * kChartScrollRange / span);
    return static_cast<int>(std::clamp(position, 0.0, double(kChartScrollRange)));
}

std::optional<TimeWindow> ScrolledWindow(const RecordList& records, DateTime width, int position) {
    const std::optional<TimeWindow> span = MeasuredSpan(records);
    if (!span)
        return std::nullopt;
    TimeWindow window;
    window.start = span->start + ((span->end - width) - span->start) * position * 0.000002;
    window.end = window.start + width;
    return window;
}

std::optional<ZoomAvailability> ZoomAvailabilityFor(const RecordList& records, DateTime width,
                                                    bool zoom_in_now) {
    if (records.empty())
        return std::nullopt;
    const DateTime span = records.back()->Time - records.front()->Time;
    ZoomAvailability result;
    if (width >= span) {
        result.zoom_out = false;
        result.zoom_in = std::trunc(width * 1440 + 0.1) > 1;
    } else {
        result.zoom_out = true;
        result.zoom_in = zoom_in_now;
    }
    return result;
}

DateTime LastTimeOfDay(const RecordList& records, DateTime day) {
    if (records.empty() || DayOf(day) < DayOf(records.front()->Time))
        return 0;
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        if ((*it)->Tag != tag::kMapaDeBits && DayOf((*it)->Time) == DayOf(day))
            return (*it)->Time;
    return 0;
}

DateTime FirstTimeOfDay(const RecordList& records, DateTime day) {
    for (const auto& record : records)
        if (record->Tag != tag::kMapaDeBits && DayOf(record->Time) == DayOf(day))
            return record->Time;
    return 0;
}

int GridScrollMaximum(std::size_t record_count, int visible_rows) {
    const long long maximum = static_cast<long long>(record_count) - std::max(visible_rows, 0);
    return static_cast<int>(std::clamp<long long>(maximum, 0, INT32_MAX));
}

} // namespace senvora
