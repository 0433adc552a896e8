#include "charts/chart_records.h"

#include <algorithm>
#include <cmath>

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
} // namespace

void ChartRecords::Rebuild(const RecordList& records) {
    records_ = &records;
    built_size_ = records.size();
    built_data_ = records.data();
    cache_valid_ = false;
    times_.resize(records.size());
    tags_.resize(records.size());
    families_.resize(records.size());
    running_max_.resize(records.size());
    for (auto& positions : by_tag_)
        positions.clear();
    nan_times_ = false;
    readings_.clear();
    DateTime running = -1e300;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const BaseEvent& r = *records[i];
        times_[i] = r.Time;
        tags_[i] = r.Tag;
        families_[i] = FamilyOf(r);
        // A NaN time never orders; it must not hide the records after it.
        nan_times_ = nan_times_ || std::isnan(r.Time);
        if (r.Time > running)
            running = r.Time;
        running_max_[i] = running;
        by_tag_[static_cast<unsigned char>(r.Tag)].push_back(static_cast<std::uint32_t>(i));
    }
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
    out.resize(positions.size());
    for (std::size_t k = 0; k < positions.size(); ++k)
        if (const Medida* m = As<Medida>(positions[k]))
            out[k] = {m->Min[c], m->Max[c], m->Avg[c], m->Present[c] != 0};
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
