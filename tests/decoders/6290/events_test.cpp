#include "decoders/6290/records_6290.h"
#include "tests/decoders/6290/decode_support_6290.h"

#include <gtest/gtest.h>

#include <cmath>

namespace senvora::decoders {
namespace {

using image6290::Description;
using image6290::Event;
using image6290::Sample;

constexpr double kEventV = 230.0 / 2200; // range 41, wiring 0

Event Transition(int code, int phase, int hour, int minute, int second, int steps = 0,
                 int half_cycles = 0, std::int32_t curve_word = 0) {
    Event e;
    e.stamp = StampAt(hour, minute, second);
    e.code = code;
    e.phase = phase;
    e.steps = steps;
    e.half_cycles = half_cycles;
    e.curve_word = curve_word;
    return e;
}

Sample Rms(std::int16_t min, std::int16_t max) {
    Sample s;
    s.min = {min, static_cast<std::int16_t>(min + 1), static_cast<std::int16_t>(min + 2)};
    s.max = {max, static_cast<std::int16_t>(max + 1), static_cast<std::int16_t>(max + 2)};
    return s;
}

Description EventImage(int mode = 3) {
    Description d;
    d.settings.mode = mode;
    return d;
}

TEST(Events6290, EventMillisecondsByFrequency) {
    struct Case {
        int steps, half_cycles, frequency, ms;
    } cases[] = {
        {1, 3, 53, 230},         {1, 3, 54, 224}, // 60 Hz: trunc(224.99999)
        {6, 0, 53, 999},         {0, 0, 53, 0},   {4, 9, 53, 890},
        {0, -5, 53, 0}, // a negative count of half cycles starts at the second
        {65535, 32767, 54, 999},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EventMilliseconds6290(c.steps, c.half_cycles, c.frequency), c.ms)
            << c.steps << " " << c.half_cycles << " " << c.frequency;
}

TEST(Events6290, ReservedSampleValuesScale) {
    EXPECT_FLOAT_EQ(ScaleSample6290(32000, kEventV, 0.0f, 308.2f), 308.2f);
    EXPECT_EQ(ScaleSample6290(-32768, kEventV, 0.0f, 308.2f), 0.0f);
    EXPECT_EQ(ScaleSample6290(-32767, kEventV, 7.0f, 308.2f), 7.0f);
    EXPECT_FLOAT_EQ(ScaleSample6290(2200, kEventV, 0.0f, 308.2f), 230.0f);
    EXPECT_FLOAT_EQ(ScaleSample6290(-100, kEventV, 0.0f, 308.2f),
                    static_cast<float>(-100 * kEventV));
}

TEST(Events6290, DipWithItsProfile) {
    Description d = EventImage();
    d.events = {Transition(0, 1, 10, 0, 0, 1, 3), Transition(3, 1, 10, 0, 2)};
    d.samples = {Rms(2000, 2100), Rms(1500, 2050), Rms(32000, -32768), Rms(-32768, 2200)};
    const Decoded6290 decoded = Decode(d);
    ASSERT_EQ(decoded.Tags(), "RD");
    const auto* profile = decoded.All<PerfilRMS>('R').at(0);
    const auto* dip = decoded.All<Dip>('D').at(0);
    EXPECT_DOUBLE_EQ(profile->Time, At(10, 0, 0, 230));
    EXPECT_DOUBLE_EQ(profile->Step, kOneSecond);
    EXPECT_EQ(profile->ProfilePresent, (ChannelFlags{1, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(profile->HasMin, 1);
    EXPECT_EQ(profile->HasMax, 1);
    EXPECT_EQ(profile->HasAvg, 0);
    ASSERT_EQ(profile->MinSeries[0].size(), 4u);
    EXPECT_FLOAT_EQ(profile->MinSeries[0][1], static_cast<float>(1500 * kEventV));
    EXPECT_FLOAT_EQ(profile->MinSeries[0][2], 308.2f); // over range: 230 V x 1.34
    EXPECT_EQ(profile->MaxSeries[0][2], 0.0f);         // no value
    EXPECT_FLOAT_EQ(profile->MaxSeries[2][0], static_cast<float>(2102 * kEventV));

    EXPECT_DOUBLE_EQ(dip->Time, At(10, 0, 0, 230));
    EXPECT_NEAR(dip->Duration * 86400, 1.770, 1e-6);
    EXPECT_EQ(dip->Channel, 0);
    EXPECT_EQ(dip->Value, 0.0f); // the smallest minimum: the sample without a value
    EXPECT_FALSE(decoded.Result.Report.Any());

    d.settings.frequency = 54;
    EXPECT_DOUBLE_EQ(Decode(d).All<Dip>('D').at(0)->Time, At(10, 0, 0, 224));
}

TEST(Events6290, TransitionsOfThePhaseStates) {
    // Swells and interruptions end and start on whole seconds, dips carry milliseconds.
    Description d = EventImage();
    d.events = {
        Transition(1, 2, 10, 5, 0, 1, 0), // phase 2 swell starts at .200
        Transition(2, 2, 10, 5, 3),       // an interruption code changes nothing
        Transition(0, 2, 10, 5, 7, 2),    // swell ends at 10:05:07.000, a dip starts then
        Transition(1, 2, 10, 6, 0, 2),    // dip ends at 10:06:00.400, a swell starts
        Transition(3, 2, 10, 6, 1, 3),    // swell ends at 10:06:01.000
        Transition(2, 3, 10, 7, 0, 1),    // phase 3 interruption from .200
        Transition(1, 3, 10, 7, 5, 4),    // ends at 10:07:05, a swell from then
        Transition(0, 0, 10, 7, 6),       // phases 0 and 4 are not phases
        Transition(0, 4, 10, 7, 6),
        Transition(0, 1, 10, 8, 0), // phase 1's dip never ends: dropped
    };
    const Decoded6290 decoded = Decode(d);
    EXPECT_EQ(decoded.Tags(), "RPDPI");
    const auto swells = decoded.All<Dip>('P');
    const auto dips = decoded.All<Dip>('D');
    const auto interruptions = decoded.All<Interrupcion>('I');
    ASSERT_EQ(swells.size(), 2u);
    EXPECT_DOUBLE_EQ(swells[0]->Time, At(10, 5, 0, 200));
    EXPECT_NEAR(swells[0]->Time + swells[0]->Duration, At(10, 5, 7), 1e-9);
    EXPECT_EQ(swells[0]->Channel, 1);
    EXPECT_DOUBLE_EQ(dips.at(0)->Time, At(10, 5, 7));
    EXPECT_NEAR(dips[0]->Time + dips[0]->Duration, At(10, 6, 0, 400), 1e-9);
    EXPECT_DOUBLE_EQ(swells[1]->Time, At(10, 6, 0, 400));
    EXPECT_NEAR(swells[1]->Time + swells[1]->Duration, At(10, 6, 1), 1e-9);
    ASSERT_EQ(interruptions.size(), 1u);
    EXPECT_DOUBLE_EQ(interruptions[0]->Time, At(10, 7, 0, 200));
    EXPECT_NEAR(interruptions[0]->Duration * 86400, 4.8, 1e-6);
    EXPECT_EQ(interruptions[0]->Channel, 2);
}

TEST(Events6290, PhasesThatBeganAtOnePlaceShareOneProfile) {
    Description d = EventImage();
    d.events = {Transition(0, 1, 10, 0, 0, 0, 0, 100), Transition(0, 2, 10, 0, 0, 0, 0, 100),
                Transition(3, 1, 10, 0, 2, 0, 0, 98), Transition(3, 2, 10, 0, 3, 0, 0, 97)};
    // The curve words count down as the memory fills: record 1 starts at the curve offset,
    // the ends 2 and 3 samples' bytes later.
    d.samples = {Rms(2000, 2300), Rms(1000, 2300), Rms(1800, 2300), Rms(1900, 2300)};
    d.events[2].curve_word = 100 - 32;
    d.events[3].curve_word = 100 - 48;
    const Decoded6290 decoded = Decode(d);
    EXPECT_EQ(decoded.Tags(), "RDD");
    const auto dips = decoded.All<Dip>('D');
    EXPECT_EQ(dips[0]->Channel, 0);
    EXPECT_EQ(dips[1]->Channel, 1);
    EXPECT_FLOAT_EQ(dips[0]->Value, static_cast<float>(1000 * kEventV));
    EXPECT_FLOAT_EQ(dips[1]->Value, static_cast<float>(1001 * kEventV));
}

TEST(Events6290, SharedProfileGrowsToCoverALaterEventsWindow) {
    // Phase 2's dip ends far later than phase 1's: the profile they share reaches 240 samples
    // past the later end, so the later dip finds its minimum.
    Description d = EventImage(5);
    const int later = 400; // samples
    d.events = {Transition(0, 1, 10, 0, 0, 0, 0, 0), Transition(0, 2, 10, 0, 0, 0, 0, 0),
                Transition(3, 1, 10, 0, 1, 0, 0, -8),
                Transition(3, 2, 10, 6, 40, 0, 0, -8 * later)};
    d.samples.assign(700, Rms(2200, 2200));
    d.samples[later + 5] = Rms(900, 2200);
    const Decoded6290 decoded = Decode(d);
    EXPECT_EQ(decoded.Tags(), "RDD");
    const auto* profile = decoded.All<PerfilRMS>('R').at(0);
    EXPECT_EQ(profile->MinSeries[0].size(), static_cast<std::size_t>(later + 240));
    const auto dips = decoded.All<Dip>('D');
    EXPECT_FLOAT_EQ(dips[0]->Value, static_cast<float>(2200 * kEventV));
    // Single-phase profiles hold channel 0 only: phase 2 has no samples, counted once.
    EXPECT_EQ(dips[1]->Value, -1.0f);
    EXPECT_EQ(decoded.Result.Report.CountOf(DecodeIssue::EventWithoutSamples), 1u);

    // The same with three phases, whose samples are 16 bytes long.
    d.settings.mode = 3;
    d.events[3].curve_word = -16 * later;
    d.events[2].curve_word = -16;
    const Decoded6290 three = Decode(d);
    const auto* shared = three.All<PerfilRMS>('R').at(0);
    EXPECT_EQ(shared->MinSeries[1].size(), static_cast<std::size_t>(later + 240));
    EXPECT_FLOAT_EQ(three.All<Dip>('D').at(1)->Value, static_cast<float>(901 * kEventV));
}

TEST(Events6290, SearchWindowOfEachWiring) {
    // The end position plus 240 samples: a sample at 239 past the end is searched, one at 240
    // is not part of the profile.
    for (const int mode : {3, 4, 5}) {
        const int size = image6290::SampleSize(mode);
        Description d = EventImage(mode);
        d.events = {Transition(1, 1, 10, 0, 0), Transition(3, 1, 10, 0, 1)};
        d.samples.assign(300, Rms(2200, 2200));
        d.samples[239] = Rms(2200, 3000);
        d.samples[240] = Rms(2200, 4000);
        const Decoded6290 decoded = Decode(d);
        const auto* profile = decoded.All<PerfilRMS>('R').at(0);
        EXPECT_EQ(profile->MaxSeries[0].size(), 240u) << mode << " " << size;
        // The swell's own search stops 20 samples past its span.
        EXPECT_FLOAT_EQ(decoded.All<Dip>('P').at(0)->Value, static_cast<float>(2200 * kEventV))
            << mode;
    }
}

TEST(Events6290, EventsWithoutCurveSamplesKeepNoValue) {
    struct Case {
        const char* name;
        int samples;
        std::uint16_t marker;
    } cases[] = {{"no curve area", 0, 0xFFF0}, {"only unmarked slots", 5, 0x1234}};
    for (const Case& c : cases) {
        Description d = EventImage();
        // Each event starts at its own curve position, so each gets its own profile.
        d.events = {Transition(0, 1, 10, 0, 0, 0, 0, 0), Transition(1, 1, 10, 0, 1, 0, 0, -16),
                    Transition(3, 1, 10, 0, 2, 0, 0, -32), Transition(2, 1, 10, 0, 3, 0, 0, -48),
                    Transition(3, 1, 10, 0, 4, 0, 0, -64)};
        for (int i = 0; i < c.samples; ++i) {
            d.samples.push_back(Rms(2000, 2000));
            d.samples.back().marker = c.marker;
        }
        const Decoded6290 decoded = Decode(d);
        EXPECT_EQ(decoded.Tags(), "RDRPRI") << c.name;
        EXPECT_EQ(decoded.All<Dip>('D').at(0)->Value, -1.0f) << c.name;
        EXPECT_EQ(decoded.All<Dip>('P').at(0)->Value, -1.0f) << c.name;
        EXPECT_EQ(decoded.Result.Report.CountOf(DecodeIssue::EventWithoutSamples), 2u) << c.name;
        EXPECT_TRUE(decoded.All<PerfilRMS>('R').at(0)->MinSeries[0].empty()) << c.name;
    }
}

} // namespace
} // namespace senvora::decoders
