// What a report decides before drawing: the dialog's day and hour lists, the sections offered,
// the chosen range, the windows the range is cut into and the graphs they print.
#include "output/report_plan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace senvora {

// Lets gtest print a ReportGraphJob in failure messages, found by argument-dependent lookup
// because it sits in namespace senvora.
void PrintTo(const ReportGraphJob& job, std::ostream* out) {
    *out << "{graph " << static_cast<int>(job.graph) << ", channel " << job.channel << ", record "
         << job.record << (job.legend ? ", legend}" : "}");
}

namespace {

const DateTime kDay1 = EncodeDate(2026, 3, 9);
// Times count days, so an hour is 1/24.
const DateTime kHour = 1.0 / 24.0;

// The factory result is used without a null check, so only stored tags may be passed.
void Add(RecordList& records, char tag, DateTime time) {
    auto record = CreateRecord(tag);
    record->Time = time;
    records.push_back(std::move(record));
}

// Ten-minute values from `from` (inclusive) to `to` (exclusive).
void AddEveryTenMinutes(RecordList& records, DateTime from, DateTime to) {
    // Stopping one second before `to` keeps rounding from adding a value at the end; kDay1 to
    // kDay1 + 2 gives 288 values, k = 0 to 287.
    for (int k = 0; from + k * 10 * kOneMinute < to - kOneSecond; ++k)
        Add(records, 'M', from + k * 10 * kOneMinute);
}

// Drains ReportWindows::Next until it returns no window.
std::vector<ReportWindow> AllWindows(const ChartRecords& index, const ReportRange& range,
                                     DateTime interval) {
    ReportWindows walk(index, range, interval);
    std::vector<ReportWindow> windows;
    while (std::optional<ReportWindow> w = walk.Next())
        windows.push_back(*w);
    return windows;
}

// ReportCalendar groups record times by day with each day's hours sorted and unique. Here 09:20
// and 09:50 both give hour 9, and the NaN time adds nothing. A time a quarter millisecond before
// day 5 lands on day 5 at hour 0. Days come out ascending although the records go back and forth.
// An empty list gives an empty calendar.
TEST(ReportLists, DaysAndTheirHoursSortedAndUnique) {
    RecordList records;
    Add(records, 'M', kDay1 + 1 + 7 * kHour);
    Add(records, 'M', kDay1 + 9 * kHour + 20 * kOneMinute);
    Add(records, 'M', kDay1 + 1 + 7.5 * kHour); // the list goes back a day, then forward
    Add(records, 'M', kDay1 + 0.5 * kHour);     // hour 0
    Add(records, 'M', kDay1 + 10 * kHour);      // on the hour, whatever the rounding
    Add(records, 'M', kDay1 + 9 * kHour + 50 * kOneMinute);
    Add(records, 'M', std::numeric_limits<double>::quiet_NaN());
    Add(records, 'M', kDay1 + 5 - kOneSecond / 4000); // 23:59:59.99975 is the next midnight
    const std::vector<ReportDay> expected{{kDay1, {0, 9, 10}}, {kDay1 + 1, {7}}, {kDay1 + 5, {0}}};
    EXPECT_EQ(ReportCalendar(records), expected);
    EXPECT_TRUE(ReportCalendar(RecordList{}).empty());
}

// Sections come from the type counts alone. kCountD offers only dips and swells. kCountR offers
// event profiles, kCountJA offers voltage and amps but not statistics, and kCount2 offers power.
TEST(ReportLists, SectionsOfferedByWhatTheDataSetHolds) {
    TypeCountArray dips{};
    dips[kCountD] = 2;
    const ReportSections only_dips = OfferedSections(dips);
    EXPECT_TRUE(Has(only_dips, ReportSection::DipsSwells));
    // A profile section needs a profile, not just an event.
    EXPECT_FALSE(Has(only_dips, ReportSection::EventProfiles));
    EXPECT_FALSE(Has(only_dips, ReportSection::VoltageAmps));

    TypeCountArray mixed{};
    mixed[kCountR] = 1;
    mixed[kCountJA] = 3; // counted for voltage and amps, not for statistics
    mixed[kCount2] = 1;
    const ReportSections s = OfferedSections(mixed);
    EXPECT_TRUE(Has(s, ReportSection::EventProfiles));
    EXPECT_TRUE(Has(s, ReportSection::VoltageAmps));
    EXPECT_FALSE(Has(s, ReportSection::Statistics));
    EXPECT_TRUE(Has(s, ReportSection::Power));
    EXPECT_FALSE(Has(s, ReportSection::DipsSwells));
}

// Recording intervals up to 420 default to index 2, the 12-hour interval, and 421 defaults to
// index 0, one week.
TEST(ReportLists, DefaultIntervalByRecordingInterval) {
    EXPECT_EQ(DefaultGroupInterval(421), 0);
    EXPECT_EQ(DefaultGroupInterval(420), 2);
    EXPECT_EQ(DefaultGroupInterval(300), 2);
}

// With force_limits the first window ends on the next boundary of the interval: 10:20 at one hour
// ends at 11:00, 13:00 at twelve hours ends at midnight, and a week ends at the start day's
// midnight plus 7. Without it, the first window ends at start plus the interval, 11:20.
TEST(ReportRangeTest, FirstWindowEnd) {
    struct Case {
        int interval;
        bool force;
        DateTime start_minutes; // after midnight of day 1
        DateTime first_end;     // days after midnight of day 1
    };
    const Case cases[] = {
        {5, true, 10 * 60 + 20, 11 * kHour},                    // 1 hour from 10:20: up to 11:00
        {5, true, 11 * 60, 12 * kHour},                         // from 11:00: a whole hour
        {1, true, 10 * 60 + 20, 1.0},                           // 1 day: the next midnight
        {0, true, 10 * 60 + 20, 7.0},                           // 1 week: midnight + 7 days
        {2, true, 13 * 60, 1.0},                                // 12 hours from 13:00
        {5, false, 10 * 60 + 20, 11 * kHour + 20 * kOneMinute}, // start + interval
    };
    for (const Case& c : cases) {
        ReportChoice choice;
        choice.interval_index = c.interval;
        choice.force_limits = c.force;
        choice.begin_day = kDay1;
        choice.begin_hour = 0;
        choice.end_day = kDay1 + 9;
        // The hour list gives whole hours; a start inside one comes from the first record.
        const ReportRange range =
            ComputeReportRange(choice, {kDay1 + c.start_minutes * kOneMinute, kDay1 + 10});
        EXPECT_NEAR(range.start, kDay1 + c.start_minutes * kOneMinute, 1e-9);
        EXPECT_NEAR(range.first_window_end, kDay1 + c.first_end, 1e-7)
            << c.interval << " " << c.start_minutes;
    }
}

// The end hour is inclusive, so hours 6 to 8 end at 08:59:59. A one-day first window is cut back
// to that end. A recording lying inside the choice shrinks the range to the recording's own span.
TEST(ReportRangeTest, ClampedToTheRecording) {
    ReportChoice choice;
    choice.begin_day = kDay1;
    choice.begin_hour = 6;
    choice.end_day = kDay1;
    choice.end_hour = 8;
    choice.interval_index = 1; // 1 day
    const ReportRange inside = ComputeReportRange(choice, {kDay1, kDay1 + 3});
    EXPECT_NEAR(inside.start, kDay1 + 6 * kHour, 1e-9);
    EXPECT_NEAR(inside.end, kDay1 + 9 * kHour - kOneSecond, 1e-9); // 08:59:59
    EXPECT_NEAR(inside.first_window_end, inside.end, 1e-9);        // never past the end

    const ReportRange clamped =
        ComputeReportRange(choice, {kDay1 + 7 * kHour, kDay1 + 7.5 * kHour});
    EXPECT_DOUBLE_EQ(clamped.start, kDay1 + 7 * kHour);
    EXPECT_DOUBLE_EQ(clamped.end, kDay1 + 7.5 * kHour);
}

// Two days of values plus a transient exactly at the end give four 12-hour windows. The windows
// share no record and skip none, and their captions follow on without gaps. The transient at the
// closing instant still falls in the last window and gets its graph job.
TEST(ReportWindowsTest, WholeDaysIncludeTheLastRecord) {
    RecordList records;
    AddEveryTenMinutes(records, kDay1, kDay1 + 2);
    Add(records, 'T', kDay1 + 2); // the recording's last record, a transient
    const ChartRecords index(records);
    ReportChoice choice;
    choice.begin_day = kDay1;
    choice.end_day = kDay1 + 2;
    choice.interval_index = 2; // 12 hours
    // MeasuredRecordSpan is dereferenced without a check, relying on the list being non-empty.
    const ReportRange range = ComputeReportRange(choice, *MeasuredRecordSpan(records));
    const std::vector<ReportWindow> windows = AllWindows(index, range, GroupIntervalSpans()[2]);
    ASSERT_EQ(windows.size(), 4u);
    EXPECT_EQ(windows[0].first, 0u);
    for (std::size_t w = 1; w < windows.size(); ++w) {
        EXPECT_EQ(windows[w].first, windows[w - 1].last + 1); // no record twice, none lost
        EXPECT_NEAR(windows[w].caption_start, windows[w - 1].caption_end, 1e-9);
    }
    EXPECT_EQ(windows.back().last, records.size() - 1);
    EXPECT_DOUBLE_EQ(windows.back().caption_end, kDay1 + 2);

    ReportSections sections{};
    Set(sections, ReportSection::Transients, true);
    const std::vector<ReportGraphJob> jobs =
        WindowGraphs(sections, ReportStrips{}, index, windows.back());
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].record, static_cast<int>(records.size()) - 1);
}

