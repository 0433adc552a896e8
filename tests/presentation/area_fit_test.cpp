// A data window's frame when the main window's area shrinks under it.
#include "presentation/area_fit.h"

#include <gtest/gtest.h>

namespace senvora {
namespace {

// The frame is first moved left and up until its right and bottom edges lie inside the area, then
// cut to the area's size, but never below kLeast. In the second case 300+600 passes 800, so x
// becomes 800-600=200 and y becomes 600-450=150.
TEST(FitIntoArea, MovesTheFrameInAndShrinksItNoFurtherThanItsLeastSize) {
    // A frame's width and height never go below this even when the area is smaller, as the
    // 520-wide case shows by keeping a width of 528.
    constexpr QSize kLeast{528, 430};
    const struct {
        const char* name;
        QRect frame;
        QSize area;
        QRect fitted;
    } cases[] = {
        {"inside already: left as it is", {24, 24, 600, 450}, {800, 600}, {24, 24, 600, 450}},
        {"past the right and bottom edges: moved in",
         {300, 200, 600, 450},
         {800, 600},
         {200, 150, 600, 450}},
        {"wider than the area: as wide as the area",
         {24, 0, 948, 615},
         {700, 800},
         {0, 0, 700, 615}},
        {"the area narrower than the least size: the least width, at the left edge",
         {24, 24, 948, 615},
         {520, 800},
         {0, 24, 528, 615}},
        {"the area no larger than the least size: the least size, filling it",
         {48, 48, 948, 615},
         {528, 430},
         {0, 0, 528, 430}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitIntoArea(c.frame, c.area, kLeast), c.fitted) << c.name;
}

} // namespace
} // namespace senvora
