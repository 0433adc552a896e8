/*
 * Computes the next visible width when zooming. Above a day it steps in whole days, and below a
 * day it follows the table of minute widths. After a zoom out it moves the window back inside the
 * span of the measurements.
 */
#include "presentation/zoom_steps.h"

#include <cmath>

#include "platform/datetime.h"

namespace senvora {

namespace {
constexpr double kMinutesPerDay = 1440.0;
}

int WholeMinutes(double width) {
    // Adding 0.1 minute before truncating lets 15/1440 days, which can multiply back to just under
    // 15, count as 15 minutes.
    return TruncatedToInt(width * kMinutesPerDay + 0.1);
}

ZoomStep ZoomInWidth(double width) {
    const double days = std::trunc(width);
    // 3.5 days steps to 2; 1.5 days falls through as 2160 minutes, and the first smaller entry,
    // 1440, gives 1 day; 1 minute finds nothing and stays.
    if (days >= 2)
        return {days - 1, true};
    const int minutes = WholeMinutes(width);
    for (int entry : kZoomWidthsMinutes) {
        if (entry < minutes)
            return {entry / kMinutesPerDay, true};
    }
    return {width, false};
}

ZoomStep ZoomOutWidth(double width) {
    const double days = std::trunc(width);
    // 0.5 days (720 minutes), walking smallest first, first meets 1440 and gives 1 day; 1.2 days
    // gives 2.
    if (days >= 1)
        return {days + 1, true};
    const int minutes = WholeMinutes(width);
    for (auto it = kZoomWidthsMinutes.rbegin(); it != kZoomWidthsMinutes.rend(); ++it) {
        if (*it > minutes)
            return {*it / kMinutesPerDay, true};
    }
    return {width, false};
}

bool ZoomInStillAllowed(const ZoomStep& step) {
    return step.made && WholeMinutes(step.width) > 1;
}

ZoomOutResult PlaceZoomedOutWindow(double start, double width, double firstMeasurement,
                                   double lastMeasurement) {
    ZoomOutResult result;
    result.window = {start, start + width, width};
    // Only the end is checked. With start 10, width 2, last 11 and first 9.5, the window moves to
    // 9..11. Start 9 then lies before 9.5, so the window becomes 9.5..11 with width 1.5 and
    // wholeSpan set.
    if (result.window.end > lastMeasurement) {
        result.window.end = lastMeasurement;
        result.window.start = lastMeasurement - width;
        if (result.window.start <= firstMeasurement) {
            result.window.start = firstMeasurement;
            result.window.width = result.window.end - result.window.start;
            result.wholeSpan = true;
        }
    }
    return result;
}

} // namespace senvora
