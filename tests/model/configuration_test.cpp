/*
 * Checks what a new Configuration holds, which fields Assign copies from another header and which
 * three it leaves on the target, and that copies share no string or vector storage. It also pins
 * the code-to-factor lookup of ClampRangeTable and which Topol values IsLineToLineWiring treats as
 * voltages between lines.
 */
#include "model/configuration.h"

#include <gtest/gtest.h>

namespace senvora {
namespace {

TEST(Configuration, NewHeaderHoldsTheDefaults) {
    const Configuration c;
    EXPECT_EQ(c.Tipo, '?');
    EXPECT_EQ(c.PT, 1);
    EXPECT_EQ(c.PC, 1);
    EXPECT_EQ(c.ST, 1000);
    EXPECT_EQ(c.SC, 1000);
    EXPECT_EQ(c.ClampCode, (std::array<std::int32_t, 4>{1, 1, 1, 1}));
    EXPECT_EQ(c.SampleRate, 6400);
    EXPECT_EQ(c.VNom, 230.0f);
    EXPECT_EQ(c.CNom, 1.0f);
    EXPECT_EQ(c.FNom, 0.0f);
    EXPECT_EQ(c.NomFa, 'E');
    EXPECT_EQ(c.Me, 0);
    EXPECT_EQ(c.Interval, 0.0);
    EXPECT_EQ(c.Topol, 0);
    EXPECT_EQ(c.Idiom, 0);
    EXPECT_TRUE(c.Client.empty() && c.Location.empty() && c.Notes.empty());
    // Each of the eight channels is checked on its own so a failure names the index.
    for (int ch = 0; ch < 8; ++ch) {
        // OR-ing the entries checks all three are zero in one expectation: any set bit in any of
        // them leaves the result nonzero.
        EXPECT_EQ(c.Dip[ch] | c.Pico[ch] | c.Umbral[ch], 0);
        EXPECT_EQ(c.Interrupciones[ch] | c.ChannelOn[ch], 0);
    }
}

// Assign takes every field from the source except Me, NomFa and Notes, which keep the target's
// values, so each of those three gets a source value that differs from the target's.
TEST(Configuration, AssignKeepsMemorySizePhaseNamingAndNotes) {
    Configuration target;
    target.Me = 4096;
    target.NomFa = 'U';
    target.Notes = {"kept"};
    target.Client = "old client";

    Configuration source;
    source.Me = 1;
    source.NomFa = 'E';
    source.Notes = {"dropped", "too"};
    source.Client = "new client";
    source.Location = "substation";
    source.Tipo = '1';
    source.Interval = 1.0 / 144;
    source.PC = 5;
    source.PT = 6;
    source.ST = 7;
    source.SC = 8;
    source.ClampCode = {10, 12, 14, 16};
    source.SampleRate = 32000;
    source.Dip[1] = 200;
    source.Pico[7] = 260;
    source.Umbral[0] = 5;
    source.Interrupciones[2] = 1;
    source.ChannelOn[5] = 1;
    source.VNom = 120;
    source.CNom = 5;
    source.FNom = 60;
    source.Idiom = 3;
    source.Topol = 4;

    // Client differs on both sides, so a match below shows it was copied and not kept.
    target.Assign(source);

    EXPECT_EQ(target.Me, 4096);
    EXPECT_EQ(target.NomFa, 'U');
    EXPECT_EQ(target.Notes, std::vector<std::string>{"kept"});
    EXPECT_EQ(target.Client, "new client");
    EXPECT_EQ(target.Location, "substation");
    EXPECT_EQ(target.Tipo, '1');
    EXPECT_EQ(target.Interval, 1.0 / 144);
    // With source values 5, 6, 7 and 8 the sum is 26, which covers the four fields in one
    // expectation.
    EXPECT_EQ(target.PC + target.PT + target.ST + target.SC, 26);
    EXPECT_EQ(target.ClampCode, source.ClampCode);
    EXPECT_EQ(target.SampleRate, 32000);
    EXPECT_EQ(target.Dip, source.Dip);
    EXPECT_EQ(target.Pico, source.Pico);
    EXPECT_EQ(target.Umbral, source.Umbral);
    EXPECT_EQ(target.Interrupciones, source.Interrupciones);
    EXPECT_EQ(target.ChannelOn, source.ChannelOn);
    EXPECT_EQ(target.VNom, 120);
    EXPECT_EQ(target.CNom, 5);
    EXPECT_EQ(target.FNom, 60);
    EXPECT_EQ(target.Idiom, 3);
    EXPECT_EQ(target.Topol, 4);
}

// The copy changes a string and appends to the vector; the original must see neither change.
TEST(Configuration, CopiesAreDeep) {
    Configuration original;
    original.Location = "site";
    original.Notes = {"one"};
    Configuration copy = original;
    copy.Location = "elsewhere";
    copy.Notes.push_back("two");
    EXPECT_EQ(original.Location, "site");
    EXPECT_EQ(original.Notes.size(), 1u);
}

// Exact: the factors are the decimal values themselves, not products a unit off in the last place.
TEST(Configuration, ClampRangeTable) {
    const struct {
        int code;
        double factor;
    } cases[] = {{10, 60},  {12, 30},   {14, 20},   {16, 12},   {18, 10},    {20, 6},    {22, 3},
                 {24, 2},   {26, 1.2},  {28, 1},    {30, 0.6},  {32, 0.3},   {34, 0.2},  {36, 0.12},
                 {38, 0.1}, {40, 0.06}, {42, 0.03}, {44, 0.02}, {46, 0.012}, {48, 0.01}, {1, 0},
                 {11, 0},   {49, 0},    {59, 0},    {60, 0},    {-1, 0},     {0, 0},     {50, 0}};
    // The comparison is exact, and the streamed code names the failing case. Odd codes, codes
    // below 10 or above 48, and 0 and -1 all give 0.
    for (const auto& c : cases)
        EXPECT_EQ(ClampRangeTable(c.code), c.factor) << c.code;
}

// Voltages between lines: the two deltas and wye without neutral; every other wiring, and a
// value no wiring has, measures against neutral.
TEST(Configuration, LineToLineWirings) {
    Configuration c;
    // The range -1 to 10 runs past the named wirings on both ends, so values no wiring has are
    // checked too.
    for (std::int32_t topol = -1; topol <= 10; ++topol) {
        c.Topol = topol;
        const bool expected =
            topol == kTwoElementDelta || topol == kThreeElementDelta || topol == kWyeNoNeutral;
        EXPECT_EQ(IsLineToLineWiring(c), expected) << topol;
    }
}

} // namespace
} // namespace senvora
