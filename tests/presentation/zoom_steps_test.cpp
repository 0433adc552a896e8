#include "presentation/zoom_steps.h"

#include <gtest/gtest.h>

namespace senvora {
namespace {

constexpr double kMinute = 1.0 / 1440.0;

// Minutes of a width for readable expectations; days come out as multiples of 1440.
double Minutes(double width) {
    return width / kMinute;
}

TEST(ZoomSteps, ZoomInWalksDaysThenTheTableDownToOneMinute) {
    double width = 3.5;
    const double expected[] = {2 * 1440, 1440, 720, 360, 180, 60, 30, 15, 5, 2, 1};
    for (double minutes : expected) {
        const ZoomStep step = ZoomInWidth(width);
        ASSERT_TRUE(step.made) << "from " << Minutes(width) << " min";
        EXPECT_NEAR(Minutes(step.width), minutes, 1e-6);
        EXPECT_EQ(ZoomInStillAllowed(step), minutes > 1) << minutes;
        width = step.width;
    }
    const ZoomStep atEnd = ZoomInWidth(width);
    EXPECT_FALSE(atEnd.made);
    EXPECT_DOUBLE_EQ(atEnd.width, width);
    EXPECT_FALSE(ZoomInStillAllowed(atEnd));
}

TEST(ZoomSteps, ZoomInBetweenTableEntries) {
    struct Case {
        double fromMinutes;
        double toMinutes;
        bool made;
    } cases[] = {
        {45, 30, true},
        {1.5, 1.5, false},          // m = 1: nothing smaller, the width stays
        {1439.95, 720, true},       // rounds to 1440 whole minutes
        {2 * 1440 - 1, 1440, true}, // one whole day: the table, not the days, applies
    };
    for (const Case& c : cases) {
        const ZoomStep step = ZoomInWidth(c.fromMinutes * kMinute);
        EXPECT_EQ(step.made, c.made) << c.fromMinutes;
        EXPECT_NEAR(Minutes(step.width), c.toMinutes, 1e-6) << c.fromMinutes;
    }
}

TEST(ZoomSteps, ZoomOutWalksTheTableUpThenWholeDays) {
    struct Case {
        double fromMinutes;
        double toMinutes;
    } cases[] = {
        {1, 2},
        {2, 5},
        {5, 15},
        {12, 15},
        {15, 30},
        {30, 60},
        {60, 180},
        {180, 360},
        {360, 720},
        {720, 1440},
        {0.5, 1},
        {1440, 2880},
        {1.5 * 1440, 2 * 1440},
        {3.9 * 1440, 4 * 1440},
    };
    for (const Case& c : cases) {
        const ZoomStep step = ZoomOutWidth(c.fromMinutes * kMinute);
        EXPECT_TRUE(step.made) << c.fromMinutes;
        EXPECT_NEAR(Minutes(step.width), c.toMinutes, 1e-6) << c.fromMinutes;
    }
}

TEST(ZoomSteps, ZoomOutKeepsAWidthTheTableCannotExceed) {
    // 1439.95 minutes counts as 1440 whole minutes but is not yet a whole day.
    const ZoomStep step = ZoomOutWidth(1439.95 * kMinute);
    EXPECT_FALSE(step.made);
    EXPECT_NEAR(Minutes(step.width), 1439.95, 1e-6);
}

TEST(ZoomSteps, ZoomedOutWindowStaysInsideTheMeasurements) {
    const double first = 100.0;
    const double last = 110.0;
    // Room enough: the window keeps its start.
    ZoomOutResult r = PlaceZoomedOutWindow(101.0, 2.0, first, last);
    EXPECT_DOUBLE_EQ(r.window.start, 101.0);
    EXPECT_DOUBLE_EQ(r.window.end, 103.0);
    EXPECT_FALSE(r.wholeSpan);
    // Past the end: moved back to end at the last measurement, width kept.
    r = PlaceZoomedOutWindow(109.0, 3.0, first, last);
    EXPECT_DOUBLE_EQ(r.window.end, last);
    EXPECT_DOUBLE_EQ(r.window.start, 107.0);
    EXPECT_DOUBLE_EQ(r.window.width, 3.0);
    EXPECT_FALSE(r.wholeSpan);
    // Moved back beyond the first measurement: the whole span, and no further zoom out.
    r = PlaceZoomedOutWindow(105.0, 12.0, first, last);
    EXPECT_DOUBLE_EQ(r.window.start, first);
    EXPECT_DOUBLE_EQ(r.window.end, last);
    EXPECT_DOUBLE_EQ(r.window.width, 10.0);
    EXPECT_TRUE(r.wholeSpan);
}

} // namespace
} // namespace senvora
