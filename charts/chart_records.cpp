#include "charts/chart_records.h"

#include <algorithm>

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
    DateTime running = -1e300;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const BaseEvent& r = *records[i];
        times_[i] = r.Time;
        tags_[i] = r.Tag;
        families_[i] = FamilyOf(r);
        // A NaN time never orders; it must not hide the records after it.
        if (r.Time > running)
            running = r.Time;
        running_max_[i] = running;
        by_tag_[static_cast<unsigned char>(r.Tag)].push_back(static_cast<std::uint32_t>(i));
    }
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
        while (cached_end_ < times_.size() && times_[cached_end_] <= to)
            ++cached_end_;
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

} // namespace senvora
