/*
 * Exercises the chart reducers, which fold a window of records into buckets of a display step; the
 * collectors, which pick a channel's dips, swells, interruptions and flicker values stamped inside
 * a window; and the ChartRecords index they all read. Records builds a list in the order a test
 * writes it and rebuilds its index on each Index() call, so records must be added before that
 * call. Walk restates the bucket rules as a plain visit of every record. Several tests compare the
 * reducers and collectors against it, or against a scan of the whole list, over random recordings
 * with late-listed events, set-back clocks and NaN times.
 */
#include "charts/reduction.h"

#include "charts/dip_swell_classes.h"
#include "charts/display_step.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace senvora {
namespace {

const DateTime kT0 = 45000.0; // a day in 2023
// DateTime counts days, as the checks below turn differences into seconds by multiplying by 86400,
// so an offset in seconds is scaled by kOneSecond.
DateTime At(double seconds) {
    return kT0 + seconds * kOneSecond;
}

// A record list built in the order a test gives it.
class Records {
public:
    // Makes a record of the tag, which must be of class Medida or the reference cast throws, fills
    // one channel and marks it present. The returned reference stays valid after the move into the
    // list, since only the unique_ptr moves and the record itself does not.
    Medida& Measure(char tag, double seconds, int channel, float mn, float mx, float avg) {
        auto r = CreateRecord(tag);
        auto& m = dynamic_cast<Medida&>(*r);
        m.Time = At(seconds);
        m.Min[channel] = mn;
        m.Max[channel] = mx;
        m.Avg[channel] = avg;
        m.Present[channel] = 1;
        list_.push_back(std::move(r));
        return m;
    }
    void Frequency(double seconds) {
        auto r = CreateRecord(tag::kFrecuencia);
        r->Time = At(seconds);
        list_.push_back(std::move(r));
    }
    // Fills only what the record's class holds, trying the classes in turn: value, channel and
    // duration for a Dip; value and channel for a VRT; channel and duration for an Interrupcion;
    // presence on the channel for a Transitorio. Other classes get only their time.
    void Event(char tag, double seconds, int channel, float value, double duration_s = 1) {
        auto r = CreateRecord(tag);
        r->Time = At(seconds);
        if (auto* d = dynamic_cast<Dip*>(r.get())) {
            d->Channel = static_cast<std::uint8_t>(channel);
            d->Value = value;
            d->Duration = duration_s * kOneSecond;
        } else if (auto* v = dynamic_cast<VRT*>(r.get())) {
            v->Channel = static_cast<std::uint8_t>(channel);
            v->Value = value;
        } else if (auto* i = dynamic_cast<Interrupcion*>(r.get())) {
            i->Channel = static_cast<std::uint8_t>(channel);
            i->Duration = duration_s * kOneSecond;
        } else if (auto* t = dynamic_cast<Transitorio*>(r.get())) {
            t->Present[channel] = 1;
        }
        list_.push_back(std::move(r));
    }
    void Add(std::unique_ptr<BaseEvent> record) { list_.push_back(std::move(record)); }
    // Rebuilds on every call, so the index describes the list as it stands; a reference kept from
    // an earlier call is the same member and sees the new index too.
    const ChartRecords& Index() {
        index_.Rebuild(list_);
        return index_;
    }
    const RecordList& List() const { return list_; }

private:
    RecordList list_;
    ChartRecords index_;
};

// Each entry is a power of ten that a channel's values are divided by, as the kilo rows below show
// (11000 with entry 3 reads as 11); in this row every entry is zero, so values come out as
// recorded.
const ExponentRow kNoScale{};
const DateTime kTenSeconds = 10 * kOneSecond;

// With a ten-second step, the bucket opened at 0 ends 10 ms short of 10, so the record at 4 joins
// it. The frequency record at 12 closes it and opens one ending near 22; the record at 13 joins
// that one, and the record at 25 opens a third. Each bucket is stamped 10 ms before the record
// that opened it, hence the -10 ms checks.
TEST(ReduceMeasurementSeries, BucketsOpenAtTheRecordThatClosedThePreviousOne) {
    Records r;
    r.Measure(tag::kMedida, 0, 1, 228, 232, 230);
    r.Measure(tag::kMedida, 4, 1, 226, 231, 229);
    r.Frequency(12); // closes the first bucket and opens the next at its own time
    r.Measure(tag::kMedida, 13, 1, 220, 240, 231);
    r.Measure(tag::kMedida, 25, 1, 100, 300, 200);
    const auto out =
        ReduceMeasurementSeries(r.Index(), At(0), At(60), tag::kMedida, 1, kTenSeconds, kNoScale);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_NEAR((out[0].Time - At(0)) * kMsPerDay, -10, 0.01);
    EXPECT_FLOAT_EQ(out[0].Min[1], 226);
    EXPECT_FLOAT_EQ(out[0].Max[1], 232);
    // The bucket holds the minimum of the minima, the maximum of the maxima and the mean of the
    // averages: (230 + 229) / 2.
    EXPECT_FLOAT_EQ(out[0].Avg[1], 229.5);
    EXPECT_NEAR((out[1].Time - At(12)) * kMsPerDay, -10, 0.01);
    EXPECT_FLOAT_EQ(out[1].Avg[1], 231);
    EXPECT_NEAR((out[2].Time - At(25)) * kMsPerDay, -10, 0.01);
    EXPECT_TRUE(out[2].Present[1]);
    EXPECT_FALSE(out[2].Present[0]);
    EXPECT_EQ(out[2].Tag, tag::kMedida);
}

// The single bucket is divided by 10^3 on channel 0: the minimum 10000 gives 10, and the averages
// (11500 + 11000) / 2 give 11.25.
TEST(ReduceMeasurementSeries, OneBucketWindowIsScaledLikeAnyOther) {
    Records r;
    r.Measure(tag::kMedida, 0, 0, 11000, 12000, 11500);
    r.Measure(tag::kMedida, 1, 0, 10000, 13000, 11000);
    ExponentRow kilo{};
    kilo[0] = 3;
    const auto out =
        ReduceMeasurementSeries(r.Index(), At(0), At(2), tag::kMedida, 0, kTenSeconds, kilo);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FLOAT_EQ(out[0].Min[0], 10);
    EXPECT_FLOAT_EQ(out[0].Max[0], 13);
    EXPECT_FLOAT_EQ(out[0].Avg[0], 11.25);
    // Crest factors are shown as recorded whatever the row says.
    r.Measure(tag::kMedidaCrestFactor, 1.5, 0, 1.3f, 1.5f, 1.4f);
    const auto cf = ReduceMeasurementSeries(r.Index(), At(0), At(2), tag::kMedidaCrestFactor, 0,
                                            kTenSeconds, kilo);
    ASSERT_EQ(cf.size(), 1u);
    EXPECT_FLOAT_EQ(cf[0].Avg[0], 1.4f);
}

// The record at 11 lacks channel 2, yet its time closes the bucket opened at 0. The records at 12
// and 13 carry a NaN and an infinity on the channel, and neither counts, not even its finite
// fields, so their bucket gives no point at all.
TEST(ReduceMeasurementSeries, AbsentChannelsAndNonFiniteValuesNeverCountButStillClose) {
    Records r;
    r.Measure(tag::kMedida, 0, 2, 1, 1, 1);
    r.Measure(tag::kMedida, 11, 3, 5, 5, 5); // channel 2 absent: closes the bucket, counts nothing
    r.Measure(tag::kMedida, 12, 2, std::nanf(""), 2, 2);
    r.Measure(tag::kMedida, 13, 2, 3, std::numeric_limits<float>::infinity(), 3);
    const auto out =
        ReduceMeasurementSeries(r.Index(), At(0), At(60), tag::kMedida, 2, kTenSeconds, kNoScale);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FLOAT_EQ(out[0].Avg[0 + 2], 1);
}

// From 15 the walk starts at the record at 20. The record at 40 closes that bucket and opens one
// of its own, and the record at 45, past 41, is never read, so there are two buckets averaging 2
// and 3.
TEST(ReduceMeasurementSeries, WalkStartsAtFromAndEndsAtTheFirstRecordAfterTo) {
    Records r;
    r.Measure(tag::kMedida, 0, 0, 1, 1, 1);
    r.Measure(tag::kMedida, 20, 0, 2, 2, 2);
    r.Measure(tag::kMedida, 40, 0, 3, 3, 3);
    r.Measure(tag::kMedida, 45, 0, 4, 4, 4);
    const auto out =
        ReduceMeasurementSeries(r.Index(), At(15), At(41), tag::kMedida, 0, kTenSeconds, kNoScale);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_FLOAT_EQ(out[0].Avg[0], 2);
    EXPECT_FLOAT_EQ(out[1].Avg[0], 3);
    // Nothing at or after 46 lies in the window, and no record has channel 9, so both calls give
    // no bucket.
    EXPECT_TRUE(
        ReduceMeasurementSeries(r.Index(), At(46), At(90), tag::kMedida, 0, kTenSeconds, kNoScale)
            .empty());
    EXPECT_TRUE(
        ReduceMeasurementSeries(r.Index(), At(0), At(90), tag::kMedida, 9, kTenSeconds, kNoScale)
            .empty());
}

// The three readings at 0, 4 and 8 seconds share one ten-second bucket, giving mean 1 and maximum
// 2, and the output carries the tag passed in.
TEST(ReduceUnbalanceSeries, KeepsTheCallersCode) {
    RecordList list;
    for (int i = 0; i < 3; ++i) {
        auto u = CreateRecord(tag::kDesequilibrioAneg);
        auto& d = dynamic_cast<Desequilibrio&>(*u);
        d.Time = At(i * 4);
        d.Min = d.Max = d.Avg = static_cast<float>(i);
        d.Present[0] = 1;
        list.push_back(std::move(u));
    }
    const ChartRecords index(list);
    const auto out =
        ReduceUnbalanceSeries(index, At(0), At(60), tag::kDesequilibrioAneg, kTenSeconds);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].Tag, tag::kDesequilibrioAneg);
    EXPECT_FLOAT_EQ(out[0].Avg, 1);
    EXPECT_FLOAT_EQ(out[0].Max, 2);
}

