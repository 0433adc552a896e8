#include "charts/reduction.h"

#include "charts/column_thinning.h"
#include "charts/display_step.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <string_view>
#include <vector>

namespace senvora {

namespace {

constexpr double kMeasurementEpsilon = 10.0 / kMsPerDay; // 10 ms
constexpr double kUnbalanceEpsilon = 1e-6;               // a day's millionth
constexpr double kEnergyEpsilon = 1e-6;
constexpr double kNoMinimum = 4e13;
constexpr double kNoRapidChange = 4e11;

bool ValidChannel(int channel) {
    return channel >= 0 && channel < kChannels;
}

double Divisor(const ExponentRow& row, int channel) {
    return std::pow(10.0, row[static_cast<std::size_t>(channel)]);
}

// Codes whose values a strip shows in its unit's thousands or millions.
bool IsScaledCode(char code) {
    return std::string_view("MGQmdWVCwvOo").find(code) != std::string_view::npos;
}

// The first record of the list, from `from` on, whose tag is `tag` and that `accept` takes;
// records.Size() when there is none. The search looks only at records of that tag.
template <class Accept>
std::size_t FirstOfTag(const ChartRecords& records, DateTime from, char tag, Accept accept) {
    const auto& positions = records.Positions(tag);
    const std::size_t start = records.FirstCandidate(from);
    auto it = std::lower_bound(positions.begin(), positions.end(), start);
    for (; it != positions.end(); ++it)
        if (records.Time(*it) >= from && accept(*it))
            return *it;
    return records.Size();
}

bool Within(DateTime t, DateTime from, DateTime to) {
    return t >= from && t <= to;
}

// Calls `visit` for every record of `tag` in [begin, end).
template <class Visit>
void ForEachOfTag(const ChartRecords& records, char tag, std::size_t begin, std::size_t end,
                  Visit visit) {
    const auto& positions = records.Positions(tag);
    for (auto it = std::lower_bound(positions.begin(), positions.end(), begin);
         it != positions.end() && *it < end; ++it)
        visit(static_cast<std::size_t>(*it));
}

// The entries of a stamp order whose records are stamped in [from, to], in list order. An event
// that began before another but ended after it is listed after it: only then are the entries
// sorted, in a list of their own.
class StampedInWindow {
public:
    StampedInWindow(const ChartRecords::StampOrder& order, DateTime from, DateTime to)
        : positions_(order.Positions.data()) {
        const auto& times = order.Times;
        const auto first = std::lower_bound(times.begin(), times.end(), from);
        at_ = static_cast<std::size_t>(first - times.begin());
        end_ = static_cast<std::size_t>(std::upper_bound(first, times.end(), to) - times.begin());
        if (std::is_sorted(positions_ + at_, positions_ + end_))
            return;
        sorted_.resize(end_ - at_);
        std::iota(sorted_.begin(), sorted_.end(), at_);
        std::sort(sorted_.begin(), sorted_.end(),
                  [this](std::size_t a, std::size_t b) { return positions_[a] < positions_[b]; });
        at_ = 0;
        end_ = sorted_.size();
    }
    std::size_t Count() const { return end_ - at_; }
    bool More() const { return at_ != end_; }
    // The next entry, and its record's position.
    std::size_t Entry() const { return sorted_.empty() ? at_ : sorted_[at_]; }
    std::uint32_t Position() const { return positions_[Entry()]; }
    void Skip() { ++at_; }

private:
    const std::uint32_t* positions_;
    std::size_t at_ = 0;
    std::size_t end_ = 0;
    std::vector<std::size_t> sorted_;
};

// Calls `visit` with the stamp order and the entry of every event of two stamp orders stamped
// in [from, to], in list order, after `reserve` with their count. Events are listed when they
// end but stamped when they begin, so no stretch of the list holds a window's events: the
// orders by stamp find them, and cost the events inside it alone.
template <class Visit, class Reserve>
void ForEachEventStampedIn(const ChartRecords::StampOrder& a, const ChartRecords::StampOrder& b,
                           DateTime from, DateTime to, Visit visit, Reserve reserve) {
    if (!(from <= to))
        return;
    StampedInWindow in_a(a, from, to);
    StampedInWindow in_b(b, from, to);
    reserve(in_a.Count() + in_b.Count());
    for (;;) {
        const bool more_a = in_a.More();
        const bool more_b = in_b.More();
        if (!more_a && !more_b)
            return;
        const bool take_a = more_a && (!more_b || in_a.Position() < in_b.Position());
        StampedInWindow& next = take_a ? in_a : in_b;
        visit(take_a ? a : b, next.Entry());
        next.Skip();
    }
}

// The positions of one tag's records, visited in list order up to a limit that only grows.
class TagCursor {
public:
    TagCursor(const ChartRecords& records, char tag, std::size_t begin)
        : positions_(records.Positions(tag)),
          at_(static_cast<std::size_t>(
              std::lower_bound(positions_.begin(), positions_.end(), begin) - positions_.begin())) {
    }

