/*
 * Tests the pure rules behind the page controls, each called with literal inputs and checked
 * against expected results. They cover mapping a channel button's name to a statistics channel and
 * cleaning up the minutes and seconds aggregation edits against the recording interval. They also
 * cover turning those edits into a span, swapping remembered energy axis scales when aggregation
 * is switched, sizing the transient zoom rectangle and sorting keys pressed on the spreadsheet.
 * Only the energy-scale test carries state: one EnergyScaleMemory passes through successive calls,
 * so their order is part of what is checked.
 */
#include "presentation/page_control_rules.h"

#include "platform/datetime.h"

#include <gtest/gtest.h>

namespace senvora {
namespace {

// Two locales, so the tests can see the decimal separator change from "0.5" to "0,5".
const QLocale kUk(QLocale::English, QLocale::UnitedKingdom);
const QLocale kGerman(QLocale::German, QLocale::Germany);

TEST(PageControls, StatisticsChannelOfEachButton) {
    // The trailing digit minus one gives the channel index, so "SelCanal3" maps to 2.
    EXPECT_EQ(StatisticsChannelOfButton("SelCanal1", 'F', false), 0);
    EXPECT_EQ(StatisticsChannelOfButton("SelCanal3", 'F', false), 2);
    EXPECT_EQ(StatisticsChannelOfButton("SelCanal8", 'F', true), 7);
    // A name with no digit, or with a non-digit after "SelCanal", falls back to channel 0.
    EXPECT_EQ(StatisticsChannelOfButton("SelCanal", 'F', false), 0);
    EXPECT_EQ(StatisticsChannelOfButton("SelCanalX", 'F', false), 0);
    // The single-phase recorder's "N" button stands for its second voltage channel.
    EXPECT_EQ(StatisticsChannelOfButton("SelCanal4", '1', true), 1);
    // With the same type, button 1 still maps to channel 0, as on the other recorders.
    EXPECT_EQ(StatisticsChannelOfButton("SelCanal1", '1', false), 0);
}

// Intervals are fractions of a day: 1.0 / 24 is an hour, and kOneMinute and kOneSecond scale the
// same way.
struct EditCase {
    const char* name;
    double interval;
    QString minutes, seconds;         // as typed
    QString wantMinutes, wantSeconds; // after leaving the edit
};

// The cases show the rules applied when the minutes edit loses focus. Minutes are capped at 59
// while the interval is under an hour. A typed span shorter than the interval is replaced by the
// interval, and text that is not a number or is negative is treated the same way. A two-hour
// interval replaces 75 by 120 and caps 500 at 120. A 90-second interval turns "1" and "0" into "1"
// and "30". A 0.2-second interval gives "0.5" seconds. A zero interval leaves "0" and "0".
TEST(PageControls, LeavingTheMinutesEdit) {
    const double tenMinutes = 10 * kOneMinute;
    const EditCase cases[] = {
        {"kept", tenMinutes, "15", "20", "15", "20"},
        {"capped at 59", tenMinutes, "75", "0", "59", "0"},
        {"seconds kept as typed", tenMinutes, "12", "x7", "12", "x7"},
        {"shorter than the interval", tenMinutes, "0", "5", "10", "0"},
        {"not a number", tenMinutes, "abc", "30", "10", "0"},
        {"negative", tenMinutes, "-20", "0", "10", "0"},
        {"exactly the interval", tenMinutes, "10", "0", "10", "0"},
        {"an hour is met", 1.0 / 24, "60", "0", "60", "0"},
        {"two hours replace less", 2.0 / 24, "75", "0", "120", "0"},
        {"above two hours capped", 2.0 / 24, "500", "0", "120", "0"},
        {"ninety seconds", 90 * kOneSecond, "1", "0", "1", "30"},
        {"below a second", 0.2 * kOneSecond, "0", "0", "0", "0.5"},
        {"no interval known", 0, "0", "0", "0", "0"},
    };
    // Each failure message carries the case's name, since the cases share one loop.
    for (const EditCase& c : cases) {
        const AggregationEdits e = MinutesEditLeft(c.minutes, c.seconds, c.interval, kUk);
        EXPECT_EQ(e.minutes, c.wantMinutes) << c.name;
        EXPECT_EQ(e.seconds, c.wantSeconds) << c.name;
    }
}

// Unlike the minutes edit, leaving the seconds edit turns seconds that are not a number into "0"
// and caps them at 59. An hour and a half is kept as typed because 90 minutes 30 seconds is not
// shorter than the interval.
TEST(PageControls, LeavingTheSecondsEdit) {
    const double tenMinutes = 10 * kOneMinute;
    const EditCase cases[] = {
        {"kept", tenMinutes, "15", "20", "15", "20"},
        {"capped at 59", tenMinutes, "15", "75", "15", "59"},
        {"not a number is 0", tenMinutes, "15", "abc", "15", "0"},
        {"shorter than the interval", tenMinutes, "0", "5", "10", "0"},
        {"an hour and a half", 1.5 / 24, "90", "30", "90", "30"},
        {"half a second", 0.2 * kOneSecond, "0", "0", "0", "0.5"},
    };
    for (const EditCase& c : cases) {
        const AggregationEdits e = SecondsEditLeft(c.minutes, c.seconds, c.interval, kUk);
        EXPECT_EQ(e.minutes, c.wantMinutes) << c.name;
        EXPECT_EQ(e.seconds, c.wantSeconds) << c.name;
    }
    // The German locale writes the half-second minimum with a comma.
    EXPECT_EQ(SecondsEditLeft("0", "0", 0.2 * kOneSecond, kGerman).seconds, "0,5");
}

// AggregationSpan adds the minutes and the seconds as fractions of a day, reading decimals in the
// given locale. Unreadable minutes and negative seconds both count as 0, so "x" and "-3" give 0.
TEST(PageControls, AggregationSpanOfTheEdits) {
    EXPECT_DOUBLE_EQ(AggregationSpan("10", "30", kUk), 10 * kOneMinute + 30 * kOneSecond);
    EXPECT_DOUBLE_EQ(AggregationSpan("120", "0", kUk), 2.0 / 24);
    EXPECT_DOUBLE_EQ(AggregationSpan("0", "0,5", kGerman), 0.5 * kOneSecond);
    EXPECT_DOUBLE_EQ(AggregationSpan("x", "-3", kUk), 0);
    // An hour plus 5 seconds splits into "60" minutes and "5" seconds: the minutes are not folded
    // into hours.
    EXPECT_EQ(IntervalAggregationEdits(1.0 / 24 + 5 * kOneSecond, kUk, true).minutes, "60");
    EXPECT_EQ(IntervalAggregationEdits(1.0 / 24 + 5 * kOneSecond, kUk, true).seconds, "5");
}

// The arguments are read here as the memory, the strip, the direction of the switch, whether the
// current axis is automatic, and its maximum and minimum. Each call stores the current axis for
// the mode being left and returns the scale remembered for the mode being entered.
TEST(PageControls, EnergyScalesSwapBetweenPlainAndAggregated) {
    EnergyScaleMemory memory;
    // First switch to aggregation: the fixed plain scale is remembered, the aggregated one is
    // still automatic.
    AxisScale applied = SwitchEnergyScale(memory, 1, true, false, 99.9, -3.7);
    EXPECT_TRUE(applied.automatic);
    EXPECT_FALSE(memory.plain[1].automatic);
    // The stored range is cut to whole numbers toward zero: 99.9 becomes 99 and -3.7 becomes -3.
    EXPECT_EQ(memory.plain[1].maximum, 99);
    EXPECT_EQ(memory.plain[1].minimum, -3);
    // The user fixes the aggregated scale, then switches back: the plain one returns.
    applied = SwitchEnergyScale(memory, 1, false, false, 5000, 0);
    EXPECT_FALSE(applied.automatic);
    EXPECT_EQ(applied.maximum, 99);
    EXPECT_EQ(applied.minimum, -3);
    applied = SwitchEnergyScale(memory, 1, true, true, 1e30, 0);
    EXPECT_EQ(applied.maximum, 5000);
    EXPECT_TRUE(memory.plain[1].automatic);
    // Storing an automatic axis updates only the flag, so the earlier 99 survives instead of 1e30.
    EXPECT_EQ(memory.plain[1].maximum, 99); // an automatic axis leaves the range as it was
    EXPECT_TRUE(memory.plain[0].automatic); // other strips untouched
    // Strip 4 has not been switched before in this memory, so the scale returned for it is
    // automatic.
    EXPECT_TRUE(SwitchEnergyScale(memory, 4, true, false, 1, 0).automatic);
    // RememberedEnergyScales returns one shared object on every call, not a fresh copy.
    EXPECT_EQ(&RememberedEnergyScales(), &RememberedEnergyScales());
}

// TransientZoomRect stretches a drag smaller than 50 pixels in a direction to 50 from the starting
// corner. A reversed drag is turned so that the rectangle starts at its top-left. For example, a
// 300-by-20 drag becomes 300 by 50.
TEST(PageControls, TransientZoomRectangle) {
    EXPECT_EQ(TransientZoomRect({100, 100}, {110, 110}), QRect(100, 100, 50, 50));
    EXPECT_EQ(TransientZoomRect({100, 100}, {300, 180}), QRect(100, 100, 200, 80));
    EXPECT_EQ(TransientZoomRect({300, 180}, {100, 100}), QRect(100, 100, 200, 80));
    EXPECT_EQ(TransientZoomRect({100, 100}, {400, 120}), QRect(100, 100, 300, 50));
}

// Left and Right reach the grid itself, Up and Down become scrolling, and every other key tested
// is swallowed.
TEST(PageControls, SpreadsheetKeys) {
    EXPECT_EQ(GridKeyAction(Qt::Key_Left), GridKey::PassToGrid);
    EXPECT_EQ(GridKeyAction(Qt::Key_Right), GridKey::PassToGrid);
    EXPECT_EQ(GridKeyAction(Qt::Key_Up), GridKey::ScrollUp);
    EXPECT_EQ(GridKeyAction(Qt::Key_Down), GridKey::ScrollDown);
    for (int key : {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End, Qt::Key_A,
                    Qt::Key_Tab, Qt::Key_Return})
        EXPECT_EQ(GridKeyAction(key), GridKey::Swallow) << key;
}

} // namespace
} // namespace senvora
