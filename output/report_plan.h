#pragma once
// What a printed report decides before it draws anything: the days and hours the report dialog
// offers, the sections it offers for a data set, the range the user chose, the group intervals
// ("windows") the range is cut into, and the graphs each window and the whole range print.
// Windows are found through the chart index, so a report over a long recording walks its
// records once.

#include "charts/chart_records.h"
#include "model/records.h"
#include "platform/datetime.h"
#include "presentation/data_set_classification.h"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace senvora {

// ---- The dialog's lists --------------------------------------------------------------------

// Spans of the group-interval entries in days: 1 week, 1 day, 12, 6, 3 and 1 hours, 30, 15,
// 10, 5 and 1 minutes.
inline constexpr int kGroupIntervalCount = 11;
std::array<DateTime, kGroupIntervalCount> GroupIntervalSpans();
// The entry chosen for a recording interval: "1 Week" above 420 seconds, else "12 Hours".
int DefaultGroupInterval(double recording_interval_seconds);

// A day on which a record lies (its midnight) and the hours (0..23) in which one does.
struct ReportDay {
    DateTime day = 0;
    std::vector<int> hours;
    bool operator==(const ReportDay&) const = default;
};
// The days of the records, ascending and each once, with their hours ascending and each once.
// Screens and records with no place in time are passed by.
std::vector<ReportDay> ReportCalendar(const RecordList& records);

// The report's sections, one per check box of the dialog.
enum class ReportSection {
    VoltageAmps,
    FrequencyUnbalance,
    UnbalanceVA,
    Flicker,
    Harmonics,
    Power,
    Energy,
    MainsSignaling,
    DipsSwells,
    Statistics,
    Transients,
    EventProfiles,
};
inline constexpr int kReportSections = 12;
using ReportSections = std::array<bool, kReportSections>;

inline bool Has(const ReportSections& sections, ReportSection section) {
    return sections[static_cast<std::size_t>(section)];
}
inline void Set(ReportSections& sections, ReportSection section, bool on) {
    sections[static_cast<std::size_t>(section)] = on;
}

// The sections a data set has data for. Event Profiles needs an RMS profile ('R'); Dips and
// Swells any dip, swell or interruption.
ReportSections OfferedSections(const TypeCountArray& counts);

// ---- The range -----------------------------------------------------------------------------

struct ReportChoice {
    DateTime begin_day = 0; // midnight
    int begin_hour = 0;
    DateTime end_day = 0;
    int end_hour = 23;
    int interval_index = 2; // position in GroupIntervalSpans()
    bool force_limits = false;
};

struct ReportRange {
    DateTime start = 0;
    DateTime end = 0;
    DateTime first_window_end = 0;
};

// The earliest and latest time of a record that is not a screen; nothing when no record has a
// place in time.
struct RecordSpan {
    DateTime first = 0;
    DateTime last = 0;
};
std::optional<RecordSpan> MeasuredRecordSpan(const RecordList& records);

// The chosen range, clamped to the recording: the start no earlier than the first record, the
// end (the end hour's last second) no later than the last one. With forced limits the first
// window ends on the day's (or, for "1 Week", the week's) interval boundary counted from
// midnight, no later than one full interval after the start; a start on a boundary gets a full
// interval. The first window never ends after the report end.
ReportRange ComputeReportRange(const ReportChoice& choice, const RecordSpan& span);

// Whether the range holds a record to report (not a screen, with a place in time): one at or
// after its start and before its end. A range that has shrunk to one instant, such as the hour
// of the recording's last record alone, holds none: its graphs would span no time.
bool ReportRangeHoldsRecords(const ChartRecords& records, const ReportRange& range);

// ---- The windows -----------------------------------------------------------------------------

struct ReportWindow {
    std::size_t first = 0; // the record that opened the window
    std::size_t last = 0;  // the window's last record (inclusive)
    DateTime start = 0;    // the group interval
    DateTime end = 0;
    DateTime caption_start = 0;
    DateTime caption_end = 0; // the interval's end, or the last record's time at the report end
};

// Cuts the report range into group intervals and yields those that hold a record, in order.
// A window opens at the first record (not a screen, with a place in time) at or after its
// start, found by binary search; it holds the records up to the first one after its end (or
// after the report end), so the recording's last record is included. Intervals without a
// record are skipped: the next window is the interval that holds the next record.
class ReportWindows {
public:
    ReportWindows(const ChartRecords& records, const ReportRange& range, DateTime interval);
    std::optional<ReportWindow> Next();

private:
    bool Usable(std::size_t i) const;

    const ChartRecords& records_;
    ReportRange range_;
    DateTime interval_;
    DateTime window_start_;
    DateTime window_end_;
    std::size_t cursor_ = 0;
    bool done_ = false;
};

// ---- The graphs ------------------------------------------------------------------------------

enum class ReportGraph {
    VoltageAmps,
    Harmonics,
    Frequency,
    Unbalance,
    Flicker,
    Power,
    Energy,
    MainsSignaling,
    Transient,
    EventProfile,
    Statistics,
    DipsSwells,
};

struct ReportGraphJob {
    ReportGraph graph = ReportGraph::VoltageAmps;
    int channel = 0; // channel or strip; for a profile the profile's channel
    int record = -1; // the transient or profile shown
    bool legend = false;
    bool operator==(const ReportGraphJob&) const = default;
};

// Which strips of the data window's pages the user sees: the report prints the same ones.
struct ReportStrips {
    ChannelFlags VoltageAmps{};
    ChannelFlags Harmonics{};
    bool Frequency = false; // strip 0 of the Frequency/Unbalance page
    bool Unbalance = false; // strip 1
    ChannelFlags Flicker{};
    ChannelFlags Power{};
    ChannelFlags Energy{};
    ChannelFlags MainsSignaling{};
};

// The graphs of one window, in print order. Per-phase pages (flicker, power, energy, mains
// signalling) have strips 0 to 3; voltage and amps and harmonics 0 to 7. The first graph of a
// strip section carries the legend. Transients and profiles are the 'T' and 'R' records of the
// window, one graph per transient and one per channel present in a profile.
std::vector<ReportGraphJob> WindowGraphs(const ReportSections& sections, const ReportStrips& strips,
                                         const ChartRecords& records, const ReportWindow& window);

// The whole-range graphs: statistics of the shown voltage and amps strips 0 to 3, then the
// dips and swells classes.
std::vector<ReportGraphJob> WholeRangeGraphs(const ReportSections& sections,
                                             const ReportStrips& strips);

// The mains frequency measured last at or before record `index` ('F' record average), 50 Hz
// when there is none; found through the index of 'F' records.
double LastFrequencyAt(const ChartRecords& records, std::size_t index);

// The statistics chart's left-axis step for a value span: the step from the 1-2-5 table
// 0.01 .. 20000 nearest the span / 30, 0.005 below 0.005; spans beyond the table take its
// ends.
double StatisticsIncrement(double axis_min, double axis_max);

} // namespace senvora