// An energy point is the counter at the end of a bucket less the counter at the end of the bucket
// before it, read from the Max field, so a window with a single bucket has nothing to subtract
// from and gives no point.
TEST(AggregateEnergyTrend, TheFirstBucketHasNoStartReading) {
    Records one;
    one.Measure(tag::kEActiva, 0, 0, 0, 100, 0);
    one.Measure(tag::kEActiva, 5, 0, 0, 150, 0);
    EXPECT_TRUE(
        AggregateEnergyTrend(one.Index(), At(0), At(9), tag::kEActiva, 0, kTenSeconds, kNoScale, 0)
            .empty());

    Records three;
    three.Measure(tag::kEActiva, 0, 0, 0, 100, 0);
    three.Measure(tag::kEActiva, 5, 0, 0, 150, 0);
    three.Measure(tag::kEActiva, 10, 0, 0, 170, 0);
    three.Measure(tag::kEActiva, 15, 0, 0, 200, 0);
    three.Measure(tag::kEActiva, 20, 0, 0, 260, 0);
    three.Measure(tag::kEActiva, 25, 0, 0, 300, 0);
    ExponentRow kilo{};
    kilo[0] = 3;
    // Readings every 5 s fill buckets holding 0 and 5, 10 and 15, and 20 and 25. With the kilo
    // row, the second bucket gives (200 - 150) / 1000 and the third (300 - 200) / 1000.
    const auto out =
        AggregateEnergyTrend(three.Index(), At(0), At(29), tag::kEActiva, 0, kTenSeconds, kilo, 0);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_FLOAT_EQ(out[0].Avg, 0.05f); // 200 - 150
    EXPECT_FLOAT_EQ(out[1].Max, 0.1f);  // 300 - 200
    // Stamped at the bucket's end less the interval: a day's millionth before its first record.
    EXPECT_NEAR((out[0].Time - At(10)) * 86400, -0.0864, 1e-3);
}

// A counter read every ten seconds whose rise per reading wanders, so that buckets differ.
Records RisingCounter(int readings) {
    // Each reading raises the counter by 1 to 13 and comes 10 s after the last, so with a
    // ten-second step every bucket holds one reading and its energy is that reading's rise.
    Records r;
    double counter = 0;
    for (int i = 0; i < readings; ++i) {
        counter += 1 + (i * 7919) % 13;
        r.Measure(tag::kEActiva, 10.0 * i, 0, 0, static_cast<float>(counter), 0);
    }
    return r;
}

TEST(AggregateEnergyTrend, WhereTheBucketsFitTheChartItIsTheSeriesItself) {
    Records r = RisingCounter(50);
    const ChartRecords& index = r.Index();
    // The last argument is the chart's width in columns. Here 1000 columns outnumber the 49
    // buckets, so the trend keeps every bucket as the call with 0 columns gives it, with its
    // minimum and average set to its one value.
    const auto series =
        AggregateEnergyTrend(index, At(0), At(500), tag::kEActiva, 0, kTenSeconds, kNoScale, 0);
    const auto trend =
        AggregateEnergyTrend(index, At(0), At(500), tag::kEActiva, 0, kTenSeconds, kNoScale, 1000);
    ASSERT_EQ(trend.size(), series.size());
    for (std::size_t k = 0; k < trend.size(); ++k) {
        EXPECT_EQ(trend[k].Time, series[k].Time);
        EXPECT_EQ(trend[k].Max, series[k].Max);
        EXPECT_EQ(trend[k].Min, trend[k].Max);
        EXPECT_EQ(trend[k].Avg, trend[k].Max);
    }
}

