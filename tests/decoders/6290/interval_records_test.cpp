/*
 * Checks the objects the 6290 decoder appends for each interval record: the tags each recording
 * mode yields, the channels each wiring fills, and how words scale to volts, amps, hertz, percent,
 * power and energy. It also checks how a half-second interval splits stamps. Each test places
 * words in a Record by position with Set, or with Counter for energy counters, and changes only
 * the settings it names. Expected values are written as raw words times kV, kA or a power scale,
 * so a change to any word layout shows up here.
 */
#include "decoders/6290/records_6290.h"
#include "decoders/6290/scales_6290.h"
#include "tests/decoders/6290/decode_support_6290.h"

#include <gtest/gtest.h>

#include <cmath>

namespace senvora::decoders {
namespace {

using image6290::Description;
using image6290::Record;

// Volts per count of an interval voltage word: the range 41 voltage scale of the header tests,
// without the square-root-of-three factor.
constexpr double kV = 230.0 / 17600; // range 41, wiring 0, no ratio
// Amps per count: the range 50 current scale with the default clamp, as the header tests derive
// it.
constexpr double kA = 150.0 / 11000 / 0.1;

Record RecordAt(int hour, int minute, int second) {
    Record r;
    r.stamp = StampAt(hour, minute, second);
    return r;
}

TEST(IntervalRecords6290, EveryModeAppendsItsObjectsPerRecord) {
    // The logger's record sizes: the image builder lays its images out with the decoders' own
    // table, so only this column holds that table to the device.
    struct Case {
        // A size of 0 marks a mode FindRecordingMode6290 does not know. Such images decode to no
        // objects and raise no report issue.
        int mode;
        std::uint64_t size; // 0: no decoder
        // Each record appends one group of tags: M and F for modes 0 to 2, plus H and A for 7 to
        // 9, plus W, V, C, 1, w and v for 11 to 13. Two records give the group twice.
        const char* tags;
    } cases[] = {
        {0, 64, "MFMF"},
        {1, 52, "MFMF"},
        {2, 40, "MFMF"},
        {7, 484, "MFHAMFHA"},
        {8, 354, "MFHAMFHA"},
        {9, 224, "MFHAMFHA"},
        {11, 162, "MFWVC1wvMFWVC1wv"},
        {12, 116, "MFWVC1wvMFWVC1wv"},
        {13, 70, "MFWVC1wvMFWVC1wv"},
        {6, 0, ""},
        {10, 0, ""},
        {14, 0, ""},
        {16, 0, ""},
        {-1, 0, ""},
    };
    for (const Case& c : cases) {
        const RecordingMode6290* entry = FindRecordingMode6290(c.mode);
        EXPECT_EQ(entry != nullptr ? entry->RecordSize : 0, c.size) << c.mode;
        Description d;
        d.settings.mode = c.mode;
        d.records = {RecordAt(10, 0, 0), RecordAt(10, 1, 0)};
        const Decoded6290 decoded = Decode(d);
        EXPECT_EQ(decoded.Tags(), c.tags) << c.mode;
        EXPECT_FALSE(decoded.Result.Report.Any()) << c.mode;
        // Each object carries its own record's stamp, so only the two record times appear.
        for (const auto& r : decoded.Records)
            EXPECT_TRUE(r->Time == At(10, 0, 0) || r->Time == At(10, 1, 0)) << c.mode;
    }
}

TEST(IntervalRecords6290, VoltsAmpsHertzChannelsOfEachWiring) {
    // Mode 1: voltages 0 and 1, currents 4, 5 and 7, each from its own minimum and maximum.
    Description d;
    d.settings.mode = 1;
    Record r = RecordAt(10, 0, 0);
    // In mode 1 the voltage average, minimum and maximum sit in pairs from word 0, the current
    // triples from word 6, and the frequency at words 15 to 17 in hundredths of a hertz, so 4990
    // gives 49.9.
    r.Set(0, {17600, 17000})        // voltage averages
        .Set(2, {16000, 15000})     // minima
        .Set(4, {18000, 19000})     // maxima
        .Set(6, {1000, 2000, 3000}) // current averages
        .Set(9, {900, 1900, 2900})
        .Set(12, {1100, 2100, 65535})
        .Set(15, {5000, 4990, 5010});
    d.records = {r};
    const Decoded6290 decoded = Decode(d);
    const auto m = decoded.All<Medida>('M');
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0]->Present, (ChannelFlags{1, 1, 0, 0, 1, 1, 0, 1}));
    EXPECT_FLOAT_EQ(m[0]->Avg[0], static_cast<float>(17600 * kV));
    EXPECT_FLOAT_EQ(m[0]->Min[1], static_cast<float>(15000 * kV));
    EXPECT_FLOAT_EQ(m[0]->Max[1], static_cast<float>(19000 * kV));
    EXPECT_FLOAT_EQ(m[0]->Avg[5], static_cast<float>(2000 * kA));
    EXPECT_FLOAT_EQ(m[0]->Min[7], static_cast<float>(2900 * kA));
    EXPECT_FLOAT_EQ(m[0]->Max[7], static_cast<float>(65535 * kA)); // unsigned
    const auto f = decoded.All<Frecuencia>('F');
    ASSERT_EQ(f.size(), 1u);
    EXPECT_FLOAT_EQ(f[0]->Avg, 50.0f);
    EXPECT_FLOAT_EQ(f[0]->Min, 49.9f);
    EXPECT_FLOAT_EQ(f[0]->Max, 50.1f);
    EXPECT_EQ(f[0]->Present[0], 1);

