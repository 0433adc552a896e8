// The twelve header lines, byte for byte, in the columns the reader expects.
#include <climits>
#include <cstdio>

#include <gtest/gtest.h>

#include "model/header_lines.h"

namespace senvora {
namespace {

using namespace std::string_literals;

// Every line starts with a NUL byte in place of the first blank of its layout.
TEST(HeaderLines, DefaultHeaderGivesTwelveLinesOfTheFixedLengths) {
    const std::vector<std::string> lines = ComposeHeaderLines(Configuration{});
    ASSERT_EQ(lines.size(), 12u);
    // The first line is "Tipo=" and one type character after the NUL. Eight channel lines of 55
    // bytes follow, then the ratio line, the nominal line and a 14-byte tail.
    const std::size_t lengths[12] = {7, 55, 55, 55, 55, 55, 55, 55, 55, 59, 85, 14};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].size(), lengths[i]) << "line " << i + 1;
        EXPECT_EQ(lines[i][0], '\0') << "line " << i + 1;
    }
    EXPECT_EQ(lines[0], "\0Tipo=?"s);
    EXPECT_EQ(lines[1], "\0Canal= 0 Dip=   0 Pico=   0 Umbral=   0 NoRegistraInte"s);
    EXPECT_EQ(lines[9], "\0 Me=         0 PT=      1 ST=   1000 PC=      1 SC=   1000"s);
    EXPECT_EQ(lines[10], "\0 VNom=    230.00 CNom=      1.00 FNom=      0.00 Topol=      0"
                         " Idiom=      0 NomFa=E"s);
    // The string is split so that the NUL is not followed by a digit, which would make "\02" read
    // as an octal escape.
    EXPECT_EQ(lines[11], "\0"s + "2345678901234");
}

TEST(HeaderLines, ChannelLineHoldsThresholdsAndFlagInTheirColumns) {
    Configuration header;
    header.Dip[3] = 207;
    header.Pico[3] = 253;
    header.Umbral[3] = 10;
    header.Interrupciones[3] = 1;
    const std::vector<std::string> lines = ComposeHeaderLines(header);
    const std::string& line = lines[4];
    ASSERT_EQ(line.size(), 55u);
    EXPECT_EQ(line[8], '3');
    EXPECT_EQ(line.substr(15, 3), "207");
    EXPECT_EQ(line.substr(25, 3), "253");
    EXPECT_EQ(line.substr(38, 2), "10");
    EXPECT_EQ(line.substr(41, 14), "Interrupciones");
    for (int k : {0, 1, 2, 4, 5, 6, 7})
        EXPECT_EQ(lines[1 + k].substr(41, 14), "NoRegistraInte") << "channel " << k;
}

// The lines must match what the C formatting of the same layout gives in the C locale, for
// values that fit their fields and for values that widen them.
TEST(HeaderLines, NumbersMatchTheCFormatsByteForByte) {
    struct Case {
        float real;
        std::int32_t integer;
    };
    // Values such as 123456789.0f, INT_MIN and 99999999 overflow their widths, which checks that a
    // field widens exactly as printf does instead of being cut.
    const Case cases[] = {{230.0f, 0},
                          {0.125f, -1},
                          {-0.005f, 1000},
                          {1e7f, 12345},
                          {123456789.0f, INT_MIN},
                          {-1.5f, INT_MAX},
                          {3.14159f, 99999999},
                          {-0.0f, -999999}};
    for (const Case& c : cases) {
        Configuration header;
        header.VNom = c.real;
        header.CNom = -c.real;
        // Dividing by 3 gives values whose last digit depends on rounding to two places.
        header.FNom = c.real / 3;
        header.Topol = c.integer;
        header.Idiom = c.integer / 7;
        header.Me = c.integer;
        header.PT = c.integer / 3;
        header.Dip[0] = c.integer;
        const std::vector<std::string> lines = ComposeHeaderLines(header);

        char expected[256];
        // The format's leading extra space stands in for the NUL, and comparing from the second
        // byte skips both of them.
        std::snprintf(expected, sizeof expected,
                      "  VNom=%10.2f CNom=%10.2f FNom=%10.2f Topol=%7d Idiom=%7d NomFa=%c",
                      header.VNom, header.CNom, header.FNom, header.Topol, header.Idiom,
                      header.NomFa);
        EXPECT_EQ(lines[10].substr(1), std::string(expected + 1)) << c.real;
        std::snprintf(expected, sizeof expected, "  Me=%10d PT=%7d ST=%7d PC=%7d SC=%7d", header.Me,
                      header.PT, header.ST, header.PC, header.SC);
        EXPECT_EQ(lines[9].substr(1), std::string(expected + 1)) << c.integer;
        // Only Dip[0] is set here, so the other channel fields are formatted as zero.
        std::snprintf(expected, sizeof expected,
                      " Canal=%2d Dip=%4d Pico=%4d Umbral=%4d NoRegistraInte", 0, header.Dip[0], 0,
                      0);
        EXPECT_EQ(lines[1].substr(1), std::string(expected + 1)) << c.integer;
    }
}

TEST(HeaderLines, NominalVoltageStandsInColumnsElevenToSixteen) {
    const std::string line = ComposeHeaderLines(Configuration{})[10];
    // " VNom=" takes offsets 1 to 6, and %10.2f turns 230 into four blanks and "230.00" at offsets
    // 7 to 16.
    EXPECT_EQ(line.substr(7, 10), "    230.00");
}

} // namespace
} // namespace senvora
