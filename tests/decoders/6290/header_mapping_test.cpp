/*
 * Checks how the configuration block of a 6290 image maps onto Configuration and onto the scale
 * helpers: alarm thresholds, header fields, voltage, current and power scales, the nominal voltage
 * table and interval codes. Each test builds an image from Settings alone and reads the block back
 * through BlockOf. The builder's layout and ReadConfigBlock6290 must agree for any of these tests
 * to pass.
 */
#include "decoders/6290/scales_6290.h"
#include "tests/decoders/6290/decode_support_6290.h"

#include <gtest/gtest.h>

#include <cmath>

namespace senvora::decoders {
namespace {

using image6290::Description;
using image6290::Settings;

// The read is checked with a non-fatal expectation, so a failed read still returns a default block
// and the later checks report the mismatches.
ConfigBlock6290 BlockOf(const Settings& s) {
    Description d;
    d.settings = s;
    const auto bytes = image6290::Build(d);
    ConfigBlock6290 block;
    EXPECT_GT(ReadConfigBlock6290(ByteReader(bytes), image6290::LayoutOf(d).config_offset, block),
              0);
    return block;
}

TEST(HeaderMapping6290, ThresholdsKeepTheInstrumentsExtendedPrecisionProducts) {
    struct Case {
        int range, swell_code, swell_percent, dip_code, dip_percent;
        // The expected thresholds are the truncated products, so range 40 with swell code 12
        // expects 252 rather than 253.
        int swell, dip;
    } cases[] = {
        {40, 12, 0, 14, 0, 252, 208},   // 220 V: x1.15 and x0.95 fall just below 253 and 209
        {40, 13, 105, 16, 0, 230, 186}, // 105 % of 220 V and x0.85
        {38, 10, 0, 17, 85, 126, 101},  // 120 V: x1.05, and 85 % falls just below 102
        {41, 13, 110, 15, 0, 253, 207}, // 230 V
        {41, 11, 0, 17, 90, 253, 207},  {49, 12, 0, 16, 0, 551, 407}, // 480 V: both just below
    };
    for (const Case& c : cases) {
        Settings s;
        s.voltage_range = c.range;
        s.swell_code = c.swell_code;
        s.swell_percent = c.swell_percent;
        s.dip_code = c.dip_code;
        s.dip_percent = c.dip_percent;
        Configuration config;
        FillConfiguration6290(BlockOf(s), config);
        // Only channels 0 to 2 get thresholds, and channel 3 must stay 0.
        for (int ch = 0; ch < 3; ++ch) {
            EXPECT_EQ(config.Pico[ch], c.swell) << c.range << " " << c.swell_code;
            EXPECT_EQ(config.Dip[ch], c.dip) << c.range << " " << c.dip_code;
        }
        EXPECT_EQ(config.Pico[3], 0);
        EXPECT_EQ(config.Dip[3], 0);
    }
}

TEST(HeaderMapping6290, FillsTheHeaderFieldsAndLeavesTheOthers) {
    Settings s;
    s.voltage_range = 41;
    s.current_range = 50;
    s.frequency = 54;
    s.wiring = 4;
    s.language = 3;
    s.voltage_ratio_mode = 30;
    s.voltage_ratio = 120;
    s.current_ratio = 3000000000u; // unsigned in the block, signed in the header
    s.current_ratio_on = 1;
    s.phase_naming = 1;
    s.swell_code = 9; // no threshold: leaves the field
    s.dip_code = 18;
    Configuration config;
    // The block does not carry these fields, so they are preset here and the checks below expect
    // them unchanged after the fill.
    config.Tipo = 'F';
    config.Pico[0] = 7;
    config.Dip[1] = 8;
    config.ClampCode = {3, 3, 3, 3};
    FillConfiguration6290(BlockOf(s), config);
    // ST and SC are expected to be 1000 even though no setting names them.
    EXPECT_EQ(config.PT, 120);
    EXPECT_EQ(config.ST, 1000);
    EXPECT_EQ(config.PC, static_cast<std::int32_t>(3000000000u));
    EXPECT_EQ(config.SC, 1000);
    EXPECT_EQ(config.VNom, 230.0f); // row 0 whatever the wiring
    EXPECT_EQ(config.CNom, 50.0f);
    EXPECT_EQ(config.FNom, 60.0f);
    EXPECT_EQ(config.Topol, 4);
    EXPECT_EQ(config.Idiom, 3);
    // phase_naming 1 gives 'U', and the default settings give 'E'.
    EXPECT_EQ(config.NomFa, 'U');
    EXPECT_EQ(config.Pico[0], 7);
    EXPECT_EQ(config.Dip[1], 8);
    EXPECT_EQ(config.Tipo, 'F');
    EXPECT_EQ(config.ClampCode[0], 3);

    s = Settings{};
    Configuration plain;
    FillConfiguration6290(BlockOf(s), plain);
    EXPECT_EQ(plain.PT, 1);
    EXPECT_EQ(plain.PC, 1);
    EXPECT_EQ(plain.FNom, 50.0f);
    EXPECT_EQ(plain.NomFa, 'E');
}

TEST(HeaderMapping6290, ScalesOfTheWorkedSettings) {
    Settings s;
    s.voltage_range = 41;
    s.wiring = 4;
    const ConfigBlock6290 delta = BlockOf(s);
    // Wiring 4 multiplies by 1.732050808, the square root of three. The event scale uses 2200
    // counts where the interval scale uses 17600.
    EXPECT_DOUBLE_EQ(VoltageScale6290(delta.Settings), 1.0 / 17600 * 230 * 1.732050808);
    EXPECT_DOUBLE_EQ(EventVoltageScale6290(delta.Settings), 1.0 / 2200 * 230 * 1.732050808);

    s = Settings{};
    s.voltage_range = 35;
    s.voltage_ratio_mode = 30;
    s.voltage_ratio = 10;
    // With voltage_ratio_mode 30, the ratio 10 multiplies the nominal 57 of range 35.
    EXPECT_DOUBLE_EQ(VoltageScale6290(BlockOf(s).Settings), 1.0 / 17600 * 10 * 57);

    s = Settings{};
    s.clamp_type = 19;
    s.clamp_sensitivity = 100;
    s.current_range = 51;
    ConfigBlock6290 large = BlockOf(s);
    EXPECT_DOUBLE_EQ(CurrentScale6290(large.Settings, large.Ratio),
                     500 * 0.1 * (1.0 / 11000) / 1.0);
    // The current ratio applies only when current_ratio_on is set, and then 40 multiplies the
    // scale of 500 x 0.1 / 11000.
    s.current_ratio = 40;
    s.current_ratio_on = 1;
    large = BlockOf(s);
    EXPECT_DOUBLE_EQ(CurrentScale6290(large.Settings, large.Ratio),
                     500 * 0.1 * (1.0 / 11000) / 1.0 * 40);
    // Power per count is the voltage scale times 17600 times the current scale.
    EXPECT_DOUBLE_EQ(PowerScale6290(large.Settings, large.Ratio),
                     VoltageScale6290(large.Settings) * 17600 *
                         CurrentScale6290(large.Settings, large.Ratio));

    s = Settings{};
    s.current_range = 50;
    const ConfigBlock6290 small = BlockOf(s);
    // Default clamp settings at range 50 give 150 x 0.01 / 11000 / 0.1, the same per-count value
    // the interval record tests use for currents.
    EXPECT_DOUBLE_EQ(CurrentScale6290(small.Settings, small.Ratio), 150 * 0.01 / 11000 / 0.1);
}

TEST(HeaderMapping6290, NominalVoltageTableRowsAndCodesOutside) {
    // Rows are wirings 0 to 4 and columns are range codes. Codes 34 and 50 fall outside the table
    // and give no value.
    EXPECT_EQ(NominalVoltageTable6290(0, 35), 57);
    EXPECT_EQ(NominalVoltageTable6290(3, 49), 480);
    EXPECT_EQ(NominalVoltageTable6290(1, 38), 208);
    EXPECT_EQ(NominalVoltageTable6290(4, 49), 830);
    EXPECT_EQ(NominalVoltageTable6290(7, 41), 230); // a wiring outside the table reads row 0
    EXPECT_EQ(NominalVoltageTable6290(-1, 41), 230);
    EXPECT_FALSE(NominalVoltageTable6290(0, 34));
    EXPECT_FALSE(NominalVoltageTable6290(0, 50));
}

TEST(HeaderMapping6290, IntervalByCode) {
    struct Case {
        // Codes 100 to 110 map to fixed intervals. Code 111 takes custom_interval in seconds, so
        // 5400 gives 1:30:00 and 65535 gives 18:12:15. Codes 99 and 112 give no interval.
        int code, custom;
        double interval; // -1: none
    } cases[] = {
        {100, 0, EncodeTime(0, 0, 0, 500)},
        {101, 0, EncodeTime(0, 0, 1, 0)},
        {105, 0, EncodeTime(0, 0, 30, 0)},
        {106, 0, EncodeTime(0, 1, 0, 0)},
        {110, 0, EncodeTime(0, 20, 0, 0)},
        {111, 5400, EncodeTime(1, 30, 0, 0)},
        {111, 65535, EncodeTime(18, 12, 15, 0)},
        {99, 0, -1},
        {112, 0, -1},
    };
    for (const Case& c : cases) {
        Settings s;
        s.interval = c.code;
        s.custom_interval = c.custom;
        const auto interval = IntervalOf6290(BlockOf(s).Settings);
        if (c.interval < 0) {
            EXPECT_FALSE(interval) << c.code;
        } else {
            ASSERT_TRUE(interval) << c.code;
            EXPECT_DOUBLE_EQ(*interval, c.interval) << c.code;
        }
    }
    // Through the decoder: a code without an interval leaves the hand-over's value.
    Description d;
    d.settings.interval = 99;
    Configuration config;
    config.Interval = 0.125;
    EXPECT_DOUBLE_EQ(Decode(image6290::Build(d), config).Config.Interval, 0.125);
    // Code 111 overwrites the preset 0.125 with 5400 seconds.
    d.settings.interval = 111;
    d.settings.custom_interval = 5400;
    EXPECT_DOUBLE_EQ(Decode(image6290::Build(d), config).Config.Interval, EncodeTime(1, 30, 0, 0));
}

} // namespace
} // namespace senvora::decoders
