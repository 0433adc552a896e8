/*
 * Checks the serial date-time arithmetic: whole days count from 1899-12-30 as day 0 and the time
 * of day is the fraction, encoded from fields and decoded back with rounding to the millisecond.
 * Bad fields throw ConversionError or make TryEncodeTime return false, and values outside
 * 0001-01-01 to 9999-12-31 decode as all-zero fields. DayOfWeek, HasPlaceInTime and TruncatedToInt
 * are checked on the same edges, NaN and infinities included.
 */
#include "platform/datetime.h"

#include <gtest/gtest.h>

#include <cmath>

namespace senvora {
namespace {

// One calendar date with the serial it must encode to; each case is also decoded back to the same
// fields.
struct DateCase {
    int year, month, day;
    double serial;
};

TEST(DateTimeTest, EncodeDateKnownSerialsAndBack) {
    // 1900 has no 29 February, so 1 March 1900 is 61: 30 Dec 1899 is 0, 1 Jan 1900 is 2, then
    // January's 31 days and February's 28 give 2 + 31 + 28 = 61.
    const DateCase cases[] = {
        {1899, 12, 30, 0},  {1899, 12, 31, 1},       {1900, 1, 1, 2},
        {1900, 3, 1, 61},   {2000, 2, 29, 36585},    {2026, 12, 13, 46369},
        {1, 1, 1, -693593}, {9999, 12, 31, 2958465}, {1800, 1, 1, -36522},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        EXPECT_EQ(EncodeDate(c.year, c.month, c.day), c.serial);
        const DateFields d = DecodeDate(c.serial);
        EXPECT_EQ(d.year, c.year);
        EXPECT_EQ(d.month, c.month);
        EXPECT_EQ(d.day, c.day);
    }
}

TEST(DateTimeTest, EncodeRejectsOutOfRangeFields) {
    EXPECT_THROW(EncodeDate(2023, 2, 29), ConversionError);
    EXPECT_THROW(EncodeDate(1900, 2, 29), ConversionError); // not a leap year
    EXPECT_NO_THROW(EncodeDate(2000, 2, 29));
    EXPECT_THROW(EncodeDate(2024, 13, 1), ConversionError);
    EXPECT_THROW(EncodeDate(2024, 0, 1), ConversionError);
    EXPECT_THROW(EncodeDate(2024, 4, 31), ConversionError);
    EXPECT_THROW(EncodeDate(0, 1, 1), ConversionError);
    EXPECT_THROW(EncodeDate(10000, 1, 1), ConversionError);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), ConversionError);
    EXPECT_THROW(EncodeTime(0, 60, 0, 0), ConversionError);
    EXPECT_THROW(EncodeTime(0, 0, 60, 0), ConversionError);
    EXPECT_THROW(EncodeTime(0, 0, 0, 1000), ConversionError);
    EXPECT_THROW(EncodeTime(-1, 0, 0, 0), ConversionError);
    // 42 is a sentinel: a failed TryEncodeTime must leave its output untouched.
    DateTime out = 42;
    EXPECT_FALSE(TryEncodeTime(0, 0, -1, 0, out));
    EXPECT_EQ(out, 42);
    EXPECT_TRUE(TryEncodeTime(23, 59, 59, 999, out));
    EXPECT_LT(out, 1.0);
}

TEST(DateTimeTest, EncodeTimeIsFractionOfDay) {
    EXPECT_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    EXPECT_EQ(EncodeTime(6, 0, 0, 0), 0.25);
    EXPECT_DOUBLE_EQ(EncodeTime(0, 0, 1, 0), kOneSecond);
    EXPECT_DOUBLE_EQ(EncodeTime(0, 1, 0, 0), kOneMinute);
}