// Hours without records produce no window, so two hours of data, a two-day gap and 14:30 to 16:00
// give four windows. The window after the gap is captioned from 14:00 although its first record is
// at 14:30.
TEST(ReportWindowsTest, IntervalsWithoutRecordsAreSkipped) {
    RecordList records;
    AddEveryTenMinutes(records, kDay1 + 8 * kHour, kDay1 + 10 * kHour);
    AddEveryTenMinutes(records, kDay1 + 2 + 14 * kHour + 30 * kOneMinute, kDay1 + 2 + 16 * kHour);
    const ChartRecords index(records);
    ReportChoice choice;
    choice.begin_day = kDay1;
    choice.end_day = kDay1 + 2;
    choice.interval_index = 5; // 1 hour
    choice.force_limits = true;
    const ReportRange range = ComputeReportRange(choice, *MeasuredRecordSpan(records));
    const std::vector<ReportWindow> windows = AllWindows(index, range, GroupIntervalSpans()[5]);
    ASSERT_EQ(windows.size(), 4u); // 8-9, 9-10 and 14-15, 15-16 two days later
    EXPECT_NEAR(windows[1].end, kDay1 + 10 * kHour, 1e-9);
    // The first window after the gap names its own hour, not the gap.
    EXPECT_NEAR(windows[2].caption_start, kDay1 + 2 + 14 * kHour, 1e-7);
    EXPECT_NEAR(windows[2].caption_end, kDay1 + 2 + 15 * kHour, 1e-7);
    EXPECT_DOUBLE_EQ(records[windows[2].first]->Time, kDay1 + 2 + 14 * kHour + 30 * kOneMinute);
    EXPECT_EQ(windows.back().last, records.size() - 1);
    for (const ReportWindow& w : windows) // every window holds more than its opening record
        EXPECT_GT(w.last, w.first);
}