TEST(AggregateEnergyTrend, ALongRecordingIsBoundedByTheChartWidthAndKeepsEachBucketsEnergy) {
    constexpr int kReadings = 20000;
    constexpr int kColumns = 100;
    Records r = RisingCounter(kReadings);
    const ChartRecords& index = r.Index();
    const DateTime from = At(0);
    const DateTime to = At(10.0 * kReadings);
    const auto series =
        AggregateEnergyTrend(index, from, to, tag::kEActiva, 0, kTenSeconds, kNoScale, 0);
    const auto trend =
        AggregateEnergyTrend(index, from, to, tag::kEActiva, 0, kTenSeconds, kNoScale, kColumns);
    // There is one point per bucket after the first, since the first has no start reading.
    ASSERT_EQ(series.size(), kReadings - 1u);
    // The bounds allow two to four points per column.
    EXPECT_LE(trend.size(), 4u * kColumns);
    EXPECT_GE(trend.size(), 2u * kColumns);

    // Every point is one bucket's own energy, and per column the first, lowest, highest and
    // last buckets are all there.
    auto column = [&](DateTime t) {
        return std::min<long>(kColumns - 1, static_cast<long>((t - from) / (to - from) * kColumns));
    };
    struct Seen {
        DateTime first = -1, last = -1;
        float low = 1e30f, high = -1e30f;
    };
    std::vector<Seen> all(kColumns), kept(kColumns);
    auto note = [&](std::vector<Seen>& into, DateTime t, float v) {
        Seen& s = into[static_cast<std::size_t>(column(t))];
        if (s.first < 0)
            s.first = t;
        s.last = t;
        s.low = std::min(s.low, v);
        s.high = std::max(s.high, v);
    };
    // Both lists are in time order, so each trend point is found by walking the series forward; a
    // point missing from the series, or carrying another energy, fails.
    std::size_t at = 0;
    for (const TrendPoint& p : trend) {
        while (at < series.size() && series[at].Time < p.Time)
            ++at;
        ASSERT_LT(at, series.size());
        EXPECT_EQ(series[at].Time, p.Time);
        EXPECT_EQ(series[at].Max, p.Max);
        note(kept, p.Time, p.Max);
    }
    for (const TrendPoint& m : series)
        note(all, m.Time, m.Max);
    for (int c = 0; c < kColumns; ++c) {
        const Seen& a = all[static_cast<std::size_t>(c)];
        const Seen& k = kept[static_cast<std::size_t>(c)];
        EXPECT_EQ(a.first, k.first) << c;
        EXPECT_EQ(a.last, k.last) << c;
        EXPECT_EQ(a.low, k.low) << c;
        EXPECT_EQ(a.high, k.high) << c;
    }
}

// Buckets of a VRT channel open at the record's own time and run a full step. A record is counted
// before its time is checked, so the one at 11 both joins the bucket of 1 and closes it (lowest
// 205, stamped 1). The one at 30 is counted into the next, empty bucket and closes it, and the one
// at 31 opens the last bucket, which is kept though never closed.
TEST(ReduceRapidChanges, TheLowestValuePerStepAndTheLastBucketToo) {
    Records r;
    r.Event(tag::kVRT, 1, 0, 215);
    r.Event(tag::kVRT, 3, 0, 205);
    r.Event(tag::kVRT, 4, 1, 100);  // another channel
    r.Event(tag::kVRT, 11, 0, 210); // closes the first bucket and still belongs to it
    r.Event(tag::kVRT, 30, 0, 220); // closes the second (empty) bucket
    r.Event(tag::kVRT, 31, 0, 218); // left in the last, unclosed bucket
    const auto out = ReduceRapidChanges(r.Index(), At(0), At(60), 0, kTenSeconds, kNoScale);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_FLOAT_EQ(out[0].Value, 205);
    EXPECT_NEAR((out[0].Time - At(1)) * 86400, 0, 1e-3);
    EXPECT_FLOAT_EQ(out[1].Value, 220);
    EXPECT_FLOAT_EQ(out[2].Value, 218);
    EXPECT_EQ(out[2].Channel, 0);
}

// A bucket's point carries the time of the last transient counted in it, and each record at or
// past the end moves the end by one step only, which is why 36 and 37 land in separate buckets.
TEST(ReduceTransients, BucketEndsAdvanceOneStepPerRecordPastThem) {
    Records r;
    r.Event(tag::kTransitorio, 0, 5, 0);
    r.Event(tag::kTransitorio, 2, 5, 0);
    r.Event(tag::kTransitorio, 3, 4, 0);     // another channel
    r.Measure(tag::kMedida, 35, 0, 1, 1, 1); // end 10 -> 20: the bucket of 0 and 2 is stamped 2
    r.Event(tag::kTransitorio, 36, 5, 0);    // end 20 -> 30, counted
    r.Event(tag::kTransitorio, 37, 5, 0);    // end 30 -> 40: closes the bucket of 36, then counted
    const auto out = ReduceTransients(r.Index(), At(0), At(60), 5, kTenSeconds);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_NEAR((out[0].Time - At(2)) * 86400, 0, 1e-3);
    EXPECT_NEAR((out[1].Time - At(36)) * 86400, 0, 1e-3);
    EXPECT_NEAR((out[2].Time - At(37)) * 86400, 0, 1e-3);
    EXPECT_TRUE(out[2].Present[5]);
    EXPECT_FALSE(out[2].Present[4]);
}

// The window is 10..60. The dip at 5 and the interruption at 4 are stamped before it and stay out,
// though the interruption lasts into it; the dip at 70 is after it, and the swell on channel 1 is
// on another channel. The dip's 190 is divided by 10^3 to 0.19, and dips and swells come in list
// order.
TEST(Collectors, EventsStampedBeforeTheWindowStayOut) {
    Records r;
    r.Measure(tag::kMedida, 10, 0, 1, 1, 1);
    r.Event(tag::kDip, 12, 0, 190);
    r.Event(tag::kDip, 5, 0, 180); // ended inside the window, began before it
    r.Event(tag::kPico, 14, 0, 260);
    r.Event(tag::kPico, 15, 1, 270); // another channel
    r.Event(tag::kInterrupcion, 4, 0, 0, 30);
    r.Event(tag::kInterrupcion, 16, 0, 0, 3);
    r.Event(tag::kDip, 70, 0, 170); // after the window
    ExponentRow kilo{};
    kilo[0] = 3;
    const auto dips = CollectDipsAndSwells(r.Index(), At(10), At(60), 0, kilo);
    ASSERT_EQ(dips.size(), 2u);
    EXPECT_EQ(dips[0].Tag, tag::kDip);
    EXPECT_FLOAT_EQ(dips[0].Value, 0.19f);
    EXPECT_EQ(dips[1].Tag, tag::kPico);
    const auto gaps = CollectInterruptions(r.Index(), At(10), At(60), 0);
    ASSERT_EQ(gaps.size(), 1u);
    EXPECT_NEAR((gaps[0].Time - At(16)) * 86400, 0, 1e-3);
}

