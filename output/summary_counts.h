#pragma once
// What the printed summary page counts over the records between two times: the first and last
// recording times and the number of recordings of each kind, counted as the data window's
// summary page counts them, so that a report of the whole recording shows the screen's figures:
// RMS, DC, harmonic and energy recordings per channel, every other kind per record.

#include "model/records.h"
#include "platform/datetime.h"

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
// Rms: the channels of the RMS records, or of the half-cycle RMS records when there are no RMS
// records; Dc: the DC records of voltage channel 1, or of current channel 1 when there are none.
SummaryCounts CountSummary(const RecordList& records, DateTime from, DateTime to);

} // namespace senvora
