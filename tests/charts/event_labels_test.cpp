// The event labels of a strip: above their markers, below them at the strip's top, inside the
// strip always; of two that would overlap the more extreme one; and every one that has room,
// however many markers crowd the strip.

#include "charts/event_labels.h"

#include <gtest/gtest.h>

namespace senvora {
namespace {

const QRectF kStrip(0, 0, 400, 100);
const QSizeF kBox(24, 12);

EventLabel At(double x, double y, double rank = 0) {
    return {QPointF(x, y), kBox, 4, rank};
}

void ExpectInsideAndApart(const std::vector<std::optional<QRectF>>& placed) {
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (!placed[i])
            continue;
        EXPECT_TRUE(kStrip.contains(*placed[i])) << "label " << i;
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            if (placed[j]) {
                EXPECT_FALSE(placed[i]->toAlignedRect().intersects(placed[j]->toAlignedRect()))
                    << i << " and " << j;
            }
        }
    }
}

TEST(EventLabels, SitAboveTheirMarkerAndInsideTheStripAtItsEdges) {
    const std::vector<EventLabel> labels{
        At(100, 60), // room above
        At(200, 5),  // at the top edge: below its marker
        At(2, 50),   // at the left edge: moved right
        At(399, 98), // at the bottom right corner: moved up and left
    };
    const auto placed = PlaceEventLabels(labels, kStrip);
    ASSERT_EQ(placed.size(), 4u);
    for (const auto& box : placed)
        ASSERT_TRUE(box.has_value());
    EXPECT_EQ(*placed[0], QRectF(88, 44, 24, 12));
    EXPECT_EQ(*placed[1], QRectF(188, 9, 24, 12));
    EXPECT_EQ(placed[2]->left(), 0);
    EXPECT_EQ(placed[3]->right(), 400);
    EXPECT_LE(placed[3]->bottom(), 100);
    ExpectInsideAndApart(placed);
}

TEST(EventLabels, OfTwoThatWouldOverlapTheMoreExtremeIsShown) {
    // Three rapid changes a few pixels apart ("7.1 7 12.6" piled up): only 12.6 stays, and a
    // label clear of it stays too.
    const std::vector<EventLabel> labels{At(100, 50, 7.1), At(106, 50, 7.0), At(112, 50, 12.6),
                                         At(300, 50, 1.0)};
    const auto placed = PlaceEventLabels(labels, kStrip);
    EXPECT_FALSE(placed[0]);
    EXPECT_FALSE(placed[1]);
    EXPECT_TRUE(placed[2]);
    EXPECT_TRUE(placed[3]);
    // Boxes a fraction of a pixel apart would share a pixel column on the screen.
    const auto near = PlaceEventLabels({At(100.5, 50, 2), At(124.8, 50, 1)}, kStrip);
    EXPECT_TRUE(near[0]);
    EXPECT_FALSE(near[1]) << "drawn into the first one's last pixel column";
    const auto apart = PlaceEventLabels({At(100.5, 50, 2), At(125.5, 50, 1)}, kStrip);
    EXPECT_TRUE(apart[1]) << "a whole pixel apart";
    // Equal ranks: the earlier one.
    const auto tie = PlaceEventLabels({At(100, 50, 1), At(104, 50, 1)}, kStrip);
    EXPECT_TRUE(tie[0]);
    EXPECT_FALSE(tie[1]);
}

TEST(EventLabels, ACrowdIsThinnedNeverEmptiedAndOnesOutsideTheStripAreNotShown) {
    // Eleven markers in 400 pixels, ten of them a label's width apart: every one is labelled
    // but the one that overlaps its more extreme neighbour.
    std::vector<EventLabel> crowd;
    for (int i = 0; i < 10; ++i)
        crowd.push_back(At(20 + 40 * i, 50, 2));
    crowd.push_back(At(30, 50, 1));
    // A long label alone in its own height, below a crowd of markers on one spot.
    crowd.push_back({QPointF(200, 95), QSizeF(60, 12), 4, 0});
    for (int i = 0; i < 30; ++i)
        crowd.push_back(At(200 + (i % 3), 50, 3));
    // Markers left and right of the strip (the time window cuts them).
    crowd.push_back(At(-30, 50, 9));
    crowd.push_back(At(430, 50, 9));
    const auto placed = PlaceEventLabels(crowd, kStrip);
    ExpectInsideAndApart(placed);
    for (int i : {0, 1, 2, 3, 6, 7, 8, 9})
        EXPECT_TRUE(placed[static_cast<std::size_t>(i)]) << i;
    EXPECT_FALSE(placed[10]);
    EXPECT_TRUE(placed[11]) << "the label that fits";
    EXPECT_FALSE(placed[crowd.size() - 2]);
    EXPECT_FALSE(placed[crowd.size() - 1]);
}

TEST(EventLabels, AStripLowerThanALabelShowsNone) {
    const auto placed = PlaceEventLabels({At(100, 5)}, QRectF(0, 0, 400, 10));
    EXPECT_FALSE(placed[0]);
}

TEST(EventLabels, ACrowdOfRankedLabelsNeverOverlapsNorLeavesTheStrip) {
    std::vector<EventLabel> labels;
    for (int i = 0; i < 9; ++i)
        labels.push_back(At(15 + 11 * i * i % 390, (i * 37) % 100, (i * 7) % 5));
    const auto placed = PlaceEventLabels(labels, kStrip);
    ExpectInsideAndApart(placed);
    int shown = 0;
    for (const auto& box : placed)
        shown += box.has_value();
    EXPECT_GT(shown, 1);
}

} // namespace
} // namespace senvora