    // Calls `visit` with every position of the tag before `limit` not visited yet, and with
    // its rank among the tag's positions.
    template <class Visit> void VisitBefore(std::size_t limit, Visit visit) {
        for (; at_ < positions_.size() && positions_[at_] < limit; ++at_)
            visit(static_cast<std::size_t>(positions_[at_]), at_);
    }
    // How many positions of the tag lie before `limit`, from the cursor on.
    std::size_t CountBefore(std::size_t limit) const {
        return static_cast<std::size_t>(
            std::lower_bound(positions_.begin() + static_cast<std::ptrdiff_t>(at_),
                             positions_.end(), limit) -
            (positions_.begin() + static_cast<std::ptrdiff_t>(at_)));
    }

private:
    const PositionList& positions_;
    std::size_t at_;
};

// The bucket walk that measurements and unbalance share: a bucket opens at a record, closes
// at the first record of any kind at or after its end, and emits when it counted something.
struct Bucket {
    double sum = 0;
    double low = kNoMinimum;
    double high = -kNoMinimum;
    int count = 0;

    void Add(double mn, double mx, double avg) {
        sum += avg;
        low = std::min(low, mn);
        high = std::max(high, mx);
        ++count;
    }
};

template <class Sample, class Emit, class Reserve>
void WalkBuckets(const ChartRecords& records, DateTime from, DateTime to, char code,
                 DateTime interval, double epsilon, Sample sample, Emit flush, Reserve reserve) {
    const std::size_t first = FirstOfTag(records, from, code, [](std::size_t) { return true; });
    if (first >= records.Size())
        return;
    const DateTime step = ChooseDisplayStep(to - from, interval);
    const std::size_t end = records.WalkEnd(first, from, to);
    TagCursor of_kind(records, code, first);
    {
        // At most one bucket per record of the kind, and per step of the window.
        const double steps = (to - from) / step + 2;
        reserve(static_cast<std::size_t>(std::min(static_cast<double>(of_kind.CountBefore(end)),
                                                  std::max(0.0, std::min(steps, 1e7)))));
    }
    // Only the records that close buckets and those of the kind are read; the search skips
    // the others.
    std::size_t open = first;
    DateTime bucket_end = records.Time(first) + step - epsilon;
    Bucket bucket;
    std::size_t last_span = 1; // records in the last bucket: the likely length of the next
    for (;;) {
        const std::size_t close =
            records.NextAtOrAfter(open + 1, end, bucket_end, open + last_span);
        last_span = close - open;
        of_kind.VisitBefore(close, [&](std::size_t i, std::size_t rank) {
            if (records.Time(i) >= from)
                sample(i, rank, bucket);
        });
        if (close >= end)
            break;
        if (bucket.count != 0)
            flush(bucket_end - step, bucket);
        bucket = Bucket{};
        bucket_end = records.Time(close) + step - epsilon;
        open = close;
    }
    if (bucket.count != 0)
        flush(bucket_end - step, bucket);
}

bool AllFinite(double a, double b, double c) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
}

} // namespace

