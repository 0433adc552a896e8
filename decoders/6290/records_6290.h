#pragma once
// The record decoders of the 6290's recording modes, one per mode, and what they share. Each
// appends to the record list what the record area of the image holds, reads nothing outside
// the image, and counts in the report what it had to leave out.

#include "decoders/6290/image_6290.h"
#include "decoders/decode_report.h"
#include "model/records.h"
#include "platform/datetime.h"

#include <cstdint>

namespace senvora::decoders {

struct RecordArea6290 {
    const ByteReader& Image;
    const ImageHeader6290& Header;
    const ConfigBlock6290& Config;
    RecordList& Records;
    DecodeReport& Report;
};

using RecordDecoder6290 = void (*)(const RecordArea6290&);

void DecodeVahzThreePhase6290(const RecordArea6290& area);
void DecodeVahzTwoPhase6290(const RecordArea6290& area);
void DecodeVahzSinglePhase6290(const RecordArea6290& area);
void DecodeHarmonicsThreePhase6290(const RecordArea6290& area);
void DecodeHarmonicsTwoPhase6290(const RecordArea6290& area);
void DecodeHarmonicsSinglePhase6290(const RecordArea6290& area);
void DecodePowerThreePhase6290(const RecordArea6290& area);
void DecodePowerTwoPhase6290(const RecordArea6290& area);
void DecodePowerSinglePhase6290(const RecordArea6290& area);
void DecodeEventsThreePhase6290(const RecordArea6290& area);
void DecodeEventsTwoPhase6290(const RecordArea6290& area);
void DecodeEventsSinglePhase6290(const RecordArea6290& area);

struct RecordingMode6290 {
    std::int64_t Mode;
    std::uint64_t RecordSize;
    RecordDecoder6290 Decode;
    bool UsesCurrents;
};

// The mode's entry of the layout table; null for a mode without records or decoder.
const RecordingMode6290* FindRecordingMode6290(std::int64_t mode);

// The date and time of a stamp plus msec; false for an impossible date or time.
bool StampTime6290(const TimeStamp6290& stamp, std::int64_t msec, DateTime& time);

// The image position of record n of `size` bytes; false when the record does not lie whole
// inside the image, which ends the area: the records from n on are counted as lost.
bool RecordPosition6290(const RecordArea6290& area, std::uint64_t size, std::uint64_t n,
                        std::uint64_t& position);

// Milliseconds of an event's transition past its second, 0 to 999.
int EventMilliseconds6290(std::int64_t steps, std::int64_t half_cycles,
                          std::int64_t frequency_code);

// A curve sample's raw count in volts: 32000 is over range (high), -32768 no value (0), -32767
// under range (low).
float ScaleSample6290(std::int16_t raw, double factor, float low, float high);

} // namespace senvora::decoders
