/*
 * Tests the planning of event navigation over a record list. PlanEventStep takes a page number, a
 * command, the records, a screen count and the window's EventCursors. It returns an EventStep that
 * says whether to move, gives the new cursors, and may give a window start, a grid position and
 * what to draw. Records builds one record per tag letter an hour apart from day 100, so TimeOf(i)
 * gives the expected time of index i. The later tests cover button enabling, clamping the window
 * to the last record, the measurement span and the day selectors.
 */
#include "presentation/event_navigation.h"

#include <gtest/gtest.h>

#include <string>

namespace senvora {
namespace {

// Page numbers, passed as the first argument of PlanEventStep and EventButtonsFor.
constexpr int kSpreadsheet = 1, kVoltage = 2, kTransients = 5, kHarmonics = 6, kScreens = 10,
              kProfiles = 12;

// One record per tag, record i at day 100 + i hours.
RecordList Records(const std::string& tags) {
    RecordList records;
    for (char tag : tags) {
        records.push_back(CreateRecord(tag));
        // size() - 1 is the index of the record just pushed, so record i sits at 100 + i/24 days.
        records.back()->Time = 100 + static_cast<double>(records.size() - 1) / 24;
    }
    return records;
}

// Uses the same spacing as Records, so expected window starts compare exactly.
double TimeOf(int index) {
    return 100 + index / 24.0;
}

// The cursors a data window holds after showing "MDMTMRMTPMRM".
EventCursors ShownCursors() {
    // In kMixed, 'D' is at index 1, 'T' at 3 and 7, 'R' at 5 and 10, and 'P' at 8. The event
    // bounds run from 1 to 10, the transient bounds from 3 to 7, and the profile bounds from 5 to
    // 10.
    EventCursors c;
    c.FirstEventIndex = 1;
    c.LastEventIndex = 10;
    c.FirstTransientIndex = 3;
    c.LastTransientIndex = 7;
    c.FirstProfileIndex = 5;
    c.LastProfileIndex = 10;
    c.TransientIndex = 3;
    c.ProfileIndex = 5;
    return c;
}
// The tag pattern that ShownCursors describes.
const char* const kMixed = "MDMTMRMTPMRM";

TEST(EventNavigation, EventsStepAndMoveTheWindowStart) {
    const RecordList records = Records(kMixed);
    // Each case sets only EventIndex, where -1 means there is no current event; from -1, First and
    // Next both land on the first event at 1.
    EventCursors c = ShownCursors();
    struct Case {
        EventCommand command;
        int from;
        int to;
    } cases[] = {
        {EventCommand::First, -1, 1},    {EventCommand::Next, -1, 1},
        {EventCommand::Next, 1, 3},      {EventCommand::Next, 3, 5},
        {EventCommand::Previous, 8, 7},  {EventCommand::Last, 1, 10},
        {EventCommand::Previous, 1, -1}, // nothing before
        {EventCommand::Next, 10, -1},    // nothing after
    };
    for (const Case& k : cases) {
        c.EventIndex = k.from;
        // The screen count is 0 because the voltage page does not step through screens.
        const EventStep step = PlanEventStep(kVoltage, k.command, records, 0, c);
        if (k.to < 0) {
            EXPECT_FALSE(step.move) << k.from;
            continue;
        }
        ASSERT_TRUE(step.move) << k.from;
        EXPECT_EQ(step.cursors.EventIndex, k.to);
        ASSERT_TRUE(step.windowStart);
        // A step on this page moves the window start to the chosen event's time and the grid to
        // its index.
        EXPECT_DOUBLE_EQ(*step.windowStart, TimeOf(k.to));
        EXPECT_EQ(step.gridPosition, k.to);
    }
}

TEST(EventNavigation, FirstEventThatIsATransientDrawsIt) {
    const RecordList records = Records("MTMD");
    EventCursors c;
    c.FirstEventIndex = 1;
    c.LastEventIndex = 3;
    // First lands on index 1, a 'T' in "MTMD", so the transient cursor follows and the step draws
    // that transient without asking for all channels.
    const EventStep step = PlanEventStep(kSpreadsheet, EventCommand::First, records, 0, c);
    EXPECT_EQ(step.cursors.TransientIndex, 1);
    EXPECT_EQ(step.draw, StepDraw::Transient);
    EXPECT_FALSE(step.allTransientChannels);
}

TEST(EventNavigation, TransientsPageMovesTheWindowOnlyBackwards) {
    const RecordList records = Records(kMixed);
    EventCursors c = ShownCursors();
    c.EventIndex = 1;
    c.TransientIndex = 7;

    // Previous from transient 7 reaches 3. Going backwards also moves the event cursor, the grid
    // and the window start to index 3, and all transient channels are drawn.
    EventStep next = PlanEventStep(kTransients, EventCommand::Previous, records, 0, c);
    ASSERT_TRUE(next.move);
    EXPECT_EQ(next.cursors.TransientIndex, 3);
    EXPECT_EQ(next.cursors.EventIndex, 3);
    EXPECT_EQ(next.windowStart, TimeOf(3));
    EXPECT_EQ(next.gridPosition, 3);
    EXPECT_TRUE(next.allTransientChannels);

    c.TransientIndex = 3;
    // Next reaches transient 7 but leaves the event cursor at 1 and gives neither a window start
    // nor a grid position.
    next = PlanEventStep(kTransients, EventCommand::Next, records, 0, c);
    ASSERT_TRUE(next.move);
    EXPECT_EQ(next.cursors.TransientIndex, 7);
    EXPECT_EQ(next.cursors.EventIndex, 1); // stays
    EXPECT_FALSE(next.windowStart);
    EXPECT_FALSE(next.gridPosition);

    // Last sets the event cursor and the grid to transient 7 but, like Next, gives no window
    // start.
    const EventStep last = PlanEventStep(kTransients, EventCommand::Last, records, 0, c);
    EXPECT_EQ(last.cursors.TransientIndex, 7);
    EXPECT_EQ(last.cursors.EventIndex, 7);
    EXPECT_EQ(last.gridPosition, 7);
    EXPECT_FALSE(last.windowStart); // stays

    // First moves back to transient 3 and, like Previous, moves the window start there.
    const EventStep first = PlanEventStep(kTransients, EventCommand::First, records, 0, c);
    EXPECT_EQ(first.cursors.TransientIndex, 3);
    EXPECT_EQ(first.windowStart, TimeOf(3));
    EXPECT_EQ(first.draw, StepDraw::Transient);
}

TEST(EventNavigation, ScreensAndProfiles) {
    const RecordList records = Records(kMixed);
    EventCursors c = ShownCursors();
    // BitmapIndex counts screens from 0, and the screen count (3 here) is the fourth argument.
    c.BitmapIndex = 0;
    // Previous at the first screen stays on it; Next at the last stays too.
    EventStep s = PlanEventStep(kScreens, EventCommand::Previous, records, 3, c);
    EXPECT_TRUE(s.move);
    EXPECT_EQ(s.cursors.BitmapIndex, 0);
    EXPECT_EQ(s.draw, StepDraw::Screen);
    EXPECT_FALSE(s.windowStart);
    // With three screens, Last lands on index 2, one less than the count.
    s = PlanEventStep(kScreens, EventCommand::Last, records, 3, c);
    EXPECT_EQ(s.cursors.BitmapIndex, 2);
    c.BitmapIndex = 2;
    s = PlanEventStep(kScreens, EventCommand::Next, records, 3, c);
    EXPECT_EQ(s.cursors.BitmapIndex, 2);
    // With no screens, Last does not move at all.
    EXPECT_FALSE(PlanEventStep(kScreens, EventCommand::Last, records, 0, c).move);

    // On the profiles page, Next from profile 5 reaches the profile at 10 and reports the one it
    // leaves in previousProfile.
    s = PlanEventStep(kProfiles, EventCommand::Next, records, 0, c);
    ASSERT_TRUE(s.move);
    EXPECT_EQ(s.previousProfile, 5);
    EXPECT_EQ(s.cursors.ProfileIndex, 10);
    EXPECT_EQ(s.draw, StepDraw::Profile);
    EXPECT_FALSE(s.windowStart);
}

TEST(EventNavigation, NothingToStepToDoesNothing) {
    const EventCursors none; // as shown for a data set without events
    const RecordList empty;
    const RecordList measurements = Records("MMMM");
    // Every page that has event buttons, with every command, is tried on an empty list and on a
    // list of only 'M' records, using default cursors.
    for (int page : {kSpreadsheet, kVoltage, kTransients, kScreens, kProfiles}) {
        for (EventCommand command : {EventCommand::First, EventCommand::Previous,
                                     EventCommand::Next, EventCommand::Last}) {
            EXPECT_FALSE(PlanEventStep(page, command, empty, 0, none).move) << page;
            EXPECT_FALSE(PlanEventStep(page, command, measurements, 0, none).move) << page;
        }
    }
    // A cursor left beyond the end of the list is not read past.
    EventCursors stale;
    // Index 40 lies beyond the four records.
    stale.EventIndex = 40;
    EXPECT_FALSE(PlanEventStep(kVoltage, EventCommand::Previous, measurements, 0, stale).move);
}

TEST(EventNavigation, ButtonsFollowThePageAndTheCursor) {
    EventCursors c = ShownCursors();
    // With no current event, First and Previous are off on every page. Next and Last are on for
    // the event pages but off for harmonics, page 0, and screens when there are zero screens.
    c.EventIndex = -1;
    struct Case {
        int page;
        int screens;
        bool firstPrevious;
        bool nextLast;
    } cases[] = {
        {kSpreadsheet, 0, false, true}, {kVoltage, 0, false, true},
        {kTransients, 0, false, true},  {kProfiles, 0, false, true},
        {kHarmonics, 0, false, false},  {0, 0, false, false},
        {kScreens, 0, false, false},
    };
    for (const Case& k : cases) {
        const EventButtonsState state = EventButtonsFor(k.page, c, k.screens);
        EXPECT_EQ(state.firstPrevious, k.firstPrevious) << k.page;
        EXPECT_EQ(state.nextLast, k.nextLast) << k.page;
    }
    // At the last event (10) and the last transient (7), Next and Last go off while First and
    // Previous come on.
    c.EventIndex = 10;
    c.TransientIndex = 7;
    c.BitmapIndex = 1;
    EXPECT_TRUE(EventButtonsFor(kVoltage, c, 0).firstPrevious);
    EXPECT_FALSE(EventButtonsFor(kVoltage, c, 0).nextLast);
    EXPECT_FALSE(EventButtonsFor(kTransients, c, 0).nextLast);
    // Screen 1 of 3 has screens on both sides; of 2, it is the last one, so Next and Last go off.
    EXPECT_TRUE(EventButtonsFor(kScreens, c, 3).firstPrevious);
    EXPECT_TRUE(EventButtonsFor(kScreens, c, 3).nextLast);
    EXPECT_FALSE(EventButtonsFor(kScreens, c, 2).nextLast);
}

TEST(EventNavigation, WindowEndsAtTheLastRecord) {
    const RecordList records = Records("MMMMM"); // 100 .. 100 + 4h
    // A two-hour window from TimeOf(1) ends at TimeOf(3), before the last record at TimeOf(4), so
    // it is left where it is.
    StepWindow w = WindowAfterStep(TimeOf(1), 2 / 24.0, records);
    EXPECT_FALSE(w.moved);
    EXPECT_DOUBLE_EQ(w.window.end, TimeOf(3));
    // From TimeOf(3) the window would end at TimeOf(5), past the last record, so the end is
    // clamped to TimeOf(4) and the start is pulled back to TimeOf(2) to keep the width.
    w = WindowAfterStep(TimeOf(3), 2 / 24.0, records);
    EXPECT_TRUE(w.moved);
    EXPECT_DOUBLE_EQ(w.window.end, TimeOf(4));
    EXPECT_DOUBLE_EQ(w.window.start, TimeOf(2));
    // With no records there is no last record to clamp against, so the window does not move.
    EXPECT_FALSE(WindowAfterStep(5, 1, RecordList{}).moved);

    // The result depends on the command, the flag and whether any records exist: Next with records
    // follows, Next on an empty list does not, First with the flag off does not, and Last with the
    // flag on does.
    EXPECT_TRUE(ChartScrollFollowsStep(EventCommand::Next, false, records));
    EXPECT_FALSE(ChartScrollFollowsStep(EventCommand::Next, false, RecordList{}));
    EXPECT_FALSE(ChartScrollFollowsStep(EventCommand::First, false, records));
    EXPECT_TRUE(ChartScrollFollowsStep(EventCommand::Last, true, records));
}

TEST(EventNavigation, MeasurementSpanNeverTurnsBack) {
    // An empty list has no span.
    EXPECT_FALSE(MeasurementSpan(RecordList{}));
    // In "DMMMD" the span runs from the first 'M' at index 1 to the last at index 3, skipping the
    // 'D' records at both ends.
    auto span = MeasurementSpan(Records("DMMMD"));
    ASSERT_TRUE(span);
    EXPECT_DOUBLE_EQ(span->start, TimeOf(1));
    EXPECT_DOUBLE_EQ(span->end, TimeOf(3));
    // Only events: the searches would give last-to-first; the records' own span is used.
    span = MeasurementSpan(Records("DPD"));
    ASSERT_TRUE(span);
    EXPECT_DOUBLE_EQ(span->start, TimeOf(0));
    EXPECT_DOUBLE_EQ(span->end, TimeOf(2));
    EXPECT_GE(span->width, 0);
}

TEST(EventNavigation, DaySelectorsMoveOneEndOfTheWindow) {
    // Records fall on days 10, 11 and 12, two on day 10, two on day 11 and one on day 12.
    RecordList records;
    for (double t : {10.25, 10.5, 11.25, 11.75, 12.5}) {
        records.push_back(CreateRecord(tag::kMedida));
        records.back()->Time = t;
    }
    const ZoomedWindow window{10.25, 10.5, 0.25};
    // From a day after the window's end: that day's first to its last record.
    auto w = WindowFromDay(records, 11.0, window);
    ASSERT_TRUE(w);
    EXPECT_DOUBLE_EQ(w->start, 11.25);
    EXPECT_DOUBLE_EQ(w->end, 11.75);
    // The width follows the new ends: 11.75 - 11.25 = 0.5.
    EXPECT_DOUBLE_EQ(w->width, 0.5);
    // From a day inside: only the start moves.
    w = WindowFromDay(records, 11.9, ZoomedWindow{10.25, 12.5, 2.25});
    ASSERT_TRUE(w);
    EXPECT_DOUBLE_EQ(w->start, 11.25);
    EXPECT_DOUBLE_EQ(w->end, 12.5);
    // Day 13 has no records, so no window is given.
    EXPECT_FALSE(WindowFromDay(records, 13, window));
    // To a day: the end moves to the day's last record; before the start the start follows.
    w = WindowToDay(records, 11.0, window);
    ASSERT_TRUE(w);
    EXPECT_DOUBLE_EQ(w->end, 11.75);
    EXPECT_DOUBLE_EQ(w->start, 10.25);
    // Day 10 ends at 10.5, before the window's start at 11.25, so the start moves to 10.25.
    w = WindowToDay(records, 10.0, ZoomedWindow{11.25, 12.5, 1.25});
    ASSERT_TRUE(w);
    EXPECT_DOUBLE_EQ(w->end, 10.5);
    EXPECT_DOUBLE_EQ(w->start, 10.25);
    // Day 9 has no records, so no window is given.
    EXPECT_FALSE(WindowToDay(records, 9, window));
}

} // namespace
} // namespace senvora
