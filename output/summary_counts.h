#pragma once
// What the printed summary page counts over the records between two times: the first and last
// recording times and the number of recordings of each kind. RMS and harmonic recordings are
// counted per channel, and only for channels whose strip is shown on their chart page.

#include "model/records.h"
#include "platform/datetime.h"

#include <array>
#include <cstdint>

namespace senvora {

struct SummaryCounts {
    DateTime First = 0; // the first record's time, or `from` when the range is empty
    DateTime Last = 0;  // the last record's time, or `to`
    std::int64_t Rms = 0;
    std::int64_t Dc = 0;
    std::int64_t Frequency = 0;
    std::int64_t Harmonics = 0;
    std::int64_t Dips = 0;
    std::int64_t Swells = 0;
    std::int64_t Interruptions = 0;
    std::int64_t Transients = 0;
    std::int64_t Profiles = 0;
    std::int64_t ActiveEnergy = 0;
    std::int64_t ReactiveEnergy = 0;
    std::int64_t RapidVoltageChanges = 0;
};

// The range is the first record at or after `from` up to the last at or before `to`.
// rms_shown: the Voltage and Amps page's strips 0..3; harmonics_shown: the Harmonics page's.
SummaryCounts CountSummary(const RecordList& records, DateTime from, DateTime to,
                           const std::array<bool, 4>& rms_shown,
                           const std::array<bool, kChannels>& harmonics_shown);

} // namespace senvora
