#include "charts/chart_records.h"

#include "platform/parts.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <utility>
#include <vector>

namespace senvora {

namespace {

// Fewer records than this are indexed on one thread: starting another costs more.
constexpr std::size_t kLeastPart = std::size_t{1} << 17;

RecordFamily FamilyOf(const BaseEvent& r) {
    if (dynamic_cast<const Medida*>(&r))
        return RecordFamily::kMedida;
    if (dynamic_cast<const Desequilibrio*>(&r))
        return RecordFamily::kDesequilibrio;
    if (dynamic_cast<const VRT*>(&r))
        return RecordFamily::kVrt;
    if (dynamic_cast<const Dip*>(&r))
        return RecordFamily::kDip;
    if (dynamic_cast<const Interrupcion*>(&r))
        return RecordFamily::kInterrupcion;
    if (dynamic_cast<const Transitorio*>(&r))
        return RecordFamily::kTransitorio;
    if (dynamic_cast<const Pst*>(&r))
        return RecordFamily::kPst;
    if (dynamic_cast<const Espectro*>(&r))
        return RecordFamily::kEspectro;
    return RecordFamily::kOther;
}

// The family by the record's tag: a tag names its class, so the casts run once per tag. The
// class a tag was last seen with is kept beside it, and a record of another class under that
// tag (one whose tag promises a class it is not of) is cast on its own.
class FamilyByTag {
public:
    RecordFamily Of(const BaseEvent& r) {
        Seen& seen = seen_[static_cast<unsigned char>(r.Tag)];
        const std::type_info* type = &typeid(r);
        if (seen.type != type)
            seen = {type, FamilyOf(r)};
        return seen.family;
    }

private:
    struct Seen {
        const std::type_info* type = nullptr;
        RecordFamily family = RecordFamily::kOther;
    };
    std::array<Seen, 256> seen_{};
};

} // namespace

void ChartRecords::Rebuild(const RecordList& records) {
    chosen_parts_ = 0;
    Build(records, PartsOf(records.size()));
}

void ChartRecords::Rebuild(const RecordList& records, std::size_t parts) {
    chosen_parts_ = std::max<std::size_t>(1, parts);
    Build(records, PartsOf(records.size()));
}

std::size_t ChartRecords::PartsOf(std::size_t n) const {
    return chosen_parts_ == 0 ? PartsFor(n, kLeastPart)
                              : std::max<std::size_t>(1, std::min(chosen_parts_, n));
}

void ChartRecords::Build(const RecordList& records, std::size_t parts) {
    const std::size_t n = records.size();
    records_ = &records;
    built_size_ = n;
    built_data_ = records.data();
    cache_valid_ = false;
    readings_.clear();
    stamped_.clear();
    // Sized once, without zeros, and written once, each part of the list by its own thread.
    auto size = [n](auto& column) {
        column.clear();
        column.resize(n);
    };
    size(times_);
    size(running_max_);
    size(tags_);
    size(families_);
    struct PartSummary {
        DateTime Latest = -1e300;
        bool NanTimes = false;
        std::array<std::uint32_t, 256> Counts{};
    };
    std::vector<PartSummary> summaries(parts);
    // The one walk over the records themselves: the rest reads the compact tags.
    RunParts(n, parts, [&](std::size_t p, std::size_t begin, std::size_t end) {
        PartSummary& summary = summaries[p];
        FamilyByTag families;
        DateTime running = -1e300;
        for (std::size_t i = begin; i < end; ++i) {
            const BaseEvent& r = *records[i];
            const DateTime t = r.Time;
            times_[i] = t;
            tags_[i] = r.Tag;
            families_[i] = families.Of(r);
            ++summary.Counts[static_cast<unsigned char>(r.Tag)];
            // A NaN time never orders; it must not hide the records after it.
            summary.NanTimes = summary.NanTimes || std::isnan(t);
            if (t > running)
                running = t;
            running_max_[i] = running;
        }
        summary.Latest = running;
    });
    // Each part's running maximum began afresh; it is raised to the latest time of the parts
    // before it, and where it reaches that time the rest of the part already lies above it.
    std::vector<DateTime> before(parts, -1e300);
    for (std::size_t p = 1; p < parts; ++p)
        before[p] = std::max(before[p - 1], summaries[p - 1].Latest);
    // Where each part's positions of a tag begin in that tag's list.
    std::vector<std::array<std::uint32_t, 256>> offsets(parts);
    std::array<std::uint32_t, 256> totals{};
    nan_times_ = false;
    for (std::size_t p = 0; p < parts; ++p) {
        nan_times_ = nan_times_ || summaries[p].NanTimes;
        for (std::size_t tag = 0; tag < totals.size(); ++tag) {
            offsets[p][tag] = totals[tag];
            totals[tag] += summaries[p].Counts[tag];
        }
    }
    for (std::size_t tag = 0; tag < by_tag_.size(); ++tag) {
        by_tag_[tag].clear();
        by_tag_[tag].resize(totals[tag]);
    }
    RunParts(n, parts, [&](std::size_t p, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end && running_max_[i] < before[p]; ++i)
            running_max_[i] = before[p];
        std::array<std::uint32_t, 256>& next = offsets[p];
        for (std::size_t i = begin; i < end; ++i) {
            const auto tag = static_cast<unsigned char>(tags_[i]);
            by_tag_[tag][next[tag]++] = static_cast<std::uint32_t>(i);
        }
    });
}

