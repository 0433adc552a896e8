// The recorder's memory image walked front to back: framing, the wait for the first block,
// time stamps, and the rules that merge stream records into records.
#include "model/record_stream.h"

#include "platform/datetime.h"
#include "tests/model/stream_builder.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace senvora {
namespace {

namespace st = streamtest;
using st::StreamBuilder;

// Expected times as day number plus day fraction of the clock time, in milliseconds.
DateTime At(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    return EncodeDate(y, mo, d) + EncodeTime(h, mi, s, ms);
}

// A stamp in the builder's terms from the same fields.
st::Stamp S(int y, int mo, int d, int h, int mi, int s, int hundredths = 0) {
    // The last field is in hundredths, as the recorder stores it, so S(...,25) matches
    // At(...,250).
    return st::Stamp{y, mo, d, h, mi, s, hundredths};
}

// Holds what one decoding run leaves in the DataSet: the header after the decoder changed it
// (FNom, for one), the records, and the result counters.
struct Decoded {
    Configuration config;
    RecordList records;
    RecordStreamResult result;

    // One character per record, in list order; most tests compare this string.
    std::string Tags() const {
        std::string tags;
        for (const auto& r : records)
            tags += r->Tag;
        return tags;
    }
    // A record of another kind throws with the tag actually found, and gtest reports that as a
    // failure of the test.
    template <class T> const T& At(std::size_t i) const {
        const T* record = dynamic_cast<const T*>(records.at(i).get());
        if (record == nullptr)
            throw std::runtime_error("record " + std::to_string(i) + " has tag " +
                                     std::string(1, records.at(i)->Tag));
        return *record;
    }
};

// interval is written over whatever Interval the passed config carries, so every run uses this
// interval, by default one minute.
Decoded Decode(const std::vector<std::uint8_t>& image, double interval = EncodeTime(0, 1, 0, 0),
               Configuration config = {}) {
    DataSet set;
    set.Header = std::move(config);
    set.Header.Interval = interval;
    Decoded d;
    // The header and records are moved out after decoding, so the Decoded keeps exactly what the
    // decoder left.
    d.result = DecodeRecordStream(set, image);
    d.config = std::move(set.Header);
    d.records = std::move(set.Records);
    return d;
}

// Every field of the records the decoder makes, floats as bits, so two decodings compare
// exactly.
std::string Dump(const RecordList& records) {
    std::ostringstream out;
    // The value's bytes are written as one hex integer so floats and doubles compare bit for bit.
    // A float fills only four of the eight bytes of raw, and the rest stay zero.
    auto bits = [&out](auto value) {
        std::uint64_t raw = 0;
        std::memcpy(&raw, &value, sizeof value);
        out << std::hex << raw << std::dec << ' ';
    };
    auto series = [&](const ChannelSeries& s) {
        for (const auto& v : s) {
            out << '[';
            for (const float f : v)
                bits(f);
            out << ']';
        }
    };
    for (const auto& r : records) {
        out << r->Tag << ' ';
        bits(r->Time);
        // PerfilRMS is tested apart from the else-if chain below, so its series are written even
        // if it also matches one of the kinds in that chain.
        if (const auto* m = dynamic_cast<const PerfilRMS*>(r.get())) {
            series(m->AvgSeries);
            series(m->MinSeries);
            series(m->MaxSeries);
            for (int c = 0; c < kChannels; ++c)
                out << int(m->ProfilePresent[c]);
            out << int(m->HasAvg) << int(m->HasMin) << int(m->HasMax);
            bits(m->Step);
        }
        if (const auto* m = dynamic_cast<const Medida*>(r.get())) {
            for (int c = 0; c < kChannels; ++c) {
                out << int(m->Present[c]);
                bits(m->Min[c]);
                bits(m->Max[c]);
                bits(m->Avg[c]);
            }
        } else if (const auto* t = dynamic_cast<const Transitorio*>(r.get())) {
            series(t->Samples);
            for (int c = 0; c < kChannels; ++c)
                out << int(t->Present[c]);
        } else if (const auto* e = dynamic_cast<const Espectro*>(r.get())) {
            series(e->Orders);
            for (int c = 0; c < kChannels; ++c)
                out << int(e->Present[c]);
        } else if (const auto* p = dynamic_cast<const Pst*>(r.get())) {
            for (int c = 0; c < kChannels; ++c) {
                out << int(p->Present[c]);
                bits(p->Value[c]);
            }
        } else if (const auto* u = dynamic_cast<const Desequilibrio*>(r.get())) {
            out << int(u->Present[0]);
            bits(u->Min);
            bits(u->Max);
            bits(u->Avg);
        } else if (const auto* v = dynamic_cast<const VRT*>(r.get())) {
            bits(v->Value);
            out << int(v->Channel);
        } else if (const auto* dip = dynamic_cast<const Dip*>(r.get())) {
            bits(dip->Value);
            bits(dip->Duration);
            out << int(dip->Channel);
        } else if (const auto* i = dynamic_cast<const Interrupcion*>(r.get())) {
            bits(i->Duration);
            out << int(i->Channel);
        }
        out << '\n';
    }
    return out.str();
}

TEST(RecordStreamFraming, EmptyAndShortImages) {
    // An empty image never starts the recording and gives code 0.
    const Decoded empty = Decode({});
    EXPECT_FALSE(empty.result.Started);
    EXPECT_EQ(empty.result.Code(), 0);
    EXPECT_TRUE(empty.records.empty());

    // Two whole stream records and one stray byte.
    const Decoded thirteen =
        Decode(StreamBuilder{st::Block(S(2025, 3, 10, 9, 0, 0)), st::HalfCycle(0, 8, 8, 8)}
                   .AddBytes({0x06})
                   .Bytes());
    // Stream records are six bytes each, so 13 bytes are a block, one half-cycle record and one
    // stray byte. The stray byte is dropped without changing the code or the single G.
    EXPECT_EQ(thirteen.result.Code(), 1);
    EXPECT_EQ(thirteen.Tags(), "G");
    EXPECT_EQ(thirteen.result.RecordsAdded, 1u);
}

TEST(RecordStreamFraming, FiveByteTailIsNotDecoded) {
    // A block's first five bytes at the end would otherwise start the recording.
    const st::Record block = st::Block(S(2025, 3, 10, 9, 0, 0));
    const Decoded d = Decode(
        StreamBuilder{}.AddBytes({block[0], block[1], block[2], block[3], block[4]}).Bytes());
    // Without a whole stream record, nothing is decoded.
    EXPECT_FALSE(d.result.Started);
}

TEST(RecordStreamGating, MeasurementsBeforeTheFirstBlockAreDropped) {
    const Decoded d = Decode(StreamBuilder{st::HalfCycle(0, 8, 8, 8), st::ActivePower(0, 1, 1, 1),
                                           st::Frequency(0, 0, 0, 0), st::Flicker(0, 1, 0),
                                           st::DipEvent(0, 1, 1, 1, 1)}
                                 .Bytes());
    EXPECT_FALSE(d.result.Started);
    EXPECT_TRUE(d.records.empty());
    // All five records came before any block, so each one counts as BeforeFirstBlock and none
    // counts as damage.
    EXPECT_EQ(d.result.SkippedFor(StreamSkip::BeforeFirstBlock), 5u);
    EXPECT_EQ(d.result.DamagedCount(), 0u);
}

TEST(RecordStreamGating, EventsWithTheirOwnTimeAreKeptBeforeTheFirstBlock) {
    // Ungated records are appended but, without a block, the result still says nothing decoded.
    const Decoded d = Decode(StreamBuilder{
        st::TransientStart(0, S(2025, 3, 10, 9, 0, 0)), st::TransientSamples(1, 2, 3),
        st::ProfileStart(1, S(2025, 3, 10, 9, 0, 5)), st::ProfilePoints({230, 0, 0, 0, 0})}
                                 .Bytes());
    // Transient and profile starts carry their own stamps, so they and their parts are kept
    // without a block.
    EXPECT_EQ(d.Tags(), "TR");
    EXPECT_EQ(d.result.Code(), 0);
}

TEST(RecordStreamGating, UnusedTypesAreCountedNotDecoded) {
    StreamBuilder b{st::Block(S(2025, 3, 10, 9, 0, 0))};
    // Each of these type bytes counts as UnusedType and makes no record.
    for (int type : {0, 14, 15, 17, 19, 22, 24, 31})
        b.Add(st::Record{static_cast<std::uint8_t>(type), 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    const Decoded d = Decode(b.Bytes());
    EXPECT_TRUE(d.records.empty());
    EXPECT_EQ(d.result.SkippedFor(StreamSkip::UnusedType), 8u);
}

TEST(RecordStreamInterruptions, ReportedOnTheChannelAndAgainOnChannelOne) {
    for (int channel : {0, 1, 5}) {
        SCOPED_TRACE(channel);
        const Decoded d = Decode(StreamBuilder{
            st::Block(S(2025, 3, 10, 9, 0, 0)),
            st::InterruptionStart(channel, S(2025, 3, 10, 9, 0, 10, 25)),
            st::InterruptionEnd(channel, S(2025, 3, 10, 9, 1, 40, 75)),
        }
                                     .Bytes());
        // One start and end pair gives two records: one on the record's own channel and one on
        // channel 1, even when the channel is already 1.
        ASSERT_EQ(d.Tags(), "II");
        const auto& first = d.At<Interrupcion>(0);
        const auto& second = d.At<Interrupcion>(1);
        EXPECT_EQ(first.Channel, channel);
        EXPECT_EQ(second.Channel, 1);
        EXPECT_EQ(first.Time, At(2025, 3, 10, 9, 0, 10, 250));
        EXPECT_EQ(second.Time, first.Time);
        EXPECT_EQ(second.Duration, first.Duration);
        // From 9:00:10.25 to 9:01:40.75 is 90.5 s.
        EXPECT_NEAR(first.Duration * 86400.0, 90.5, 1e-6);
    }
}

TEST(RecordStreamInterruptions, ClosedInterruptionStartsTheRecordingWithoutABlock) {
    const Decoded d = Decode(StreamBuilder{
        st::InterruptionStart(0, S(2025, 3, 10, 9, 0, 0)),
        st::InterruptionEnd(0, S(2025, 3, 10, 9, 0, 30)),
    }
                                 .Bytes());
    // A closed interruption alone sets Started and gives code 1.
    EXPECT_EQ(d.result.Code(), 1);
    EXPECT_EQ(d.Tags(), "II");
}

TEST(RecordStreamInterruptions, EndWithoutItsStartIsSkipped) {
    const Decoded alone =
        Decode(StreamBuilder{st::InterruptionEnd(0, S(2025, 3, 10, 9, 0, 30))}.Bytes());
    EXPECT_EQ(alone.result.Code(), 0);
    EXPECT_TRUE(alone.records.empty());
    // An end with no pending start on its channel makes no record and counts as Unmatched.
    EXPECT_EQ(alone.result.SkippedFor(StreamSkip::Unmatched), 1u);

    // A start on another channel does not pair with it, and a used start is cleared.
    const Decoded other = Decode(StreamBuilder{
        st::Block(S(2025, 3, 10, 9, 0, 0)),
        st::InterruptionStart(2, S(2025, 3, 10, 9, 0, 10)),
        st::InterruptionEnd(3, S(2025, 3, 10, 9, 0, 30)),
        st::InterruptionEnd(2, S(2025, 3, 10, 9, 0, 40)),
        st::InterruptionEnd(2, S(2025, 3, 10, 9, 0, 50)),
    }
                                     .Bytes());
    // The end on channel 3 does not pair with channel 2's start. The first end on channel 2 pairs
    // and uses up the start, so the second end on channel 2 finds none: 2 unmatched.
    EXPECT_EQ(other.Tags(), "II");
    EXPECT_EQ(other.result.SkippedFor(StreamSkip::Unmatched), 2u);
}

TEST(RecordStreamInterruptions, SecondStartReplacesTheFirst) {
    const Decoded d = Decode(StreamBuilder{
        st::Block(S(2025, 3, 10, 9, 0, 0)),
        st::InterruptionStart(0, S(2025, 3, 10, 9, 0, 10)),
        st::InterruptionStart(0, S(2025, 3, 10, 9, 0, 20)),
        st::InterruptionEnd(0, S(2025, 3, 10, 9, 0, 30)),
    }
                                 .Bytes());
    ASSERT_EQ(d.Tags(), "II");
    // The later start on the same channel replaces the earlier one, so the pair begins at 9:00:20.
    EXPECT_EQ(d.At<Interrupcion>(0).Time, At(2025, 3, 10, 9, 0, 20));
}

TEST(RecordStreamGaps, MissedBlocksBecomeAPeriodWithoutMeasurements) {
    const double interval = EncodeTime(0, 2, 0, 0);
    const st::Record first = st::Block(S(2025, 3, 10, 9, 0, 0));
    // Any record that leaves channel 0's base where the block put it.
    const st::Record g = st::HalfCycle(1, 8, 8, 8);

    // With g on channel 1, channel 0's base stays at 8:58, the first block minus one two-minute
    // interval.
    EXPECT_EQ(Decode(StreamBuilder{first, g}.Bytes(), interval).Tags(), "G")
        << "the first block adds no gap";
    EXPECT_EQ(Decode(StreamBuilder{first, g, st::Block(S(2025, 3, 10, 9, 1, 0))}.Bytes(), interval)
                  .Tags(),
              "G")
        << "half an interval later";
    EXPECT_EQ(Decode(StreamBuilder{first, g, st::Block(S(2025, 3, 10, 9, 2, 0))}.Bytes(), interval)
                  .Tags(),
              "G")
        << "exactly one interval later";

    const Decoded late =
        Decode(StreamBuilder{first, g, st::Block(S(2025, 3, 10, 9, 4, 0))}.Bytes(), interval);
    // The block at 9:04 moves the base to 9:02, four minutes after 8:58. So the gap starts at 8:58
    // and lasts two intervals, while a span of one interval (the block at 9:02) adds nothing.
    ASSERT_EQ(late.Tags(), "Gj");
    const auto& gap = late.At<SinMedidas>(1);
    EXPECT_EQ(gap.Time, At(2025, 3, 10, 9, 0, 0) - interval);
    EXPECT_NEAR(gap.Duration, 2 * interval, 1e-9);
    // A period without measurements carries channel 99.
    EXPECT_EQ(gap.Channel, 99);

    const Decoded afterInterruption =
        Decode(StreamBuilder{first, st::InterruptionStart(0, S(2025, 3, 10, 9, 0, 10)),
                             st::InterruptionEnd(0, S(2025, 3, 10, 9, 3, 30)),
                             st::Block(S(2025, 3, 10, 9, 4, 0))}
                   .Bytes(),
               interval);
    // An interruption closed between the two blocks leaves no gap record, though the blocks are
    // four minutes apart.
    EXPECT_EQ(afterInterruption.Tags(), "II");

    // An empty list has nothing to separate.
    EXPECT_EQ(
        Decode(StreamBuilder{first, st::Block(S(2025, 3, 10, 9, 10, 0))}.Bytes(), interval).Tags(),
        "");
}

TEST(RecordStreamGaps, BlocksOneIntervalApartNeverLeaveAGap) {
    // The arithmetic on day fractions makes many of these spans a hair longer than the
    // interval; a whole day of one-minute blocks must still give no gap.
    StreamBuilder b;
    for (int minute = 0; minute < 24 * 60; ++minute) {
        b.Add(st::Block(S(2025, 3, 10, minute / 60, minute % 60, 0)));
        b.Add(st::Unbalance(8, 8, 8));
    }
    const Decoded d = Decode(b.Bytes(), EncodeTime(0, 1, 0, 0));
    // Every block must still give exactly one U and never a j.
    EXPECT_EQ(d.Tags(), std::string(24 * 60, 'U'));
}

TEST(RecordStreamGaps, IntervalValuesOfChannelZeroMoveTheGapStart) {
    // The gap runs from channel 0's base as the interval values left it: one missed block
    // after a full interval of values is no gap, two are.
    const double interval = EncodeTime(0, 1, 0, 0);
    const st::Record g = st::HalfCycle(0, 8, 8, 8);
    EXPECT_EQ(Decode(StreamBuilder{st::Block(S(2025, 3, 10, 9, 0, 0)), g,
                                   st::Block(S(2025, 3, 10, 9, 2, 0)), g}
                         .Bytes(),
                     interval)
                  .Tags(),
              "GG");
    const Decoded d = Decode(
        StreamBuilder{st::Block(S(2025, 3, 10, 9, 0, 0)), g, st::Block(S(2025, 3, 10, 9, 3, 0)), g}
            .Bytes(),
        interval);
    ASSERT_EQ(d.Tags(), "GjG");
    // The gap starts where the G left channel 0's base, so the two times are equal: 9:00 after the
    // block at 9:00 and one step.
    EXPECT_EQ(d.records[1]->Time, d.records[0]->Time);
    // The block at 9:03 moves the base to 9:02, two minutes after 9:00.
    EXPECT_NEAR(d.At<SinMedidas>(1).Duration, 2 * interval, 1e-9);
}

// Clamp codes in all four slots let channels 1 and 2 pass the clamp check for active power.
TEST(RecordStreamIntervals, ChannelsOfOneIntervalShareARecord) {
    const Configuration clamps = [] {
        Configuration c;
        c.ClampCode = {10, 10, 10, 10};
        return c;
    }();
    const double interval = EncodeTime(0, 10, 0, 0);
    const Decoded d =
        Decode(StreamBuilder{st::Block(S(2025, 3, 10, 9, 0, 0)), st::ActivePower(1, 1, 1, 1),
                             st::ActivePower(2, 2, 2, 2), st::ActivePower(1, 3, 3, 3)}
                   .Bytes(),
               interval, clamps);
    // The second value on channel 1 finds channel 1 already present in the open W, so it starts a
    // new W.
    ASSERT_EQ(d.Tags(), "WW");
    const auto& first = d.At<PActiva>(0);
    // Block 9:00 minus 10 minutes is 8:50, and one step on channel 1 stamps the first W at 9:00.
    // The second step on channel 1 stamps the next W at 9:10.
    EXPECT_EQ(first.Time, At(2025, 3, 10, 9, 0, 0));
    EXPECT_EQ(first.Present[1], 1);
    EXPECT_EQ(first.Present[2], 1);
    EXPECT_EQ(first.Present[0], 0);
    const auto& second = d.At<PActiva>(1);
    EXPECT_NEAR(second.Time, At(2025, 3, 10, 9, 10, 0), 1e-9);
    EXPECT_EQ(second.Present[1], 1);
    EXPECT_EQ(second.Present[2], 0);
}

TEST(RecordStreamIntervals, EachKindStartsItsOwnRecordAndStampsFromTheBase) {
    const double interval = EncodeTime(0, 10, 0, 0);
    const Decoded d =
        Decode(StreamBuilder{st::Block(S(2025, 3, 10, 9, 0, 0)), st::HalfCycle(0, 8, 8, 8),
                             st::IntervalValues(8, 0, 2047, 0, 0),
                             st::IntervalValues(8, 4, 2047, 0, 0), st::Unbalance(40, 40, 40),
                             st::Unbalance(41, 41, 41), st::Frequency(1, 0, 0, 0)}
                   .Bytes(),
               interval);
    // The cos phi values of channels 0 and 4 share one record. The two unbalance records each make
    // their own U even though they carry the same time.
    ASSERT_EQ(d.Tags(), "G3UUF");
    const DateTime base = At(2025, 3, 10, 9, 0, 0) - interval;
    // Every interval value advances its channel's base and restamps the record it fills: the
    // cos phi record ends with channel 4's first step, while channel 0 has stepped twice.
    EXPECT_EQ(d.At<MedidaHalfCycle>(0).Time, base + interval);
    EXPECT_EQ(d.At<CosenoPhi>(1).Time, base + interval);
    EXPECT_EQ(d.At<CosenoPhi>(1).Present[0], 1);
    EXPECT_EQ(d.At<CosenoPhi>(1).Present[4], 1);
    // Unbalance and frequency take channel 0's base without advancing it.
    EXPECT_NEAR(d.At<Desequilibrio>(2).Time, base + 2 * interval, 1e-9);
    EXPECT_EQ(d.At<Desequilibrio>(3).Time, d.At<Desequilibrio>(2).Time);
    EXPECT_EQ(d.At<Frecuencia>(4).Time, d.At<Desequilibrio>(2).Time);
    // Frequency code 1 sets the header's nominal frequency to 60.
    EXPECT_EQ(d.config.FNom, 60.0f);
}

TEST(RecordStreamIntervals, FrequencyUpdatesTheNominalFrequencyEveryTime) {
    const Decoded d = Decode(StreamBuilder{st::Block(S(2025, 3, 10, 9, 0, 0)),
                                           st::Frequency(1, 0, 0, 0), st::Frequency(0, 0, 0, 0)}
                                 .Bytes());
    EXPECT_EQ(d.Tags(), "FF");
    // The later record with code 0 overwrites FNom, so it ends at 50.
    EXPECT_EQ(d.config.FNom, 50.0f);
}

TEST(RecordStreamHarmonics, ConsecutiveRecordsOfAllChannelsCollect) {
    const Decoded d =
        Decode(StreamBuilder{st::Block(S(2025, 3, 10, 9, 0, 0)), st::Harmonics(0, 0, {1, 1, 1, 1}),
                             st::Harmonics(0, 1, {2, 2, 2, 2}), st::Harmonics(4, 0, {3, 3, 3, 3}),
                             st::HalfCycle(0, 8, 8, 8), st::Harmonics(0, 0, {4, 4, 4, 4})}
                   .Bytes());
    // Harmonic records of any channel collect into one A until a record of another kind comes; the
    // G ends that A, and the next harmonics start a new one.
    ASSERT_EQ(d.Tags(), "AGA");
    const auto& spectrum = d.At<Espectro>(0);
    EXPECT_EQ(spectrum.Present[0], 1);
    EXPECT_EQ(spectrum.Present[4], 1);
    // Small levels scale linearly: 1, 2 and 3 give 0.09765625 times the level.
    EXPECT_FLOAT_EQ(spectrum.Orders[0][3], 0.09765625f);
    EXPECT_FLOAT_EQ(spectrum.Orders[0][2], 0.1953125f);
    EXPECT_FLOAT_EQ(spectrum.Orders[4][3], 0.29296875f);
    // The spectrum takes channel 0's base, the block minus the default one-minute interval,
    // without advancing it.
    EXPECT_EQ(spectrum.Time, At(2025, 3, 10, 9, 0, 0) - EncodeTime(0, 1, 0, 0));
}

struct EventTimeCase {
    std::string name;
    st::Stamp block;
    int interval_minutes;
    // halfCycles is how many half-cycle records come before the dip. minute and second are the
    // dip's own fields, and expected is the time it must get.
    int halfCycles; // each advances channel 0's base by one interval
    int minute, second;
    DateTime expected;
};

void PrintTo(const EventTimeCase& c, std::ostream* os) {
    *os << c.name;
}

class RecordStreamEventTime : public ::testing::TestWithParam<EventTimeCase> {};

TEST_P(RecordStreamEventTime, MinuteAndSecondJoinTheBaseHour) {
    const EventTimeCase& tc = GetParam();
    StreamBuilder b{st::Block(tc.block)};
    // The base starts at block minus interval. With a 5-minute interval and a block at 23:00, it
    // starts at 22:55, and 13 steps reach 00:00 of the next day.
    b.Add(st::HalfCycle(0, 8, 8, 8), tc.halfCycles);
    b.Add(st::DipEvent(0, tc.minute, tc.second, 8, 1));
    const Decoded d = Decode(b.Bytes(), EncodeTime(0, tc.interval_minutes, 0, 0));
    // The dip is the last record, and it joins its minute and second to the hour of channel 0's
    // base. A minute below the base's minute, as in 5 against 9:39, moves the time to the next
    // hour.
    ASSERT_EQ(d.records.back()->Tag, 'D');
    EXPECT_EQ(d.records.back()->Time, tc.expected);
}

// The sums of day fractions in the last cases land a hair below a whole hour (10:00, and the
// next day's 00:00), which must count as that hour.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordStreamEventTime,
    ::testing::Values(EventTimeCase{"SameHour", S(2025, 3, 10, 9, 10, 0), 1, 0, 45, 30,
                                    At(2025, 3, 10, 9, 45, 30)},
                      EventTimeCase{"SameMinute", S(2025, 3, 10, 9, 10, 0), 1, 0, 9, 0,
                                    At(2025, 3, 10, 9, 9, 0)},
                      EventTimeCase{"MinuteBelowBaseIsNextHour", S(2025, 3, 10, 9, 40, 0), 1, 0, 5,
                                    15, At(2025, 3, 10, 10, 5, 15)},
                      EventTimeCase{"NextHourAcrossMidnight", S(2025, 12, 31, 23, 40, 0), 1, 0, 5,
                                    15, At(2026, 1, 1, 0, 5, 15)},
                      EventTimeCase{"BaseJustBelowTheHourAtMinute59", S(2025, 3, 10, 10, 0, 0), 1,
                                    1, 59, 30, At(2025, 3, 10, 10, 59, 30)},
                      EventTimeCase{"BaseJustBelowMidnightAtMinute59", S(2025, 1, 1, 23, 0, 0), 5,
                                    13, 59, 0, At(2025, 1, 2, 0, 59, 0)},
                      EventTimeCase{"BaseJustBelowMidnightEarlierMinute", S(2025, 1, 1, 23, 0, 0),
                                    5, 13, 30, 0, At(2025, 1, 2, 0, 30, 0)}),
    [](const auto& test) { return test.param.name; });

TEST(RecordStreamEvents, EachEventIsItsOwnRecordOnItsChannelsBase) {
    // With a 30-minute interval and a block at 9:30, every base starts at 9:00.
    const double interval = EncodeTime(0, 30, 0, 0);
    // Channel 1's base moves on by one interval; channel 0's does not.
    const Decoded d =
        Decode(StreamBuilder{st::Block(S(2025, 3, 10, 9, 30, 0)), st::HalfCycle(1, 8, 8, 8),
                             st::DipEvent(0, 5, 0, 8, 1), st::DipEvent(1, 5, 0, 8, 1),
                             st::Event(16, 1, 10, 0, 8, 1), st::Event(2, 1, 10, 0, 8)}
                   .Bytes(),
               interval);
    ASSERT_EQ(d.Tags(), "GDDPS");
    // Channel 0's base is 9:00, so minute 5 stays in hour 9. Channel 1's base has moved to 9:30,
    // so minute 5 falls in the next hour, 10:05.
    EXPECT_EQ(d.records[1]->Time, At(2025, 3, 10, 9, 5, 0));
    EXPECT_EQ(d.records[2]->Time, At(2025, 3, 10, 10, 5, 0));
    EXPECT_EQ(d.At<Dip>(2).Channel, 1);
    // The swell and the rapid change on channel 1 both join the hour from channel 1's base, 10:10,
    // and each one makes its own record.
    EXPECT_EQ(d.records[3]->Time, At(2025, 3, 10, 10, 10, 0));
    EXPECT_EQ(d.records[4]->Time, At(2025, 3, 10, 10, 10, 0));
}

TEST(RecordStreamProfiles, StartsOfOneTimeShareARecord) {
    const st::Stamp t = S(2025, 3, 10, 9, 0, 12, 34);
    const Decoded d = Decode(StreamBuilder{
        st::Block(S(2025, 3, 10, 9, 0, 0)),
        st::ProfileStart(0, t),
        st::ProfilePoints({230, 8, 8, -8, 0}),
        st::ProfileStart(1, t),
        st::ProfilePoints({100, 0, 0, 0, 0}),
        st::ProfilePoints({1, 1, 1, 1, 1}),
        st::ProfileStart(0, S(2025, 3, 10, 9, 0, 13)),
    }
                                 .Bytes());
    // Both starts carry 9:00:12.34, hundredths included, so they share one R. The start at 9:00:13
    // opens a second R that gets no points.
    ASSERT_EQ(d.Tags(), "RR");
    const auto& profile = d.At<PerfilRMS>(0);
    EXPECT_EQ(profile.Time, At(2025, 3, 10, 9, 0, 12, 340));
    EXPECT_EQ(profile.ProfilePresent[0], 1);
    EXPECT_EQ(profile.ProfilePresent[1], 1);
    EXPECT_EQ(profile.ProfilePresent[2], 0);
    EXPECT_EQ(profile.HasAvg, 1);
    EXPECT_EQ(profile.HasMin, 0);
    EXPECT_EQ(profile.HasMax, 0);
    // A profile has only average points, one per second.
    EXPECT_EQ(profile.Step, 1.0 / 86400.0);
    EXPECT_EQ(profile.AvgSeries[0], (std::vector<float>{230.5f, 231.5f, 232.5f, 231.5f, 231.5f}));
    ASSERT_EQ(profile.AvgSeries[1].size(), 10u);
    // Channel 1 gets two points records, so 10 points: 100.5 first, then +1/8 five times.
    EXPECT_FLOAT_EQ(profile.AvgSeries[1].back(), 100.5f + 5 * 0.125f);
    EXPECT_TRUE(d.At<PerfilRMS>(1).AvgSeries[0].empty());
}

TEST(RecordStreamProfiles, PointsNeedAProfileLast) {
    const Decoded d = Decode(
        StreamBuilder{st::Block(S(2025, 3, 10, 9, 0, 0)), st::ProfilePoints({230, 0, 0, 0, 0}),
                      st::ProfileStart(0, S(2025, 3, 10, 9, 0, 12)), st::HalfCycle(0, 8, 8, 8),
                      st::ProfilePoints({230, 0, 0, 0, 0})}
            .Bytes());
    ASSERT_EQ(d.Tags(), "RG");
    // The points before any start and the points after the G intervened both count as unmatched.
    // So the R exists, but channel 0 never becomes present.
    EXPECT_EQ(d.At<PerfilRMS>(0).ProfilePresent[0], 0);
    EXPECT_EQ(d.result.SkippedFor(StreamSkip::Unmatched), 2u);
}

// Each samples record adds three samples. 427 records would make 1281, which is capped at 1280.
// The 428th record adds three past the cap to 1283, so the cap applies only to the step that
// crosses it.
TEST(RecordStreamTransients, SampleCountStopsAt1280OnlyOnce) {
    for (const auto& [records, expected] : {std::pair{1, 3u}, {427, 1280u}, {428, 1283u}}) {
        SCOPED_TRACE(records);
        StreamBuilder b{st::TransientStart(3, S(2025, 3, 10, 9, 0, 1))};
        b.Add(st::TransientSamples(1, -1, 0x1FFF), records);
        const Decoded d = Decode(b.Bytes());
        ASSERT_EQ(d.Tags(), "T");
        const auto& t = d.At<Transitorio>(0);
        EXPECT_EQ(t.Present[3], 1);
        EXPECT_EQ(t.Samples[3].size(), expected);
        // Raw 1 on voltage channel 3 is 1 × 4 × 2.5 = 10.
        EXPECT_FLOAT_EQ(t.Samples[3][0], 4 * 2.5f);
    }
}

TEST(RecordStreamTransients, EveryStartIsANewRecordAndSamplesNeedOneLast) {
    const Decoded d = Decode(
        StreamBuilder{st::TransientSamples(1, 1, 1), st::TransientStart(0, S(2025, 3, 10, 9, 0, 1)),
                      st::TransientSamples(1, 1, 1), st::TransientStart(0, S(2025, 3, 10, 9, 0, 1)),
                      st::TransientSamples(2, 2, 2), st::TransientSamples(2, 2, 2)}
            .Bytes());
    ASSERT_EQ(d.Tags(), "TT");
    EXPECT_EQ(d.At<Transitorio>(0).Samples[0].size(), 3u);
    EXPECT_EQ(d.At<Transitorio>(1).Samples[0].size(), 6u);
    // The samples before any start are unmatched. A second start with the same time still opens a
    // new T, and both later samples records go to that T, giving 6 samples.
    EXPECT_EQ(d.result.SkippedFor(StreamSkip::Unmatched), 1u);
}

TEST(RecordStreamFlicker, PltIsTheCubicMeanOfTheLastTwelvePst) {
    StreamBuilder b{st::Block(S(2025, 3, 10, 9, 0, 0))};
    b.Add(st::Flicker(0, 1, 0), 12);
    b.Add(st::Flicker(2, 2, 0));
    const Decoded d = Decode(b.Bytes());
    // Each Pst record gives a K followed by its L, so 13 records give 26.
    ASSERT_EQ(d.records.size(), 26u);
    for (std::size_t i = 0; i < 26; i += 2) {
        EXPECT_EQ(d.records[i]->Tag, 'K');
        EXPECT_EQ(d.records[i + 1]->Tag, 'L');
    }
    EXPECT_FLOAT_EQ(d.At<Pst>(0).Value[0], 1.0f);
    // The window counts the missing values as 0: after one Pst of 1, Plt is the cube root of 1/12,
    // and after two it is the cube root of 2/12.
    EXPECT_FLOAT_EQ(d.At<Plt>(1).Value[0], static_cast<float>(std::cbrt(1.0 / 12.0)));
    EXPECT_FLOAT_EQ(d.At<Plt>(3).Value[0], static_cast<float>(std::cbrt(2.0 / 12.0)));
    // The twelfth Pst fills the window, and twelve cubes of 1 give a Plt of 1.
    EXPECT_FLOAT_EQ(d.At<Plt>(23).Value[0], 1.0f);
    // The thirteenth value, of another channel, pushes out the first.
    const auto& last = d.At<Plt>(25);
    EXPECT_EQ(last.Present[2], 1);
    EXPECT_EQ(last.Present[0], 0);
    // Eleven 1s and the cube of 2, which is 8, give the cube root of 19/12, on channel 2 only.
    EXPECT_FLOAT_EQ(last.Value[2], static_cast<float>(std::cbrt((11.0 + 8.0) / 12.0)));
    // Plt takes channel 0's base without advancing it: the block minus one minute.
    EXPECT_EQ(last.Time, At(2025, 3, 10, 9, 0, 0) - EncodeTime(0, 1, 0, 0));
}

// A recording with one of everything, for the tests that decode it whole.
std::vector<std::uint8_t> MixedRecording() {
    StreamBuilder b;
    // An interruption opened before the first block, closed at minute 5 of the recording.
    b.Add(st::InterruptionStart(0, S(2025, 3, 10, 8, 59, 0)));
    for (int minute = 0; minute < 30; ++minute) {
        if (minute >= 20 && minute < 23)
            continue; // missed blocks
        b.Add(st::Block(S(2025, 3, 10, 9, minute, 0)));
        b.Add(st::HalfCycle(0, 2000 + minute, 1990, 1980));
        b.Add(st::HalfCycle(4, 100, 90, 80));
        // Each kind on its own channel, so every channel's base steps once per block.
        b.Add(st::ActivePower(1, 100, -100, 0));
        b.Add(st::IntervalValues(7, 2, 50, 40, 30));
        b.Add(st::IntervalValues(8, 3, 2000, 1990, 1980));
        b.Add(st::Unbalance(10, 9, 8));
        b.Add(st::Frequency(0, 10, 0, -10));
        b.Add(st::Harmonics(0, minute % 14, {minute, 101, 120, 3}));
        b.Add(st::Flicker(0, minute % 3, 40));
        if (minute == 5)
            b.Add(st::InterruptionEnd(0, S(2025, 3, 10, 9, 5, 20, 50)));
        // At minutes 3, 10, 17 and 24 one of each event, profile and transient is added.
        if (minute % 7 == 3) {
            // The dip's minute is the block's minute plus one, and it wraps at 60.
            b.Add(st::DipEvent(0, (minute + 1) % 60, 17, 1500, 200));
            b.Add(st::Event(16, 1, minute, 2, 2100, 30));
            b.Add(st::Event(2, 0, minute, 40, 30));
            b.Add(st::ProfileStart(0, S(2025, 3, 10, 9, minute, 30, 10)));
            b.Add(st::ProfilePoints({200, 1, -2, 3, -4}), 3);
            b.Add(st::TransientStart(4, S(2025, 3, 10, 9, minute, 31, 0)));
            b.Add(st::TransientSamples(minute, -minute, 100), 5);
        }
    }
    return b.Bytes();
}

TEST(RecordStreamDeterminism, DecodingTheSameImageTwiceGivesTheSameRecords) {
    const std::vector<std::uint8_t> image = MixedRecording();
    Configuration clamps;
    // Clamp codes in all four slots let the active power on channel 1 pass its clamp check.
    clamps.ClampCode = {10, 12, 14, 16};
    const Decoded first = Decode(image, EncodeTime(0, 1, 0, 0), clamps);
    const Decoded second = Decode(image, EncodeTime(0, 1, 0, 0), clamps);
    ASSERT_TRUE(first.result.Started);
    EXPECT_GT(first.records.size(), 200u);
    // The gap and the Plt show that the mixed image reaches the gap and flicker paths.
    EXPECT_NE(first.Tags().find('j'), std::string::npos);
    EXPECT_NE(first.Tags().find('L'), std::string::npos);
    EXPECT_EQ(Dump(first.records), Dump(second.records));
    EXPECT_EQ(first.result.DamagedCount(), 0u);
}

TEST(RecordStreamDamage, ChannelsTheModelLacksAreSkippedAndCounted) {
    const Decoded d = Decode(StreamBuilder{
        st::Block(S(2025, 3, 10, 9, 0, 0)), st::HalfCycle(8, 1, 1, 1), st::HalfCycle(15, 1, 1, 1),
        st::IntervalValues(8, 12, 1, 1, 1), st::ActivePower(4, 1, 1, 1),
        st::IntervalValues(7, 7, 1, 1, 1), st::HalfCycle(7, 8, 8, 8)}
                                 .Bytes());
    ASSERT_EQ(d.Tags(), "G");
    EXPECT_EQ(d.At<MedidaHalfCycle>(0).Present[7], 1);
    // Half-cycle channels 8 and 15, cos phi channel 12, active power channel 4 and reactive power
    // channel 7 are rejected. Each rejection counts as ChannelOutOfRange and as damage, while
    // half-cycle channel 7 decodes.
    EXPECT_EQ(d.result.SkippedFor(StreamSkip::ChannelOutOfRange), 5u);
    EXPECT_EQ(d.result.DamagedCount(), 5u);
}

TEST(RecordStreamDamage, BadDateOrTimeSkipsOnlyThatRecord) {
    const Decoded d = Decode(StreamBuilder{
        st::Block(S(2025, 13, 10, 9, 0, 0)), // month 13: not started by it
        st::HalfCycle(0, 8, 8, 8),           // still before the first block
        st::Block(S(2025, 3, 10, 9, 0, 0)),
        st::DipEvent(0, 60, 0, 8, 1),        // minute 60
        st::DipEvent(0, 30, 61, 8, 1),       // second 61
        st::Block(S(2025, 3, 10, 24, 0, 0)), // hour 24: the base stays
        st::HalfCycle(0, 8, 8, 8),
        st::DipEvent(0, 30, 0, 8, 1),
    }
                                 .Bytes());
    EXPECT_TRUE(d.result.Started);
    ASSERT_EQ(d.Tags(), "GD");
    // The block with hour 24 left the base at 8:59, so the later G steps to 9:00 and the dip joins
    // hour 9.
    EXPECT_EQ(d.records[0]->Time, At(2025, 3, 10, 9, 0, 0));
    EXPECT_EQ(d.records[1]->Time, At(2025, 3, 10, 9, 30, 0));
    // The invalid records are month 13, minute 60, second 61 and hour 24, four in all. The
    // half-cycle record after the bad block still counts as before the first block.
    EXPECT_EQ(d.result.SkippedFor(StreamSkip::InvalidDateTime), 4u);
    EXPECT_EQ(d.result.SkippedFor(StreamSkip::BeforeFirstBlock), 1u);
}

TEST(RecordStreamDamage, PartsOfASkippedStartDoNotJoinTheRecordBefore) {
    const Decoded d = Decode(StreamBuilder{
        st::Block(S(2025, 3, 10, 9, 0, 0)),
        st::TransientStart(0, S(2025, 3, 10, 9, 0, 1)),
        st::TransientSamples(1, 1, 1),
        st::TransientStart(1, S(2025, 2, 30, 9, 0, 2)), // 30 February
        st::TransientSamples(2, 2, 2),
        st::ProfileStart(0, S(2025, 3, 10, 9, 0, 3)),
        st::ProfilePoints({230, 0, 0, 0, 0}),
        st::ProfileStart(1, S(2025, 3, 10, 9, 0, 60)), // second 60
        st::ProfilePoints({100, 0, 0, 0, 0}),
    }
                                 .Bytes());
    ASSERT_EQ(d.Tags(), "TR");
    const auto& t = d.At<Transitorio>(0);
    EXPECT_EQ(t.Samples[0].size(), 3u);
    EXPECT_TRUE(t.Samples[1].empty());
    const auto& r = d.At<PerfilRMS>(1);
    EXPECT_EQ(r.AvgSeries[0].size(), 5u);
    EXPECT_TRUE(r.AvgSeries[1].empty());
    EXPECT_EQ(r.ProfilePresent[1], 0);
    EXPECT_EQ(d.result.SkippedFor(StreamSkip::InvalidDateTime), 2u);
    // Each skipped start also makes its parts unmatched: the samples after 30 February and the
    // points after second 60. So no part joins the channel 0 record opened before it.
    EXPECT_EQ(d.result.SkippedFor(StreamSkip::Unmatched), 2u);
}

// A stream record that is skipped leaves the remembered channel alone, so the points and samples
// after it still land in the channel of the start they belong to.
TEST(RecordStreamDamage, SkippedRecordsDoNotMoveTheRememberedChannel) {
    struct Case {
        const char* name;
        st::Record skipped;
    };
    const Case cases[] = {
        {"dip with minute 60", st::DipEvent(5, 60, 0, 8, 1)},
        {"swell with second 61", st::Event(16, 6, 10, 61, 8, 1)},
        {"rapid change with minute 63", st::Event(2, 4, 63, 0, 8)},
        {"interruption end without its start", st::InterruptionEnd(3, S(2025, 3, 10, 9, 0, 5))},
        {"interruption start in month 13", st::InterruptionStart(6, S(2025, 13, 10, 9, 0, 5))},
    };
    for (const Case& c : cases) {
        const Decoded d = Decode(StreamBuilder{
            st::Block(S(2025, 3, 10, 9, 0, 0)),
            st::TransientStart(2, S(2025, 3, 10, 9, 0, 1)),
            c.skipped,
            st::TransientSamples(100, 200, 300),
            st::ProfileStart(1, S(2025, 3, 10, 9, 0, 3)),
            c.skipped,
            st::ProfilePoints({230, 0, 0, 0, 0}),
        }
                                     .Bytes());
        ASSERT_EQ(d.Tags(), "TR") << c.name;
        const auto& t = d.At<Transitorio>(0);
        EXPECT_EQ(t.Samples[2].size(), 3u) << c.name;
        EXPECT_NE(t.Samples[2][0], 0.0f) << c.name;
        for (int other = 0; other < kChannels; ++other) {
            if (other != 2) {
                EXPECT_TRUE(t.Samples[other].empty()) << c.name << " channel " << other;
            }
        }
        const auto& r = d.At<PerfilRMS>(1);
        EXPECT_EQ(r.ProfilePresent, (ChannelFlags{0, 1, 0, 0, 0, 0, 0, 0})) << c.name;
        EXPECT_EQ(r.AvgSeries[1].size(), 5u) << c.name;
        // Each case puts the bad record in twice, so its reason counts two.
        EXPECT_EQ(d.result.SkippedFor(StreamSkip::InvalidDateTime) +
                      d.result.SkippedFor(StreamSkip::Unmatched),
                  2u)
            << c.name;
    }
}

// An interruption end that starts the recording before any block: the first block adds no
// period without measurements, and the records that take their time from the time base wait
// for that block instead of being stamped at day 0.
TEST(RecordStreamGaps, FirstBlockAfterAnInterruptionAddsNoGap) {
    const Decoded d = Decode(StreamBuilder{
        st::InterruptionStart(0, S(2025, 3, 10, 8, 0, 0)),
        st::InterruptionEnd(0, S(2025, 3, 10, 8, 30, 0)),
        st::HalfCycle(0, 8, 8, 8),
        st::DipEvent(0, 40, 0, 8, 1),
        st::Block(S(2025, 3, 10, 9, 0, 0)),
        st::HalfCycle(0, 8, 8, 8),
    }
                                 .Bytes());
    EXPECT_TRUE(d.result.Started);
    ASSERT_EQ(d.Tags(), "IIG");
    EXPECT_EQ(d.records[2]->Time, At(2025, 3, 10, 9, 0, 0));
    // The half-cycle record and the dip between the interruption end and the first block have no
    // base to stamp from, so both count as BeforeFirstBlock.
    EXPECT_EQ(d.result.SkippedFor(StreamSkip::BeforeFirstBlock), 2u);
}

TEST(RecordStreamDamage, BadInterruptionTimesCloseNothing) {
    const Decoded d = Decode(StreamBuilder{
        st::Block(S(2025, 3, 10, 9, 0, 0)),
        st::InterruptionStart(0, S(2025, 3, 10, 9, 0, 10)),
        st::InterruptionStart(0, S(2025, 3, 10, 25, 0, 20)), // its own start is unknown
        st::InterruptionEnd(0, S(2025, 3, 10, 9, 0, 30)),
        st::InterruptionStart(1, S(2025, 3, 10, 9, 0, 10)),
        st::InterruptionEnd(1, S(2025, 0, 10, 9, 0, 30)), // month 0
        st::InterruptionEnd(1, S(2025, 3, 10, 9, 0, 40)),
    }
                                 .Bytes());
    // The start with hour 25 still clears channel 0's earlier start, and the end with month 0
    // still uses up channel 1's start. So neither valid end finds a start to pair with.
    EXPECT_EQ(d.Tags(), "");
    EXPECT_EQ(d.result.SkippedFor(StreamSkip::InvalidDateTime), 2u);
    EXPECT_EQ(d.result.SkippedFor(StreamSkip::Unmatched), 2u);
}

TEST(RecordStreamDamage, RandomImagesDecodeWithoutHarmAndRepeatably) {
    // Run under the sanitizers: any stray index or overflow on garbage shows up here.
    std::mt19937 random(6480);
    const std::vector<std::uint8_t> valid = MixedRecording();
    // Even rounds decode up to 3999 random bytes, and odd rounds decode the mixed recording with
    // twenty single bits flipped.
    for (int round = 0; round < 200; ++round) {
        std::vector<std::uint8_t> image;
        if (round % 2 == 0) {
            image.resize(random() % 4000);
            for (auto& byte : image)
                byte = static_cast<std::uint8_t>(random());
        } else {
            // A valid recording with a few bytes flipped keeps most of its structure.
            image = valid;
            for (int flip = 0; flip < 20; ++flip)
                image[random() % image.size()] ^= static_cast<std::uint8_t>(1u << (random() % 8));
        }
        const Decoded first = Decode(image);
        const Decoded second = Decode(image);
        // The result's count must match the records actually appended.
        ASSERT_EQ(first.result.RecordsAdded, first.records.size());
        std::size_t skipped = 0;
        for (const std::size_t n : first.result.Skipped)
            skipped += n;
        // At most one skip per six bytes, the size of one stream record.
        ASSERT_LE(skipped, image.size() / 6);
        // The same image must give identical records on both runs, so the decoder's output depends
        // only on its input.
        ASSERT_EQ(Dump(first.records), Dump(second.records)) << "round " << round;
    }
}

} // namespace
} // namespace senvora
