/*
 * Plans what the event buttons do on each page: which buttons are enabled, which record or screen
 * a step lands on, and how the cursors, visible time window and grid position change.
 * PlanEventStep dispatches by page to a step function. Each step function copies the cursors, aims
 * at a target through StepTarget and the record searches, and moves only when that target is a
 * record of the page's kind. WindowAfterStep, MeasurementSpan and the day functions then work out
 * time windows over the same records.
 */
#include "presentation/event_navigation.h"

#include <algorithm>

#include "model/record_searches.h"
#include "model/record_tags.h"
#include "presentation/pages.h"
#include "presentation/time_window.h"

namespace senvora {

namespace {

// The first flag says the cursor is past the first index, the second that it is before the last.
// For example, first 2, cursor 2 and last 9 give {false, true}.
EventButtonsState Between(std::int32_t first, std::int32_t current, std::int32_t last) {
    return {first < current, current < last};
}

bool IsRecordIndex(const RecordList& records, std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < records.size();
}

// A search that found nothing answers 0 as well, so the target is checked for its kind: a step
// only ever lands on a record of the kind the page steps through.
bool IsTransient(const RecordList& records, std::int32_t index) {
    return IsRecordIndex(records, index) && records[index]->Tag == tag::kTransitorio;
}
bool IsProfile(const RecordList& records, std::int32_t index) {
    return IsRecordIndex(records, index) && records[index]->Tag == tag::kPerfilRMS;
}
bool IsEvent(const RecordList& records, std::int32_t index) {
    return IsRecordIndex(records, index) && IsEventLetter(records[index]->Tag);
}

// The searches read the records below their start, so a start past the end is cut back.
std::int32_t SearchStart(const RecordList& records, std::int32_t index) {
    // For example, with 10 records a cursor of 15 searches from 10. A negative cursor is passed
    // through unchanged.
    const auto size = static_cast<std::int32_t>(records.size());
    return index > size ? size : index;
}

using RecordSearch = std::int32_t (*)(const RecordList&, std::int32_t);

// The record a step aims at: the kind's first or last index, or the search one step back or
// forward from the cursor.
std::int32_t StepTarget(EventCommand command, const RecordList& records, std::int32_t cursor,
                        std::int32_t first, std::int32_t last, RecordSearch previous,
                        RecordSearch next) {
    // First and Last use the stored bounds without searching; Previous and Next search from the
    // cursor.
    switch (command) {
    case EventCommand::First:
        return first;
    case EventCommand::Previous:
        return previous(records, SearchStart(records, cursor));
    case EventCommand::Next:
        return next(records, SearchStart(records, cursor));
    case EventCommand::Last:
        return last;
    }
    // Reached only for a command value outside the four. -1 is no record, so the caller's check
    // stops the step.
    return -1;
}

EventStep TransientStep(EventCommand command, const RecordList& records,
                        const EventCursors& cursors) {
    EventStep step;
    step.cursors = cursors;
    const std::int32_t k =
        StepTarget(command, records, cursors.TransientIndex, cursors.FirstTransientIndex,
                   cursors.LastTransientIndex, PreviousTransientIndex, NextTransientIndex);
    // On a miss the step keeps move false and the cursors exactly as they came in.
    if (!IsTransient(records, k))
        return step;
    step.move = true;
    step.cursors.TransientIndex = k;
    step.draw = StepDraw::Transient;
    step.allTransientChannels = true;
    // Next leaves the plain event cursor and the grid where they were; the other commands bring
    // both to the transient.
    if (command != EventCommand::Next) {
        step.cursors.EventIndex = k;
        step.gridPosition = k;
    }
    // Only First and Previous move the time window to the transient's time.
    if (command == EventCommand::First || command == EventCommand::Previous)
        step.windowStart = records[k]->Time;
    return step;
}

EventStep ScreenStep(EventCommand command, int screenCount, const EventCursors& cursors) {
    EventStep step;
    step.cursors = cursors;
    if (screenCount <= 0)
        return step;
    std::int32_t k = cursors.BitmapIndex;
    switch (command) {
    case EventCommand::First:
        k = 0;
        break;
    case EventCommand::Previous:
        if (k > 0)
            --k;
        break;
    case EventCommand::Next:
        // Next on the last screen, or Previous on the first, leaves k unchanged, yet the step
        // still moves and draws the same screen.
        if (k + 1 < screenCount)
            ++k;
        break;
    case EventCommand::Last:
        k = screenCount - 1;
        break;
    }
    // Catches a stored BitmapIndex out of range. For example, cursor 5 with 3 screens gives 4 on
    // Previous, so nothing moves.
    if (k < 0 || k >= screenCount)
        return step;
    step.move = true;
    step.cursors.BitmapIndex = k;
    step.draw = StepDraw::Screen;
    return step;
}

EventStep ProfileStep(EventCommand command, const RecordList& records,
                      const EventCursors& cursors) {
    EventStep step;
    step.cursors = cursors;
    const std::int32_t k =
        StepTarget(command, records, cursors.ProfileIndex, cursors.FirstProfileIndex,
                   cursors.LastProfileIndex, PreviousProfileIndex, NextProfileIndex);
    if (!IsProfile(records, k))
        return step;
    step.move = true;
    // The profile shown before the step is handed back alongside the new cursor.
    step.previousProfile = cursors.ProfileIndex;
    step.cursors.ProfileIndex = k;
    step.draw = StepDraw::Profile;
    return step;
}

EventStep PlainEventStep(EventCommand command, const RecordList& records,
                         const EventCursors& cursors) {
    EventStep step;
    step.cursors = cursors;
    const std::int32_t k = StepTarget(command, records, cursors.EventIndex, cursors.FirstEventIndex,
                                      cursors.LastEventIndex, PreviousEventIndex, NextEventIndex);
    if (!IsEvent(records, k))
        return step;
    step.move = true;
    step.cursors.EventIndex = k;
    step.windowStart = records[k]->Time;
    step.gridPosition = k;
    // Only a First that lands on a transient also sets the transient cursor and draws it.
    if (command == EventCommand::First && records[k]->Tag == tag::kTransitorio) {
        step.cursors.TransientIndex = k;
        step.draw = StepDraw::Transient;
    }
    return step;
}

} // namespace

EventButtonsState EventButtonsFor(int page, const EventCursors& cursors, int screenCount) {
    switch (page) {
    case kPageSpreadsheet:
    case kPageVoltageAmps:
        return Between(cursors.FirstEventIndex, cursors.EventIndex, cursors.LastEventIndex);
    case kPageTransients:
        return Between(cursors.FirstTransientIndex, cursors.TransientIndex,
                       cursors.LastTransientIndex);
    case kPageScreens:
        // For example, 3 screens with index 1 enable both flags, while no screens with index 0
        // enable neither.
        return {cursors.BitmapIndex > 0, cursors.BitmapIndex < screenCount - 1};
    case kPageProfiles:
        return Between(cursors.FirstProfileIndex, cursors.ProfileIndex, cursors.LastProfileIndex);
    default:
        return {};
    }
}

EventStep PlanEventStep(int page, EventCommand command, const RecordList& records, int screenCount,
                        const EventCursors& cursors) {
    switch (page) {
    case kPageTransients:
        return TransientStep(command, records, cursors);
    case kPageScreens:
        return ScreenStep(command, screenCount, cursors);
    case kPageProfiles:
        return ProfileStep(command, records, cursors);
    default:
        return PlainEventStep(command, records, cursors);
    }
}

StepWindow WindowAfterStep(DateTime start, DateTime width, const RecordList& records) {
    StepWindow result;
    result.window = {start, start + width, width};
    // The last record with a place in time ends the recording.
    auto last = std::find_if(records.rbegin(), records.rend(),
                             [](const auto& r) { return HasPlaceInTime(r->Time); });
    // Pulls a window that runs past the recording back inside it. For example, start 100, width 20
    // and a last timed record at 110 give end 110, start 90, and moved.
    if (last != records.rend() && result.window.end > (*last)->Time) {
        result.window.end = (*last)->Time;
        result.window.start = result.window.end - width;
        result.moved = true;
    }
    return result;
}

bool ChartScrollFollowsStep(EventCommand command, bool moved, const RecordList& records) {
    // First and Last scroll the chart only when the window was pulled back; Previous and Next
    // scroll whenever there are records.
    if (command == EventCommand::First || command == EventCommand::Last)
        return moved;
    return !records.empty();
}

std::optional<ZoomedWindow> MeasurementSpan(const RecordList& records) {
    if (records.empty())
        return std::nullopt;
    const std::int32_t first = FirstMeasurementIndex(records);
    const std::int32_t last = LastMeasurementIndex(records);
    ZoomedWindow span;
    // The measurement bounds are used only when the first is a real non-event record and both ends
    // have a place in time; otherwise the whole recording's window is used.
    if (IsRecordIndex(records, first) && !IsEventLetter(records[first]->Tag) &&
        HasPlaceInTime(records[first]->Time) && HasPlaceInTime(records[last]->Time)) {
        span.start = records[first]->Time;
        span.end = records[last]->Time;
    } else if (const std::optional<TimeWindow> whole = WholeRecording(records, {})) {
        span.start = whole->start;
        span.end = whole->end;
    } else {
        return std::nullopt;
    }
    span.width = span.end - span.start;
    return span;
}

std::optional<ZoomedWindow> WindowFromDay(const RecordList& records, DateTime day,
                                          const ZoomedWindow& window) {
    const DateTime dayStart = DayOf(day);
    for (const auto& record : records) {
        // Screen records and records before the day's start are skipped; the first remaining
        // record in list order starts the window.
        if (record->Tag == tag::kMapaDeBits || record->Time < dayStart)
            continue;
        ZoomedWindow result = window;
        result.start = record->Time;
        // When the new start reaches the old end, the end moves to the last time of the start's
        // day, so the width stays positive.
        if (result.start >= result.end)
            result.end = LastTimeOfDay(records, DayOf(result.start));
        result.width = result.end - result.start;
        return result;
    }
    return std::nullopt;
}

std::optional<ZoomedWindow> WindowToDay(const RecordList& records, DateTime day,
                                        const ZoomedWindow& window) {
    const DateTime wanted = DayOf(day);
    // Walks backwards to the last non-screen record on the wanted day, which becomes the window's
    // end.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        const BaseEvent& record = **it;
        if (record.Tag == tag::kMapaDeBits || DayOf(record.Time) != wanted)
            continue;
        ZoomedWindow result = window;
        result.end = record.Time;
        // When the old start is not before the new end, the start moves to the first time of that
        // day.
        if (result.start >= result.end)
            result.start = FirstTimeOfDay(records, DayOf(result.end));
        result.width = result.end - result.start;
        return result;
    }
    return std::nullopt;
}

} // namespace senvora
