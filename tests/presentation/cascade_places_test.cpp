// Where cascaded data windows go in the main window's area.
#include "presentation/cascade_places.h"

#include <gtest/gtest.h>

namespace senvora {
namespace {

// A window takes three quarters of the area, 948 by 615 out of 1264 by 820, and each index moves
// it one step right and down. The index wraps once the next step would leave the area: with
// 24-pixel steps, index 8 ends at 192+615=807, within 820, and index 9 starts again at 0.
TEST(CascadePlace, EachWindowTakesALargeShareAndStepsDownUntilTheAreaEnds) {
    const struct {
        const char* name;
        QSize area;
        int index;
        int step;
        QRect place;
        // Left empty, the cascade's own floor applies: the 800 by 500 area gives 640 by 420 rather
        // than three quarters of it, 600 by 375. A larger least size raises only the side it
        // exceeds, as 430 does for the height.
        QSize least = {};
    } cases[] = {
        {"the first at the top left, three quarters of the area",
         {1264, 820},
         0,
         24,
         {0, 0, 948, 615}},
        {"the second a title bar lower and further right", {1264, 820}, 1, 24, {24, 24, 948, 615}},
        {"the last step that fits", {1264, 820}, 8, 24, {192, 192, 948, 615}},
        {"past the area the cascade starts again", {1264, 820}, 9, 24, {0, 0, 948, 615}},
        {"and steps on from there", {1264, 820}, 10, 24, {24, 24, 948, 615}},
        {"a small area: never below the least size", {800, 500}, 1, 24, {24, 24, 640, 420}},
        {"an area smaller than the least size: the whole area",
         {500, 300},
         3,
         24,
         {0, 0, 500, 300}},
        {"no step: every window at the top left", {1264, 820}, 4, 0, {0, 0, 948, 615}},
        {"a window's own least size above the cascade's",
         {800, 500},
         1,
         24,
         {24, 24, 640, 430},
         {528, 430}},
        {"an area no wider than a window: the windows step down alone",
         {528, 600},
         3,
         24,
         {0, 72, 528, 450},
         {528, 430}},
        {"and start again when the next step down would leave the area",
         {528, 600},
         7,
         24,
         {0, 0, 528, 450},
         {528, 430}},
        {"exactly one step of room across: the second window one step right",
         {664, 600},
         1,
         24,
         {24, 24, 640, 450}},
        {"and the third back at the top left", {664, 600}, 2, 24, {0, 0, 640, 450}},
        {"an area no higher than a window: the windows step right alone",
         {900, 430},
         2,
         24,
         {48, 0, 675, 430},
         {528, 430}},
        {"an area smaller than the window's least size: the least size, at the top left",
         {500, 300},
         1,
         24,
         {0, 0, 528, 430},
         {528, 430}},
    };
    // When the window fills one side of the area, only the other side steps, and the wrap counts
    // steps on that side alone. An area 600 high with 450-high windows allows indices 0 to 6, so
    // index 7 is back at the top.
    for (const auto& c : cases)
        EXPECT_EQ(CascadePlace(c.area, c.index, c.step, c.least), c.place) << c.name;
}

} // namespace
} // namespace senvora