namespace {

// Calls `take` with the stamp and the scaled min, max and avg of every display step, after
// `reserve` with the most steps there can be.
template <class Emit, class Reserve>
void ReduceMeasurement(const ChartRecords& records, DateTime from, DateTime to, char code,
                       int channel, DateTime interval, const ExponentRow& row, Emit take,
                       Reserve reserve) {
    const double divisor = IsScaledCode(code) ? Divisor(row, channel) : 1.0;
    const ReadingList& readings = records.Readings(code, channel);
    WalkBuckets(
        records, from, to, code, interval, kMeasurementEpsilon,
        [&](std::size_t, std::size_t rank, Bucket& bucket) {
            if (rank >= readings.size())
                return;
            const ChannelReading& m = readings[rank];
            if (m.Present && AllFinite(m.Min, m.Max, m.Avg))
                bucket.Add(m.Min, m.Max, m.Avg);
        },
        [&](DateTime stamp, const Bucket& bucket) {
            // Dividing by one changes nothing, and the divisions are most of a year's walk:
            // most buckets hold one record of an unscaled quantity.
            const double avg = bucket.count == 1 ? bucket.sum : bucket.sum / bucket.count;
            if (divisor == 1.0)
                take(stamp, static_cast<float>(bucket.low), static_cast<float>(bucket.high),
                     static_cast<float>(avg));
            else
                take(stamp, static_cast<float>(bucket.low / divisor),
                     static_cast<float>(bucket.high / divisor), static_cast<float>(avg / divisor));
        },
        reserve);
}

} // namespace

std::vector<TrendPoint> ReduceMeasurementTrend(const ChartRecords& records, DateTime from,
                                               DateTime to, char code, int channel,
                                               DateTime interval, const ExponentRow& row) {
    std::vector<TrendPoint> out;
    if (!ValidChannel(channel))
        return out;
    ReduceMeasurement(
        records, from, to, code, channel, interval, row,
        [&](DateTime stamp, float low, float high, float avg) {
            out.push_back({stamp, low, high, avg});
        },
        [&](std::size_t n) { out.reserve(n); });
    return out;
}

std::vector<Medida> ReduceMeasurementSeries(const ChartRecords& records, DateTime from, DateTime to,
                                            char code, int channel, DateTime interval,
                                            const ExponentRow& row) {
    std::vector<Medida> out;
    if (!ValidChannel(channel))
        return out;
    const auto c = static_cast<std::size_t>(channel);
    ReduceMeasurement(
        records, from, to, code, channel, interval, row,
        [&](DateTime stamp, float low, float high, float avg) {
            Medida& m = out.emplace_back();
            m.Time = stamp;
            m.Min[c] = low;
            m.Max[c] = high;
            m.Avg[c] = avg;
            m.Present[c] = 1;
        },
        [&](std::size_t n) { out.reserve(n); });
    return out;
}

std::vector<Desequilibrio> ReduceUnbalanceSeries(const ChartRecords& records, DateTime from,
                                                 DateTime to, char code, DateTime interval) {
    std::vector<Desequilibrio> out;
    WalkBuckets(
        records, from, to, code, interval, kUnbalanceEpsilon,
        [&](std::size_t i, std::size_t, Bucket& bucket) {
            const Desequilibrio* u = records.As<Desequilibrio>(i);
            if (u != nullptr && u->Present[0] && AllFinite(u->Min, u->Max, u->Avg))
                bucket.Add(u->Min, u->Max, u->Avg);
        },
        [&](DateTime stamp, const Bucket& bucket) {
            Desequilibrio& u = out.emplace_back();
            u.Tag = code;
            u.Time = stamp;
            u.Min = static_cast<float>(bucket.low);
            u.Max = static_cast<float>(bucket.high);
            u.Avg = static_cast<float>(bucket.sum / bucket.count);
            u.Present[0] = 1;
        },
        [&](std::size_t n) { out.reserve(n); });
    return out;
}

