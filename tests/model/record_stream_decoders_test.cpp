// Field layouts and scale factors of the recorder's stream records, checked against numbers
// worked out by hand.
#include "model/stream_decoders.h"

#include "tests/model/stream_builder.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>
#include <vector>

namespace senvora {
namespace {

using streamtest::Record;

// Adapts a built stream record to the pointer-and-length byte input the decoders take.
StreamBytes Bytes(const Record& r) {
    return StreamBytes(r.data(), r.size());
}

// Expected times as day number plus day fraction of the clock time. ms is in milliseconds, while
// the stream stamps carry hundredths.
DateTime At(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    return EncodeDate(y, mo, d) + EncodeTime(h, mi, s, ms);
}

// Power scale with the default transformer ratios and a 60 A clamp (code 10):
// 0.125 x 10004.885197850514 x 1 x (60 x 1000 / 6) / 1024.
constexpr double kPowerScale60 = 12212.994626282365;

// type picks the decoder in the switch below: 18, 5 and 7 have their own decoder, and any other
// type goes to the cos phi decoder. When setUp is set, it edits the default Configuration before
// decoding.
struct IntervalCase {
    std::string name;
    int type;
    int channel;
    std::function<void(Configuration&)> setUp;
    int max, avg, min; // raw 12-bit fields
    double expectMax, expectAvg, expectMin;
};

// With this overload, gtest prints just the case name for a failing parameter instead of the
// struct's raw bytes.
void PrintTo(const IntervalCase& c, std::ostream* os) {
    *os << c.name;
}

class IntervalValues : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(IntervalValues, ScaleEachFieldAndMarkTheChannel) {
    const IntervalCase& tc = GetParam();
    Configuration config;
    if (tc.setUp)
        tc.setUp(config);
    const Record r = streamtest::IntervalValues(tc.type, tc.channel, tc.max, tc.avg, tc.min);
    // StreamRecordChannel must read back the channel the builder wrote, or the per-channel checks
    // below would look at the wrong slot.
    ASSERT_EQ(StreamRecordChannel(Bytes(r)), tc.channel);

