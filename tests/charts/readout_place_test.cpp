#include "charts/readout_place.h"

#include <gtest/gtest.h>

namespace senvora {
namespace {

TEST(ReadoutPlaceTest, TheLabelStaysInsideTheStrip) {
    struct Case {
        int y, chart_height, label_height, arrow;
    };
    const Case cases[] = {
        {150, 200, 24, kReadoutArrowAbove}, // lower half: above, as ever
        {40, 200, 24, kReadoutArrowBelow},  // upper half: below, as ever
        {100, 200, 24, kReadoutArrowBelow}, // the centre counts as the upper half
        {30, 52, 24, 6},   // no side has the full length: the roomier one, the arrow shortened
        {20, 52, 24, -8},  // ... which may be below
        {10, 60, 24, -26}, // no room above at all
    };
    for (const Case& c : cases) {
        const int arrow = ReadoutArrowLength(c.y, c.chart_height, c.label_height);
        EXPECT_EQ(arrow, c.arrow) << c.y << " in " << c.chart_height;
        const int top = arrow >= 0 ? c.y - arrow - c.label_height : c.y - arrow;
        if (c.label_height <= c.chart_height) {
            EXPECT_GE(top, 0) << c.y;
            EXPECT_LE(top + c.label_height, c.chart_height) << c.y;
        }
    }
}

} // namespace
} // namespace senvora