    // Mode 0 fills 4 to 7, but the delta wirings have no neutral current; mode 2 is 0, 4, 7.
    struct Case {
        int mode, wiring;
        ChannelFlags present;
    } cases[] = {
        {0, 0, {1, 1, 1, 0, 1, 1, 1, 1}}, {0, 1, {1, 1, 1, 0, 1, 1, 1, 0}},
        {0, 4, {1, 1, 1, 0, 1, 1, 1, 0}}, {0, 7, {1, 1, 1, 0, 1, 1, 1, 1}},
        {2, 4, {1, 0, 0, 0, 1, 0, 0, 1}},
    };
    // Wiring 7 keeps channel 7 in mode 0, like wiring 0.
    for (const Case& c : cases) {
        Description w;
        w.settings.mode = c.mode;
        w.settings.wiring = c.wiring;
        w.records = {RecordAt(10, 0, 0)};
        const Decoded6290 wired = Decode(w);
        EXPECT_EQ(wired.All<Medida>('M').at(0)->Present, c.present) << c.mode << c.wiring;
    }
}

// Interval code 100 is the half-second interval, so two records with one stamp become the two
// halves of that second.
TEST(IntervalRecords6290, HalfSecondIntervalSplitsEachSecond) {
    struct Case {
        std::vector<int> seconds;
        std::vector<int> msec;
    } cases[] = {
        {{0, 0, 1}, {0, 500, 0}}, // the odd records are the later halves
        {{0, 1}, {500, 0}},       // the even records are
        {{0}, {0}},               // a single record has no partner
    };
    for (const Case& c : cases) {
        Description d;
        d.settings.interval = 100;
        for (const int s : c.seconds)
            d.records.push_back(RecordAt(12, 0, s));
        const Decoded6290 decoded = Decode(d);
        const auto m = decoded.All<Medida>('M');
        // Splitting changes only the times: there is still one Medida per record.
        ASSERT_EQ(m.size(), c.seconds.size());
        for (std::size_t n = 0; n < m.size(); ++n)
            EXPECT_DOUBLE_EQ(m[n]->Time, At(12, 0, c.seconds[n], c.msec[n])) << n;
    }
    // Another interval never splits.
    Description d;
    d.records = {RecordAt(12, 0, 0), RecordAt(12, 0, 0)};
    const Decoded6290 plain = Decode(d);
    for (const auto* m : plain.All<Medida>('M'))
        EXPECT_DOUBLE_EQ(m->Time, At(12, 0, 0));
}

TEST(IntervalRecords6290, TheStampsEighthByteIsNotPartOfTheTime) {
    Description d;
    d.records = {RecordAt(10, 0, 0)};
    const Decoded6290 plain = Decode(d);
    // Setting the stamp's last byte to 0xFF must leave the time unchanged. The default mode gives
    // M and F, hence two records.
    d.records[0].stamp.unused = 0xFF;
    const Decoded6290 marked = Decode(d);
    ASSERT_EQ(marked.Records.size(), 2u);
    EXPECT_EQ(marked.Records[0]->Time, plain.Records[0]->Time);
    EXPECT_DOUBLE_EQ(marked.Records[0]->Time, At(10, 0, 0));
}

