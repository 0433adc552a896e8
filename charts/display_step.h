#pragma once
// How finely a chart samples its window and how its time axis is labelled, both chosen by the
// width of the visible window.

#include "platform/datetime.h"

#include <QString>

#include <cstdint>

namespace senvora {

// A window width as whole milliseconds. The tables below decide on hours and days of the
// width; a window of exactly one hour, taken as the difference of two date-times, is a hair
// short of it and would fall one row lower without this rounding.
std::int64_t WidthInMilliseconds(DateTime width);

// The bucket width a trend of the given window uses, never finer than the recording interval.
DateTime ChooseDisplayStep(DateTime width, DateTime interval);

struct TimeAxisFormat {
    QString Pattern;    // a date-time pattern of platform/format
    DateTime Increment; // the tick step
};

// The time axis's label pattern and tick step for a window of the given width.
TimeAxisFormat ChooseTimeAxisFormat(DateTime width);

struct TimeSpan {
    DateTime Lower;
    DateTime Upper;
};

// The times a chart shows for the window [from, to]: the window itself, or a minute centred on
// it when it is narrower (a window of one time stamp), so that what it holds stands clear of
// the edges and the time axis has distinct ticks to label it with.
TimeSpan ShownTimeSpan(DateTime from, DateTime to);

} // namespace senvora