// An event is listed when it ends, so one that began inside the window can follow records
// past its end; the strip's collectors and the class table take it all the same.
TEST(Collectors, EventsListedAfterRecordsPastTheWindowStillCount) {
    struct Case {
        const char* name;
        char tag;
        double stamp; // seconds; the window is 10..60
        bool inside;
    };
    // Windows include both ends, so a swell stamped at 10 or at 60 counts.
    const Case cases[] = {
        {"dip begun inside", tag::kDip, 30, true},
        {"swell begun on the window start", tag::kPico, 10, true},
        {"swell begun on the window end", tag::kPico, 60, true},
        {"interruption begun inside", tag::kInterrupcion, 40, true},
        {"period without measurements begun inside", tag::kSinMedidas, 45, true},
        {"dip begun before the window", tag::kDip, 5, false},
        {"dip begun after the window", tag::kDip, 70, false},
    };
    // The dip at 15 and the interruption at 16 always count once each, and the case's event adds
    // one more to its own collector only when it is inside. The class table counts dips, swells
    // and interruptions but not a period without measurements, so it holds 2 or 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Records r;
        r.Measure(tag::kMedida, 20, 0, 1, 1, 1);
        // Listed before the record past the window, so the walks start here.
        r.Event(tag::kDip, 15, 0, 180, 0.2);
        r.Event(tag::kInterrupcion, 16, 0, 0, 0.2);
        r.Measure(tag::kMedida, 100, 0, 1, 1, 1); // past the window
        r.Event(c.tag, c.stamp, 0, 180, 0.2);
        r.Measure(tag::kMedida, 110, 0, 1, 1, 1);
        const ChartRecords& index = r.Index();
        const bool interruption = c.tag == tag::kInterrupcion || c.tag == tag::kSinMedidas;
        const std::size_t dips =
            CollectDipsAndSwells(index, At(10), At(60), 0, ExponentRow{}).size();
        const std::size_t gaps = CollectInterruptions(index, At(10), At(60), 0).size();
        EXPECT_EQ(dips, c.inside && !interruption ? 2u : 1u);
        EXPECT_EQ(gaps, c.inside && interruption ? 2u : 1u);
        ChannelFlags shown{};
        shown[0] = 1;
        const DipSwellClasses table =
            CountDipSwellClasses(index, At(10), At(60), Configuration{}, shown);
        int counted = 0;
        for (const auto& row : table.Counts)
            for (int n : row)
                counted += n;
        EXPECT_EQ(counted, c.inside && c.tag != tag::kSinMedidas ? 3 : 2);
    }
}

// A long interruption begun early in the recording is listed at its end, after the window and
// the events in it; an event begun inside the window and ended far past it is listed last. The
// window late in the recording holds the latter alone, and one early in it neither.
TEST(Collectors, LongEventsCountWhereTheyBeganWhereverTheyAreListed) {
    Records r;
    for (int s = 0; s < 1000; s += 10)
        r.Measure(tag::kMedida, s, 0, 1, 1, 1);
    r.Event(tag::kInterrupcion, 5, 0, 0, 900); // listed here, at its end
    r.Event(tag::kDip, 12, 0, 170, 900);
    r.Event(tag::kDip, 990, 0, 180, 1);
    for (int s = 1000; s < 2000; s += 10)
        r.Measure(tag::kMedida, s, 0, 1, 1, 1);
    r.Event(tag::kPico, 950, 0, 260, 1100); // begun in the late window, listed last
    const ChartRecords& index = r.Index();
    // The window 940..995 holds the dip at 990 and the swell at 950, returned in list order even
    // though the swell is listed after every measurement.
    const auto late = CollectDipsAndSwells(index, At(940), At(995), 0, kNoScale);
    ASSERT_EQ(late.size(), 2u);
    EXPECT_FLOAT_EQ(late[0].Value, 180); // in list order
    EXPECT_FLOAT_EQ(late[1].Value, 260);
    EXPECT_TRUE(CollectInterruptions(index, At(940), At(995), 0).empty());
    const auto early = CollectDipsAndSwells(index, At(10), At(20), 0, kNoScale);
    ASSERT_EQ(early.size(), 1u);
    EXPECT_FLOAT_EQ(early[0].Value, 170);
    // The window's start is inclusive: the interruption stamped at 5 counts from a start of 5 but
    // not from 6.
    EXPECT_TRUE(CollectInterruptions(index, At(6), At(20), 0).empty());
    EXPECT_EQ(CollectInterruptions(index, At(5), At(20), 0).size(), 1u);
}