const ReadingList& ChartRecords::Readings(char tag, int channel) const {
    static const ReadingList kNone;
    if (channel < 0 || channel >= kChannels)
        return kNone;
    const auto c = static_cast<std::size_t>(channel);
    auto found = readings_.find(tag);
    if (found != readings_.end())
        return found->second[c];
    TagReadings& out = readings_[tag];
    const PositionList& positions = Positions(tag);
    const std::size_t n = positions.size();
    const std::size_t parts = PartsOf(n);
    // First the channels any record of the tag has a value on: the others (the upper four of a
    // power tag) get no list and take no memory.
    std::vector<unsigned> seen(parts, 0);
    RunParts(n, parts, [&](std::size_t p, std::size_t begin, std::size_t end) {
        unsigned channels = 0;
        for (std::size_t rank = begin; rank < end; ++rank)
            if (const Medida* m = As<Medida>(positions[rank]))
                for (std::size_t k = 0; k < out.size(); ++k)
                    channels |= m->Present[k] != 0 ? 1u << k : 0u;
        seen[p] = channels;
    });
    unsigned channels = 0;
    for (unsigned part : seen)
        channels |= part;
    for (std::size_t k = 0; k < out.size(); ++k)
        if ((channels >> k & 1u) != 0)
            out[k].resize(n);
    RunParts(n, parts, [&](std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t rank = begin; rank < end; ++rank) {
            const Medida* m = As<Medida>(positions[rank]);
            for (std::size_t k = 0; k < out.size(); ++k) {
                if ((channels >> k & 1u) == 0)
                    continue;
                out[k][rank] = m != nullptr && m->Present[k] != 0
                                   ? ChannelReading{m->Min[k], m->Max[k], m->Avg[k], true}
                                   : ChannelReading{0, 0, 0, false};
            }
        }
    });
    return out[c];
}

int ChartRecords::ChannelOf(std::size_t i) const {
    if (const Dip* d = As<Dip>(i))
        return d->Channel;
    if (const Interrupcion* r = As<Interrupcion>(i))
        return r->Channel;
    if (const VRT* v = As<VRT>(i))
        return v->Channel;
    return -1;
}

template <class Take>
ChartRecords::StampOrder ChartRecords::StampOrderOf(char tag, Take take) const {
    const PositionList& positions = Positions(tag);
    std::vector<std::pair<DateTime, std::uint32_t>> stamps;
    for (std::size_t rank = 0; rank < positions.size(); ++rank) {
        const std::uint32_t i = positions[rank];
        if (!std::isnan(times_[i]) && take(rank))
            stamps.emplace_back(times_[i], i);
    }
    const auto earlier = [](const auto& a, const auto& b) { return a.first < b.first; };
    // Events are mostly listed in the order they began: then there is nothing to sort.
    if (!std::is_sorted(stamps.begin(), stamps.end(), earlier))
        std::stable_sort(stamps.begin(), stamps.end(), earlier);
    StampOrder order;
    order.Times.reserve(stamps.size());
    order.Positions.reserve(stamps.size());
    order.Values.reserve(stamps.size());
    order.Durations.reserve(stamps.size());
    for (const auto& [time, position] : stamps) {
        order.Times.push_back(time);
        order.Positions.push_back(position);
        float value = 0;
        double duration = 0;
        if (const Dip* d = As<Dip>(position)) {
            value = d->Value;
            duration = d->Duration;
        } else if (const Interrupcion* r = As<Interrupcion>(position)) {
            duration = r->Duration;
        } else if (const VRT* v = As<VRT>(position)) {
            value = v->Value;
        }
        order.Values.push_back(value);
        order.Durations.push_back(duration);
    }
    return order;
}