namespace {

// Calls `take` with the stamp and the scaled energy of every bucket of the aggregation
// interval after the first, in time order.
template <class Take>
void WalkEnergyBuckets(const ChartRecords& records, DateTime from, DateTime to, char code,
                       int channel, DateTime aggregation, const ExponentRow& row, Take take) {
    if (!ValidChannel(channel) || !std::isfinite(aggregation))
        return;
    const std::size_t first = FirstOfTag(records, from, code, [](std::size_t) { return true; });
    if (first >= records.Size())
        return;
    const double divisor = Divisor(row, channel);
    const std::size_t end = records.WalkEnd(first, from, to);
    DateTime bucket_end = records.Time(first) + aggregation - kEnergyEpsilon;
    double previous = 0;
    double current = 0;
    bool first_bucket = true;
    auto close = [&] {
        if (!first_bucket)
            take(bucket_end - aggregation, static_cast<float>((current - previous) / divisor));
        first_bucket = false;
    };
    // The counters come from the index's compact readings, not from the records themselves.
    const ReadingList& readings = records.Readings(code, channel);
    TagCursor(records, code, first).VisitBefore(end, [&](std::size_t i, std::size_t rank) {
        if (rank >= readings.size())
            return;
        const ChannelReading& m = readings[rank];
        const DateTime t = records.Time(i);
        if (!m.Present || t < from || !std::isfinite(m.Max))
            return;
        if (t >= bucket_end) {
            close();
            bucket_end = t + aggregation - kEnergyEpsilon;
            previous = current;
        }
        current = m.Max;
    });
    if (!first_bucket)
        close();
}

} // namespace

std::vector<TrendPoint> AggregateEnergyTrend(const ChartRecords& records, DateTime from,
                                             DateTime to, char code, int channel,
                                             DateTime aggregation, const ExponentRow& row,
                                             int columns) {
    std::vector<TrendPoint> out;
    ColumnThinning thinning(from, to, columns, out);
    WalkEnergyBuckets(records, from, to, code, channel, aggregation, row,
                      [&](DateTime stamp, float energy) {
                          thinning.Add({stamp, energy, energy, energy});
                      });
    thinning.Finish();
    return out;
}

std::vector<VRT> ReduceRapidChanges(const ChartRecords& records, DateTime from, DateTime to,
                                    int channel, DateTime interval, const ExponentRow& row) {
    std::vector<VRT> out;
    if (!ValidChannel(channel))
        return out;
    auto of_channel = [&](std::size_t i) {
        const VRT* v = records.As<VRT>(i);
        return v != nullptr && v->Channel == channel;
    };
    const std::size_t first = FirstOfTag(records, from, tag::kVRT, of_channel);
    if (first >= records.Size() || records.Time(first) > to)
        return out;
    const double divisor = Divisor(row, channel);
    const DateTime step = ChooseDisplayStep(to - from, interval);
    const std::size_t end = records.WalkEnd(first, from, to);
    TagCursor changes(records, tag::kVRT, first);
    DateTime bucket_end = records.Time(first) + step;
    double lowest = kNoRapidChange;
    int count = 0;
    auto flush = [&] {
        VRT& v = out.emplace_back();
        v.Time = bucket_end - step;
        v.Channel = static_cast<std::uint8_t>(channel);
        v.Value = static_cast<float>(lowest / divisor);
    };
    auto take = [&](std::size_t i) {
        if (records.Time(i) >= from && of_channel(i)) {
            const double value = records.As<VRT>(i)->Value;
            if (std::isfinite(value)) {
                lowest = std::min(lowest, value);
                ++count;
            }
        }
    };
    std::size_t open = first;
    for (;;) {
        const std::size_t close = records.NextAtOrAfter(open, end, bucket_end);
        // The record that closes a bucket still belongs to it.
        changes.VisitBefore(close < end ? close + 1 : end,
                            [&](std::size_t i, std::size_t) { take(i); });
        if (close >= end)
            break;
        if (count != 0)
            flush();
        count = 0;
        lowest = kNoRapidChange;
        bucket_end = records.Time(close) + step;
        open = close + 1;
    }
    if (count != 0)
        flush();
    return out;
}

