#pragma once
// The arithmetic of a strip's automatic vertical scales: a round step above a fifth of the data
// range for each axis, bounds on whole steps, and both axes given the same number of steps so
// that their grid lines meet.

#include <algorithm>
#include <cmath>

namespace senvora {

// The data range of the series bound to one axis; values that are not finite are left out.
// Their sum and count come along, for the level the strip's event labels rank against.
struct AxisData {
    double Minimum = 1e100;
    double Maximum = -1e100;
    double Sum = 0;
    long long Count = 0;

    // Inline: a year's trend adds a value per point of every series.
    void Add(double value) {
        if (!std::isfinite(value))
            return;
        Minimum = std::min(Minimum, value);
        Maximum = std::max(Maximum, value);
        Sum += value;
        ++Count;
    }
    void Add(const AxisData& other);
    bool Empty() const { return Maximum < Minimum; }
};

struct AxisSteps {
    double Minimum = 0;
    double Maximum = 1;
    double Step = 0.5;
    int Steps = 2;
};

struct BothAxesScale {
    AxisSteps Left;
    AxisSteps Right;
};

// The scales of both axes. Both take part in evening out the step counts, whichever of them
// the caller applies afterwards. `room` is the share of an axis's length to keep between its
// ends and the data's extremes, where a marker drawn on an extreme would otherwise be cut by
// the frame: an end that comes closer moves out by whole steps, on both axes alike so that
// their grid lines still meet.
BothAxesScale ComputeBothAxes(const AxisData& left, const AxisData& right, double room = 0);

} // namespace senvora
