#pragma once
// The widths the visible time window steps through when the user zooms. Widths are date-time
// spans in days; below one day the window moves along a fixed table of minute widths.

#include <array>

namespace senvora {

// Largest first.
inline constexpr std::array<int, 10> kZoomWidthsMinutes{1440, 720, 360, 180, 60, 30, 15, 5, 2, 1};

// A width in whole minutes, forgiving the rounding of a width that was built from minutes.
int WholeMinutes(double width);

struct ZoomStep {
    double width = 0;  // the new width in days
    bool made = false; // false when the table held no next width and the width stayed
};

// Whole days minus one from two days up; below that the first table width smaller than the
// current one.
ZoomStep ZoomInWidth(double width);
// Whole days plus one from one day up; below that the first table width larger than the
// current one.
ZoomStep ZoomOutWidth(double width);

// Zoom in stays possible while the window is wider than one minute and the last step moved.
bool ZoomInStillAllowed(const ZoomStep& step);

struct ZoomedWindow {
    double start = 0;
    double end = 0;
    double width = 0;
};

// After zooming out from `start` to the new width: keeps the window inside the measurements.
// wholeSpan tells that the window came to cover everything from the first to the last
// measurement, so there is nothing further to zoom out to.
struct ZoomOutResult {
    ZoomedWindow window;
    bool wholeSpan = false;
};
ZoomOutResult PlaceZoomedOutWindow(double start, double width, double firstMeasurement,
                                   double lastMeasurement);

} // namespace senvora