// A range entirely before the records, a zero interval, and an empty index each give no windows at
// all.
TEST(ReportWindowsTest, NoWindowOutsideTheRecordsOrWithoutAnInterval) {
    RecordList records;
    AddEveryTenMinutes(records, kDay1, kDay1 + 1);
    const ChartRecords index(records);
    const ReportRange before{kDay1 - 2, kDay1 - 1, kDay1 - 1.5};
    EXPECT_TRUE(AllWindows(index, before, 0.5).empty());
    const ReportRange whole{kDay1, kDay1 + 1, kDay1 + 0.5};
    EXPECT_TRUE(AllWindows(index, whole, 0.0).empty());
    EXPECT_TRUE(AllWindows(ChartRecords(RecordList{}), whole, 0.5).empty());
}

// Six values from 00:00 to 00:50 take indices 0 to 5, the transient 6 and the profile 7. The
// window ends at 7, so the records at two hours are left out. Jobs follow section order, and only
// the first job of a section carries the legend. Flicker strip 5 is dropped, and each present
// profile channel gets its own job on record 7.
TEST(ReportGraphs, ShownStripsInOrderWithOneLegendPerSection) {
    RecordList records;
    AddEveryTenMinutes(records, kDay1, kDay1 + kHour);
    Add(records, 'T', kDay1 + 0.3 * kHour);
    auto profile = std::make_unique<PerfilRMS>();
    profile->Time = kDay1 + 0.4 * kHour;
    profile->ProfilePresent[1] = 1;
    profile->ProfilePresent[5] = 1;
    records.push_back(std::move(profile));
    Add(records, 'M', kDay1 + 2 * kHour); // outside the window
    Add(records, 'T', kDay1 + 2 * kHour);
    const ChartRecords index(records);
    const ReportWindow window{0, records.size() - 3, kDay1, kDay1 + kHour, kDay1, kDay1 + kHour};

    ReportSections sections{};
    sections.fill(true);
    ReportStrips strips;
    strips.VoltageAmps = {1, 1, 0, 0, 1, 1, 0, 0};
    strips.Harmonics = {0, 1, 0, 1, 0, 0, 0, 0};
    strips.Flicker = {0, 1, 1, 0, 0, 1, 0, 0}; // strip 5 is no phase: not printed
    strips.Unbalance = true;
    const std::vector<ReportGraphJob> jobs = WindowGraphs(sections, strips, index, window);
    const int t = static_cast<int>(records.size()) - 4;
    const int r = t + 1;
    const std::vector<ReportGraphJob> expected{
        {ReportGraph::VoltageAmps, 0, -1, true},  {ReportGraph::VoltageAmps, 1, -1, false},
        {ReportGraph::VoltageAmps, 4, -1, false}, {ReportGraph::VoltageAmps, 5, -1, false},
        {ReportGraph::Harmonics, 1, -1, true},    {ReportGraph::Harmonics, 3, -1, false},
        {ReportGraph::Unbalance, 1, -1, false},   {ReportGraph::Flicker, 1, -1, true},
        {ReportGraph::Flicker, 2, -1, false},     {ReportGraph::Transient, 0, t, false},
        {ReportGraph::EventProfile, 1, r, false}, {ReportGraph::EventProfile, 5, r, false},
    };
    EXPECT_EQ(jobs, expected);

    Set(sections, ReportSection::VoltageAmps, false);
    // With voltage and amps switched off, the first job comes from harmonics.
    EXPECT_EQ(WindowGraphs(sections, strips, index, window).front().graph, ReportGraph::Harmonics);

    strips.VoltageAmps = {0, 1, 0, 1, 1, 0, 0, 0};
    // Whole-range statistics follow the voltage-and-amps strips, but of the ticked strips 1, 3 and
    // 4 only 1 and 3 are printed, followed by one dips-and-swells job.
    const std::vector<ReportGraphJob> whole = WholeRangeGraphs(sections, strips);
    const std::vector<ReportGraphJob> expected_whole{{ReportGraph::Statistics, 1, -1, false},
                                                     {ReportGraph::Statistics, 3, -1, false},
                                                     {ReportGraph::DipsSwells, 0, -1, false}};
    EXPECT_EQ(whole, expected_whole);
}