TEST(DateTimeTest, DecodeRoundsToNearestMillisecond) {
    const DateTime ten = EncodeDate(2024, 5, 17) + EncodeTime(10, 0, 0, 0);
    // Values a hair on either side of 10:00, and 0.4 ms below it, all round to the nearest
    // millisecond, which is 10:00:00.000.
    const DateTime cases[] = {ten - 1e-10, ten + 1e-10, ten - 0.4 / kMsPerDay};
    for (DateTime v : cases) {
        const TimeFields t = DecodeTime(v);
        EXPECT_EQ(t.hour, 10);
        EXPECT_EQ(t.minute, 0);
        EXPECT_EQ(t.second, 0);
        EXPECT_EQ(t.msec, 0);
    }
    // A hair below midnight carries into the next day.
    const DateTime midnight = EncodeDate(2024, 12, 31) + 1.0 - 1e-11;
    const DateFields d = DecodeDate(midnight);
    EXPECT_EQ(d.year, 2025);
    EXPECT_EQ(d.month, 1);
    EXPECT_EQ(d.day, 1);
    EXPECT_EQ(DecodeTime(midnight).hour, 0);

    const TimeFields t = DecodeTime(EncodeDate(2024, 1, 1) + EncodeTime(23, 59, 59, 999));
    EXPECT_EQ(t.hour, 23);
    EXPECT_EQ(t.minute, 59);
    EXPECT_EQ(t.second, 59);
    EXPECT_EQ(t.msec, 999);
}

TEST(DateTimeTest, NegativeValuesKeepDayAndAbsoluteFraction) {
    // -1.25 splits into day -1 (1899-12-29) and the absolute fraction 0.25, i.e. 06:00, rather
    // than counting a quarter day back from 1899-12-29.
    const DateFields d = DecodeDate(-1.25);
    EXPECT_EQ(d.year, 1899);
    EXPECT_EQ(d.month, 12);
    EXPECT_EQ(d.day, 29);
    EXPECT_EQ(DecodeTime(-1.25).hour, 6);
    EXPECT_EQ(DecodeDate(-0.5).day, 30);
    EXPECT_EQ(DecodeTime(-0.5).hour, 12);
}

TEST(DateTimeTest, ValuesOutsideTheCalendarDecodeAsZero) {
    // 2958466.5 lies past 9999-12-31 (2958465) and -693594.5 before 0001-01-01 (-693593); these,
    // the huge values, NaN and infinity all decode as zeros and give day 0.
    for (double v :
         {1e300, -1e300, double(NAN), double(INFINITY), 2958466.0 + 0.5, -693594.0 - 0.5}) {
        const DateFields d = DecodeDate(v);
        EXPECT_EQ(d.year, 0);
        EXPECT_EQ(d.month, 0);
        EXPECT_EQ(d.day, 0);
        EXPECT_EQ(DecodeTime(v).hour, 0);
        EXPECT_EQ(DayOfWeek(v), 0);
    }
}

TEST(DateTimeTest, DayOfWeekSundayIsOne) {
    EXPECT_EQ(DayOfWeek(0), 7);                       // 1899-12-30, Saturday
    EXPECT_EQ(DayOfWeek(1), 1);                       // Sunday
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 5, 17)), 6); // Friday
    // Before 1899-12-30 a time of day is subtracted: -693593.5 is 0001-01-01 12:00, a Monday.
    EXPECT_EQ(DayOfWeek(EncodeDate(1, 1, 1) - 0.5), 2);
    EXPECT_EQ(DayOfWeek(-1.0), 6); // 1899-12-29, Friday
}

} // namespace
} // namespace senvora

namespace senvora {
namespace {

// Values from 0001-01-01 to the last instant of 9999-12-31 are placed; anything beyond, infinite
// or NaN is not.
TEST(DateTimeTest, OnlyDecodableTimesHaveAPlaceInTime) {
    const struct {
        double value;
        bool placed;
    } cases[] = {
        {0.0, true},        {46000.5, true},    {-693593.0, true}, // 0001-01-01
        {2958465.9, true},                                         // 9999-12-31
        {2958467.0, false}, {-693600.0, false}, {1e308, false},        {-1e308, false},
        {HUGE_VAL, false},  {-HUGE_VAL, false}, {std::nan(""), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasPlaceInTime(c.value), c.placed) << c.value;
}

// Truncation goes toward zero, clamps to the int range instead of overflowing, and maps NaN to 0;
// 1e308 * 1440 overflows the double to infinity first and still saturates.
TEST(DateTimeTest, TruncatedToIntSaturatesAndTakesNanAsZero) {
    const struct {
        double value;
        int expected;
    } cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {2147483647.5, 2147483647},
        {1e308 * 1440, 2147483647},
        {-1e308, -2147483647 - 1},
        {HUGE_VAL, 2147483647},
        {-HUGE_VAL, -2147483647 - 1},
        {std::nan(""), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TruncatedToInt(c.value), c.expected) << c.value;
}

} // namespace
} // namespace senvora
