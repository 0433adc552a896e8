// Where the arrows take a row of tabs wider than its room: by whole tabs, never past its ends.
#include "ui/data_window/tab_row_scroll.h"

#include <gtest/gtest.h>

namespace senvora {
namespace {

// Four tabs, 400 px in all, seen in 250 px: the row goes from 0 to 150.
const TabRowScroll kRow{{{0, 80}, {80, 180}, {180, 300}, {300, 400}}, 250};

TEST(TabRowScrollTest, TheArrowsMoveTheRowByWholeTabsBetweenItsEnds) {
    const struct {
        int offset;
        int after_right;
        int after_left;
    } cases[] = {
        {0, 50, 0},     // the third tab cut at the right; nothing left of the room
        {50, 150, 0},   // the fourth cut at the right; the first cut at the left
        {150, 150, 80}, // at the right end; the second cut at the left
        {80, 150, 0},   // the second tab whole at the room's left edge
        {-20, 50, 0},   // outside the ends, taken back into them first
        {400, 150, 80},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kRow.AfterRightArrow(c.offset), c.after_right) << c.offset;
        EXPECT_EQ(kRow.AfterLeftArrow(c.offset), c.after_left) << c.offset;
    }
}

TEST(TabRowScrollTest, ATabIsShownMovingTheRowAsLittleAsItMust) {
    EXPECT_EQ(kRow.Showing({300, 400}, 0), 150);
    EXPECT_EQ(kRow.Showing({0, 80}, 150), 0);
    EXPECT_EQ(kRow.Showing({80, 180}, 50), 50); // already whole in the room
    EXPECT_EQ(kRow.Showing({180, 300}, 0), 50);
}

TEST(TabRowScrollTest, ATabWiderThanTheRoomIsShownFromItsRightEndThenItsLeft) {
    const TabRowScroll row{{{0, 100}, {100, 400}}, 200};
    EXPECT_EQ(row.AfterRightArrow(0), 200);
    EXPECT_EQ(row.AfterLeftArrow(200), 100);
    EXPECT_EQ(row.AfterLeftArrow(100), 0);
}

TEST(TabRowScrollTest, ARowWithinItsRoomStaysAtItsStart) {
    const TabRowScroll row{{{0, 80}, {80, 180}}, 250};
    EXPECT_EQ(row.MostOffset(), 0);
    EXPECT_EQ(row.AfterRightArrow(0), 0);
    EXPECT_EQ(row.Showing({80, 180}, 30), 0);
}

} // namespace
} // namespace senvora