TEST(IntervalRecords6290, HarmonicsThdAndSpectraInPercentOfTheFundamental) {
    Description d;
    d.settings.mode = 8; // two phases: voltages 0, 1; currents 4, 5, 7
    Record r = RecordAt(10, 0, 0);
    // Voltage THD average, minimum and maximum sit in pairs from word 24, in tenths of a percent,
    // so 32 gives 3.2.
    r.Set(24, {31, 32}).Set(26, {21, 22}).Set(28, {41, 42}); // voltage THD
    // Current THD triples follow from word 30. Channel 7 takes each triple's third word, so its
    // average is 5.3 and its maximum 6.0.
    r.Set(30, {51, 52, 53}).Set(33, {50, 50, 50}).Set(36, {60, 60, 60});
    // Spectra take 25 words per channel, with the fundamental first and order n at offset n - 1.
    // Each order is scaled to percent of the fundamental, so 100 over 1000 gives 10 at order 2.
    r.Set(39, {1000, 100, 30}); // current 4: orders 2 and 3
    r.Set(39 + 25, {0, 500});   // current 5: no fundamental
    r.Set(39 + 50, {3, 1});     // current 7: 1 / 3
    r.Set(114, {2000, 0, 40});  // voltage 0: order 3
    r.Set(114 + 25 + 24, {5});  // voltage 1: no fundamental, order 25 only
    // In mode 8 the frequency moves to words 164 to 166.
    r.Set(164, {6000, 5990, 6010});
    d.records = {r};
    const Decoded6290 decoded = Decode(d);
    const auto thd = decoded.All<Distorsion>('H').at(0);
    EXPECT_EQ(thd->Present, (ChannelFlags{1, 1, 0, 0, 1, 1, 0, 1}));
    EXPECT_FLOAT_EQ(thd->Avg[1], 3.2f);
    EXPECT_FLOAT_EQ(thd->Min[0], 2.1f);
    EXPECT_FLOAT_EQ(thd->Max[7], 6.0f);
    EXPECT_FLOAT_EQ(thd->Avg[7], 5.3f);
    EXPECT_FLOAT_EQ(decoded.All<Frecuencia>('F').at(0)->Avg, 60.0f);

    const auto a = decoded.All<Espectro>('A').at(0);
    EXPECT_EQ(a->Present, (ChannelFlags{1, 0, 0, 0, 1, 0, 0, 1}));
    // Orders holds 52 slots. Slots 0 and 1, and orders no word covers such as 26, stay 0.
    ASSERT_EQ(a->Orders[4].size(), 52u);
    EXPECT_FLOAT_EQ(a->Orders[4][2], 10.0f);
    EXPECT_FLOAT_EQ(a->Orders[4][3], 3.0f);
    EXPECT_EQ(a->Orders[4][0], 0.0f);
    EXPECT_EQ(a->Orders[4][1], 0.0f);
    EXPECT_EQ(a->Orders[4][26], 0.0f);
    EXPECT_FLOAT_EQ(a->Orders[7][2], 100.0f / 3.0f); // a real division, not 33
    EXPECT_FLOAT_EQ(a->Orders[0][3], 2.0f);
    // A zero fundamental leaves the channel's spectrum empty and its Present flag off, even when
    // harmonic words are set.
    EXPECT_TRUE(a->Orders[5].empty());
    EXPECT_TRUE(a->Orders[1].empty());
}

TEST(IntervalRecords6290, HarmonicsThreePhaseDeltaHasNoNeutralCurrent) {
    Description d;
    d.settings.mode = 7;
    d.settings.wiring = 4;
    Record r = RecordAt(10, 0, 0);
    // In mode 7 four current spectra start at word 54 and three voltage spectra at 154. Orders[6]
    // therefore comes from the third current block: 30 over 100.
    for (int c = 0; c < 4; ++c)
        r.Set(54 + 25 * c, {100, 0, 10 * (c + 1)}); // current spectra come first
    for (int c = 0; c < 3; ++c)
        r.Set(154 + 25 * c, {100, 0, c + 1});
    d.records = {r};
    const Decoded6290 decoded = Decode(d);
    // With wiring 4 the fourth current block at word 129 is ignored, and channel 7 is off in M, H
    // and A alike.
    EXPECT_EQ(decoded.All<Medida>('M').at(0)->Present, (ChannelFlags{1, 1, 1, 0, 1, 1, 1, 0}));
    EXPECT_EQ(decoded.All<Distorsion>('H').at(0)->Present, (ChannelFlags{1, 1, 1, 0, 1, 1, 1, 0}));
    const auto a = decoded.All<Espectro>('A').at(0);
    EXPECT_EQ(a->Present, (ChannelFlags{1, 1, 1, 0, 1, 1, 1, 0}));
    EXPECT_FLOAT_EQ(a->Orders[6][3], 30.0f);
    EXPECT_FLOAT_EQ(a->Orders[2][3], 3.0f);
}

