/*
 * Computes a data window's visible time span from its record list, where the integer part of a
 * time is its day. Entries whose time fails HasPlaceInTime are passed over, and Ordered puts the
 * span ends the right way round. WholeRecording, ChartScrollPosition and ZoomAvailabilityFor use
 * the first and last placed entry of any tag. ScrolledWindow and the first/last-of-day lookups
 * pass over kMapaDeBits screen records.
 */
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

bool Placed(const std::unique_ptr<BaseEvent>& record) {
    return HasPlaceInTime(record->Time);
}

// The times of the first and last entry with a place in time, in list order; nothing when no
// entry has one.
template <class List> std::optional<TimeWindow> PlacedEnds(const List& list) {
    auto first = std::find_if(list.begin(), list.end(),
                              [](const auto& r) { return HasPlaceInTime(r->Time); });
    if (first == list.end())
        return std::nullopt;
    auto last = std::find_if(list.rbegin(), list.rend(),
                             [](const auto& r) { return HasPlaceInTime(r->Time); });
    return TimeWindow{(*first)->Time, (*last)->Time};
}

template <class List> std::optional<TimeWindow> PlacedSpan(const List& list) {
    if (std::optional<TimeWindow> ends = PlacedEnds(list))
        return Ordered(*ends);
    return std::nullopt;
}

// First and last record that is not a screen; the first and last record when every record is
// one. Records with no place in time are passed by.
std::optional<TimeWindow> MeasuredSpan(const RecordList& records) {
    auto measured = [](const auto& r) { return r->Tag != tag::kMapaDeBits && Placed(r); };
    auto first = std::find_if(records.begin(), records.end(), measured);
    if (first == records.end())
        return PlacedSpan(records);
    auto last = std::find_if(records.rbegin(), records.rend(), measured);
    return Ordered({(*first)->Time, (*last)->Time});
}

} // namespace

DateTime DayOf(DateTime time) {
    return std::trunc(time);
}

std::optional<TimeWindow> WholeRecording(const RecordList& records, const BitmapList& screens) {
    if (std::optional<TimeWindow> span = PlacedSpan(records))
        return span;
    return PlacedSpan(screens);
}

std::vector<DateTime> RecordingDays(const RecordList& records) {
    RecordingDayCollector days;
    for (const auto& record : records)
        days.Add(record->Time);
    return std::move(days.Days);
}

void RecordingDayCollector::Add(DateTime time) {
    if (!HasPlaceInTime(time))
        return;
    const DateTime day = DayOf(time);
    // The empty check lets the first placed record start the list even when its day equals
    // last_day_'s initial 0.
    if (Days.empty() || day != last_day_) {
        // The full time is stored, not its day, so each entry is the run's first record time;
        // DayOf gives back the day.
        Days.push_back(time);
        last_day_ = day;
    }
}

int DaySelectorIndex(const std::vector<DateTime>& days, DateTime time) {
    if (days.empty())
        return -1;
    // Example: entries on days 10, 11 and 13 with a time on day 12 give 2; a time on day 14 also
    // gives 2, the last index.
    for (std::size_t i = 0; i < days.size(); ++i)
        if (DayOf(days[i]) >= DayOf(time))
            return static_cast<int>(i);
    return static_cast<int>(days.size()) - 1;
}

std::optional<int> FirstRecordFrom(const RecordList& records, DateTime start) {
    // A linear scan in list order, so with unsorted times it gives the first qualifying index, not
    // the earliest time.
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i]->Time >= start)
            return static_cast<int>(i);
    return std::nullopt;
}

std::optional<int> ChartScrollPosition(const RecordList& records, DateTime start, DateTime width) {
    const std::optional<TimeWindow> placed = PlacedEnds(records);
    if (!placed)
        return std::nullopt;
    const DateTime first = placed->start;
    // The negated test also rejects a NaN span.
    const double span = placed->Width() - width;
    if (!(span > 0))
        return std::nullopt;
    // Example: placed ends 100 and 102, width 1 and start 100.5 give 0.5 * 500000 / 1 = 250000.
    return std::clamp(TruncatedToInt((start - first) * kChartScrollRange / span), 0,
                      kChartScrollRange);
}

std::optional<TimeWindow> ScrolledWindow(const RecordList& records, DateTime width, int position) {
    const std::optional<TimeWindow> span = MeasuredSpan(records);
    if (!span)
        return std::nullopt;
    TimeWindow window;
    // 0.000002 is 1/kChartScrollRange, so position 0 starts at the span start and 500000 ends the
    // window at the span end. Example: span 100 to 102, width 1 and position 250000 give start 100
    // + 1 * 0.5 = 100.5.
    window.start = span->start + ((span->end - width) - span->start) * position * 0.000002;
    window.end = window.start + width;
    return window;
}

std::optional<ZoomAvailability> ZoomAvailabilityFor(const RecordList& records, DateTime width,
                                                    bool zoom_in_now) {
    if (records.empty())
        return std::nullopt;
    const std::optional<TimeWindow> placed = PlacedEnds(records);
    // Records with no placed time give a span of 0, so any non-negative width counts as showing
    // the whole recording.
    const DateTime span = placed ? placed->Width() : 0;
    ZoomAvailability result;
    if (!(width < span)) {
        result.zoom_out = false;
        // Width in minutes plus 0.1, truncated: one minute gives 1 and leaves zoom in off; two
        // minutes gives 2 and turns it on.
        result.zoom_in = std::trunc(width * 1440 + 0.1) > 1;
    } else {
        result.zoom_out = true;
        result.zoom_in = zoom_in_now;
    }
    return result;
}

DateTime LastTimeOfDay(const RecordList& records, DateTime day) {
    // A day before the first record's day returns 0 without the backward scan.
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
    // A negative row count counts as 0. Example: 100 records and 30 rows give 70; 10 records and
    // 30 rows clamp to 0.
    const long long maximum = static_cast<long long>(record_count) - std::max(visible_rows, 0);
    return static_cast<int>(std::clamp<long long>(maximum, 0, INT32_MAX));
}

} // namespace senvora
