#pragma once
// Field layouts of the KQ6480 recorder's 6-byte stream records and the functions that turn
// one stream record into record fields. Each function is handed a record whose channel the
// caller has already checked against the layout (see ChannelFitsLayout); the functions that
// build a time stamp report a field out of range instead of throwing.

#include "model/configuration.h"
#include "model/records.h"
#include "platform/datetime.h"

#include <array>
#include <cstdint>
#include <span>

namespace senvora {

constexpr int kStreamRecordSize = 6;
using StreamBytes = std::span<const std::uint8_t, kStreamRecordSize>;

// Stream record types (b0 AND 0x1F).
enum StreamType : int {
    kHarmonicsType = 1,
    kVoltageChangeType = 2,
    kUnbalanceType = 3,
    kDipType = 4,
    kActivePowerType = 5,
    kBlockType = 6,
    kReactivePowerType = 7,
    kCosPhiType = 8,
    kInterruptionStartType = 9,
    kInterruptionEndType = 10,
    kFlickerType = 11,
    kProfileStartType = 12,
    kProfilePointsType = 13,
    kSwellType = 16,
    kHalfCycleType = 18,
    kTransientSamplesType = 20,
    kTransientStartType = 21,
    kFrequencyType = 23,
};

inline int StreamRecordType(StreamBytes b) {
    return b[0] & 0x1F;
}

// The channel a record names, or -1 for the types that carry none. It may be 8 or more for
// the types that keep it in b1 (5, 7, 8, 18).
int StreamRecordChannel(StreamBytes b);

// False when the channel names something the model does not have: a channel above 7, or a
// power channel whose clamp code does not exist (power channel c scales with ClampCode[c]).
bool ChannelFitsLayout(int type, int channel);

// The three 12-bit fields and the 4-bit code N of the interval-value layouts.
inline int FieldF1(StreamBytes b) {
    return (b[1] & 0x0F) << 8 | b[2];
}
inline int FieldF2(StreamBytes b) {
    return b[3] << 4 | b[4] >> 4;
}
inline int FieldF3(StreamBytes b) {
    return (b[4] & 0x0F) << 8 | b[5];
}
inline int FieldN(StreamBytes b) {
    return b[1] >> 4;
}
// A 12-bit field read as two's complement: -2048 to 2047.
inline int Signed12(int field) {
    return field >= 0x800 ? field - 0x1000 : field;
}

double VoltageScale(const Configuration& config);
// Channel 4 + k scales with the clamp range of ClampCode[k]; 0 for a channel without one.
double CurrentScale(const Configuration& config, int channel);
// Voltage scale for channels 0 to 3, current scale for the others.
double ChannelScale(const Configuration& config, int channel);
double PowerScale(const Configuration& config, int channel);
double TransientScale(const Configuration& config, int channel);

// Interval values: F1 maximum, F2 average, F3 minimum of channel c; sets Present[c].
void DecodeMeasurementRecord(Medida& record, StreamBytes b, int channel,
                             const Configuration& config);
void DecodeActivePowerRecord(Medida& record, StreamBytes b, int channel,
                             const Configuration& config);
void DecodeReactivePowerRecord(Medida& record, StreamBytes b, int channel,
                               const Configuration& config);
void DecodeCosPhiRecord(Medida& record, StreamBytes b, int channel);
void DecodeUnbalanceRecord(Desequilibrio& record, StreamBytes b);
void DecodeFrequencyRecord(Desequilibrio& record, StreamBytes b);
// 50 or 60 Hz by the code N of a frequency record, 0 for any other code.
float NominalFrequency(StreamBytes b);
void DecodeHarmonicRecord(Espectro& record, StreamBytes b, int channel);
// Pst of a flicker record: b1 + b2 / 256.
float PstValue(StreamBytes b);

// The packed date-time of types 9, 10, 12 and 21, with its hundredths. False when a field is
// out of range.
bool DecodeRecordTime(StreamBytes b, DateTime& out);
// Every entry of the time base becomes the block's time minus the recording interval.
bool DecodeBlockTime(StreamBytes b, const Configuration& config,
                     std::array<DateTime, kChannels>& timeBase);

// An event record holds only its minute and second; it lies in the hour of the channel's
// time base, or in the next hour when its minute is below the base's. False when the minute
// or second is out of range.
bool EventTime(DateTime base, int minute, int second, DateTime& out);
// Dips and swells: value, duration, channel and time from the channel's time base.
bool DecodeEventRecord(Dip& record, StreamBytes b, int channel, const Configuration& config,
                       DateTime base);
// Rapid voltage changes: value, channel and time.
bool DecodeVrtRecord(VRT& record, StreamBytes b, int channel, const Configuration& config,
                     DateTime base);
// Closes the channel's pending start: Time = start, Duration = end minus start; clears the
// start. False (start kept) when the end's date-time is out of range.
bool DecodeInterruptionRecord(Interrupcion& record, StreamBytes b, int channel,
                              DateTime& pendingStart);

// Appends the record's three 14-bit samples to Samples[c].
void DecodeTransientSamples(Transitorio& record, StreamBytes b, int channel,
                            const Configuration& config);
// Appends five points to AvgSeries[c]; the first point of an empty series is b1 + 0.5.
void DecodeProfileDeltas(PerfilRMS& record, StreamBytes b, int channel);

} // namespace senvora
