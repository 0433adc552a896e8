#include "charts/transient_scale.h"

#include <gtest/gtest.h>

namespace senvora {
namespace {

TEST(TransientCurrentFactor, OneTwoOrFiveTimesAPowerOfTen) {
    struct Case {
        double left, current, k;
    } cases[] = {
        {400, 3, 100},   // 133: 100, 500 × 3 and 200 × 3 are not below 400
        {400, 0.5, 500}, // 800: 100, then 5k × 0.5 = 250 < 400
        {400, 0.04, 1},  // currents too small to compare
        {0, 3, 1},       // no voltage extent
        {400, 400, 1},   // equal extents
        {1000, 3, 200},  // 333: 100, 5k × 3 = 1500 no, 2k × 3 = 600 < 1000
        {400, 1e-300, 1},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TransientCurrentFactor(c.left, c.current), c.k)
            << c.left << " " << c.current;
    EXPECT_DOUBLE_EQ(400 / TransientCurrentFactor(400, 3), 4);
    EXPECT_DOUBLE_EQ(400 / TransientCurrentFactor(400, 0.5), 0.8);
}

TEST(TransientSampleTime, MillisecondsAtTheSampleRate) {
    EXPECT_DOUBLE_EQ(TransientSampleTime(320, 32000), 10);
    EXPECT_DOUBLE_EQ(TransientSampleTime(384, 38400), 10);
    EXPECT_DOUBLE_EQ(TransientSampleTime(5, 0), 0);
}

} // namespace
} // namespace senvora