// The collectors against the rule in its plainest form, every record of the list asked whether
// it is an event of the channel stamped in the window: recordings of events of every kind and
// channel, long and short, listed out of their order of beginning, some without a time or of a
// class their tag does not promise, over windows anywhere, on their edges and reversed.
TEST(Collectors, TheSameEventsAsAWalkOverTheWholeList) {
    const char tags[] = {tag::kDip, tag::kPico, tag::kInterrupcion, tag::kSinMedidas};
    // Each seed makes 400 records: events of four tags on channels 0 to 3, mostly a few seconds
    // before their place and one in six up to 400 s before it; an Interrupcion under the dip tag;
    // measurements; and, about one in sixty-one, a record whose time is NaN.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const auto whole = [&random](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        RecordList list;
        for (int i = 0; i < 400; ++i) {
            const int kind = whole(0, 9);
            std::unique_ptr<BaseEvent> r;
            if (kind < 4) {
                r = CreateRecord(tags[kind]);
                // Now and then long before the records around it, as a long event is.
                r->Time = At(i - (whole(0, 5) == 0 ? whole(0, 400) : whole(0, 3)));
                if (auto* d = dynamic_cast<Dip*>(r.get())) {
                    d->Channel = static_cast<std::uint8_t>(whole(0, 3));
                    d->Value = static_cast<float>(whole(100, 300));
                    if (whole(0, 30) == 0)
                        d->Value = std::numeric_limits<float>::quiet_NaN();
                } else if (auto* g = dynamic_cast<Interrupcion*>(r.get())) {
                    g->Channel = static_cast<std::uint8_t>(whole(0, 3));
                    g->Duration = whole(1, 50) * kOneSecond;
                }
            } else if (kind == 4) {
                // An Interrupcion under the dip tag fits neither reference rule, since a dip must
                // be of class Dip and an interruption must carry the interruption or
                // no-measurement tag.
                r = CreateRecord(tag::kInterrupcion); // a dip's tag on another class
                r->Tag = tag::kDip;
                r->Time = At(i);
            } else {
                r = CreateRecord(tag::kMedida);
                r->Time = At(i);
            }
            if (whole(0, 60) == 0)
                r->Time = std::numeric_limits<double>::quiet_NaN();
            list.push_back(std::move(r));
        }
        ChartRecords index(list);
        for (int w = 0; w < 40; ++w) {
            const DateTime from = At(whole(-20, 420));
            // Every tenth window is reversed, ending a second before it starts, and must give
            // nothing.
            const DateTime to = w % 10 == 0 ? from - kOneSecond : from + whole(0, 200) * kOneSecond;
            const int channel = whole(0, 3);
            std::vector<Dip> dips;
            std::vector<Interrupcion> gaps;
            for (const auto& r : list) {
                // Applies the reference rules: the window is inclusive, and a NaN time fails both
                // comparisons. A dip or swell also needs the channel and a finite value, while a
                // period without measurements joins any channel's interruptions.
                if (!(r->Time >= from && r->Time <= to))
                    continue;
                const auto* d = dynamic_cast<const Dip*>(r.get());
                if ((r->Tag == tag::kDip || r->Tag == tag::kPico) && d != nullptr &&
                    d->Channel == channel && std::isfinite(d->Value))
                    dips.push_back(*d);
                const auto* g = dynamic_cast<const Interrupcion*>(r.get());
                if (g != nullptr && (r->Tag == tag::kSinMedidas ||
                                     (r->Tag == tag::kInterrupcion && g->Channel == channel)))
                    gaps.push_back(*g);
            }
            // Both lists must match item for item, in list order.
            const auto collected = CollectDipsAndSwells(index, from, to, channel, kNoScale);
            ASSERT_EQ(collected.size(), dips.size()) << "window " << w;
            for (std::size_t i = 0; i < dips.size(); ++i) {
                EXPECT_EQ(collected[i].Tag, dips[i].Tag);
                EXPECT_EQ(collected[i].Time, dips[i].Time);
                EXPECT_EQ(collected[i].Value, dips[i].Value);
                EXPECT_EQ(collected[i].Duration, dips[i].Duration);
            }
            const auto collected_gaps = CollectInterruptions(index, from, to, channel);
            ASSERT_EQ(collected_gaps.size(), gaps.size()) << "window " << w;
            for (std::size_t i = 0; i < gaps.size(); ++i) {
                EXPECT_EQ(collected_gaps[i].Tag, gaps[i].Tag);
                EXPECT_EQ(collected_gaps[i].Time, gaps[i].Time);
                EXPECT_EQ(collected_gaps[i].Duration, gaps[i].Duration);
            }
        }
    }
}

TEST(Collectors, PeriodsWithoutMeasurementsJoinEveryChannelsInterruptions) {
    Records r;
    r.Event(tag::kSinMedidas, 1, 0, 0, 60);
    r.Event(tag::kInterrupcion, 2, 1, 0, 5);
    r.Event(tag::kInterrupcion, 3, 2, 0, 7);
    // The period without measurements, recorded on channel 0, joins channel 2's list, and channel
    // 1's interruption does not. Durations are in days, so 60 s is the duration times 86400.
    const auto gaps = CollectInterruptions(r.Index(), At(0), At(60), 2);
    ASSERT_EQ(gaps.size(), 2u);
    EXPECT_EQ(gaps[0].Tag, tag::kSinMedidas);
    EXPECT_NEAR(gaps[0].Duration * 86400, 60, 1e-6);
    EXPECT_EQ(gaps[1].Tag, tag::kInterrupcion);
    EXPECT_EQ(gaps[1].Channel, 2);
}

TEST(Collectors, FlickerValuesOfTheChannel) {
    RecordList list;
    for (int i = 0; i < 3; ++i) {
        auto p = CreateRecord(tag::kPst);
        auto& pst = dynamic_cast<Pst&>(*p);
        pst.Time = At(i);
        pst.Present[1] = i != 1;
        pst.Value[1] = 0.5f * static_cast<float>(i);
        list.push_back(std::move(p));
    }
    const ChartRecords index(list);
    // Channel 1 is present only at 0 and 2, so there are two values, the second being 0.5 * 2. No
    // Plt records exist, so the Plt trend is empty.
    const auto out = CollectFlickerTrend(index, At(0), At(9), tag::kPst, 1, 0);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_FLOAT_EQ(out[1].Max, 1.0f);
    EXPECT_TRUE(CollectFlickerTrend(index, At(0), At(9), tag::kPlt, 1, 0).empty());
}

TEST(Collectors, FlickerValuesOfALongRecordingAreThinnedToTheChartWidth) {
    RecordList list;
    constexpr int kValues = 5000;
    // The 5000 Pst values are a minute apart and range from 0.3 to 0.3 + 0.96 as the residue mod
    // 97 varies.
    for (int i = 0; i < kValues; ++i) {
        auto p = CreateRecord(tag::kPst);
        auto& pst = dynamic_cast<Pst&>(*p);
        pst.Time = At(60.0 * i);
        pst.Present[0] = 1;
        pst.Value[0] = 0.3f + 0.01f * static_cast<float>((i * 7919) % 97);
        list.push_back(std::move(p));
    }
    const ChartRecords index(list);
    const DateTime to = At(60.0 * kValues);
    const auto all = CollectFlickerTrend(index, At(0), to, tag::kPst, 0, 0);
    // Where the values fit the chart, every one of them; on a narrow chart, a few per column,
    // each a recorded value at its own time, the extremes among them.
    const auto wide = CollectFlickerTrend(index, At(0), to, tag::kPst, 0, 2 * kValues);
    ASSERT_EQ(wide.size(), all.size());
    const auto narrow = CollectFlickerTrend(index, At(0), to, tag::kPst, 0, 40);
    // Forty columns allow at most four points each, 160 in all.
    EXPECT_LE(narrow.size(), 160u);
    float high = 0;
    for (const TrendPoint& p : narrow) {
        // A day holds 1440 minutes, so a point's offset in minutes is its index in the full list,
        // which holds one value per minute from 0.
        const auto k = static_cast<std::size_t>(std::lround((p.Time - At(0)) * 1440));
        ASSERT_LT(k, all.size());
        EXPECT_EQ(p.Max, all[k].Max);
        high = std::max(high, p.Max);
    }
    // The highest value, from residue 96, must survive the thinning.
    EXPECT_FLOAT_EQ(high, 0.3f + 0.96f);
}