TEST(IntervalRecords6290, PowerPhasesAndTotalsByWiring) {
    // Power per count before the wiring factor: kV times 17600 times kA, built the same way as
    // PowerScale6290 in the header tests.
    const double p = kV * 17600 * kA;
    struct Case {
        int mode, wiring;
        std::vector<int> active, reactive, apparent, factor;
        ChannelFlags present;
        double active_total, reactive_total, apparent_total; // in words
        // Wiring 1 adds the first and third active words (1000 + 300) and wiring 4 subtracts them
        // (700). Wiring 0 sums the phases (100 + 200 - 300 = 0) and averages the factors, so 900,
        // 600, 900 gives 0.8. Wiring 2 and single-phase mode 13 have no total.
        float factor_total;
    } cases[] = {
        // Wiring 4: totals only, from the first and third active words.
        {11,
         4,
         {1000, 200, 300},
         {-50, 7, 9},
         {2000, 1, 1},
         {-900, 1, 1},
         {0, 0, 0, 1, 0, 0, 0, 0},
         700,
         -50,
         2000,
         -0.9f},
        {11,
         1,
         {1000, 200, 300},
         {-50, 7, 9},
         {2000, 1, 1},
         {-900, 1, 1},
         {0, 0, 0, 1, 0, 0, 0, 0},
         1300,
         -50,
         2000,
         -0.9f},
        {11,
         0,
         {100, 200, -300},
         {1, 2, 3},
         {10, 20, 30},
         {900, 600, 900},
         {1, 1, 1, 1, 0, 0, 0, 0},
         0,
         6,
         60,
         0.8f},
        {11,
         2,
         {100, 200, 300},
         {1, 2, 3},
         {10, 20, 30},
         {900, 600, 900},
         {1, 1, 1, 0, 0, 0, 0, 0},
         0,
         0,
         0,
         0},
        {12,
         0,
         {100, -40, 0},
         {1, 2, 0},
         {10, 20, 0},
         {900, 800, 0},
         {1, 1, 0, 1, 0, 0, 0, 0},
         60,
         3,
         30,
         0.85f},
        {13,
         0,
         {100, 0, 0},
         {-1, 0, 0},
         {10, 0, 0},
         {-500, 0, 0},
         {1, 0, 0, 0, 0, 0, 0, 0},
         0,
         0,
         0,
         0},
    };
    struct Words {
        int active, reactive, apparent, factor;
    };
    // These are the start words of the active, reactive, apparent and factor blocks for each mode,
    // with one word per phase.
    auto words = [](int mode) {
        return mode == 11   ? Words{14, 17, 7, 20}
               : mode == 12 ? Words{10, 12, 5, 14}
                            : Words{6, 7, 3, 8};
    };
    for (const Case& c : cases) {
        Description d;
        d.settings.mode = c.mode;
        d.settings.wiring = c.wiring;
        const Words at = words(c.mode);
        Record r = RecordAt(10, 0, 0);
        const int phases = c.mode == 11 ? 3 : c.mode == 12 ? 2 : 1;
        for (int i = 0; i < phases; ++i) {
            r.Set(at.active + i, {c.active[i]});
            r.Set(at.reactive + i, {c.reactive[i]});
            r.Set(at.apparent + i, {c.apparent[i]});
            r.Set(at.factor + i, {c.factor[i]});
        }
        d.records = {r};
        const Decoded6290 decoded = Decode(d);
        // Wirings 1 and 4 carry their voltage scale's square-root-of-three factor into power.
        const double pc = c.wiring == 1 || c.wiring == 4 ? p * 1.732050808 : p;
        const auto w = decoded.All<Medida>('W').at(0);
        const auto v = decoded.All<Medida>('V').at(0);
        const auto s = decoded.All<Medida>('C').at(0);
        const auto pf = decoded.All<Medida>('1').at(0);
        for (const Medida* m : {w, v, s, pf})
            EXPECT_EQ(m->Present, c.present) << c.mode << " " << c.wiring << " " << m->Tag;
        if (c.present[0]) {
            EXPECT_FLOAT_EQ(w->Avg[0], static_cast<float>(c.active[0] * pc));
            // Each phase has only its one word set, and its minimum must equal its maximum.
            EXPECT_FLOAT_EQ(w->Min[0], w->Max[0]);
            EXPECT_FLOAT_EQ(v->Avg[0], static_cast<float>(c.reactive[0] * pc)); // signed
            // Factor words are thousandths, so -900 gives -0.9.
            EXPECT_FLOAT_EQ(pf->Avg[0], c.factor[0] * 0.001f);
        }
        if (c.present[3]) {
            EXPECT_NEAR(w->Avg[3], c.active_total * pc, 1e-2) << c.mode << " " << c.wiring;
            EXPECT_NEAR(v->Avg[3], c.reactive_total * pc, 1e-2) << c.mode << " " << c.wiring;
            EXPECT_NEAR(s->Avg[3], c.apparent_total * pc, 1e-2) << c.mode << " " << c.wiring;
            EXPECT_NEAR(pf->Avg[3], c.factor_total, 1e-6) << c.mode << " " << c.wiring;
        }
    }
}

