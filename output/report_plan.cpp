/*
 * Plans a printed report in the order the dialog uses it. ReportCalendar and OfferedSections fill
 * the dialog's lists from the records and their type counts, MeasuredRecordSpan gives the
 * recording's first and last measured times, and ComputeReportRange clamps the user's choice to
 * that span. ReportRangeHoldsRecords tells whether anything is left to print. ReportWindows then
 * walks the chart index with a cursor that only moves forward, and each Next call yields the next
 * group interval that holds a record. For each window WindowGraphs lists its graphs in print
 * order, and WholeRangeGraphs lists the graphs printed once for the whole range.
 */
#include "output/report_plan.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>

namespace senvora {

namespace {

// DateTime counts days, so an hour is a twenty-fourth of one; the interval spans and the range's
// hour offsets are built from it.
constexpr DateTime kHour = 1.0 / 24.0;

// Screens ('B') and records with no place in time count neither for the calendar nor for the span.
bool Measured(const BaseEvent& record) {
    return record.Tag != 'B' && HasPlaceInTime(record.Time);
}

// Adds the counts of the listed counters; OfferedSections compares the sum with zero, so one
// nonzero counter is enough to offer a section.
std::int64_t Sum(const TypeCountArray& counts, std::initializer_list<TypeCounter> counters) {
    std::int64_t sum = 0;
    for (TypeCounter c : counters)
        sum += counts[static_cast<std::size_t>(c)];
    return sum;
}

bool AnyOf(const TypeCountArray& counts, std::initializer_list<TypeCounter> counters) {
    return std::any_of(counters.begin(), counters.end(),
                       [&](TypeCounter c) { return counts[static_cast<std::size_t>(c)] != 0; });
}

// The positions of `tag` records between first and last (inclusive), from the tag index.
std::pair<PositionList::const_iterator, PositionList::const_iterator>
TagRange(const ChartRecords& records, char tag, std::size_t first, std::size_t last) {
    // The position lists must be ascending for the binary searches. lower_bound finds the first
    // position at or after first, and upper_bound the first one after last, so both ends are
    // inclusive: with positions {3, 8, 12}, first 4 and last 12, the range holds 8 and 12.
    const PositionList& positions = records.Positions(tag);
    auto begin = std::lower_bound(positions.begin(), positions.end(), first);
    auto end = std::upper_bound(begin, positions.end(), last);
    return {begin, end};
}

} // namespace

// The order is the dialog's: an index from DefaultGroupInterval or ReportChoice::interval_index
// picks its span here, 0 a week, 2 twelve hours.
std::array<DateTime, kGroupIntervalCount> GroupIntervalSpans() {
    return {7.0,       1.0,         0.5,         0.25,        0.125,
            kHour,     kHour / 2.0, kHour / 4.0, kHour / 6.0, kOneMinute * 5.0,
            kOneMinute};
}

// Exactly 420 seconds still takes entry 2.
int DefaultGroupInterval(double recording_interval_seconds) {
    return recording_interval_seconds > 420 ? 0 : 2;
}

std::vector<ReportDay> ReportCalendar(const RecordList& records) {
    // The map keeps the days ascending and each once; the bitset keeps each hour once, however
    // many records fall in it.
    std::map<DateTime, std::bitset<24>> days;
    auto last = days.end();
    for (const auto& record : records) {
        if (!Measured(*record))
            continue;
        // To the millisecond, as the day's text and the hour's are read: 09:59:59.9999 is 10:00.
        DateTime day = std::trunc(record->Time);
        double ms = std::round(std::fabs(record->Time - day) * kMsPerDay);
        // When rounding reaches a whole day, the record belongs to the next day at hour 0: a time
        // a tenth of a millisecond before midnight lands on the following day. For a negative
        // Time, trunc goes toward zero, so the day steps down instead.
        if (ms >= kMsPerDay) {
            day += record->Time < 0 ? -1 : 1;
            ms = 0;
        }
        // Records mostly come in time order: most land on the day met last.
        if (last == days.end() || last->first != day)
            last = days.try_emplace(day).first;
        const int hour = static_cast<int>(ms / 3600000.0);
        // The clamp keeps the bit index within the day's 24 hours.
        last->second.set(static_cast<std::size_t>(std::clamp(hour, 0, 23)));
    }
    std::vector<ReportDay> calendar;
    calendar.reserve(days.size());
    // Iterating the map and testing the bits in order gives the calendar its ascending days and
    // hours.
    for (const auto& [day, hours] : days) {
        ReportDay entry{day, {}};
        for (int h = 0; h < 24; ++h)
            if (hours.test(static_cast<std::size_t>(h)))
                entry.hours.push_back(h);
        calendar.push_back(std::move(entry));
    }
    return calendar;
}

// Each section is offered when any of its counters is nonzero. Statistics reads the Voltage and
// Amps counters without kCountJV and kCountJA, so a set with only those records offers Voltage and
// Amps but no statistics.
ReportSections OfferedSections(const TypeCountArray& n) {
    ReportSections s{};
    Set(s, ReportSection::VoltageAmps,
        Sum(n, {kCountMV, kCountMA, kCountGV, kCountGA, kCountQV, kCountQA, kCountmV, kCountmA,
                kCountdV, kCountdA, kCountJV, kCountJA}) > 0);
    Set(s, ReportSection::Statistics,
        Sum(n, {kCountMV, kCountMA, kCountGV, kCountGA, kCountQV, kCountQA, kCountmV, kCountmA,
                kCountdV, kCountdA}) > 0);
    Set(s, ReportSection::Transients, n[kCountT] > 0);
    Set(s, ReportSection::Harmonics, n[kCountA] > 0 || n[kCountH] > 0);
    Set(s, ReportSection::FrequencyUnbalance, n[kCountF] > 0 || n[kCountU] > 0 || n[kCountx] > 0);
    Set(s, ReportSection::Flicker, Sum(n, {kCountK, kCountL, kCountk, kCount5}) > 0);
    Set(s, ReportSection::Power,
        n[kCountW] > 0 || AnyOf(n, {kCountV, kCountC, kCount1, kCount2, kCount3}));
    Set(s, ReportSection::Energy, Sum(n, {kCountw, kCountv}) > 0);
    Set(s, ReportSection::MainsSignaling, Sum(n, {kCountO, kCounto, kCountN, kCountn}) > 0);
    Set(s, ReportSection::UnbalanceVA,
        n[kCountY] > 0 || n[kCountZ] > 0 || n[kCountX] > 0 || n[kCounty] > 0 || n[kCountz] > 0 ||
            n[kCount9] > 0);
    Set(s, ReportSection::EventProfiles, n[kCountR] > 0);
    Set(s, ReportSection::DipsSwells, Sum(n, {kCountI, kCountP, kCountD}) >= 1);
    return s;
}

// Minimum and maximum rather than first and last, so records out of time order still give the true
// span. The first measured record sets both ends; with none the result stays empty.
std::optional<RecordSpan> MeasuredRecordSpan(const RecordList& records) {
    std::optional<RecordSpan> span;
    for (const auto& record : records) {
        if (!Measured(*record))
            continue;
        if (!span) {
            span = RecordSpan{record->Time, record->Time};
            continue;
        }
        span->first = std::min(span->first, record->Time);
        span->last = std::max(span->last, record->Time);
    }
    return span;
}

ReportRange ComputeReportRange(const ReportChoice& choice, const RecordSpan& span) {
    // An index outside the list falls back to entry 2, the dialog's default.
    const int index = choice.interval_index >= 0 && choice.interval_index < kGroupIntervalCount
                          ? choice.interval_index
                          : 2;
    const DateTime interval = GroupIntervalSpans()[static_cast<std::size_t>(index)];
    ReportRange range;
    // The begin hour is added to the day's midnight, then raised to the first record when the
    // choice lies before it.
    range.start = choice.begin_day + choice.begin_hour * kHour;
    if (range.start < span.first)
        range.start = span.first;
    if (choice.force_limits) {
        // The boundary starts at the next midnight (for a week, seven days after the start's
        // midnight) and steps back by whole intervals while a full interval from the start still
        // ends before it. With six hours and a start at 09:00 it goes 24:00, 18:00, 12:00 and
        // stops, since 09:00 + 6 h is not before 12:00. A start at 06:00 also gets 12:00, a full
        // interval.
        DateTime boundary = std::trunc(range.start) + (index == 0 ? 7.0 : 1.0);
        // Half a second of tolerance gives a start on a boundary a whole first interval.
        while (range.start + interval + kOneSecond / 2 < boundary)
            boundary -= interval;
        range.first_window_end = boundary;
    } else {
        range.first_window_end = range.start + interval;
    }
    // End hour 23 gives 23:59:59 of the end day, then lowered to the last record.
    range.end = choice.end_day + choice.end_hour * kHour + 59 * kOneMinute + 59 * kOneSecond;
    if (range.end > span.last)
        range.end = span.last;
    // A range shorter than its first interval gets a single window that stops at the end.
    if (range.first_window_end > range.end)
        range.first_window_end = range.end;
    return range;
}

bool ReportRangeHoldsRecords(const ChartRecords& records, const ReportRange& range) {
    // The negated test also rejects a NaN bound.
    if (!(range.end > range.start))
        return false;
    // A record at or after the end does not stop the scan: it goes on to the last record, so any
    // later record inside the range still counts.
    for (std::size_t i = records.FirstCandidate(range.start); i < records.Size(); ++i) {
        if (records.Tag(i) == 'B' || !HasPlaceInTime(records.Time(i)) ||
            records.Time(i) < range.start)
            continue;
        if (records.Time(i) < range.end)
            return true;
    }
    return false;
}

ReportWindows::ReportWindows(const ChartRecords& records, const ReportRange& range,
                             DateTime interval)
    : records_(records), range_(range), interval_(interval), window_start_(range.start),
      window_end_(range.first_window_end) {
    // A non-positive or NaN interval, or an end before the start, yields no window at all.
    done_ = !(interval > 0) || !(range.end >= range.start);
}

bool ReportWindows::Usable(std::size_t i) const {
    return records_.Tag(i) != 'B' && HasPlaceInTime(records_.Time(i));
}

std::optional<ReportWindow> ReportWindows::Next() {
    if (done_)
        return std::nullopt;
    const std::size_t n = records_.Size();
    // Every record before the first candidate lies before the window start.
    std::size_t i = std::max(cursor_, records_.FirstCandidate(window_start_));
    while (i < n && (!Usable(i) || records_.Time(i) < window_start_))
        ++i;
    // No usable record is left, or the first one lies past the report end: the walk is over.
    if (i >= n || records_.Time(i) > range_.end) {
        done_ = true;
        return std::nullopt;
    }
    const DateTime opening = records_.Time(i);
    // A record exactly on the window end still opens the current window; window ends are
    // inclusive.
    if (opening > window_end_) {
        // A gap: the intervals before the record's own hold nothing and are not printed.
        window_end_ += std::ceil((opening - window_end_) / interval_) * interval_;
        window_start_ = window_end_ - interval_;
        while (window_end_ < opening) {
            window_start_ = window_end_;
            window_end_ += interval_;
        }
    }
    // The window takes usable records up to its end or the report end, whichever is earlier; the
    // first usable record past that limit ends it.
    const DateTime limit = std::min(window_end_, range_.end);
    std::size_t last = i;
    for (std::size_t j = i + 1; j < n; ++j) {
        if (!Usable(j))
            continue;
        if (records_.Time(j) > limit)
            break;
        last = j;
    }
    ReportWindow window;
    window.first = i;
    window.last = last;
    window.start = window_start_;
    window.end = window_end_;
    window.caption_start = window_start_;
    // At the report end the caption stops at the last record's time rather than at the interval's
    // end.
    window.caption_end = window_end_ >= range_.end ? records_.Time(last) : window_end_;

    // The next search starts after this window's last record and at the next interval. A window
    // that reaches the report end, or the end of the records, is the last one.
    cursor_ = last + 1;
    window_start_ = window_end_;
    window_end_ += interval_;
    if (window_start_ >= range_.end || cursor_ >= n)
        done_ = true;
    return window;
}

std::vector<ReportGraphJob> WindowGraphs(const ReportSections& sections, const ReportStrips& strips,
                                         const ChartRecords& records, const ReportWindow& window) {
    std::vector<ReportGraphJob> jobs;
    // Adds one job per shown strip of a section that is on; only the first shown strip gets the
    // legend, and only when legend is true.
    auto strip_section = [&](ReportSection section, ReportGraph graph, const ChannelFlags& shown,
                             int count, bool legend) {
        if (!Has(sections, section))
            return;
        bool first = true;
        for (int c = 0; c < count; ++c) {
            if (!shown[static_cast<std::size_t>(c)])
                continue;
            jobs.push_back({graph, c, -1, legend && first});
            first = false;
        }
    };
    strip_section(ReportSection::VoltageAmps, ReportGraph::VoltageAmps, strips.VoltageAmps,
                  kChannels, true);
    // The harmonics graphs share their orders: the first one's legend names them for all.
    strip_section(ReportSection::Harmonics, ReportGraph::Harmonics, strips.Harmonics, kChannels,
                  true);
    // The frequency and unbalance graphs take their strip of the Frequency/Unbalance page as
    // channel, 0 and 1.
    if (Has(sections, ReportSection::FrequencyUnbalance) && strips.Frequency)
        jobs.push_back({ReportGraph::Frequency, 0, -1, false});
    if (Has(sections, ReportSection::UnbalanceVA) && strips.Unbalance)
        jobs.push_back({ReportGraph::Unbalance, 1, -1, false});
    strip_section(ReportSection::Flicker, ReportGraph::Flicker, strips.Flicker, 4, true);
    strip_section(ReportSection::Power, ReportGraph::Power, strips.Power, 4, true);
    strip_section(ReportSection::Energy, ReportGraph::Energy, strips.Energy, 4, true);
    strip_section(ReportSection::MainsSignaling, ReportGraph::MainsSignaling, strips.MainsSignaling,
                  4, true);
    if (Has(sections, ReportSection::Transients)) {
        // One graph per 'T' record between the window's first and last record, found through the
        // tag index; the job keeps the record's position.
        const auto [begin, end] = TagRange(records, 'T', window.first, window.last);
        for (auto it = begin; it != end; ++it)
            jobs.push_back({ReportGraph::Transient, 0, static_cast<int>(*it), false});
    }
    if (Has(sections, ReportSection::EventProfiles)) {
        const auto [begin, end] = TagRange(records, 'R', window.first, window.last);
        for (auto it = begin; it != end; ++it) {
            // A record at an 'R' position that is not a PerfilRMS gives no graph.
            const auto* profile = dynamic_cast<const PerfilRMS*>(&records.Record(*it));
            if (profile == nullptr)
                continue;
            for (int e = 0; e < kChannels; ++e)
                if (profile->ProfilePresent[static_cast<std::size_t>(e)])
                    jobs.push_back({ReportGraph::EventProfile, e, static_cast<int>(*it), false});
        }
    }
    return jobs;
}

std::vector<ReportGraphJob> WholeRangeGraphs(const ReportSections& sections,
                                             const ReportStrips& strips) {
    std::vector<ReportGraphJob> jobs;
    // Statistics covers strips 0 to 3 only, though Voltage and Amps has eight.
    if (Has(sections, ReportSection::Statistics))
        for (int c = 0; c < 4; ++c)
            if (strips.VoltageAmps[static_cast<std::size_t>(c)])
                jobs.push_back({ReportGraph::Statistics, c, -1, false});
    if (Has(sections, ReportSection::DipsSwells))
        jobs.push_back({ReportGraph::DipsSwells, 0, -1, false});
    return jobs;
}

double LastFrequencyAt(const ChartRecords& records, std::size_t index) {
    const PositionList& positions = records.Positions('F');
    // upper_bound finds the first 'F' position after index, and stepping back visits the latest
    // ones at or before it. A position for which As<Desequilibrio> yields nothing is passed by for
    // the one before it.
    auto it = std::upper_bound(positions.begin(), positions.end(), index);
    while (it != positions.begin()) {
        --it;
        if (const auto* frequency = records.As<Desequilibrio>(*it))
            return frequency->Avg;
    }
    return 50.0;
}

double StatisticsIncrement(double axis_min, double axis_max) {
    static constexpr std::array<double, 20> kSteps{0.01, 0.02, 0.05, 0.1,  0.2,   0.5,  1,
                                                   2,    5,    10,   20,   50,    100,  200,
                                                   500,  1000, 2000, 5000, 10000, 20000};
    // One thirtieth of the span is the raw step. The negated test also sends a NaN or a reversed
    // span to 0.005.
    const double raw = (axis_max - axis_min) / 30.0;
    if (!(raw >= 0.005))
        return 0.005;
    if (!std::isfinite(raw))
        return kSteps.back();
    // The natural log times 1.45, truncated toward zero, plus 6 indexes the table. A span of 30
    // gives raw 1, position 6 and step 1. A span of 300 gives raw 10, 2.30 × 1.45 = 3.34, position
    // 9 and step 10. A span of 3 gives raw 0.1, position 3 and step 0.1. The clamp keeps very
    // large or small spans on the table's ends.
    const long position = static_cast<long>(std::trunc(std::log(raw) * 1.45)) + 6;
    return kSteps[static_cast<std::size_t>(std::clamp<long>(position, 0, kSteps.size() - 1))];
}

} // namespace senvora
