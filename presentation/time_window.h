#pragma once
// The arithmetic of a data window's visible time window over its record list: the whole
// recording, the day lists of the "From" and "To" selectors, the scroll-bar positions and which
// zoom directions remain. Every function copes with an empty record list.

#include "model/records.h"
#include "platform/datetime.h"

#include <optional>
#include <vector>

namespace senvora {

struct TimeWindow {
    DateTime start = 0;
    DateTime end = 0;
    DateTime Width() const { return end - start; }
};

constexpr int kChartScrollRange = 500000;

// The day (integer part) of a date-time.
DateTime DayOf(DateTime time);

// First to last record whatever their codes; without records the first to last screen;
// nothing when both lists are empty. A last entry earlier than the first (an event that
// started before the one listed first) gives the same span the right way round.
std::optional<TimeWindow> WholeRecording(const RecordList& records, const BitmapList& screens);

// One entry per run of records on the same day, in record order (a day that recurs after
// another is listed again); each entry is the time of the run's first record.
std::vector<DateTime> RecordingDays(const RecordList& records);

// The same list taken record by record, so a pass that visits every record for another reason
// collects it on the way: on a long recording each pass costs a walk through all its memory.
class RecordingDayCollector {
public:
    void Add(DateTime time);
    std::vector<DateTime> Days;

private:
    DateTime last_day_ = 0; // the day of Days.back()
};

// The entry a day selector shows for `time`: the first entry whose day is not before the day
// of `time`, or the last entry when every listed day is earlier; -1 for an empty list.
int DaySelectorIndex(const std::vector<DateTime>& days, DateTime time);

// Index of the first record whose time is not before `start`.
std::optional<int> FirstRecordFrom(const RecordList& records, DateTime start);

// The chart scroll bar's position for a window start; nothing when the window is as wide as
// the recording (or there are no records).
std::optional<int> ChartScrollPosition(const RecordList& records, DateTime start, DateTime width);

// The window a chart scroll position gives, keeping its width; nothing without records.
std::optional<TimeWindow> ScrolledWindow(const RecordList& records, DateTime width, int position);

struct ZoomAvailability {
    bool zoom_in = false;
    bool zoom_out = false;
};
// With the whole recording shown zoom out is off and zoom in is on while the window is wider
// than one minute; otherwise zoom out is on and zoom in keeps `zoom_in_now`. Nothing without
// records.
std::optional<ZoomAvailability> ZoomAvailabilityFor(const RecordList& records, DateTime width,
                                                    bool zoom_in_now);

// Time of the last (searching backwards) / first record of `day` that is not a screen; 0 when
// there is none.
DateTime LastTimeOfDay(const RecordList& records, DateTime day);
DateTime FirstTimeOfDay(const RecordList& records, DateTime day);

// The spreadsheet scroll bar's maximum: records minus the rows the grid shows, never negative.
int GridScrollMaximum(std::size_t record_count, int visible_rows);

} // namespace senvora