TEST(IntervalRecords6290, DeltaTotalsAndEnergyCounters) {
    // Wiring 4 of mode 11: the active total is the first word minus the third, the energies
    // are the first counters, and there is no neutral current.
    Description d;
    d.settings.mode = 11;
    d.settings.wiring = 4;
    d.settings.current_ratio_on = 1;
    d.settings.clamp_type = 19;
    d.settings.clamp_sensitivity = 100;
    d.settings.current_range = 50; // 500 x 0.01 / 11000 / 1 A per count
    Record r = RecordAt(10, 0, 0);
    r.Set(14, {1000, 200, 300});
    // Mode 11 active counters start at word 26, four words apart, and the reactive counter used
    // for the total is at 38. Energy is counter x 0.2 x power scale / 3600 x 0.25, so 3600000
    // gives 50 times the power scale.
    r.Counter(26, 3600000).Counter(30, 99).Counter(34, 99);
    // A negative counter shows the reactive energy is read as signed.
    r.Counter(38, -7200000);
    // Current RMS words start at 0, and channel 6 takes the third. The fourth word is dropped
    // because wiring 4 has no channel 7.
    r.Set(0, {11000, 22000, 33000, 44000});
    d.records = {r};
    const Decoded6290 decoded = Decode(d);
    // Power per count here is the range 41 voltage scale with the square-root-of-three factor,
    // times 17600, times the clamp 19 current scale.
    const double p = 230 / 17600.0 * 1.732050808 * 17600 * (500 * 0.01 / 11000);
    EXPECT_NEAR(decoded.All<Medida>('W').at(0)->Avg[3], 700 * p, 1e-3);
    const auto rms = decoded.All<Medida>('M').at(0);
    EXPECT_EQ(rms->Present, (ChannelFlags{1, 1, 1, 0, 1, 1, 1, 0}));
    EXPECT_FLOAT_EQ(rms->Avg[6], 33000 * static_cast<float>(500 * 0.01 / 11000));
    const auto e = decoded.All<Medida>('w').at(0);
    EXPECT_EQ(e->Present, (ChannelFlags{0, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(e->Avg[3], static_cast<float>(3600000 * 0.2 * p / 3600 * 0.25));
    EXPECT_FLOAT_EQ(decoded.All<Medida>('v').at(0)->Avg[3],
                    static_cast<float>(-7200000 * 0.2 * p / 3600 * 0.25));

    // Wiring 0 sums the counters; two phases have no energy total.
    for (const int mode : {11, 12}) {
        Description s;
        s.settings.mode = mode;
        Record q = RecordAt(10, 0, 0);
        // Mode 12 counters start at word 18. With wiring 0 the total is their sum, 3000, and only
        // mode 11 has a total.
        const int first = mode == 11 ? 26 : 18;
        q.Counter(first, 1000).Counter(first + 4, 2000);
        s.records = {q};
        const Decoded6290 summed = Decode(s);
        const auto energy = summed.All<Medida>('w').at(0);
        const double pp = kV * 17600 * kA;
        EXPECT_FLOAT_EQ(energy->Avg[1], static_cast<float>(2000 * 0.2 * pp / 3600 * 0.25));
        EXPECT_EQ(energy->Present[3], mode == 11 ? 1 : 0);
        if (mode == 11) {
            EXPECT_FLOAT_EQ(energy->Avg[3], static_cast<float>(3000 * 0.2 * pp / 3600 * 0.25));
        }
    }
}

} // namespace
} // namespace senvora::decoders