const ChartRecords::StampOrder& ChartRecords::Stamped(char tag, int channel) const {
    static const StampOrder kNone;
    if (channel < kEveryChannel || channel >= kChannels)
        return kNone;
    TagStamps& stamps = stamped_[tag];
    std::optional<StampOrder>& slot = stamps[static_cast<std::size_t>(channel + 1)];
    if (slot)
        return *slot;
    if (channel == kEveryChannel) {
        slot = StampOrderOf(tag, [](std::size_t) { return true; });
        return *slot;
    }
    // Every channel's order at once: a record's channel is read from the record itself, and
    // the records lie scattered in memory.
    const PositionList& positions = Positions(tag);
    std::vector<int> channels(positions.size());
    for (std::size_t rank = 0; rank < positions.size(); ++rank)
        channels[rank] = ChannelOf(positions[rank]);
    for (int c = 0; c < kChannels; ++c)
        stamps[static_cast<std::size_t>(c + 1)] =
            StampOrderOf(tag, [&](std::size_t rank) { return channels[rank] == c; });
    return *slot;
}

std::size_t ChartRecords::FirstCandidate(DateTime from) const {
    return static_cast<std::size_t>(
        std::lower_bound(running_max_.begin(), running_max_.end(), from) - running_max_.begin());
}

std::size_t ChartRecords::WalkEnd(std::size_t start, DateTime from, DateTime to) const {
    if (!cache_valid_ || cached_from_ != from || cached_to_ != to) {
        cached_from_ = from;
        cached_to_ = to;
        cached_begin_ = FirstCandidate(from);
        cached_end_ = cached_begin_;
        if (!nan_times_ && !std::isnan(to) &&
            (cached_end_ == 0 || running_max_[cached_end_ - 1] <= to)) {
            // Nothing before the start lies after `to`, so the first record after it is where
            // the running maximum first passes it.
            cached_end_ = static_cast<std::size_t>(
                std::upper_bound(running_max_.begin() + static_cast<std::ptrdiff_t>(cached_end_),
                                 running_max_.end(), to) -
                running_max_.begin());
        } else {
            while (cached_end_ < times_.size() && times_[cached_end_] <= to)
                ++cached_end_;
        }
        cache_valid_ = true;
    }
    // Every record between the window's first candidate and the cached end lies at or before
    // `to`, so a walk from inside that run ends where the run ends.
    if (start >= cached_begin_ && start <= cached_end_)
        return cached_end_;
    std::size_t end = start;
    while (end < times_.size() && times_[end] <= to)
        ++end;
    return end;
}

std::size_t ChartRecords::NextAtOrAfter(std::size_t start, std::size_t end, DateTime t,
                                        std::size_t guess) const {
    end = std::min(end, times_.size());
    if (start >= end || std::isnan(t))
        return end;
    if (start > 0 && running_max_[start - 1] >= t) {
        // A record before the start already reached t: the running maximum says nothing here.
        while (start < end && !(times_[start] >= t))
            ++start;
        return start;
    }
    // The running maximum never falls: the first position reaching t is the only one that
    // does while the position before it does not.
    if (guess >= start && guess < end && running_max_[guess] >= t &&
        (guess == start || running_max_[guess - 1] < t))
        return guess;
    // Gallop to a position whose running maximum reaches t, then search the last stride.
    std::size_t below = start; // every position before it lies below t
    std::size_t probe = start;
    std::size_t stride = 1;
    while (probe < end && running_max_[probe] < t) {
        below = probe + 1;
        probe += stride;
        stride *= 2;
    }
    probe = std::min(probe, end);
    return static_cast<std::size_t>(
        std::lower_bound(running_max_.begin() + static_cast<std::ptrdiff_t>(below),
                         running_max_.begin() + static_cast<std::ptrdiff_t>(probe), t) -
        running_max_.begin());
}

} // namespace senvora
