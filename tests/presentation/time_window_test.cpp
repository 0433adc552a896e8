// The visible time window's arithmetic over a record list: whole recording, day lists, the
// scroll bars and the zoom availability, including lists without records.
#include "presentation/data_set_classification.h"
#include "presentation/time_window.h"

#include <gtest/gtest.h>

#include <cmath>

namespace senvora {
namespace {

// DateTime counts in days, so adding 0.5 means noon of that day.
const DateTime kMay3 = EncodeDate(2026, 5, 3);
const DateTime kMay4 = EncodeDate(2026, 5, 4);

// Keeps records in the order given, not sorted, so tests can tell a list's first and last position
// from its earliest and latest time.
RecordList RecordsAt(std::initializer_list<DateTime> times, char tag = 'M') {
    RecordList records;
    for (DateTime t : times) {
        auto record = CreateRecord(tag);
        record->Time = t;
        records.push_back(std::move(record));
    }
    return records;
}

// WholeRecording spans the records when there are any, otherwise the screen bitmaps. With neither,
// it gives no value.
TEST(TimeWindow, WholeRecordingFromRecordsElseScreens) {
    BitmapList screens;
    for (DateTime t : {kMay3 + 0.1, kMay4 + 0.2}) {
        screens.push_back(std::make_unique<MapaDeBits>());
        screens.back()->Time = t;
    }
    RecordList none;
    auto from_screens = WholeRecording(none, screens);
    ASSERT_TRUE(from_screens);
    EXPECT_DOUBLE_EQ(from_screens->start, kMay3 + 0.1);
    EXPECT_DOUBLE_EQ(from_screens->end, kMay4 + 0.2);

    // Measurement records span from the first to the last in list order, so the later middle
    // record at 0.9 is ignored.
    RecordList records = RecordsAt({kMay3 + 0.3, kMay3 + 0.9, kMay3 + 0.5}, 'D');
    auto from_records = WholeRecording(records, screens);
    ASSERT_TRUE(from_records);
    EXPECT_DOUBLE_EQ(from_records->start, kMay3 + 0.3); // first and last, whatever between
    EXPECT_DOUBLE_EQ(from_records->end, kMay3 + 0.5);

    // Events only: a long event listed last (it ended last) that started first.
    RecordList events = RecordsAt({kMay3 + 0.5, kMay3 + 0.25}, 'I');
    auto from_events = WholeRecording(events, screens);
    ASSERT_TRUE(from_events);
    EXPECT_DOUBLE_EQ(from_events->start, kMay3 + 0.25);
    EXPECT_DOUBLE_EQ(from_events->end, kMay3 + 0.5);
    // ScrolledWindow with width 0 at position 0 also starts at the event that started first.
    auto scrolled = ScrolledWindow(events, 0.0, 0);
    ASSERT_TRUE(scrolled);
    EXPECT_DOUBLE_EQ(scrolled->start, kMay3 + 0.25);

    EXPECT_FALSE(WholeRecording(none, BitmapList{}));
}

// A day entry starts whenever a record's calendar day differs from the previous record's. It keeps
// that record's full time, so a day that recurs after another gets a new entry.
TEST(TimeWindow, DayListsKeepEachRunOfDays) {
    struct Case {
        const char* name;
        std::vector<DateTime> times;
        std::vector<DateTime> days;
    };
    const Case cases[] = {
        {"empty", {}, {}},
        {"one day", {kMay3 + 0.1, kMay3 + 0.5, kMay3 + 0.9}, {kMay3 + 0.1}},
        {"day recurs",
         {kMay3 + 0.9, kMay4 + 0.1, kMay3 + 0.95},
         {kMay3 + 0.9, kMay4 + 0.1, kMay3 + 0.95}},
        {"midnight starts a day", {kMay3 + 0.99, kMay4, kMay4 + 0.5}, {kMay3 + 0.99, kMay4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordList records;
        for (DateTime t : c.times)
            records.push_back(CreateRecord(tag::kMedida)), records.back()->Time = t;
        EXPECT_EQ(RecordingDays(records), c.days);
        // The data window takes its day list from the classifying pass.
        EXPECT_EQ(ClassifyDataSet(records, Configuration{}, 0).Days, c.days);
    }
}

// Per the cases, days are compared by calendar date: 0.9 on 3 May picks entry 0, whose date is 3
// May. A time after every date stays on the last index, and an empty list gives -1.
TEST(TimeWindow, DaySelectorIndexIsTheFirstDayNotBefore) {
    const std::vector<DateTime> days{kMay3 + 0.5, kMay4 + 0.1, kMay3 + 0.6};
    EXPECT_EQ(DaySelectorIndex(days, kMay3 + 0.9), 0);
    EXPECT_EQ(DaySelectorIndex(days, kMay4), 1);
    EXPECT_EQ(DaySelectorIndex(days, kMay3 - 3), 0);
    EXPECT_EQ(DaySelectorIndex(days, kMay4 + 10), 2); // after every day: stays on the last
    EXPECT_EQ(DaySelectorIndex({}, kMay3), -1);
}

// Gives the index of the first record at or after the time. A record at exactly the time counts,
// and no such record gives no value.
TEST(TimeWindow, GridScrollBarGoesToTheFirstRecordOfTheWindow) {
    RecordList records = RecordsAt({kMay3, kMay3 + 0.1, kMay3 + 0.2});
    EXPECT_EQ(FirstRecordFrom(records, kMay3 + 0.05), 1);
    EXPECT_EQ(FirstRecordFrom(records, kMay3 + 0.2), 2);
    EXPECT_FALSE(FirstRecordFrom(records, kMay3 + 0.3));
    EXPECT_FALSE(FirstRecordFrom(RecordList{}, kMay3));
}

// The records span 2 days and the window is 1 day wide, leaving 1 day free. A start 0.5 day in
// maps to 250000 and the full free day to 500000. A window covering the whole recording has no
// position.
TEST(TimeWindow, ChartScrollPositionMapsTheStartOverTheFreeSpan) {
    RecordList records = RecordsAt({kMay3, kMay3 + 1.0, kMay3 + 2.0});
    EXPECT_EQ(ChartScrollPosition(records, kMay3, 1.0), 0);
    EXPECT_EQ(ChartScrollPosition(records, kMay3 + 0.5, 1.0), 250000);
    EXPECT_EQ(ChartScrollPosition(records, kMay3 + 1.0, 1.0), 500000);
    EXPECT_FALSE(ChartScrollPosition(records, kMay3, 2.0)); // the whole recording shown
    EXPECT_FALSE(ChartScrollPosition(RecordList{}, kMay3, 0.0));
}

// Position 0 starts the window at the first record and kChartScrollRange ends it at the last, with
// the width kept. NEAR allows for rounding in the conversion back from a position.
TEST(TimeWindow, ScrollPositionsPutTheWindowOnTheEnds) {
    RecordList records = RecordsAt({kMay3 + 0.25, kMay3 + 1.0, kMay3 + 2.25});
    const DateTime width = 0.5;
    auto at_start = ScrolledWindow(records, width, 0);
    ASSERT_TRUE(at_start);
    EXPECT_DOUBLE_EQ(at_start->start, kMay3 + 0.25);
    EXPECT_DOUBLE_EQ(at_start->Width(), width);
    auto at_end = ScrolledWindow(records, width, kChartScrollRange);
    ASSERT_TRUE(at_end);
    EXPECT_NEAR(at_end->end, kMay3 + 2.25, 1e-9);
    EXPECT_DOUBLE_EQ(at_end->Width(), width);
    EXPECT_FALSE(ScrolledWindow(RecordList{}, width, 100));
}

// Screen records ('B' and kMapaDeBits) at either end are passed over, so the window spans only the
// measured records between them.
TEST(TimeWindow, ScrollIgnoresScreenRecordsAtTheEnds) {
    RecordList records = RecordsAt({kMay3}, 'B');
    RecordList measured = RecordsAt({kMay3 + 1, kMay3 + 2});
    for (auto& r : measured)
        records.push_back(std::move(r));
    records.push_back(CreateRecord(tag::kMapaDeBits));
    records.back()->Time = kMay3 + 5;
    auto window = ScrolledWindow(records, 0.5, 0);
    ASSERT_TRUE(window);
    EXPECT_DOUBLE_EQ(window->start, kMay3 + 1);
    window = ScrolledWindow(records, 0.5, kChartScrollRange);
    EXPECT_NEAR(window->end, kMay3 + 2, 1e-9);

    RecordList only_screens = RecordsAt({kMay3, kMay3 + 1}, 'B');
    window = ScrolledWindow(only_screens, 0.5, 0);
    ASSERT_TRUE(window); // falls back to the first and last record
    EXPECT_DOUBLE_EQ(window->start, kMay3);
}

// Zoom out is offered whenever less than the whole recording is shown. When the whole is shown,
// zoom in is offered; otherwise zoom in keeps its current state.
TEST(TimeWindow, ZoomAvailability) {
    RecordList records = RecordsAt({kMay3, kMay3 + 1.0});
    struct Case {
        const char* name;
        DateTime width;
        bool zoom_in_now;
        bool zoom_in;
        bool zoom_out;
    };
    const Case cases[] = {
        {"whole recording", 1.0, false, true, false},
        {"part of it keeps zoom in", 0.5, false, false, true},
        {"part of it keeps zoom in on", 0.5, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto z = ZoomAvailabilityFor(records, c.width, c.zoom_in_now);
        ASSERT_TRUE(z);
        EXPECT_EQ(z->zoom_in, c.zoom_in);
        EXPECT_EQ(z->zoom_out, c.zoom_out);
    }
    // A recording of one minute shown whole can be zoomed neither way; of two minutes, in.
    for (auto [minutes, zoom_in] : {std::pair{1, false}, std::pair{2, true}}) {
        RecordList short_one = RecordsAt({kMay3, kMay3 + minutes * kOneMinute});
        const DateTime whole = short_one.back()->Time - short_one.front()->Time;
        auto z = ZoomAvailabilityFor(short_one, whole, true);
        ASSERT_TRUE(z);
        EXPECT_EQ(z->zoom_in, zoom_in) << minutes;
        EXPECT_FALSE(z->zoom_out);
    }
    EXPECT_FALSE(ZoomAvailabilityFor(RecordList{}, 0, true));
}

// Gives the earliest or latest non-screen record time on the given calendar day, or 0.0 when that
// day has none.
TEST(TimeWindow, FirstAndLastTimeOfDay) {
    RecordList records = RecordsAt({kMay3 + 0.1, kMay3 + 0.2, kMay4 + 0.3, kMay4 + 0.4});
    records.push_back(CreateRecord(tag::kMapaDeBits));
    records.back()->Time = kMay4 + 0.9;
    EXPECT_DOUBLE_EQ(LastTimeOfDay(records, kMay3 + 0.7), kMay3 + 0.2);
    EXPECT_DOUBLE_EQ(LastTimeOfDay(records, kMay4), kMay4 + 0.4); // the screen is skipped
    EXPECT_DOUBLE_EQ(LastTimeOfDay(records, kMay3 - 1), 0.0);
    EXPECT_DOUBLE_EQ(LastTimeOfDay(records, kMay4 + 1), 0.0);
    EXPECT_DOUBLE_EQ(FirstTimeOfDay(records, kMay4 + 0.99), kMay4 + 0.3);
    EXPECT_DOUBLE_EQ(FirstTimeOfDay(RecordList{}, kMay4), 0.0);
    EXPECT_DOUBLE_EQ(LastTimeOfDay(RecordList{}, kMay4), 0.0);
}

// The number of records minus the visible rows, never below 0.
TEST(TimeWindow, GridScrollMaximumIsRecordsMinusVisibleRows) {
    EXPECT_EQ(GridScrollMaximum(100, 20), 80);
    EXPECT_EQ(GridScrollMaximum(10, 20), 0);
    EXPECT_EQ(GridScrollMaximum(0, 0), 0);
}

} // namespace
} // namespace senvora

namespace senvora {
namespace {

// Records whose time a damaged file left not finite (or absurdly far) have no place in time:
// the spans and day lists pass them by, and every width and position stays a whole number.
TEST(TimeWindow, RecordsWithNoPlaceInTimeArePassedBy) {
    // Covers NaN, a value near the largest double, and both infinities.
    const double kNan = std::nan("");
    for (const double bad : {kNan, 1e308, -1e308, HUGE_VAL, -HUGE_VAL}) {
        RecordList records = RecordsAt({bad, kMay3 + 0.25, bad, kMay4 + 0.5, bad});
        const auto whole = WholeRecording(records, {});
        ASSERT_TRUE(whole) << bad;
        EXPECT_DOUBLE_EQ(whole->start, kMay3 + 0.25) << bad;
        EXPECT_DOUBLE_EQ(whole->end, kMay4 + 0.5) << bad;
        EXPECT_EQ(RecordingDays(records), (std::vector<DateTime>{kMay3 + 0.25, kMay4 + 0.5}))
            << bad;
        EXPECT_EQ(ChartScrollPosition(records, kMay3 + 0.25, 0.5), 0) << bad;
        const auto zoom = ZoomAvailabilityFor(records, 0.5, false);
        ASSERT_TRUE(zoom) << bad;
        EXPECT_TRUE(zoom->zoom_out) << bad;
        // A width or start that came out not finite still gives a defined position.
        EXPECT_TRUE(ChartScrollPosition(records, bad, 0.5).has_value()) << bad;
        // A non-finite width may give no position, but never a negative one.
        EXPECT_FALSE(ChartScrollPosition(records, kMay3, bad).has_value() &&
                     *ChartScrollPosition(records, kMay3, bad) < 0)
            << bad;

        RecordList only_bad = RecordsAt({bad, bad});
        EXPECT_FALSE(WholeRecording(only_bad, {})) << bad;
        EXPECT_TRUE(RecordingDays(only_bad).empty()) << bad;
        EXPECT_EQ(ClassifyDataSet(records, Configuration{}, 0).Days,
                  (std::vector<DateTime>{kMay3 + 0.25, kMay4 + 0.5}))
            << bad;
        EXPECT_FALSE(ChartScrollPosition(only_bad, 0, 0.5)) << bad;
    }
}

} // namespace
} // namespace senvora
