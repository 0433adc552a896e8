/*
 * Checks PlaceReadout, which takes a point, a label's size and a plot's rectangle and returns the
 * label's rectangle and the end of the arrow drawn to it. Each case fixes both expected results.
 * The loop then checks rules every placement keeps: the label lies inside the plot whenever the
 * plot is as wide as the label, and the arrow is level or upright, starts at the point held inside
 * the plot, lies outside the label and ends on the label's border.
 */
#include "charts/readout_place.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace senvora {
namespace {

// A plot of 400 x 200 pixels, one of 400 x 60 (a short strip's) and one of 400 x 40 (the least a
// strip keeps), each under a top margin of 6 and right of left tick labels 40 wide; a label of
// two lines, 120 x 26 with its frame.
const QRect kTall(40, 6, 400, 200);
const QRect kShort(40, 6, 400, 60);
const QRect kLeast(40, 6, 400, 40);
const QSize kLabel(120, 26);

TEST(ReadoutPlaceTest, TheLabelStaysInsideThePlotClearOfItsArrow) {
    struct Case {
        const char* name;
        QRect plot;
        QPoint point;
        QRect label;
        QPoint arrow_end;
    };
    // In the first case the point at y 150 is below the tall plot's centre row 106, so the label
    // goes above it. Its top is 104 and its last row 129, since QRect's bottom is top plus height
    // less one, and the arrow ends there, 21 pixels up. Centred on x 200, the label starts at 140.
    const Case cases[] = {
        {"lower half: above", kTall, {200, 150}, {140, 104, 120, 26}, {200, 129}},
        {"upper half: below, far edge 46 down", kTall, {200, 40}, {140, 61, 120, 26}, {200, 61}},
        {"the centre counts as the upper half", kTall, {200, 106}, {140, 127, 120, 26}, {200, 127}},
        {"at the right end: moved in, the arrow at its place",
         kTall,
         {435, 150},
         {320, 104, 120, 26},
         {435, 129}},
        {"at the left end", kTall, {42, 40}, {40, 61, 120, 26}, {42, 61}},
        {"at the plot's top: below", kTall, {200, 6}, {140, 27, 120, 26}, {200, 27}},
        {"at the plot's bottom: above", kTall, {200, 205}, {140, 159, 120, 26}, {200, 184}},
        {"over the frame, above the plot: as at its top",
         kTall,
         {200, 2},
         {140, 27, 120, 26},
         {200, 27}},
        {"short, lower half: the arrow shortened above",
         kShort,
         {200, 50},
         {140, 6, 120, 26},
         {200, 31}},
        {"short, upper half: the arrow shortened below",
         kShort,
         {200, 20},
         {140, 40, 120, 26},
         {200, 40}},
        {"short, centre: the roomier side", kShort, {200, 36}, {140, 6, 120, 26}, {200, 31}},
        {"least: no room above or below, beside on the left",
         kLeast,
         {200, 26},
         {60, 13, 120, 26},
         {179, 26}},
        {"least, at the left end: beside on the right",
         kLeast,
         {60, 26},
         {81, 13, 120, 26},
         {81, 26}},
        {"least, at its bottom right corner: above, the arrow shortened",
         kLeast,
         {439, 45},
         {320, 6, 120, 26},
         {439, 31}},
        {"a plot narrower than the label: centred on it",
         QRect(40, 6, 100, 200),
         {90, 150},
         {30, 104, 120, 26},
         {90, 129}},
    };
    for (const Case& c : cases) {
        const ReadoutPlace place = PlaceReadout(c.point, kLabel, c.plot);
        EXPECT_EQ(place.Label, c.label) << c.name;
        EXPECT_EQ(place.ArrowEnd, c.arrow_end) << c.name;
        // The narrow plot is 100 wide and cannot hold the 120-wide label, so containment is
        // checked only for the other plots.
        if (c.plot.width() >= kLabel.width()) {
            EXPECT_TRUE(c.plot.contains(place.Label)) << c.name;
        }
        // The arrow is level or upright and meets the frame at its end only.
        const QPoint start(std::clamp(c.point.x(), c.plot.left(), c.plot.right()),
                           std::clamp(c.point.y(), c.plot.top(), c.plot.bottom()));
        EXPECT_TRUE(start.x() == place.ArrowEnd.x() || start.y() == place.ArrowEnd.y()) << c.name;
        EXPECT_FALSE(place.Label.contains(start)) << c.name;
        EXPECT_TRUE(place.Label.contains(place.ArrowEnd)) << c.name;
        // Shrinking the label by a pixel on each side leaves its border out, so the arrow's end
        // must lie on the border itself.
        EXPECT_FALSE(place.Label.adjusted(1, 1, -1, -1).contains(place.ArrowEnd)) << c.name;
    }
}

} // namespace
} // namespace senvora
