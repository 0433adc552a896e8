#pragma once
// Where the event buttons, the zoom bounds and the day selectors take a data window's visible
// time window, decided over its record list without a window.

#include "model/records.h"
#include "platform/datetime.h"
#include "presentation/data_set_classification.h"
#include "presentation/zoom_steps.h"

#include <cstdint>
#include <optional>

namespace senvora {

enum class EventCommand { First, Previous, Next, Last };

// The data window's navigation cursors, over the bounds found when its data set was shown.
struct EventCursors : EventBounds {
    std::int32_t EventIndex = -1;
    std::int32_t TransientIndex = -1;
    std::int32_t BitmapIndex = -1;
    std::int32_t ProfileIndex = -1;
};

struct EventButtonsState {
    bool firstPrevious = false;
    bool nextLast = false;
};

// The event buttons are live only on the pages that step through something, and only in the
// directions where there is something left.
EventButtonsState EventButtonsFor(int page, const EventCursors& cursors, int screenCount);

enum class StepDraw { Nothing, Transient, Screen, Profile };

struct EventStep {
    // False when there is nothing to step to (no records, no events of the kind, no screens):
    // the command then leaves the window as it is.
    bool move = false;
    EventCursors cursors;
    std::optional<DateTime> windowStart;
    std::optional<int> gridPosition;
    StepDraw draw = StepDraw::Nothing;
    // Transients page: every channel of the transient is shown.
    bool allTransientChannels = false;
    // Event Profiles page: the profile whose strips go before the new one is drawn.
    std::int32_t previousProfile = -1;
};

// One event button on a page: the transients page steps through transients, the screens page
// through screens, the event profiles page through profiles, every other page through events.
EventStep PlanEventStep(int page, EventCommand command, const RecordList& records, int screenCount,
                        const EventCursors& cursors);

// After a step: the window keeps its width and is moved back to end at the last record when it
// would reach past it. `moved` tells whether that happened.
struct StepWindow {
    ZoomedWindow window;
    bool moved = false;
};
StepWindow WindowAfterStep(DateTime start, DateTime width, const RecordList& records);

// Whether the chart scroll bar follows the step.
bool ChartScrollFollowsStep(EventCommand command, bool moved, const RecordList& records);

// The span zoom out and restore keep to: first to last measurement; a data set without
// measurements (events only) keeps to its first and last record instead, so the window never
// turns back on itself. Nothing without records.
std::optional<ZoomedWindow> MeasurementSpan(const RecordList& records);

// The day selectors: the window after choosing `day` in "From" or "To"; nothing when the day
// has no record to move to.
std::optional<ZoomedWindow> WindowFromDay(const RecordList& records, DateTime day,
                                          const ZoomedWindow& window);
std::optional<ZoomedWindow> WindowToDay(const RecordList& records, DateTime day,
                                        const ZoomedWindow& window);

} // namespace senvora
