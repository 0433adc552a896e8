/*
 * Holds the table that maps each recording mode to its record size, its decoder and whether it
 * uses currents, plus two helpers the record decoders share. StampTime6290 turns a stored stamp
 * into a date and time. RecordPosition6290 finds record n inside the image and, when that record
 * does not fit, counts the records it loses.
 */
#include "decoders/6290/records_6290.h"

#include <array>

namespace senvora::decoders {
namespace {

// Mode numbers are unique and the lookup stops at the first match; mode 16 has size 0 and no
// decoder, so the lookup treats it like a mode that is not listed.
constexpr std::array<RecordingMode6290, 13> kModes{{
    {0, 64, DecodeVahzThreePhase6290, true},
    {1, 52, DecodeVahzTwoPhase6290, true},
    {2, 40, DecodeVahzSinglePhase6290, true},
    {3, 22, DecodeEventsThreePhase6290, false},
    {4, 22, DecodeEventsTwoPhase6290, false},
    {5, 22, DecodeEventsSinglePhase6290, false},
    {7, 484, DecodeHarmonicsThreePhase6290, true},
    {8, 354, DecodeHarmonicsTwoPhase6290, true},
    {9, 224, DecodeHarmonicsSinglePhase6290, true},
    {11, 162, DecodePowerThreePhase6290, true},
    {12, 116, DecodePowerTwoPhase6290, true},
    {13, 70, DecodePowerSinglePhase6290, true},
    {16, 0, nullptr, false}, // a recording without records
}};

} // namespace

const RecordingMode6290* FindRecordingMode6290(std::int64_t mode) {
    for (const RecordingMode6290& entry : kModes) {
        if (entry.Mode == mode) {
            // A listed mode without a decoder gives null, the same answer as an unknown mode.
            return entry.Decode != nullptr ? &entry : nullptr;
        }
    }
    return nullptr;
}

bool StampTime6290(const TimeStamp6290& stamp, std::int64_t msec, DateTime& time) {
    DateTime date = 0;
    DateTime day_time = 0;
    // The year is stored as an offset from 2000, so a stored 23 becomes 2023. If either encode
    // fails, time is left untouched.
    if (!TryEncodeDate(static_cast<int>(stamp.Year + 2000), static_cast<int>(stamp.Month),
                       static_cast<int>(stamp.Day), date) ||
        !TryEncodeTime(static_cast<int>(stamp.Hour), static_cast<int>(stamp.Minute),
                       static_cast<int>(stamp.Second), static_cast<int>(msec), day_time)) {
        return false;
    }
    time = date + day_time;
    return true;
}

bool RecordPosition6290(const RecordArea6290& area, std::uint64_t size, std::uint64_t n,
                        std::uint64_t& position) {
    // The header's count is used only to size the loss report.
    const auto count = static_cast<std::uint64_t>(area.Header.RecordCount);
    std::uint64_t first = 0;
    // The first offset is at most 2^31 and n x size below 2^41: no overflow.
    if (ImagePosition6290(area.Header.FirstRecordOffset, first) &&
        area.Image.Fits(first + n * size, size)) {
        position = first + n * size;
        return true;
    }
    // The lost records run from n to count - 1: with count 100 and n 97, 3 are reported; with n at
    // or past the count, 0. The position is left untouched.
    area.Report.Add(DecodeIssue::RecordsPastEnd, count > n ? count - n : 0);
    return false;
}

} // namespace senvora::decoders
