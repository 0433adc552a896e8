#include "charts/axis_scaling.h"

#include <algorithm>
#include <cmath>

namespace senvora {

namespace {

// More steps than any data range yields; bounds the widening when the ranges are extreme.
constexpr int kMaxSteps = 1000;
// The least room between the largest value and the top of its axis, in steps.
constexpr double kRoomAbove = 0.1;

AxisSteps ScaleOne(const AxisData& data) {
    double high = data.Maximum;
    double low = data.Minimum;
    if (data.Empty() || !std::isfinite(high - low)) {
        high = 1;
        low = 0;
    }
    const double r = (high - low) * 0.2;
    // A constant series has no range: the finest step, so that its value sits on the axis.
    const double base = r > 0 ? std::pow(10.0, std::ceil(std::log10(r))) : 0.01;
    double step = base;
    if (base * 0.2 > r)
        step = base * 0.2;
    else if (base * 0.5 > r)
        step = base * 0.5;
    AxisSteps scale;
    scale.Step = step;
    // The first whole step at least a tenth of a step above the largest value: a line at or
    // just under the axis maximum would lie on the chart's frame.
    scale.Maximum = data.Empty() ? std::ceil(high / step) * step
                                 : (std::floor(high / step + kRoomAbove) + 1) * step;
    scale.Minimum = std::floor(low / step) * step;
    const double steps = std::ceil((scale.Maximum - scale.Minimum) / step - 1e-9);
    scale.Steps = static_cast<int>(std::clamp(steps, 0.0, static_cast<double>(kMaxSteps)));
    return scale;
}

void Widen(AxisSteps& scale, int more) {
    const int top = more / 2;
    scale.Maximum += top * scale.Step;
    scale.Minimum -= (more - top) * scale.Step;
    scale.Steps += more;
}

// The chart refuses an empty range and would keep a stale one. Only after the step counts are
// evened out: a zero-width axis beside one with steps is widened by the evening alone, and two
// zero-width axes each take one step, so the counts stay equal.
void OpenEmptyRange(AxisSteps& scale) {
    if (scale.Maximum > scale.Minimum)
        return;
    scale.Maximum = scale.Minimum + scale.Step;
    scale.Steps = 1;
}

// Steps added at the bottom and at the top of both axes so that each axis's data keeps `room`
// of its length from either end. A step more at an end leaves a whole step of room there, so
// a second is needed only on an axis drawn shorter than a marker's steps.
void KeepRoom(BothAxesScale& both, const AxisData& left, const AxisData& right, double room) {
    constexpr int kMostTries = 4;
    for (int tries = 0; tries < kMostTries; ++tries) {
        bool below = false;
        bool above = false;
        const std::pair<const AxisData*, const AxisSteps*> axes[] = {{&left, &both.Left},
                                                                     {&right, &both.Right}};
        for (const auto& [data, scale] : axes) {
            if (data->Empty())
                continue;
            const double clear = room * (scale->Maximum - scale->Minimum);
            below = below || data->Minimum - scale->Minimum < clear;
            above = above || scale->Maximum - data->Maximum < clear;
        }
        if (!below && !above)
            return;
        for (AxisSteps* scale : {&both.Left, &both.Right}) {
            scale->Minimum -= below ? scale->Step : 0;
            scale->Maximum += above ? scale->Step : 0;
            scale->Steps += (below ? 1 : 0) + (above ? 1 : 0);
        }
    }
}

} // namespace

void AxisData::Add(const AxisData& other) {
    Minimum = std::min(Minimum, other.Minimum);
    Maximum = std::max(Maximum, other.Maximum);
    Sum += other.Sum;
    Count += other.Count;
}

BothAxesScale ComputeBothAxes(const AxisData& left, const AxisData& right, double room) {
    BothAxesScale both{ScaleOne(left), ScaleOne(right)};
    const int d = both.Right.Steps - both.Left.Steps;
    if (d > 0)
        Widen(both.Left, d);
    else if (d < 0)
        Widen(both.Right, -d);
    OpenEmptyRange(both.Left);
    OpenEmptyRange(both.Right);
    if (room > 0)
        KeepRoom(both, left, right, std::min(room, 0.45));
    return both;
}

} // namespace senvora
