/*
 * Checks time-axis choices made from a window's width in days. ChooseDisplayStep picks a sampling
 * step from a width table, never finer than the recording interval. ChooseTimeAxisFormat picks a
 * label pattern and tick increment. ShownTimeSpan widens windows under a minute. Results are
 * turned into seconds by multiplying by 86400.
 */
#include "charts/display_step.h"

#include <gtest/gtest.h>

namespace senvora {
namespace {

// Widths taken as the difference of two date-times of one day, as the window holds them, so
// that whole hours come out a hair short unless rounded.
DateTime Width(int days, int hours, int minutes, int seconds = 0) {
    const DateTime from = EncodeDate(2024, 3, 1) + EncodeTime(7, 13, 0, 0);
    const DateTime to = from + days + hours / 24.0 + minutes / 1440.0 + seconds / 86400.0;
    return to - from;
}

TEST(DisplayStep, EveryRowBoundaryOfTheWidthTable) {
    const struct {
        DateTime width;
        double seconds;
    } cases[] = {
        {Width(0, 4, 59), 0.5}, {Width(0, 5, 0), 1},    {Width(0, 8, 59), 1},
        {Width(0, 9, 0), 5},    {Width(0, 16, 46), 5},  {Width(1, 0, 0), 30},
        {Width(3, 16, 46), 30}, {Width(4, 0, 0), 60},   {Width(7, 16, 46), 60},
        {Width(8, 0, 0), 120},  {Width(14, 0, 0), 120}, {Width(15, 0, 0), 600},
        {Width(0, 1, 0), 0.5},  {Width(0, 0, 0), 0.5},
    };
    // The rows read: under 5 h 0.5 s, then 1 s, from 9 h 5 s, from one day 30 s, from four days 60
    // s, from eight days 120 s, and 600 s by fifteen days; each 16 h 46 min width stays in the row
    // before the next.
    for (const auto& c : cases)
        EXPECT_NEAR(ChooseDisplayStep(c.width, 0) * 86400, c.seconds, 1e-9) << c.width * 24;
}

TEST(DisplayStep, NeverFinerThanTheRecordingInterval) {
    // At 2 hours the table gives 0.5 s, so the 15-minute recording interval wins; at 20 days the
    // 600 s row already exceeds one second.
    EXPECT_DOUBLE_EQ(ChooseDisplayStep(Width(0, 2, 0), 15 * kOneMinute), 15 * kOneMinute);
    EXPECT_NEAR(ChooseDisplayStep(Width(20, 0, 0), kOneSecond) * 86400, 600, 1e-9);
}

TEST(TimeAxisFormat, EveryRowBoundaryOfTheFormatTable) {
    const struct {
        DateTime width;
        const char* pattern;
        double increment_seconds;
    } cases[] = {
        {Width(0, 0, 0, 50), "hh:mm:ss", 5},  {Width(0, 0, 0, 53), "hh:mm:ss", 5},
        {Width(0, 0, 0, 54), "hh:mm:ss", 10}, {Width(0, 0, 0, 59), "hh:mm:ss", 10},
        {Width(0, 0, 1), "hh:mm:ss", 10},     {Width(0, 0, 5), "hh:mm:ss", 30},
        {Width(0, 0, 30), "hh:mm", 60},       {Width(0, 0, 31), "hh:mm", 300},
        {Width(0, 1, 0), "hh:mm", 600},       {Width(0, 3, 59), "hh:mm", 900},
        {Width(0, 4, 0), "hh:mm", 1800},      {Width(0, 7, 0), "h'h'", 3600},
        {Width(0, 12, 0), "h'h'", 7200},      {Width(1, 0, 0), "d/m h'h'", 21600},
        {Width(2, 0, 0), "d/m h'h'", 43200},  {Width(3, 0, 0), "d/m", 86400},
        {Width(300, 0, 0), "d/m", 86400},
    };
    // 53 s still gets 5-second ticks while 54 s gets 10, and from three days the pattern stays d/m
    // with daily ticks however wide the window.
    for (const auto& c : cases) {
        const TimeAxisFormat f = ChooseTimeAxisFormat(c.width);
        EXPECT_EQ(f.Pattern.toStdString(), c.pattern) << c.width * 86400;
        EXPECT_NEAR(f.Increment * 86400, c.increment_seconds, 1e-6) << c.width * 86400;
    }
}

// A window narrower than a minute (one time stamp at the least) is shown as the minute around
// its middle; wider ones as they are.
TEST(ShownTimeSpan, NarrowWindowsGrowToAMinuteAroundTheirMiddle) {
    const DateTime t = EncodeDate(2024, 3, 7);
    const struct {
        DateTime from, to, lower, upper;
    } cases[] = {
        {t, t, t - 30 * kOneSecond, t + 30 * kOneSecond},
        {t, t + 20 * kOneSecond, t - 20 * kOneSecond, t + 40 * kOneSecond},
        {t, t + kOneMinute, t, t + kOneMinute},
        {t - 7, t, t - 7, t},
    };
    // Traced: a 20 s window has its middle at t + 10 s, so the shown minute runs from t − 20 s to
    // t + 40 s.
    for (const auto& c : cases) {
        const TimeSpan shown = ShownTimeSpan(c.from, c.to);
        EXPECT_NEAR(shown.Lower, c.lower, 1e-9) << (c.to - c.from) * 86400;
        EXPECT_NEAR(shown.Upper, c.upper, 1e-9) << (c.to - c.from) * 86400;
    }
}

TEST(TimeAxisFormat, WidthsThatAreNotNumbersFallToTheFinestRow) {
    EXPECT_EQ(ChooseTimeAxisFormat(std::nan("")).Pattern.toStdString(), "hh:mm:ss");
    EXPECT_NEAR(ChooseDisplayStep(std::nan(""), 0) * 86400, 0.5, 1e-9);
}

} // namespace
} // namespace senvora
