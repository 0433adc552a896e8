/*
 * Finds record positions in a record list by tag, searching forwards or backwards from a start,
 * and the extreme of one channel's RMS profile series over a range of points. Every search goes
 * through SearchDown or SearchUp with a tag predicate. Both return 0 on a miss, so a miss and a
 * match at index 0 look the same to the caller. The extreme functions check the channel and the
 * presence flags before scanning, and return their start value when no point qualifies.
 */
#include "model/record_searches.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace senvora {

namespace {

using Match = std::function<bool(char tag)>;

// Any tag that IsEventLetter rejects counts as a measurement, including characters that no record
// class uses.
bool IsMeasurement(char tag) {
    return !IsEventLetter(tag);
}
bool IsTransient(char tag) {
    return tag == tag::kTransitorio;
}
bool IsProfile(char tag) {
    return tag == tag::kPerfilRMS;
}

std::int64_t Size(const RecordList& records) {
    return static_cast<std::int64_t>(records.size());
}

// Downwards from index - 1 to 0. A start beyond the end is taken as the end.
std::int32_t SearchDown(const RecordList& records, std::int32_t index, const Match& match) {
    // The start is clamped to the size before the step down. Index 5 with three records starts at
    // 2; index 0 or below starts at -1 or lower, so the loop never runs and 0 comes back.
    for (std::int64_t i = std::min<std::int64_t>(index, Size(records)) - 1; i >= 0; --i) {
        if (match(records[static_cast<std::size_t>(i)]->Tag))
            return static_cast<std::int32_t>(i);
    }
    return 0;
}

// Upwards from index + 1. The position is compared with the size as unsigned numbers, so a
// start below -1 wraps beyond the end and finds nothing.
std::int32_t SearchUp(const RecordList& records, std::int32_t index, const Match& match) {
    // The +1 is done in 64 bits, so index INT32_MAX cannot overflow before the cast. Index -1
    // starts the scan at record 0.
    for (std::uint32_t i = static_cast<std::uint32_t>(std::int64_t{index} + 1); i < records.size();
         ++i) {
        if (match(records[i]->Tag))
            return static_cast<std::int32_t>(i);
    }
    return 0;
}

bool ValidChannel(int channel) {
    return channel >= 0 && channel < kChannels;
}

template <typename Better>
float ExtremeOverRange(const FloatSeries& series, std::int32_t first, std::int32_t last,
                       float start, Better better) {
    float extreme = start;
    // The cast to unsigned stops a negative first at once: -1 becomes 4294967295, which exceeds
    // the size of any series shorter than 2^32 points, so the start value is returned even if last
    // covers existing points.
    for (std::int64_t i = first; static_cast<std::uint32_t>(i) < series.size() && i <= last; ++i) {
        const float value = series[static_cast<std::size_t>(i)];
        // Only a strictly better value replaces the current one. Starting from 0 with
        // std::greater, negative maxima never win, which keeps the result at or above 0.
        if (better(value, extreme))
            extreme = value;
    }
    return extreme;
}

} // namespace

std::int32_t FirstMeasurementIndex(const RecordList& records) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (IsMeasurement(records[i]->Tag))
            return static_cast<std::int32_t>(i);
    }
    return static_cast<std::int32_t>(Size(records) - 1);
}

std::int32_t LastMeasurementIndex(const RecordList& records) {
    // Passing the size makes the scan begin at the last record.
    return SearchDown(records, static_cast<std::int32_t>(records.size()), IsMeasurement);
}

std::int32_t PreviousEventIndex(const RecordList& records, std::int32_t index) {
    return SearchDown(records, index, IsEventLetter);
}

std::int32_t PreviousTransientIndex(const RecordList& records, std::int32_t index) {
    return SearchDown(records, index, IsTransient);
}

std::int32_t PreviousProfileIndex(const RecordList& records, std::int32_t index) {
    return SearchDown(records, index, IsProfile);
}

std::int32_t NextEventIndex(const RecordList& records, std::int32_t index) {
    return SearchUp(records, index, IsEventLetter);
}

std::int32_t NextTransientIndex(const RecordList& records, std::int32_t index) {
    return SearchUp(records, index, IsTransient);
}

std::int32_t NextProfileIndex(const RecordList& records, std::int32_t index) {
    return SearchUp(records, index, IsProfile);
}

float PerfilRMSMaxOverRange(const PerfilRMS& profile, int channel, std::int32_t first,
                            std::int32_t last) {
    if (!ValidChannel(channel) || !profile.ProfilePresent[channel] || !profile.HasMax)
        return 0.0f;
    return ExtremeOverRange(profile.MaxSeries[channel], first, last, 0.0f, std::greater<float>());
}

float PerfilRMSMinOverRange(const PerfilRMS& profile, int channel, std::int32_t first,
                            std::int32_t last) {
    // Infinity is both the scan's start and the miss value, so any finite point replaces it.
    constexpr float kNone = std::numeric_limits<float>::infinity();
    if (!ValidChannel(channel) || !profile.ProfilePresent[channel] || !profile.HasMin)
        return kNone;
    return ExtremeOverRange(profile.MinSeries[channel], first, last, kNone, std::less<float>());
}

} // namespace senvora
