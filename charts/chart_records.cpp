#include "charts/chart_records.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace senvora {

namespace {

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
    const std::size_t n = records.size();
    records_ = &records;
    built_size_ = n;
    built_data_ = records.data();
    cache_valid_ = false;
    readings_.clear();
    nan_times_ = false;
    // Each array is sized once and written once: growing them copied what they held, and
    // sizing them first filled them with zeros only to overwrite every one.
    for (auto* column : {&times_, &running_max_}) {
        column->clear();
        column->reserve(n);
    }
    tags_.clear();
    tags_.reserve(n);
    families_.clear();
    families_.reserve(n);
    // The one walk over the records themselves: the rest reads the compact tags.
    FamilyByTag families;
    DateTime running = -1e300;
    for (const auto& record : records) {
        const BaseEvent& r = *record;
        const DateTime t = r.Time;
        times_.push_back(t);
        tags_.push_back(r.Tag);
        families_.push_back(families.Of(r));
        // A NaN time never orders; it must not hide the records after it.
        nan_times_ = nan_times_ || std::isnan(t);
        if (t > running)
            running = t;
        running_max_.push_back(running);
    }
    std::array<std::uint32_t, 256> counts{};
    for (char tag : tags_)
        ++counts[static_cast<unsigned char>(tag)];
    for (std::size_t tag = 0; tag < by_tag_.size(); ++tag) {
        by_tag_[tag].clear();
        by_tag_[tag].reserve(counts[tag]);
    }
    for (std::size_t i = 0; i < n; ++i)
        by_tag_[static_cast<unsigned char>(tags_[i])].push_back(static_cast<std::uint32_t>(i));
}

const std::vector<ChannelReading>& ChartRecords::Readings(char tag, int channel) const {
    const int key = static_cast<unsigned char>(tag) * kChannels + channel;
    auto found = readings_.find(key);
    if (found != readings_.end())
        return found->second;
    std::vector<ChannelReading>& out = readings_[key];
    if (channel < 0 || channel >= kChannels)
        return out;
    const auto c = static_cast<std::size_t>(channel);
    const std::vector<std::uint32_t>& positions = Positions(tag);
    out.reserve(positions.size());
    for (std::uint32_t i : positions) {
        const Medida* m = As<Medida>(i);
        out.push_back(m != nullptr
                          ? ChannelReading{m->Min[c], m->Max[c], m->Avg[c], m->Present[c] != 0}
                          : ChannelReading{});
    }
    return out;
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