std::vector<Transitorio> ReduceTransients(const ChartRecords& records, DateTime from, DateTime to,
                                          int channel, DateTime interval) {
    std::vector<Transitorio> out;
    if (!ValidChannel(channel))
        return out;
    const auto c = static_cast<std::size_t>(channel);
    auto of_channel = [&](std::size_t i) {
        const Transitorio* tr = records.As<Transitorio>(i);
        return tr != nullptr && tr->Present[c];
    };
    const std::size_t first = FirstOfTag(records, from, tag::kTransitorio, of_channel);
    if (first >= records.Size() || records.Time(first) > to)
        return out;
    const DateTime step = ChooseDisplayStep(to - from, interval);
    const std::size_t end = records.WalkEnd(first, from, to);
    TagCursor transients(records, tag::kTransitorio, first);
    DateTime bucket_end = records.Time(first) + step;
    DateTime last = 0;
    int count = 0;
    auto flush = [&] {
        Transitorio& tr = out.emplace_back();
        tr.Time = last;
        tr.Present[c] = 1;
    };
    auto take = [&](std::size_t i) {
        const DateTime t = records.Time(i);
        if (t >= from && of_channel(i)) {
            ++count;
            last = t;
        }
    };
    // A record at or past the bucket end advances it by one step, before it is counted.
    std::size_t search_from = first;
    for (;;) {
        const std::size_t close = records.NextAtOrAfter(search_from, end, bucket_end);
        transients.VisitBefore(close, [&](std::size_t i, std::size_t) { take(i); });
        if (close >= end)
            break;
        if (count != 0)
            flush();
        count = 0;
        bucket_end += step;
        search_from = close + 1;
    }
    if (count != 0)
        flush();
    return out;
}

std::vector<Dip> CollectDipsAndSwells(const ChartRecords& records, DateTime from, DateTime to,
                                      int channel, const ExponentRow& row) {
    std::vector<Dip> out;
    if (!ValidChannel(channel))
        return out;
    const double divisor = Divisor(row, channel);
    ForEachEventStampedIn(
        records.Stamped(tag::kDip, channel), records.Stamped(tag::kPico, channel), from, to,
        [&](const ChartRecords::StampOrder& order, std::size_t k) {
            const std::size_t i = order.Positions[k];
            const float value = order.Values[k];
            if (records.Family(i) != RecordFamily::kDip || !std::isfinite(value))
                return;
            Dip& copy = out.emplace_back();
            copy.Tag = records.Tag(i);
            copy.Time = order.Times[k];
            copy.Duration = order.Durations[k];
            copy.Channel = static_cast<std::uint8_t>(channel);
            copy.Value = static_cast<float>(value / divisor);
        },
        [&](std::size_t n) { out.reserve(n); });
    return out;
}

std::vector<Interrupcion> CollectInterruptions(const ChartRecords& records, DateTime from,
                                               DateTime to, int channel) {
    std::vector<Interrupcion> out;
    if (!ValidChannel(channel))
        return out;
    // A period without measurements is every channel's.
    ForEachEventStampedIn(
        records.Stamped(tag::kInterrupcion, channel),
        records.Stamped(tag::kSinMedidas, ChartRecords::kEveryChannel), from, to,
        [&](const ChartRecords::StampOrder& order, std::size_t k) {
            const std::size_t i = order.Positions[k];
            if (records.Family(i) != RecordFamily::kInterrupcion)
                return;
            const char tag = records.Tag(i);
            Interrupcion& copy = out.emplace_back();
            copy.Tag = tag;
            copy.Time = order.Times[k];
            copy.Duration = order.Durations[k];
            copy.Channel = tag == tag::kInterrupcion ? static_cast<std::uint8_t>(channel) : 0;
        },
        [](std::size_t) {});
    return out;
}

namespace {

// Calls `take` with the time and the value of channel c of every flicker record of `code` in
// the window, in list order.
template <class Take>
void WalkFlickerValues(const ChartRecords& records, DateTime from, DateTime to, char code,
                       int channel, Take take) {
    if (!ValidChannel(channel))
        return;
    const auto c = static_cast<std::size_t>(channel);
    const std::size_t first = FirstOfTag(records, from, code, [](std::size_t) { return true; });
    if (first >= records.Size())
        return;
    const std::size_t end = records.WalkEnd(first, from, to);
    ForEachOfTag(records, code, first, end, [&](std::size_t i) {
        const Pst* p = records.As<Pst>(i);
        if (p != nullptr && p->Present[c] && Within(records.Time(i), from, to) &&
            std::isfinite(p->Value[c]))
            take(p->Time, p->Value[c]);
    });
}

} // namespace

std::vector<TrendPoint> CollectFlickerTrend(const ChartRecords& records, DateTime from, DateTime to,
                                            char code, int channel, int columns) {
    std::vector<TrendPoint> out;
    ColumnThinning thinning(from, to, columns, out);
    WalkFlickerValues(records, from, to, code, channel, [&](DateTime t, float value) {
        thinning.Add({t, value, value, value});
    });
    thinning.Finish();
    return out;
}

} // namespace senvora
