/*
 * Tests CountFastVoltageChanges and the RunningDayCount it relies on. CountFastVoltageChanges
 * sorts the voltage changes stamped inside a window into counted and large ones. It keeps a
 * running count of each kind, and that count steps down as each change expires a day later.
 * Changes builds the records from (time, value) pairs in list order, all on channel 2. Points
 * turns a count line into (time, count) pairs so a whole line can be compared at once.
 */
#include "charts/fast_voltage_changes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace senvora {
namespace {

const DateTime kDay1 = EncodeDate(2024, 5, 6);
// DateTime counts days, so an hour is one twenty-fourth and kDay1 + 1 is the next midnight.
const DateTime kHour = 1.0 / 24;

RecordList Changes(std::initializer_list<std::pair<DateTime, float>> changes) {
    RecordList records;
    // Each pair becomes its own record in the order listed, with no sorting, so a test can list
    // changes out of time order.
    for (const auto& [t, v] : changes) {
        auto change = std::make_unique<VRT>();
        change->Time = t;
        change->Value = v;
        change->Channel = 2;
        records.push_back(std::move(change));
    }
    return records;
}

std::vector<std::pair<DateTime, int>> Points(const std::vector<CountPoint>& points) {
    std::vector<std::pair<DateTime, int>> out;
    for (const CountPoint& p : points)
        out.emplace_back(p.Time, p.Count);
    return out;
}

// 12 is a large change and 8 only a counted one, so each goes to a different bar list. The counted
// line counts both and reaches 2, while the large line still gets a point at the second change,
// staying at 1.
TEST(FastVoltageChanges, TwoChangesOnOneDay) {
    const DateTime ten = kDay1 + 10 * kHour;
    const DateTime half_past = ten + kHour / 2;
    const RecordList records = Changes({{ten, 12}, {half_past, 8}});
    const FastVoltageChanges c = CountFastVoltageChanges(ChartRecords(records), kDay1, kDay1 + 1);
    EXPECT_EQ(c.LargeBars, std::vector<DateTime>{ten});
    EXPECT_EQ(c.CountedBars, std::vector<DateTime>{half_past});
    using P = std::vector<std::pair<DateTime, int>>;
    EXPECT_EQ(Points(c.LargeLine), (P{{ten, 1}, {half_past, 1}}));
    EXPECT_EQ(Points(c.CountedLine), (P{{ten, 1}, {half_past, 2}}));
}

// The 10:00 change expires exactly a day later, so both lines step down to 0 at first + 1. The 7
// on the next day then adds to the counted line only, though the large line still gets a point
// there at 0.
TEST(FastVoltageChanges, CountsStepDownAtTheExpiryAcrossMidnight) {
    const DateTime first = kDay1 + 10 * kHour;
    const DateTime next = kDay1 + 1 + 11 * kHour;
    const RecordList records = Changes({{first, 12}, {next, 7}});
    const FastVoltageChanges c = CountFastVoltageChanges(ChartRecords(records), kDay1, kDay1 + 2);
    using P = std::vector<std::pair<DateTime, int>>;
    EXPECT_EQ(Points(c.LargeLine), (P{{first, 1}, {first + 1, 0}, {next, 0}}));
    EXPECT_EQ(Points(c.CountedLine), (P{{first, 1}, {first + 1, 0}, {next, 1}}));
}

TEST(FastVoltageChanges, ThresholdsAndTheWindow) {
    const RecordList records = Changes({{kDay1 - 0.5, 20},     // before the window
                                        {kDay1 + 0.1, 11.5f},  // counted, not large
                                        {kDay1 + 0.2, 6.875f}, // counted
                                        {kDay1 + 0.3, 6.87f},  // ignored
                                        {kDay1 + 0.4, std::nanf("")},
                                        {kDay1 + 1.5, 30}}); // after it
    const FastVoltageChanges c = CountFastVoltageChanges(ChartRecords(records), kDay1, kDay1 + 1);
    // 11.5 is counted but not large while 12 is large, and 6.875 is counted while 6.87 is not. A
    // NaN counts as nothing, and ignored changes add no point, so the line holds just two points,
    // ending at 2.
    EXPECT_EQ(c.CountedBars, (std::vector<DateTime>{kDay1 + 0.1, kDay1 + 0.2}));
    EXPECT_TRUE(c.LargeBars.empty());
    ASSERT_EQ(c.CountedLine.size(), 2u);
    EXPECT_EQ(c.CountedLine.back().Count, 2);

    // With no records every list stays empty rather than holding a point at 0.
    const RecordList none;
    const FastVoltageChanges empty = CountFastVoltageChanges(ChartRecords(none), kDay1, kDay1 + 1);
    EXPECT_TRUE(empty.CountedLine.empty() && empty.LargeLine.empty() && empty.CountedBars.empty() &&
                empty.LargeBars.empty());
}

// The walk runs from the first change inside the window in list order; a change listed after
// it may still be stamped before the window and must not count.
TEST(FastVoltageChanges, OnlyChangesStampedInsideTheWindowCount) {
    struct Case {
        const char* name;
        DateTime late; // the stamp of the change listed second
        bool counted;
    };
    // The late change is large in every case, so only its stamp decides. A stamp exactly on kDay1
    // counts because the window's start is inclusive, while one second earlier does not.
    const Case cases[] = {
        {"begun before the window", kDay1 - 0.2, false},
        {"begun an instant before it", kDay1 - kOneSecond, false},
        {"begun on its start", kDay1, true},
        {"begun inside", kDay1 + 0.05, true},
    };
    using P = std::vector<std::pair<DateTime, int>>;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DateTime first = kDay1 + 0.1;
        const DateTime last = kDay1 + 0.3;
        const RecordList records = Changes({{first, 12}, {c.late, 12}, {last, 8}});
        const FastVoltageChanges out =
            CountFastVoltageChanges(ChartRecords(records), kDay1, kDay1 + 1);
        if (c.counted) {
            // Bars keep list order, so c.late follows first even when it is stamped earlier.
            EXPECT_EQ(out.LargeBars, (std::vector<DateTime>{first, c.late}));
            EXPECT_EQ(Points(out.LargeLine), (P{{first, 1}, {c.late, 2}, {last, 2}}));
            EXPECT_EQ(Points(out.CountedLine), (P{{first, 1}, {c.late, 2}, {last, 3}}));
        } else {
            EXPECT_EQ(out.LargeBars, std::vector<DateTime>{first});
            EXPECT_EQ(Points(out.LargeLine), (P{{first, 1}, {last, 1}}));
            EXPECT_EQ(Points(out.CountedLine), (P{{first, 1}, {last, 2}}));
        }
        EXPECT_EQ(out.CountedBars, std::vector<DateTime>{last});
    }
}