TEST(ReportGraphs, SampleRateFrequencyFromTheLastFrequencyRecord) {
    RecordList records;
    Add(records, 'T', kDay1);
    auto frequency = CreateRecord(tag::kFrecuencia);
    frequency->Time = kDay1 + kOneMinute;
    // The cast is valid because the record made for kFrecuencia is a Desequilibrio, as the records
    // test checks.
    static_cast<Desequilibrio&>(*frequency).Avg = 60.1f;
    records.push_back(std::move(frequency));
    Add(records, 'T', kDay1 + 2 * kOneMinute);
    const ChartRecords index(records);
    // Before any frequency record the rate is 50.0; from index 2 the last earlier frequency
    // record, 60.1, is used.
    EXPECT_DOUBLE_EQ(LastFrequencyAt(index, 0), 50.0);
    EXPECT_NEAR(LastFrequencyAt(index, 2), 60.1, 1e-5);
}

TEST(ReportGraphs, StatisticsIncrement) {
    const struct {
        double raw;
        double step;
    } cases[] = {{3, 2},         {7, 5},        {0.3, 0.5},   {1.5, 1},  {4000, 10000},
                 {0.004, 0.005}, {0.006, 0.01}, {1e6, 20000}, {0, 0.005}};
    // The span is 30 times raw, so raw is the value per division and step the increment expected
    // for it. A zero span and a NaN maximum both give 0.005.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(StatisticsIncrement(10, 10 + 30 * c.raw), c.step) << c.raw;
    EXPECT_DOUBLE_EQ(StatisticsIncrement(0, std::numeric_limits<double>::quiet_NaN()), 0.005);
}

} // namespace
} // namespace senvora
