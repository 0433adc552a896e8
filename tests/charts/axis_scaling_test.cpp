#include "charts/axis_scaling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace senvora {
namespace {

AxisData Range(double lo, double hi) {
    AxisData d;
    d.Add(lo);
    d.Add(hi);
    return d;
}

void ExpectScale(const AxisSteps& s, double lo, double hi, double step, int steps) {
    EXPECT_NEAR(s.Minimum, lo, 1e-9);
    EXPECT_NEAR(s.Maximum, hi, 1e-9);
    EXPECT_NEAR(s.Step, step, 1e-12);
    EXPECT_EQ(s.Steps, steps);
}

TEST(AxisScaling, VoltagesLeftAndAFactorRightMeetOnFiveSteps) {
    const BothAxesScale both = ComputeBothAxes(Range(0, 230), Range(0, 1));
    ExpectScale(both.Left, 0, 250, 50, 5);
    // Three steps of its own (room above 1), widened by one at the top and one at the bottom.
    ExpectScale(both.Right, -0.5, 2, 0.5, 5);
}

// The largest value never lies on or just under the axis maximum, where its line would merge
// with the chart's frame: the maximum is the next whole step at least a tenth of a step above
// it, also when the division lands a hair off a whole number.
TEST(AxisScaling, TheLargestValueHasRoomAboveIt) {
    struct Case {
        double low, high, maximum, step;
    };
    const Case cases[] = {
        {49.9, 50.1, 50.15, 0.05}, // 50.1 / 0.05 is exactly 1002
        {49.8, 49.9, 49.95, 0.05}, // 49.9 / 0.05 comes out a hair under 998
        {0, 250, 300, 100},        {0, 230, 250, 50}, {-5, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.high);
        const AxisSteps s = ComputeBothAxes(Range(c.low, c.high), AxisData{}).Left;
        EXPECT_NEAR(s.Step, c.step, 1e-12);
        EXPECT_NEAR(s.Maximum, c.maximum, 1e-9);
        EXPECT_GE(s.Maximum - c.high, s.Step / 10);
        EXPECT_LE(s.Minimum, c.low);
    }
}

TEST(AxisScaling, AnAxisWithoutSeriesShowsZeroToOne) {
    const BothAxesScale both = ComputeBothAxes(AxisData{}, AxisData{});
    ExpectScale(both.Left, 0, 1, 0.5, 2);
    ExpectScale(both.Right, 0, 1, 0.5, 2);
}

TEST(AxisScaling, AConstantSeriesGetsOneFineStepNotAnEmptyRange) {
    const BothAxesScale zero = ComputeBothAxes(Range(0, 0), AxisData{});
    ExpectScale(zero.Left, -0.002, 0.002, 0.002, 2);
    const BothAxesScale v = ComputeBothAxes(Range(230.001, 230.001), Range(0, 0));
    EXPECT_GT(v.Left.Maximum, v.Left.Minimum);
    EXPECT_LE(v.Left.Minimum, 230.001);
    EXPECT_GE(v.Left.Maximum, 230.001);
    EXPECT_NEAR(v.Left.Step, 0.002, 1e-12);
}

// A zero-width axis is opened only after the step counts are evened out, so the evening
// alone widens it beside an axis with steps.
TEST(AxisScaling, AZeroWidthAxisIsOpenedAfterTheStepCountsAreEvened) {
    struct Case {
        const char* name;
        AxisData left;
        AxisData right;
        double left_min, left_max, right_min, right_max;
        int steps;
    };
    const Case cases[] = {
        {"zero left, volts right", Range(0, 0), Range(0, 230), -0.004, 0.006, 0, 250, 5},
        {"volts left, zero right", Range(0, 230), Range(0, 0), 0, 250, -0.004, 0.006, 5},
        {"zero left, nothing right", Range(0, 0), AxisData{}, -0.002, 0.002, 0, 1, 2},
        {"zero on both sides", Range(0, 0), Range(0, 0), 0, 0.002, 0, 0.002, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BothAxesScale both = ComputeBothAxes(c.left, c.right);
        EXPECT_NEAR(both.Left.Minimum, c.left_min, 1e-9);
        EXPECT_NEAR(both.Left.Maximum, c.left_max, 1e-9);
        EXPECT_NEAR(both.Right.Minimum, c.right_min, 1e-9);
        EXPECT_NEAR(both.Right.Maximum, c.right_max, 1e-9);
        EXPECT_EQ(both.Left.Steps, c.steps);
        EXPECT_EQ(both.Right.Steps, c.steps);
    }
}

TEST(AxisScaling, SmallRangesKeepTheirOwnDecadeInsteadOfTwentySteps) {
    // A power factor between 0.95 and 0.99: r = 0.008, base 0.01, one hundredth per step.
    const BothAxesScale both = ComputeBothAxes(Range(0.95, 0.99), AxisData{});
    EXPECT_NEAR(both.Left.Step, 0.01, 1e-12);
    EXPECT_LE(both.Left.Minimum, 0.95 + 1e-12);
    EXPECT_GE(both.Left.Maximum, 0.99 - 1e-12);
    EXPECT_LE(both.Left.Steps, 5);
    // The free right axis is widened to the same count.
    EXPECT_EQ(both.Right.Steps, both.Left.Steps);
    // A narrower band still gets a handful of its own steps.
    const BothAxesScale narrow = ComputeBothAxes(Range(0.9801, 0.9803), AxisData{});
    EXPECT_LE(narrow.Left.Steps, 6);
    EXPECT_NEAR(narrow.Left.Step, 0.00005, 1e-12);
}

// With room asked for (a marker's half over the axis's height), no extreme lies closer than
// that to either end, and the ends stay whole steps with as many steps on both axes.
TEST(AxisScaling, ExtremesKeepTheRoomAskedForFromBothEnds) {
    struct Case {
        const char* name;
        AxisData left;
        AxisData right;
        double left_min, left_max;
    };
    const Case cases[] = {
        // One value on a whole step: a step on either side, the value in the middle.
        {"lone 229", Range(229, 229), AxisData{}, 228.998, 229.002},
        {"lone 0", Range(0, 0), AxisData{}, -0.002, 0.002},
        // The lowest value on a whole step gets one below it.
        {"229 to 232", Range(229, 232), AxisData{}, 228, 233},
        {"0 to 230", Range(0, 230), AxisData{}, -50, 250},
        // A tenth of a step is less than the room: one step more at either end.
        {"233.1 to 235.98", Range(233.1, 235.98), AxisData{}, 232, 237},
        // Already clear at both ends: as without room.
        {"0.3 to 0.7", Range(0.3, 0.7), AxisData{}, 0.2, 0.8},
        // The right axis's zero moves the left axis's end too.
        {"right on its step", Range(1.5, 4.4), Range(0, 0.9), -1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        constexpr double kRoom = 0.05;
        const BothAxesScale both = ComputeBothAxes(c.left, c.right, kRoom);
        EXPECT_NEAR(both.Left.Minimum, c.left_min, 1e-9);
        EXPECT_NEAR(both.Left.Maximum, c.left_max, 1e-9);
        EXPECT_EQ(both.Left.Steps, both.Right.Steps);
        for (const auto& [data, scale] : {std::pair{c.left, both.Left}, {c.right, both.Right}}) {
            if (data.Empty())
                continue;
            const double clear = kRoom * (scale.Maximum - scale.Minimum) - 1e-9;
            EXPECT_GE(data.Minimum - scale.Minimum, clear);
            EXPECT_GE(scale.Maximum - data.Maximum, clear);
            EXPECT_NEAR(std::remainder(scale.Minimum, scale.Step), 0, 1e-9);
        }
    }
}

TEST(AxisScaling, ValuesThatAreNotFiniteAreLeftOut) {
    AxisData d;
    d.Add(std::numeric_limits<double>::quiet_NaN());
    d.Add(std::numeric_limits<double>::infinity());
    d.Add(10);
    d.Add(-std::numeric_limits<double>::infinity());
    d.Add(20);
    const BothAxesScale both = ComputeBothAxes(d, AxisData{});
    ExpectScale(both.Left, 10, 25, 5, 3);
    const BothAxesScale huge = ComputeBothAxes(Range(-1e308, 1e308), AxisData{});
    EXPECT_TRUE(std::isfinite(huge.Left.Maximum));
    EXPECT_LE(huge.Right.Steps, 1000);
}

} // namespace
} // namespace senvora
