/*
 * Converts a window's width into whole milliseconds, then picks from fixed tables the trend's
 * bucket width and the time axis's label pattern and tick step. It also widens a window narrower
 * than a minute. Both choosers work from WidthInMilliseconds, so a width a hair short of a whole
 * hour or day still lands in its intended row.
 */
#include "charts/display_step.h"

#include <algorithm>
#include <cmath>

namespace senvora {

namespace {
constexpr std::int64_t kMsPerHour = 3600000;
constexpr std::int64_t kMsPerDayInt = 86400000;
constexpr std::int64_t kMsPerMinute = 60000;
} // namespace

std::int64_t WidthInMilliseconds(DateTime width) {
    // The width is in days, so this gives milliseconds rounded to the nearest whole one.
    const double ms = std::round(width * kMsPerDay);
    // Wider than any window a data set can have; keeps the conversion defined.
    constexpr double kLimit = 1e15;
    // Written as a negated comparison so that NaN also fails it. NaN becomes 0; anything at or
    // below -1e15 is pinned to -1e15.
    if (!(ms > -kLimit))
        return std::isnan(ms) ? 0 : -static_cast<std::int64_t>(kLimit);
    if (ms > kLimit)
        return static_cast<std::int64_t>(kLimit);
    return static_cast<std::int64_t>(ms);
}

DateTime ChooseDisplayStep(DateTime width, DateTime interval) {
    const std::int64_t ms = WidthInMilliseconds(width);
    // Integer division truncates, so a 36-hour window counts as 1 day.
    const std::int64_t days = ms / kMsPerDayInt;
    double seconds = 0;
    if (days < 1) {
        const std::int64_t hours = ms / kMsPerHour;
        // Below a day, the step depends on whole hours. 0 to 4 hours gives half a second, 5 to 8
        // hours gives one second, and 9 to 23 hours gives five seconds. For example, 8.9 hours
        // truncates to 8 and gives one second.
        seconds = hours < 5 ? 0.5 : hours <= 8 ? 1 : 5;
    } else if (days <= 3) {
        seconds = 30;
    } else if (days <= 7) {
        seconds = 60;
    } else if (days <= 14) {
        seconds = 120;
    } else {
        seconds = 600;
    }
    const DateTime step = seconds * kOneSecond;
    // A NaN or infinite interval is ignored. Otherwise a 30 s step with a 60 s recording interval
    // comes out as 60 s.
    return std::isfinite(interval) ? std::max(step, interval) : step;
}

TimeAxisFormat ChooseTimeAxisFormat(DateTime width) {
    const std::int64_t ms = WidthInMilliseconds(width);
    const std::int64_t days = ms / kMsPerDayInt;
    const std::int64_t hours = ms / kMsPerHour;
    // Minutes with a tenth of a minute added before truncating: 54 s is the first width
    // labelled as one minute.
    const std::int64_t minutes = (ms + kMsPerMinute / 10) / kMsPerMinute;
    const QString seconds_pattern = QStringLiteral("hh:mm:ss");
    const QString minutes_pattern = QStringLiteral("hh:mm");
    const QString hours_pattern = QStringLiteral("h'h'");
    const QString day_hours_pattern = QStringLiteral("d/m h'h'");
    // Rows are checked from the widest down and the first match wins. For example, a 2.5-day
    // window has days == 2 and gets 12-hour ticks.
    if (days >= 3)
        return {QStringLiteral("d/m"), 1.0};
    if (days == 2)
        return {day_hours_pattern, 12.0 / 24};
    if (days == 1)
        return {day_hours_pattern, 6.0 / 24};
    if (hours >= 12)
        return {hours_pattern, 2.0 / 24};
    if (hours >= 7)
        return {hours_pattern, 1.0 / 24};
    if (hours >= 4)
        return {minutes_pattern, 30 * kOneMinute};
    if (hours >= 2)
        return {minutes_pattern, 15 * kOneMinute};
    if (hours == 1)
        return {minutes_pattern, 10 * kOneMinute};
    // Below an hour, the rounded minute count decides: 31 to 59 minutes gives 5-minute ticks.
    if (minutes >= 31)
        return {minutes_pattern, 5 * kOneMinute};
    if (minutes >= 6)
        return {minutes_pattern, kOneMinute};
    if (minutes >= 2)
        return {seconds_pattern, 30 * kOneSecond};
    if (minutes == 1)
        return {seconds_pattern, 10 * kOneSecond};
    return {seconds_pattern, 5 * kOneSecond};
}

TimeSpan ShownTimeSpan(DateTime from, DateTime to) {
    // The narrowest window the zoom gives.
    constexpr DateTime kShortest = kOneMinute;
    // A bound that is not finite, or a window at least a minute wide, passes through unchanged.
    if (!std::isfinite(from) || !std::isfinite(to) || to - from >= kShortest)
        return {from, to};
    // A single time stamp t becomes [t − 30 s, t + 30 s].
    const DateTime middle = from + (to - from) / 2;
    return {middle - kShortest / 2, middle + kShortest / 2};
}

} // namespace senvora
