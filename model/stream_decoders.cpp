/*
 * Turns one 6-byte stream record into fields of a record object, scaling raw counts by the
 * configuration's PT, ST, PC and SC and its clamp codes. The caller reads the type and channel
 * with StreamRecordType and StreamRecordChannel, rejects channels with ChannelFitsLayout, then
 * calls the decoder for that type. Types with a full packed date-time go through DecodeRecordTime.
 * Dips, swells and voltage changes carry only minute and second, and EventTime places them against
 * a per-channel time base that DecodeBlockTime fills. Interruptions pair a start time kept by the
 * caller with the end record, while transients and profiles grow their series across several
 * records.
 */
#include "model/stream_decoders.h"

#include <algorithm>
#include <tuple>

namespace senvora {

namespace {

constexpr double kDurationUnit = 5.787037037e-8; // 5 ms in days
constexpr double kOneHour = 1.0 / 24.0;
// The count follows the length of Configuration::ClampCode, so ClampRange and ChannelFitsLayout
// stay in step if that array changes size.
constexpr int kClampCodes = static_cast<int>(std::tuple_size_v<decltype(Configuration::ClampCode)>);

// Worked numbers: 100 gives 100 * 0.09765625 = 9.765625, while 101 gives (101 - 80) * 0.48828125 =
// 10.25390625, so the value keeps rising across the switch.
float HarmonicValue(std::uint8_t v) {
    // Small levels have a fine step; above 100 the byte switches to a coarser one.
    return v <= 100 ? static_cast<float>(v * 0.09765625)
                    : static_cast<float>((v - 80) * 0.48828125);
}

// Two's complement of a 14-bit field: 0x1FFF stays 8191, 0x2000 becomes -8192 and 0x3FFF becomes
// -1.
int Signed14(int field) {
    return field >= 0x2000 ? field - 0x4000 : field;
}

bool IsPowerType(int type) {
    return type == kActivePowerType || type == kReactivePowerType;
}

// Clamp range of the clamp code at position k, 0 when there is no such clamp.
double ClampRange(const Configuration& config, int k) {
    // A negative k comes from CurrentScale for a voltage channel (channel - 4 below 0), which
    // therefore scales to 0.
    if (k < 0 || k >= kClampCodes)
        return 0.0;
    return ClampRangeTable(config.ClampCode[static_cast<std::size_t>(k)]);
}

// The measurement, power and cos phi decoders all end here, so Present[channel] is set only once
// all three values are written.
void FillChannel(Medida& record, int channel, double max, double avg, double min) {
    record.Max[channel] = static_cast<float>(max);
    record.Avg[channel] = static_cast<float>(avg);
    record.Min[channel] = static_cast<float>(min);
    record.Present[channel] = 1;
}

// Power and cos phi fields are signed, so a raw field of 0xFFF is -1 before the factor.
void DecodeSignedInterval(Medida& record, StreamBytes b, int channel, double factor) {
    FillChannel(record, channel, Signed12(FieldF1(b)) * factor, Signed12(FieldF2(b)) * factor,
                Signed12(FieldF3(b)) * factor);
}

// Bit layout after the type byte b0: year offset 7 bits, month 4, day 5, hour 5, minute 6, second
// 6, then 7 bits of hundredths in b5. A year field of 99 means 1999, and any other value is added
// to 2000. When TryEncodeDate or TryEncodeTime rejects a field, out is left untouched.
bool DecodePackedTime(StreamBytes b, bool withHundredths, DateTime& out) {
    const int y = b[1] >> 1;
    const int year = y == 99 ? 1999 : 2000 + y;
    const int month = (b[1] & 0x01) << 3 | b[2] >> 5;
    const int day = b[2] & 0x1F;
    const int hour = b[3] >> 3;
    const int minute = (b[3] & 0x07) << 3 | b[4] >> 5;
    const int second = (b[4] & 0x1F) << 1 | b[5] >> 7;
    // Hundredths become milliseconds and are capped, so a field of 127 would give 1270 and becomes
    // 999.
    const int msec = withHundredths ? std::min((b[5] & 0x7F) * 10, 999) : 0;
    DateTime date = 0;
    DateTime time = 0;
    if (!TryEncodeDate(year, month, day, date) || !TryEncodeTime(hour, minute, second, msec, time))
        return false;
    out = date + time;
    return true;
}

struct EventFields {
    int second;
    int minute;
    int value;
    int duration;
};

// Second is the top 6 bits of b1, minute is 6 bits across b1 and b2, value is 12 bits across b2
// and b3, and duration is the big-endian 16 bits of b4 and b5.
EventFields ReadEventFields(StreamBytes b) {
    return EventFields{b[1] >> 2, (b[1] & 0x03) << 4 | b[2] >> 4, (b[2] & 0x0F) << 8 | b[3],
                       b[4] << 8 | b[5]};
}

} // namespace

int StreamRecordChannel(StreamBytes b) {
    switch (StreamRecordType(b)) {
    case kHarmonicsType:
    case kVoltageChangeType:
    case kDipType:
    case kInterruptionStartType:
    case kInterruptionEndType:
    case kFlickerType:
    case kProfileStartType:
    case kSwellType:
    case kTransientStartType:
        // These types keep the channel in the top 3 bits of b0, so it is always 0 to 7.
        return b[0] >> 5;
    case kActivePowerType:
    case kReactivePowerType:
    case kCosPhiType:
    case kHalfCycleType:
        // These types keep it in the 4-bit N field, so 8 to 15 can occur and ChannelFitsLayout
        // must reject them.
        return FieldN(b);
    default:
        return -1;
    }
}

bool ChannelFitsLayout(int type, int channel) {
    if (channel < 0 || channel >= kChannels)
        return false;
    // PowerScale passes the channel itself to ClampRange, not channel - 4, so power channel c
    // needs a clamp code at position c.
    return !IsPowerType(type) || channel < kClampCodes;
}

// Example: PT equal to ST gives a factor of 125 per raw count.
double VoltageScale(const Configuration& config) {
    return static_cast<double>(config.PT) * 125.0 / static_cast<double>(config.ST);
}

// Channel 5 uses the range of ClampCode[1]. A channel below 4 or beyond the clamp codes yields 0,
// so its values decode as 0.
double CurrentScale(const Configuration& config, int channel) {
    return ClampRange(config, channel - 4) * 125.0 * static_cast<double>(config.PC) /
           static_cast<double>(config.SC);
}

double ChannelScale(const Configuration& config, int channel) {
    return channel < 4 ? VoltageScale(config) : CurrentScale(config, channel);
}

double PowerScale(const Configuration& config, int channel) {
    const double pc = config.PC;
    const double sc = config.SC;
    return VoltageScale(config) * 10004.885197850514 * (pc * 1000.0 / sc) *
           (ClampRange(config, channel) * 1000.0 / 6.0) / 1024.0;
}

// Voltage channels use only PT and ST. Current channels use ClampCode[channel - 4] as CurrentScale
// does, and give 0 when there is no such clamp.
double TransientScale(const Configuration& config, int channel) {
    const double pt = config.PT;
    const double st = config.ST;
    const double pc = config.PC;
    const double sc = config.SC;
    if (channel < 4)
        return pt * 2500.0 / st;
    return pc * ClampRange(config, channel - 4) / (sc * 0.016384 * 0.06);
}

// The fields are unsigned here, so F1, F2 and F3 run from 0 to 4095 before the factor.
void DecodeMeasurementRecord(Medida& record, StreamBytes b, int channel,
                             const Configuration& config) {
    const double factor = ChannelScale(config, channel);
    FillChannel(record, channel, FieldF1(b) * factor, FieldF2(b) * factor, FieldF3(b) * factor);
}

void DecodeActivePowerRecord(Medida& record, StreamBytes b, int channel,
                             const Configuration& config) {
    DecodeSignedInterval(record, b, channel, PowerScale(config, channel));
}

void DecodeReactivePowerRecord(Medida& record, StreamBytes b, int channel,
                               const Configuration& config) {
    DecodeSignedInterval(record, b, channel, PowerScale(config, channel));
}

void DecodeCosPhiRecord(Medida& record, StreamBytes b, int channel) {
    DecodeSignedInterval(record, b, channel, 1.0 / 2047.0);
}

// Unbalance carries one value and takes no channel argument, so only Present[0] is set.
void DecodeUnbalanceRecord(Desequilibrio& record, StreamBytes b) {
    constexpr double kPercent = 25.0 / 1024.0;
    record.Present[0] = 1;
    record.Max = static_cast<float>(FieldF1(b) * kPercent);
    record.Avg = static_cast<float>(FieldF2(b) * kPercent);
    record.Min = static_cast<float>(FieldF3(b) * kPercent);
}

// Each value is a signed deviation from the nominal frequency that N selects. With N = 0, F1 = 16
// gives 50 + 16 / 1080 ≈ 50.0148 Hz, and F1 = 0xFF0 (-16) gives about 49.9852 Hz.
void DecodeFrequencyRecord(Desequilibrio& record, StreamBytes b) {
    double base = 0.0;
    double divisor = 1.0;
    switch (FieldN(b)) {
    case 0:
        base = 50.0;
        divisor = 1080.0;
        break;
    case 1:
        base = 60.0;
        divisor = 900.3516;
        break;
    // Any other code leaves base 0 and divisor 1, so the raw signed fields are stored unchanged.
    default:
        break;
    }
    record.Present[0] = 1;
    record.Max = static_cast<float>(base + Signed12(FieldF1(b)) / divisor);
    record.Avg = static_cast<float>(base + Signed12(FieldF2(b)) / divisor);
    record.Min = static_cast<float>(base + Signed12(FieldF3(b)) / divisor);
    // An average above the maximum is replaced by the midpoint of maximum and minimum: Max 50.01,
    // Avg 50.02 and Min 49.99 give Avg 50.00.
    if (record.Max < record.Avg)
        record.Avg = static_cast<float>((static_cast<double>(record.Max) + record.Min) / 2.0);
}

float NominalFrequency(StreamBytes b) {
    switch (FieldN(b)) {
    case 0:
        return 50.0f;
    case 1:
        return 60.0f;
    default:
        return 0.0f;
    }
}

void DecodeHarmonicRecord(Espectro& record, StreamBytes b, int channel) {
    constexpr int kHighestOrder = 50;
    record.Present[channel] = 1;
    // Even values of b1 carry four odd orders, odd values four even orders.
    const int k = b[1];
    // Worked numbers: b1 = 0 gives orders 3, 5, 7 and 9, and b1 = 1 gives 2, 4, 6 and 8. b1 = 11
    // gives 42 to 48. b1 = 13 gives only 50, because the loop breaks at 52. b1 = 12 gives 51, so
    // the function returns with only Present set.
    const int first = (k / 2) * 8 + 3 - (k % 2);
    if (first > kHighestOrder)
        return;
    FloatSeries& orders = record.Orders[channel];
    // The series is sized so that the index equals the order (0 to 50). It only ever grows, so
    // orders filled by earlier records of the channel are kept, and unfilled orders read 0.
    if (orders.size() < kHighestOrder + 1)
        orders.resize(kHighestOrder + 1, 0.0f);
    for (int i = 0; i < 4; ++i) {
        const int order = first + 2 * i;
        if (order > kHighestOrder)
            break;
        orders[static_cast<std::size_t>(order)] = HarmonicValue(b[static_cast<std::size_t>(2 + i)]);
    }
}

// Example: b1 = 1 and b2 = 128 give 1.5.
float PstValue(StreamBytes b) {
    return static_cast<float>(b[1] + b[2] / 256.0);
}

bool DecodeRecordTime(StreamBytes b, DateTime& out) {
    return DecodePackedTime(b, true, out);
}

bool DecodeBlockTime(StreamBytes b, const Configuration& config,
                     std::array<DateTime, kChannels>& timeBase) {
    DateTime block = 0;
    if (!DecodePackedTime(b, false, block))
        return false;
    // Block records carry no hundredths. Every channel's base starts one interval before the block
    // time, and EventTime places minute-and-second events against this base.
    timeBase.fill(block - config.Interval);
    return true;
}

bool EventTime(DateTime base, int minute, int second, DateTime& out) {
    // The decoded fields are rounded to the millisecond, so a base a hair below a full minute
    // or midnight counts as that minute or day and the hour rule below stays true.
    DateTime stamp = base;
    TimeFields fields = DecodeTime(stamp);
    // An event minute below the base's minute means the hour has rolled over, so base 10:58 with
    // minute 2 gives 11:02. The date is read after the shift, so base 23:58 with minute 1 lands at
    // 00:01 of the next day, and the base's milliseconds are kept.
    if (minute < fields.minute) {
        stamp += kOneHour;
        fields = DecodeTime(stamp);
    }
    const DateFields date = DecodeDate(stamp);
    DateTime day = 0;
    DateTime time = 0;
    if (!TryEncodeDate(date.year, date.month, date.day, day) ||
        !TryEncodeTime(fields.hour, minute, second, fields.msec, time))
        return false;
    out = day + time;
    return true;
}

namespace {
// Time, channel and scaled value, which dips, swells and rapid voltage changes share.
template <class EventRecord>
bool FillEventRecord(EventRecord& record, const EventFields& fields, int channel,
                     const Configuration& config, DateTime base) {
    DateTime time = 0;
    if (!EventTime(base, fields.minute, fields.second, time))
        return false;
    record.Time = time;
    record.Channel = static_cast<std::uint8_t>(channel);
    // Through ChannelScale the value scales by voltage for channels 0 to 3 and by the channel's
    // clamp for 4 to 7.
    record.Value = static_cast<float>(fields.value * ChannelScale(config, channel));
    return true;
}
} // namespace

bool DecodeEventRecord(Dip& record, StreamBytes b, int channel, const Configuration& config,
                       DateTime base) {
    const EventFields fields = ReadEventFields(b);
    if (!FillEventRecord(record, fields, channel, config, base))
        return false;
    // Example: a raw duration of 200 gives 200 × 5 ms = 1 s, stored in days like Time.
    record.Duration = fields.duration * kDurationUnit;
    return true;
}

bool DecodeVrtRecord(VRT& record, StreamBytes b, int channel, const Configuration& config,
                     DateTime base) {
    return FillEventRecord(record, ReadEventFields(b), channel, config, base);
}

bool DecodeInterruptionRecord(Interrupcion& record, StreamBytes b, int channel,
                              DateTime& pendingStart) {
    // When the end time is out of range, neither the record nor pendingStart is changed.
    DateTime end = 0;
    if (!DecodeRecordTime(b, end))
        return false;
    record.Time = pendingStart;
    record.Channel = static_cast<std::uint8_t>(channel);
    // Both times are in days, so Duration is in days too. pendingStart is set to 0 afterwards so
    // the same start is not paired twice.
    record.Duration = end - pendingStart;
    pendingStart = 0;
    return true;
}

void DecodeTransientSamples(Transitorio& record, StreamBytes b, int channel,
                            const Configuration& config) {
    // Each sample is the upper 14 bits of a 16-bit word, hence the factor 4.
    const int samples[3] = {
        (b[0] >> 6) << 12 | b[1] << 4 | b[2] >> 4,
        (b[2] & 0x0F) << 10 | b[3] << 2 | b[4] >> 6,
        (b[4] & 0x3F) << 8 | b[5],
    };
    // Bit layout: sample 1 is the top 2 bits of b0, all of b1 and the top half of b2. Sample 2 is
    // the low half of b2, all of b3 and the top 2 bits of b4. Sample 3 is the low 6 bits of b4 and
    // all of b5.
    const double scale = TransientScale(config, channel);
    FloatSeries& out = record.Samples[channel];
    // Samples are appended, so the series grows by three per record in stream order. Example: a
    // raw 0x3FFF is -1 and stores -4 × scale.
    for (const int sample : samples)
        out.push_back(static_cast<float>(Signed14(sample) * 4 * scale));
}

void DecodeProfileDeltas(PerfilRMS& record, StreamBytes b, int channel) {
    FloatSeries& series = record.AvgSeries[channel];
    std::size_t next = 1;
    // An empty series takes b1 as its absolute first point and reads b2 to b5 as deltas, five
    // points in all. A series already begun reads all of b1 to b5 as deltas.
    if (series.empty()) {
        series.push_back(static_cast<float>(b[1] + 0.5));
        next = 2;
    }
    for (; next < kStreamRecordSize; ++next) {
        const auto delta = static_cast<std::int8_t>(b[next]);
        // Each delta is a signed byte counted in eighths: starting from b1 = 230, a b2 of 0xFE
        // (-2) appends 230.5 - 0.25 = 230.25.
        series.push_back(static_cast<float>(series.back() + delta * 0.125));
    }
}

} // namespace senvora
