/*
 * Tests two helpers for the trace check boxes. TraceBoxToRetick takes the ticks as they stand
 * after a change, the box that changed, the instrument code and the page. It names the box to tick
 * again when no trace is left shown, and gives no value otherwise. ChannelOfBoxName turns a
 * channel box's name into a zero-based channel index.
 */
#include "presentation/trace_boxes.h"

#include <gtest/gtest.h>

namespace senvora {
namespace {

// The state after the change: all three traces unticked. This is the only state in which a box has
// to come back.
constexpr TraceTicks kNoneTicked{false, false, false};

// On most pages and instruments the average trace comes back, whichever box was unticked. On page
// 12 with code 'F', unticking one extreme brings back the other extreme. Unticking the average
// there brings back the average.
TEST(TraceBoxes, UntickingTheLastTraceTicksOneAgain) {
    struct Case {
        TraceBox changed;
        char code;
        int page;
        TraceBox retick;
    } cases[] = {
        {TraceBox::Maximum, '1', 2, TraceBox::Average},
        {TraceBox::Minimum, '1', 2, TraceBox::Average},
        {TraceBox::Average, '1', 2, TraceBox::Average},
        // 6290 event profiles have no average trace: the other extreme comes back.
        {TraceBox::Maximum, 'F', 12, TraceBox::Minimum},
        {TraceBox::Minimum, 'F', 12, TraceBox::Maximum},
        {TraceBox::Average, 'F', 12, TraceBox::Average},
        // Only on that page.
        {TraceBox::Maximum, 'F', 2, TraceBox::Average},
        {TraceBox::Maximum, '1', 12, TraceBox::Average},
    };
    for (const Case& c : cases) {
        const auto retick = TraceBoxToRetick(kNoneTicked, c.changed, c.code, c.page);
        ASSERT_TRUE(retick.has_value());
        EXPECT_EQ(*retick, c.retick) << int(c.changed) << " " << c.code << " " << c.page;
    }
}

// While any one box is still ticked, nothing is reticked and the result is empty, whatever the
// code and page.
TEST(TraceBoxes, NothingToTickWhileOneTraceIsShown) {
    EXPECT_FALSE(TraceBoxToRetick({false, true, false}, TraceBox::Maximum, '1', 2));
    EXPECT_FALSE(TraceBoxToRetick({false, false, true}, TraceBox::Average, 'F', 12));
    EXPECT_FALSE(TraceBoxToRetick({true, false, false}, TraceBox::Minimum, 'F', 12));
}

// Per the cases, only a trailing digit 1 to 8 maps to channels 0 to 7. A letter, a missing digit,
// a 9 or an empty name all give channel 0.
TEST(TraceBoxes, ChannelFromTheBoxName) {
    EXPECT_EQ(ChannelOfBoxName("CheckCanal1"), 0);
    EXPECT_EQ(ChannelOfBoxName("CheckCanal8"), 7);
    EXPECT_EQ(ChannelOfBoxName("CheckCanalX"), 0);
    EXPECT_EQ(ChannelOfBoxName("CheckCanal"), 0);
    EXPECT_EQ(ChannelOfBoxName("CheckCanal9"), 0);
    EXPECT_EQ(ChannelOfBoxName(""), 0);
}

} // namespace
} // namespace senvora