TEST(ChartRecords, FindsTheWindowAmongEventsListedLate) {
    Records r;
    r.Measure(tag::kMedida, 0, 0, 1, 1, 1);
    r.Measure(tag::kMedida, 10, 0, 1, 1, 1);
    r.Event(tag::kDip, 2, 0, 100); // stamped before the record listed before it
    r.Measure(tag::kMedida, 20, 0, 1, 1, 1);
    const ChartRecords& index = r.Index();
    // The listed times are 0, 10, 2 and 20. FirstCandidate(1) is 1, the record at 10, even though
    // the dip at 2 is listed after it; for 15 it is 3, the record at 20, and past every record it
    // is the size, 4. WalkEnd from 1 over 1..15 stops at 3, the first record listed there stamped
    // past 15.
    EXPECT_EQ(index.FirstCandidate(At(1)), 1u);
    EXPECT_EQ(index.FirstCandidate(At(15)), 3u);
    EXPECT_EQ(index.FirstCandidate(At(99)), 4u);
    EXPECT_EQ(index.WalkEnd(1, At(1), At(15)), 3u);
}

// The bucket rules walked record by record over the plain list, as a reference for the
// reducers, which skip the records between bucket ends.
struct Walk {
    // Each walk stops at the first listed record stamped past to, so whatever is listed after it
    // is never read. Records stamped before from can still close buckets but are never counted.
    const RecordList& list;
    DateTime from;
    DateTime to;
    DateTime step;

    // Returns the position of the first listed record stamped at or after from with the tag and,
    // for VRT and transient tags, the channel. A measurement qualifies on any channel, and the
    // list size means none does.
    std::size_t First(char tag, int channel) const {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const BaseEvent& r = *list[i];
            if (r.Time < from || r.Tag != tag)
                continue;
            if (tag == 'M' || (tag == 'S' && static_cast<const VRT&>(r).Channel == channel) ||
                (tag == 'T' && static_cast<const Transitorio&>(r).Present[channel]))
                return i;
        }
        return list.size();
    }

    std::vector<std::array<double, 4>> Measurements(int c) const {
        std::vector<std::array<double, 4>> out;
        // This is 10 ms in days: a measurement bucket ends that much short of a full step after
        // the record that opened it.
        const double eps = 10.0 / kMsPerDay;
        std::size_t i = First('M', c);
        if (i == list.size())
            return out;
        DateTime end = list[i]->Time + step - eps;
        double sum = 0, low = 4e13, high = -4e13;
        int n = 0;
        auto flush = [&] {
            if (n != 0)
                out.push_back({end - step, low, high, sum / n});
            sum = 0, low = 4e13, high = -4e13, n = 0;
        };
        for (; i < list.size() && list[i]->Time <= to; ++i) {
            const BaseEvent& r = *list[i];
            // Any record that reaches the end, whatever its tag, closes the bucket and opens the
            // next one at its own time.
            if (r.Time >= end) {
                flush();
                end = r.Time + step - eps;
            }
            const auto* m = dynamic_cast<const Medida*>(&r);
            // Only measurements inside the window and present on the channel count, and a bucket
            // with none gives no point.
            if (r.Tag == tag::kMedida && r.Time >= from && m->Present[c]) {
                sum += m->Avg[c];
                low = std::min(low, double{m->Min[c]});
                high = std::max(high, double{m->Max[c]});
                ++n;
            }
        }
        flush();
        return out;
    }

    std::vector<std::array<double, 2>> RapidChanges(int c) const {
        std::vector<std::array<double, 2>> out;
        std::size_t i = First('S', c);
        if (i == list.size() || list[i]->Time > to)
            return out;
        // Rapid-change buckets run a full step with no 10 ms margin.
        DateTime end = list[i]->Time + step;
        double lowest = 4e11;
        int n = 0;
        for (; i < list.size() && list[i]->Time <= to; ++i) {
            const BaseEvent& r = *list[i];
            if (r.Tag == tag::kVRT && r.Time >= from && static_cast<const VRT&>(r).Channel == c) {
                lowest = std::min(lowest, double{static_cast<const VRT&>(r).Value});
                ++n;
            }
            // The check comes after the count, so the record that reaches the end belongs to the
            // bucket it closes.
            if (r.Time >= end) {
                if (n != 0)
                    out.push_back({end - step, lowest});
                n = 0, lowest = 4e11;
                end = r.Time + step;
            }
        }
        if (n != 0)
            out.push_back({end - step, lowest});
        return out;
    }

    std::vector<DateTime> Transients(int c) const {
        std::vector<DateTime> out;
        std::size_t i = First('T', c);
        if (i == list.size() || list[i]->Time > to)
            return out;
        DateTime end = list[i]->Time + step;
        DateTime last = 0;
        int n = 0;
        for (; i < list.size() && list[i]->Time <= to; ++i) {
            const BaseEvent& r = *list[i];
            // Here the close comes before the count, so the record that reaches the end starts the
            // new bucket.
            if (r.Time >= end) {
                if (n != 0)
                    out.push_back(last);
                n = 0;
                // The end moves one step, not to the record's time, so a record far past it closes
                // one bucket, and each later record another, until the end catches up.
                end += step;
            }
            if (r.Tag == tag::kTransitorio && r.Time >= from &&
                static_cast<const Transitorio&>(r).Present[c]) {
                ++n;
                last = r.Time;
            }
        }
        if (n != 0)
            out.push_back(last);
        return out;
    }
};

