#pragma once
// Index searches over a data window's record list for the event navigation and zoom commands,
// and the extremes of an RMS profile over a range of its points. A search that finds nothing
// returns a position as well (see each one), so callers use the result as an index either way.

#include "model/records.h"

#include <cstdint>

namespace senvora {

// The first record that is not an event; size - 1 when there is none (-1 for an empty list).
std::int32_t FirstMeasurementIndex(const RecordList& records);
// The last record that is not an event; 0 when there is none.
std::int32_t LastMeasurementIndex(const RecordList& records);

// The nearest matching record below index; 0 when there is none.
std::int32_t PreviousEventIndex(const RecordList& records, std::int32_t index);
std::int32_t PreviousTransientIndex(const RecordList& records, std::int32_t index);
std::int32_t PreviousProfileIndex(const RecordList& records, std::int32_t index);

// The nearest matching record above index; 0 when there is none. A start below -1 finds none.
std::int32_t NextEventIndex(const RecordList& records, std::int32_t index);
std::int32_t NextTransientIndex(const RecordList& records, std::int32_t index);
std::int32_t NextProfileIndex(const RecordList& records, std::int32_t index);

// The largest MaxSeries[channel] value over the points first to last (those that exist), never
// below 0: 0 when the channel or the maximum series is absent or the range holds no point.
float PerfilRMSMaxOverRange(const PerfilRMS& profile, int channel, std::int32_t first,
                            std::int32_t last);
// The smallest MinSeries[channel] value over the points first to last; positive infinity when
// the channel or the minimum series is absent or the range holds no point.
float PerfilRMSMinOverRange(const PerfilRMS& profile, int channel, std::int32_t first,
                            std::int32_t last);

} // namespace senvora