    Medida record;
    switch (tc.type) {
    case 18:
        DecodeMeasurementRecord(record, Bytes(r), tc.channel, config);
        break;
    case 5:
        DecodeActivePowerRecord(record, Bytes(r), tc.channel, config);
        break;
    case 7:
        DecodeReactivePowerRecord(record, Bytes(r), tc.channel, config);
        break;
    default:
        DecodeCosPhiRecord(record, Bytes(r), tc.channel);
        break;
    }
    const auto c = static_cast<std::size_t>(tc.channel);
    EXPECT_FLOAT_EQ(record.Max[c], static_cast<float>(tc.expectMax));
    EXPECT_FLOAT_EQ(record.Avg[c], static_cast<float>(tc.expectAvg));
    EXPECT_FLOAT_EQ(record.Min[c], static_cast<float>(tc.expectMin));
    // Only the decoded channel gets its Present flag, and every other channel of the fresh Medida
    // stays at 0.
    for (int other = 0; other < kChannels; ++other)
        EXPECT_EQ(record.Present[static_cast<std::size_t>(other)], other == tc.channel ? 1 : 0);
}

// Clamp code 10 in slot 0 is the 60 A clamp that kPowerScale60 is worked for, and power on channel
// 0 reads slot 0.
const auto kClamp60OnFirst = [](Configuration& c) { c.ClampCode[0] = 10; };

// Half-cycle voltage with the default header is 0.125 per raw step (2000 gives 250, 4095 gives
// 511.875). Power fields are 12-bit two's complement: 0xFFF is -1, 0x800 is -2048 and 2047 is the
// largest positive step. Cos phi divides the signed field by 2047, so 2047 gives 1.0 and 0x801
// gives -1.0.
INSTANTIATE_TEST_SUITE_P(
    WorkedNumbers, IntervalValues,
    ::testing::Values(IntervalCase{"HalfCycleVoltageDefaultHeader", 18, 0, nullptr, 2000, 2000,
                                   2000, 250.0, 250.0, 250.0},
                      IntervalCase{"HalfCycleFieldsAreUnsigned", 18, 1, nullptr, 4095, 2048, 0,
                                   511.875, 256.0, 0.0},
                      IntervalCase{"HalfCycleVoltageTransformer", 18, 2,
                                   [](Configuration& c) {
                                       // With this voltage ratio, raw 8 on channel 2 becomes
                                       // 200000, so each step is worth 25000 instead of 0.125.
                                       c.PT = 20000;
                                       c.ST = 100;
                                   },
                                   8, 4, 2, 200000.0, 100000.0, 50000.0},
                      IntervalCase{"HalfCycleCurrentClamp60", 18, 5,
                                   [](Configuration& c) {
                                       // Channel 5 takes its clamp from slot 1. With PC 1 and SC
                                       // 1000 each raw step is 7.5, so 4095 gives 30712.5 and 1
                                       // gives 7.5; channel 4 with no clamp code set gives 0 for
                                       // every field.
                                       c.ClampCode[1] = 10;
                                       c.PC = 1;
                                       c.SC = 1000;
                                   },
                                   4095, 0, 1, 30712.5, 0.0, 7.5},
                      IntervalCase{"HalfCycleCurrentWithoutClampIsZero", 18, 4, nullptr, 4095, 4095,
                                   4095, 0.0, 0.0, 0.0},
                      IntervalCase{"ActivePowerSigned", 5, 0, kClamp60OnFirst, 0xFFF, 0xFFE, 0x800,
                                   -kPowerScale60, -2 * kPowerScale60, -2048 * kPowerScale60},
                      IntervalCase{"ActivePowerLargestPositive", 5, 0, kClamp60OnFirst, 2047, 1, 0,
                                   2047 * kPowerScale60, kPowerScale60, 0.0},
                      IntervalCase{"ReactivePowerClampOfItsChannel", 7, 3,
                                   [](Configuration& c) { c.ClampCode[3] = 10; }, 1, 0xFFF, 0,
                                   kPowerScale60, -kPowerScale60, 0.0},
                      IntervalCase{"CosPhi", 8, 0, nullptr, 2047, 0, 0x801, 1.0, 0.0, -1.0}),
    [](const auto& test) { return test.param.name; });

// A half-cycle record takes channels 0 to 7, and cos phi rejects 15. The power types 5 and 7
// accept only channels with one of the four clamp slots, so 3 passes and 4 and 7 fail.
TEST(ChannelFitsLayout, RejectsChannelsAndClampsTheModelLacks) {
    EXPECT_TRUE(ChannelFitsLayout(18, 7));
    EXPECT_FALSE(ChannelFitsLayout(18, 8));
    EXPECT_FALSE(ChannelFitsLayout(8, 15));
    EXPECT_TRUE(ChannelFitsLayout(5, 3));
    EXPECT_FALSE(ChannelFitsLayout(5, 4)); // no fifth clamp code
    EXPECT_FALSE(ChannelFitsLayout(7, 7));
    EXPECT_TRUE(ChannelFitsLayout(8, 7)); // cos phi needs no clamp
}

TEST(Unbalance, FieldsInQuarterPerMilleSteps) {
    Desequilibrio record;
    // Raw 1024 gives 25.0 and 4095 gives 99.9755859375, so each step is 25/1024.
    DecodeUnbalanceRecord(record, Bytes(streamtest::Unbalance(4095, 1024, 0)));
    EXPECT_EQ(record.Present[0], 1);
    EXPECT_FLOAT_EQ(record.Max, 99.9755859375f);
    EXPECT_FLOAT_EQ(record.Avg, 25.0f);
    EXPECT_FLOAT_EQ(record.Min, 0.0f);
}

// code selects the frequency base and divisor. nominal is what NominalFrequency must read from the
// same record.
struct FrequencyCase {
    std::string name;
    int code;
    int max, avg, min;
    double expectMax, expectAvg, expectMin;
    float nominal;
};

void PrintTo(const FrequencyCase& c, std::ostream* os) {
    *os << c.name;
}

class FrequencyRecord : public ::testing::TestWithParam<FrequencyCase> {};

TEST_P(FrequencyRecord, BaseAndDivisorByCode) {
    const FrequencyCase& tc = GetParam();
    const Record r = streamtest::Frequency(tc.code, tc.max, tc.avg, tc.min);
    Frecuencia record;
    DecodeFrequencyRecord(record, Bytes(r));
    EXPECT_EQ(record.Present[0], 1);
    EXPECT_FLOAT_EQ(record.Max, static_cast<float>(tc.expectMax));
    EXPECT_FLOAT_EQ(record.Avg, static_cast<float>(tc.expectAvg));
    EXPECT_FLOAT_EQ(record.Min, static_cast<float>(tc.expectMin));
    EXPECT_EQ(NominalFrequency(Bytes(r)), tc.nominal);
}

// Code 0 counts from 50 in steps of 1/1080, so 1080 gives 51.0 and 108 gives 50.1. Code 1 counts
// from 60 with divisor 900.3516, and any other code leaves the raw fields unscaled with a nominal
// of 0. In MaxBelowAverage the max 49.9 is below the average 50.1, so the average becomes (49.9 +
// 49.8) / 2 = 49.85.
INSTANTIATE_TEST_SUITE_P(
    WorkedNumbers, FrequencyRecord,
    ::testing::Values(
        FrequencyCase{"Code0AllZero", 0, 0, 0, 0, 50.0, 50.0, 50.0, 50.0f},
        FrequencyCase{"Code1AllZero", 1, 0, 0, 0, 60.0, 60.0, 60.0, 60.0f},
        FrequencyCase{"Code0SignedSteps", 0, 1080, 108, -1080, 51.0, 50.1, 49.0, 50.0f},
        FrequencyCase{"Code1Steps", 1, 900, 0, -900, 60.0 + 900 / 900.3516, 60.0,
                      60.0 - 900 / 900.3516, 60.0f},
        FrequencyCase{"OtherCodeRawFields", 7, 5, 3, -1, 5.0, 3.0, -1.0, 0.0f},
        // A maximum below the average replaces the average by the mid-range.
        FrequencyCase{"MaxBelowAverage", 0, -108, 108, -216, 49.9, 49.85, 49.8, 50.0f}),
    [](const auto& test) { return test.param.name; });

// k chooses which four harmonic orders the four level bytes fill. When sized is false, the channel
// is only marked present and its Orders series stays empty.
struct HarmonicCase {
    std::string name;
    int k;
    std::array<int, 4> levels;
    std::vector<std::pair<int, float>> expected; // order, value; every other order stays 0
    bool sized;                                  // the spectrum was extended to 51 orders
};

void PrintTo(const HarmonicCase& c, std::ostream* os) {
    *os << c.name;
}

class HarmonicRecord : public ::testing::TestWithParam<HarmonicCase> {};

TEST_P(HarmonicRecord, OrdersAndLevels) {
    const HarmonicCase& tc = GetParam();
    Espectro record;
    DecodeHarmonicRecord(record, Bytes(streamtest::Harmonics(2, tc.k, tc.levels)), 2);
    EXPECT_EQ(record.Present[2], 1);
    const FloatSeries& orders = record.Orders[2];
    if (!tc.sized) {
        EXPECT_TRUE(orders.empty());
        return;
    }
    // A sized spectrum holds orders 0 to 50, so 51 entries, and every order the record does not
    // fill is 0.
    ASSERT_EQ(orders.size(), 51u);
    std::vector<float> want(51, 0.0f);
    for (const auto& [order, value] : tc.expected)
        want[static_cast<std::size_t>(order)] = value;
    EXPECT_EQ(orders, want);
}

// Even k fills odd orders and odd k fills even orders, four at a time in steps of 2: k=0 gives
// 3,5,7,9, k=1 gives 2 to 8 and k=11 gives 42 to 48. k=13 starts at 50 and keeps only that order.
// k=12 and k=200 fill no order at all, and the spectrum is not even sized.
INSTANTIATE_TEST_SUITE_P(
    WorkedNumbers, HarmonicRecord,
    ::testing::Values(
        HarmonicCase{"K0OddOrders",
                     0,
                     {100, 101, 0, 255},
                     {{3, 9.765625f}, {5, 10.25390625f}, {7, 0.0f}, {9, 85.44921875f}},
                     true},
        HarmonicCase{"K1EvenOrders",
                     1,
                     {1, 2, 3, 4},
                     {{2, 0.09765625f}, {4, 0.1953125f}, {6, 0.29296875f}, {8, 0.390625f}},
                     true},
        HarmonicCase{"K11",
                     11,
                     {10, 10, 10, 10},
                     {{42, 0.9765625f}, {44, 0.9765625f}, {46, 0.9765625f}, {48, 0.9765625f}},
                     true},
        HarmonicCase{"K12OnlyMarksTheChannel", 12, {10, 10, 10, 10}, {}, false},
        HarmonicCase{"K13OnlyOrder50", 13, {10, 20, 30, 40}, {{50, 0.9765625f}}, true},
        HarmonicCase{"K200Nothing", 200, {10, 20, 30, 40}, {}, false}),
    [](const auto& test) { return test.param.name; });

// A second record for the same channel writes its own orders into the spectrum that is already
// sized: order 3 from k=0 stays, and k=1 adds order 2. Orders 0 and 1 are never filled by any k.
TEST(HarmonicRecord, LaterRecordsKeepEarlierOrders) {
    Espectro record;
    DecodeHarmonicRecord(record, Bytes(streamtest::Harmonics(0, 0, {10, 10, 10, 10})), 0);
    DecodeHarmonicRecord(record, Bytes(streamtest::Harmonics(0, 1, {20, 20, 20, 20})), 0);
    EXPECT_FLOAT_EQ(record.Orders[0][3], 0.9765625f);
    EXPECT_FLOAT_EQ(record.Orders[0][2], 1.953125f);
    EXPECT_EQ(record.Orders[0][0], 0.0f);
    EXPECT_EQ(record.Orders[0][1], 0.0f);
}

TEST(PstValue, WholeAndSixtyFourths) {
    // The second byte counts in 1/256 steps, so 128 adds 0.5 to the whole part 1, and 255,255
    // gives 255 + 255/256.
    EXPECT_FLOAT_EQ(PstValue(Bytes(streamtest::Flicker(0, 1, 128))), 1.5f);
    EXPECT_FLOAT_EQ(PstValue(Bytes(streamtest::Flicker(0, 255, 255))), 255.99609375f);
}

TEST(RecordTime, PackedFields) {
    DateTime t = 0;
    ASSERT_TRUE(
        DecodeRecordTime(Bytes(streamtest::TransientStart(0, {2031, 12, 31, 23, 59, 59, 99})), t));
    // Hundredths become tens of milliseconds: 99 gives 990 ms and 5 gives 50 ms.
    EXPECT_EQ(t, At(2031, 12, 31, 23, 59, 59, 990));
    ASSERT_TRUE(DecodeRecordTime(Bytes(streamtest::ProfileStart(0, {1999, 2, 28, 0, 0, 1, 5})), t));
    EXPECT_EQ(t, At(1999, 2, 28, 0, 0, 1, 50));
    // Hundredths past 99 stop at the last millisecond of the second.
    ASSERT_TRUE(
        DecodeRecordTime(Bytes(streamtest::InterruptionStart(0, {2025, 6, 1, 8, 30, 0, 127})), t));
    EXPECT_EQ(t, At(2025, 6, 1, 8, 30, 0, 999));
}

TEST(RecordTime, FieldsOutOfRangeAreRefused) {
    // The refused stamps are month 0 and 13, 29 February of the non-leap year 2025, day 0, hour
    // 24, minute 60 and second 60.
    const streamtest::Stamp bad[] = {
        {2025, 0, 1, 0, 0, 0, 0},  {2025, 13, 1, 0, 0, 0, 0}, {2025, 2, 29, 0, 0, 0, 0},
        {2025, 4, 0, 0, 0, 0, 0},  {2025, 1, 1, 24, 0, 0, 0}, {2025, 1, 1, 0, 60, 0, 0},
        {2025, 1, 1, 0, 0, 60, 0},
    };
    for (const auto& stamp : bad) {
        DateTime t = -1;
        EXPECT_FALSE(DecodeRecordTime(Bytes(streamtest::TransientStart(0, stamp)), t))
            << stamp.month << "/" << stamp.day << " " << stamp.hour << ":" << stamp.minute << ":"
            << stamp.second;
        // A refused stamp must leave t as it was, so a caller's previous time survives.
        EXPECT_EQ(t, -1);
    }
}

// The 55 hundredths are dropped, and every channel's base is set to the block time minus one
// interval, so a channel's first interval step lands exactly on the block time.
TEST(BlockTime, IgnoresHundredthsAndSubtractsTheInterval) {
    Configuration config;
    config.Interval = EncodeTime(0, 10, 0, 0);
    std::array<DateTime, kChannels> base{};
    ASSERT_TRUE(
        DecodeBlockTime(Bytes(streamtest::Block({2025, 3, 1, 12, 0, 30, 55})), config, base));
    for (const DateTime t : base)
        EXPECT_EQ(t, At(2025, 3, 1, 12, 0, 30) - config.Interval);
}

// The base hour is 14:00, and the event's own minute and second fill in the rest: 25 and 30 give
// 14:25:30.
TEST(EventRecord, DipFields) {
    Configuration config;
    config.ClampCode[2] = 10;
    const DateTime base = At(2025, 5, 5, 14, 20, 0);

    Dip dip;
    ASSERT_TRUE(DecodeEventRecord(dip, Bytes(streamtest::DipEvent(1, 25, 30, 1600, 0x00C8)), 1,
                                  config, base));
    EXPECT_EQ(dip.Channel, 1);
    // Voltage channel 1 at 0.125 per step: raw 1600 gives 200.
    EXPECT_FLOAT_EQ(dip.Value, 200.0f);
    EXPECT_NEAR(dip.Duration * 86400.0, 1.0, 1e-9); // 200 x 5 ms
    EXPECT_EQ(dip.Time, At(2025, 5, 5, 14, 25, 30));

    Pico swell;
    // Type 16 on channel 6 makes a swell ('P'), and channel 6 reads clamp slot 2. With code 10
    // each raw step is 7.5, so 4095 gives 30712.5, and the duration field 0xFFFF gives 65535 steps
    // of 5 ms.
    ASSERT_TRUE(DecodeEventRecord(swell, Bytes(streamtest::Event(16, 6, 20, 0, 4095, 0xFFFF)), 6,
                                  config, base));
    EXPECT_EQ(swell.Tag, 'P');
    EXPECT_FLOAT_EQ(swell.Value, 4095 * 60 * 125 / 1000.0f);
    EXPECT_NEAR(swell.Duration * 86400.0, 65535 * 0.005, 1e-6);

    VRT change;
    ASSERT_TRUE(
        DecodeVrtRecord(change, Bytes(streamtest::Event(2, 3, 59, 59, 80)), 3, config, base));
    EXPECT_EQ(change.Channel, 3);
    // VRT on voltage channel 3 at 0.125 per step: raw 80 gives 10.0.
    EXPECT_FLOAT_EQ(change.Value, 10.0f);
    EXPECT_EQ(change.Time, At(2025, 5, 5, 14, 59, 59));
}

TEST(EventRecord, MinuteOrSecondOutOfRangeIsRefused) {
    Configuration config;
    const DateTime base = At(2025, 5, 5, 14, 20, 0);
    Dip dip;
    EXPECT_FALSE(
        DecodeEventRecord(dip, Bytes(streamtest::DipEvent(0, 60, 0, 1, 1)), 0, config, base));
    EXPECT_FALSE(
        DecodeEventRecord(dip, Bytes(streamtest::DipEvent(0, 30, 63, 1, 1)), 0, config, base));
    // A default Dip holds -1 in Value, so finding -1 still shows that neither refused record wrote
    // a field.
    EXPECT_EQ(dip.Value, -1.0f); // untouched
}

struct TransientCase {
    std::string name;
    int channel;
    std::array<int, 3> samples;  // 14-bit fields
    // The expected values in units are the signed meaning of each 14-bit field, to be multiplied
    // by 4 and the channel's scale.
    std::array<double, 3> units; // expected, in multiples of 4 x scale
};

void PrintTo(const TransientCase& c, std::ostream* os) {
    *os << c.name;
}

class TransientSamples : public ::testing::TestWithParam<TransientCase> {};

TEST_P(TransientSamples, FourteenBitTwosComplement) {
    const TransientCase& tc = GetParam();
    Configuration config;
    // Only clamp slot 0 is set, and current channel 4 reads it.
    config.ClampCode[0] = 10;
    // 2500 / 1000 for voltage; 60 / (1000 x 0.016384 x 0.06) for current.
    const double scale = tc.channel < 4 ? 2.5 : 61.03515625;
    Transitorio record;
    DecodeTransientSamples(
        record, Bytes(streamtest::TransientSamples(tc.samples[0], tc.samples[1], tc.samples[2])),
        tc.channel, config);
    const auto& got = record.Samples[static_cast<std::size_t>(tc.channel)];
    // Each transient stream record carries three samples.
    ASSERT_EQ(got.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(got[i], static_cast<float>(tc.units[i] * 4 * scale)) << i;
}

// The fields are 14-bit two's complement: 0x3FFF is -1, 0x1FFF is 8191 and 0x2000 is -8192.
// DistinctSlots has a different value in each slot, which shows that each slot is decoded from its
// own field.
INSTANTIATE_TEST_SUITE_P(
    WorkedNumbers, TransientSamples,
    ::testing::Values(
        TransientCase{"AllOnesIsMinusOne", 0, {0x3FFF, 0x3FFF, 0x3FFF}, {-1, -1, -1}},
        TransientCase{"LargestPositive", 1, {0x1FFF, 0x1FFF, 0x1FFF}, {8191, 8191, 8191}},
        TransientCase{"MostNegative", 2, {0x2000, 0x2000, 0x2000}, {-8192, -8192, -8192}},
        TransientCase{"DistinctSlots", 3, {1, 0x2001, 0x1000}, {1, -8191, 4096}},
        TransientCase{"CurrentChannel", 4, {0x1FFF, 0x3FFF, 0}, {8191, -1, 0}}),
    [](const auto& test) { return test.param.name; });

// The first byte of a first record is absolute and gets 0.5 added, so 230 gives 230.5. Each later
// byte is a delta in eighths: 8 gives +1 for 231.5 and 232.5, -8 brings it back to 231.5, and 0
// repeats it.
TEST(ProfileDeltas, FirstRecordStartsAtHalfAbove) {
    PerfilRMS record;
    DecodeProfileDeltas(record, Bytes(streamtest::ProfilePoints({230, 8, 8, -8, 0})), 0);
    EXPECT_EQ(record.AvgSeries[0], (std::vector<float>{230.5f, 231.5f, 232.5f, 231.5f, 231.5f}));
    // A later record steps every one of its five bytes from the last point.
    DecodeProfileDeltas(record, Bytes(streamtest::ProfilePoints({-128, 127, 1, 0, -1})), 0);
    // Starting from the last point 231.5: -128/8 gives 215.5, +127/8 gives 231.375, +1/8 gives
    // 231.5, 0 keeps 231.5 and -1/8 gives 231.375.
    EXPECT_EQ(std::vector<float>(record.AvgSeries[0].begin() + 5, record.AvgSeries[0].end()),
              (std::vector<float>{215.5f, 231.375f, 231.5f, 231.5f, 231.375f}));
}

} // namespace
} // namespace senvora
