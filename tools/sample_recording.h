#pragma once
// A synthetic week of a three-phase recorder's data: 10-minute values with dips, swells, an
// interruption, transients, rapid voltage changes and a flicker episode. Deterministic, so the
// bundled sample can be made again byte for byte.

#include "model/configuration.h"
#include "model/records.h"

namespace senvora::sample {

inline constexpr int kDays = 7;
inline constexpr int kIntervalsPerDay = 144;

struct SampleRecording {
    Configuration header;
    RecordList records;
    BitmapList screens;
};

// The bundled sample is a week of 10-minute values. A longer recording (a year, for the
// benchmarks) goes on with the same kind of daily values; its events and screens stay in the
// first week. `minutes` (1, 2, 5 or 10) is the recording interval.
SampleRecording MakeSampleRecording(int days = kDays, int minutes = 10);

// A recording of `days` like the above whose dips and swells go on all through it: the morning
// dips on every day, and a dip at its first interval and a swell at its last, on the ends of the
// window that shows it all; and the mains signalling levels of every interval.
SampleRecording MakeEventfulRecording(int days, int minutes = 10);

} // namespace senvora::sample