// Measurements with other kinds between them, events listed when they end (up to minutes
// before the records around them), and now and then a clock set back by more than a step.
TEST(Reducers, SkippingToBucketEndsGivesWhatAWalkOverEveryRecordGives) {
    std::mt19937 random(7);
    RecordList list;
    DateTime t = kT0;
    for (int i = 0; i < 3000; ++i) {
        t += (1 + random() % 20) * kOneSecond;
        if (random() % 400 == 0)
            t -= 15 * kOneMinute;
        const unsigned kind = random() % 10;
        std::unique_ptr<BaseEvent> r;
        if (kind < 5) {
            r = CreateRecord(tag::kMedida);
            auto& m = static_cast<Medida&>(*r);
            for (int c = 0; c < 2; ++c) {
                m.Present[c] = random() % 8 != 0;
                m.Min[c] = static_cast<float>(random() % 100);
                m.Max[c] = m.Min[c] + 10;
                m.Avg[c] = m.Min[c] + 5;
            }
        } else if (kind < 7) {
            r = CreateRecord(tag::kFrecuencia);
        } else if (kind < 8) {
            r = CreateRecord(tag::kVRT);
            auto& v = static_cast<VRT&>(*r);
            v.Channel = static_cast<std::uint8_t>(random() % 2);
            v.Value = static_cast<float>(random() % 50);
        } else if (kind < 9) {
            r = CreateRecord(tag::kTransitorio);
            static_cast<Transitorio&>(*r).Present[random() % 2] = 1;
        } else {
            r = CreateRecord(tag::kDip);
        }
        r->Time = t;
        // Half of the events are stamped up to 300 s before their place in the list, as events
        // listed at their end are.
        if (kind >= 7 && random() % 2 == 0)
            r->Time = t - (random() % 300) * kOneSecond;
        list.push_back(std::move(r));
    }
    const ChartRecords index(list);
    const DateTime span = t - kT0;
    struct Window {
        double from, to, interval;
    };
    // Each window is a share of the whole span, and -1..2 reaches past both ends. An interval of 0
    // lets ChooseDisplayStep pick the step from the window's length, while 60 s is passed as the
    // requested interval; the reference is given whatever step that call returns.
    for (const Window w : {Window{0, 1, 0}, Window{0.1, 0.2, 0}, Window{0.3, 0.31, 0},
                           Window{0.5, 0.9, 60 * kOneSecond}, Window{-1, 2, 0}}) {
        const DateTime from = kT0 + w.from * span;
        const DateTime to = kT0 + w.to * span;
        const Walk walk{list, from, to, ChooseDisplayStep(to - from, w.interval)};
        SCOPED_TRACE(testing::Message() << "window " << w.from << ".." << w.to);
        for (int c = 0; c < 2; ++c) {
            const auto want = walk.Measurements(c);
            const auto got = ReduceMeasurementSeries(index, from, to, 'M', c, w.interval, kNoScale);
            ASSERT_EQ(got.size(), want.size());
            for (std::size_t i = 0; i < got.size(); ++i) {
                EXPECT_DOUBLE_EQ(got[i].Time, want[i][0]);
                EXPECT_FLOAT_EQ(got[i].Min[c], static_cast<float>(want[i][1]));
                EXPECT_FLOAT_EQ(got[i].Max[c], static_cast<float>(want[i][2]));
                EXPECT_FLOAT_EQ(got[i].Avg[c], static_cast<float>(want[i][3]));
            }
            const auto want_changes = walk.RapidChanges(c);
            const auto changes = ReduceRapidChanges(index, from, to, c, w.interval, kNoScale);
            ASSERT_EQ(changes.size(), want_changes.size());
            for (std::size_t i = 0; i < changes.size(); ++i) {
                EXPECT_DOUBLE_EQ(changes[i].Time, want_changes[i][0]);
                EXPECT_FLOAT_EQ(changes[i].Value, static_cast<float>(want_changes[i][1]));
            }
            const auto want_transients = walk.Transients(c);
            const auto transients = ReduceTransients(index, from, to, c, w.interval);
            ASSERT_EQ(transients.size(), want_transients.size());
            for (std::size_t i = 0; i < transients.size(); ++i)
                EXPECT_DOUBLE_EQ(transients[i].Time, want_transients[i]);
        }
    }
}

TEST(ChartRecords, NextAtOrAfterSeesPastTimesThatRunAhead) {
    Records r;
    r.Measure('M', 0, 0, 1, 1, 1);
    r.Measure('M', 50, 0, 1, 1, 1); // a clock set back after this one
    r.Measure('M', 20, 0, 1, 1, 1);
    r.Measure('M', 30, 0, 1, 1, 1);
    r.Measure('M', 60, 0, 1, 1, 1);
    const ChartRecords& index = r.Index();
    // The times are 0, 50, 20, 30 and 60, and the answer is the first position in [start, end)
    // whose own time is at or after t. From 2, for 25 that is 3 (30) and for 55 it is 4 (60); with
    // end 4 nothing qualifies, so the end itself is returned. A NaN time matches nothing, so the
    // answer is the end.
    EXPECT_EQ(index.NextAtOrAfter(0, 5, At(10)), 1u);
    EXPECT_EQ(index.NextAtOrAfter(2, 5, At(25)), 3u); // the running maximum is 50 already
    EXPECT_EQ(index.NextAtOrAfter(2, 5, At(55)), 4u);
    EXPECT_EQ(index.NextAtOrAfter(2, 4, At(55)), 4u);
    EXPECT_EQ(index.NextAtOrAfter(0, 5, std::numeric_limits<double>::quiet_NaN()), 5u);
}

// A guess only shortens the search: right or wrong, inside the range or not, the answer is the
// one found without it.
TEST(ChartRecords, NextAtOrAfterGivesTheSameAnswerWhateverItGuesses) {
    Records r;
    for (int t : {0, 0, 10, 10, 20, 20, 30, 30, 40})
        r.Measure('M', t, 0, 1, 1, 1);
    const ChartRecords& index = r.Index();
    struct Case {
        std::size_t start, end;
        int t;
    };
    for (const Case c : {Case{1, 9, 10}, Case{3, 9, 20}, Case{0, 9, 45}, Case{5, 7, 40},
                         Case{2, 9, 5}, Case{0, 9, 30}}) {
        const std::size_t want = index.NextAtOrAfter(c.start, c.end, At(c.t));
        // Guesses run from 0 to 10: before start, past end and past the list's nine records.
        for (std::size_t guess = 0; guess <= 10; ++guess)
            EXPECT_EQ(index.NextAtOrAfter(c.start, c.end, At(c.t), guess), want)
                << "from " << c.start << " to " << c.end << " at " << c.t << " guessing " << guess;
    }
}

// A record whose tag promises a class it is not of is read as the class it is, wherever it
// stands among records that are of the class its tag names.
TEST(ChartRecords, ReadsEveryRecordAsItsOwnClassWhateverItsTag) {
    // Position 1 is a Medida under the dip tag. The tag's positions list all three records, but
    // As<T> answers by class, and the dip tag's readings on channel 0 are present only at the
    // measurement that marks channel 0, the two real dips reading as absent.
    Records r;
    r.Event(tag::kDip, 0, 1, 180);
    auto impostor = std::make_unique<Medida>();
    impostor->Tag = tag::kDip;
    impostor->Time = At(1);
    impostor->Present[0] = 1;
    r.Add(std::move(impostor));
    r.Event(tag::kDip, 2, 1, 170);
    const ChartRecords& index = r.Index();
    ASSERT_EQ(index.Positions(tag::kDip).size(), 3u);
    for (std::size_t i : {0u, 2u}) {
        EXPECT_NE(index.As<Dip>(i), nullptr) << i;
        EXPECT_EQ(index.As<Medida>(i), nullptr) << i;
    }
    EXPECT_EQ(index.As<Dip>(1), nullptr);
    EXPECT_NE(index.As<Medida>(1), nullptr);
    const ReadingList& readings = index.Readings(tag::kDip, 0);
    ASSERT_EQ(readings.size(), 3u);
    EXPECT_FALSE(readings[0].Present);
    EXPECT_TRUE(readings[1].Present);
    EXPECT_FALSE(readings[2].Present);
}