// Five changes an hour apart, at 0h to 4h, are added. Expiring at kDay1 + 1 + 2h drops those at
// 0h, 1h and 2h, because a change stamped exactly a day before the given time counts as expired.
TEST(FastVoltageChanges, ARunningCountExpiresInOrderFromItsIndex) {
    RunningDayCount count;
    std::vector<CountPoint> points;
    for (int i = 0; i < 5; ++i)
        count.Add(kDay1 + i * kHour, points);
    count.Expire(kDay1 + 1 + 2 * kHour, points); // the first three expire, at their own times
    EXPECT_EQ(count.Count(), 2);
    // The five adds give points with counts 1 to 5, then three expiry points follow at kDay1 + 1,
    // +1h and +2h with counts 4, 3 and 2.
    ASSERT_EQ(points.size(), 8u);
    EXPECT_DOUBLE_EQ(points[5].Time, kDay1 + 1);
    EXPECT_EQ(points[5].Count, 4);
    EXPECT_EQ(points[7].Count, 2);
    // The count remembers how far it has expired, so a repeat call at the same time finds nothing
    // and adds no point.
    count.Expire(kDay1 + 1 + 2 * kHour, points); // nothing left to expire there
    EXPECT_EQ(points.size(), 8u);
    // At kDay1 + 3 the two left (3h and 4h) expire, and so does the one added at kDay1 + 2, which
    // expires exactly then, leaving 0.
    count.Add(kDay1 + 2, points);
    count.Expire(kDay1 + 3, points);
    EXPECT_EQ(count.Count(), 0);
}

} // namespace
} // namespace senvora