// An index made again for another list keeps nothing of the list it described before: not the
// positions, nor what it read of the old records on demand (their stamp order, their readings)
// nor the window it last walked. Each is asked of the old list first, so that it is kept.
TEST(ChartRecords, RebuiltForAnotherListDescribesOnlyThatList) {
    Records year;
    for (int t = 0; t < 6; ++t)
        year.Measure(tag::kMedida, t, 0, 1, 1, 1);
    year.Event(tag::kDip, 10, 0, 180);
    ChartRecords index(year.List());
    const auto before = CollectDipsAndSwells(index, At(0), At(60), 0, kNoScale);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_FLOAT_EQ(before[0].Value, 180);
    ASSERT_EQ(index.Readings(tag::kMedida, 0).size(), 6u);
    EXPECT_EQ(index.WalkEnd(index.FirstCandidate(At(0)), At(0), At(60)), 7u);

    Records day;
    day.Frequency(1);
    day.Measure(tag::kMedida, 3, 0, 5, 7, 6);
    day.Event(tag::kDip, 20, 0, 150);
    day.Event(tag::kDip, 30, 0, 140);
    // The day list holds a frequency record, a measurement at 3 and dips at 20 and 30, and every
    // query must now answer for these four records alone: WalkEnd reaches 4, not the year list's
    // 7.
    index.Rebuild(day.List());
    EXPECT_EQ(index.Size(), 4u);
    EXPECT_EQ(index.Positions(tag::kMedida), PositionList{1});
    EXPECT_EQ(index.Positions(tag::kFrecuencia), PositionList{0});
    EXPECT_EQ(index.Time(1), At(3));
    EXPECT_EQ(index.FirstCandidate(At(2)), 1u);
    // As<Desequilibrio> finds the frequency record at position 0, so the index reads it as that
    // class.
    EXPECT_NE(index.As<Desequilibrio>(0), nullptr);
    const auto after = CollectDipsAndSwells(index, At(0), At(60), 0, kNoScale);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_FLOAT_EQ(after[0].Value, 150);
    EXPECT_FLOAT_EQ(after[1].Value, 140);
    const ReadingList& readings = index.Readings(tag::kMedida, 0);
    ASSERT_EQ(readings.size(), 1u);
    EXPECT_FLOAT_EQ(readings[0].Avg, 6);
    EXPECT_EQ(index.WalkEnd(index.FirstCandidate(At(0)), At(0), At(60)), 4u);
}

// The index made in parts, each on its own thread, is the index made whole: the running maximum
// carries over the parts' borders (events listed late, a NaN time), each tag's positions keep
// list order across them, and the readings match record for record.
TEST(ChartRecords, MadeInPartsItIsTheIndexMadeWhole) {
    std::mt19937 random(7);
    RecordList list;
    for (int i = 0; i < 997; ++i) {
        // The kinds are a dip stamped up to 59 s early, a frequency record, a 'W' record with only
        // four channels filled when it is a Medida, and measurements with every channel.
        const int kind = static_cast<int>(random() % 5);
        auto r = CreateRecord(kind == 0   ? tag::kDip
                              : kind == 1 ? tag::kFrecuencia
                              : kind == 2 ? 'W'
                                          : tag::kMedida);
        // Events are stamped up to a minute before the records listed before them.
        r->Time = At(i * 10.0 - (kind == 0 ? static_cast<double>(random() % 60) : 0.0));
        if (auto* m = dynamic_cast<Medida*>(r.get()))
            for (int c = 0; c < (kind == 2 ? 4 : kChannels); ++c)
                if (random() % 3 != 0) {
                    m->Present[c] = 1;
                    m->Min[c] = static_cast<float>(i);
                    m->Max[c] = static_cast<float>(i + c);
                    m->Avg[c] = static_cast<float>(random() % 100);
                }
        list.push_back(std::move(r));
    }
    list[400]->Time = std::numeric_limits<double>::quiet_NaN();
    // A measurement listed under a dip's tag, and a time far behind the rest.
    auto impostor = CreateRecord(tag::kMedida);
    impostor->Tag = tag::kDip;
    impostor->Time = At(5);
    static_cast<Medida&>(*impostor).Present[2] = 1;
    list[600] = std::move(impostor);

    ChartRecords whole;
    whole.Rebuild(list, 1);
    // One part is the whole list, and 5000 parts outnumber the 997 records.
    for (std::size_t parts : {2u, 3u, 8u, 5000u}) {
        SCOPED_TRACE(parts);
        ChartRecords split;
        split.Rebuild(list, parts);
        ASSERT_EQ(split.Size(), whole.Size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(split.Tag(i), whole.Tag(i));
            EXPECT_EQ(split.Family(i), whole.Family(i));
            EXPECT_EQ(std::isnan(split.Time(i)), std::isnan(whole.Time(i)));
        }
        // 'Q' is a tag no record carries.
        for (char tag : {tag::kMedida, tag::kDip, tag::kFrecuencia, 'W', 'Q'}) {
            EXPECT_EQ(split.Positions(tag), whole.Positions(tag)) << tag;
            for (int c = 0; c < kChannels; ++c) {
                const ReadingList& a = split.Readings(tag, c);
                const ReadingList& b = whole.Readings(tag, c);
                ASSERT_EQ(a.size(), b.size()) << tag << c;
                for (std::size_t k = 0; k < a.size(); ++k) {
                    EXPECT_EQ(a[k].Present, b[k].Present);
                    if (a[k].Present) {
                        EXPECT_TRUE(a[k].Min == b[k].Min && a[k].Max == b[k].Max &&
                                    a[k].Avg == b[k].Avg);
                    }
                }
            }
        }
        // The times run from before the first record to past the last, every 37 s.
        for (double seconds = -100; seconds < 10100; seconds += 37) {
            const DateTime t = At(seconds);
            EXPECT_EQ(split.FirstCandidate(t), whole.FirstCandidate(t)) << seconds;
            EXPECT_EQ(split.NextAtOrAfter(0, list.size(), t),
                      whole.NextAtOrAfter(0, list.size(), t));
            EXPECT_EQ(split.WalkEnd(0, At(0), t), whole.WalkEnd(0, At(0), t));
        }
    }
    // Upper channels of a power tag are never recorded: they get no readings at all.
    EXPECT_TRUE(whole.Readings('W', 5).empty());
    EXPECT_FALSE(whole.Readings('W', 1).empty());
}

} // namespace
} // namespace senvora
