/*
 * Checks the screen text table. ScreenText(row, language) returns a DisplayString from
 * ScreenTextTable, or an empty one when the row or language is out of range. The tests compare
 * rows with expected bytes and check translations and the English fallback. They also confirm,
 * through ForEachCode and NormalizeDisplayString, that every code the layouts draw has a glyph in
 * TextFont16 or TextFont25.
 */
#include "sources/graphics/fonts.h"
#include "sources/graphics/screen_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace senvora::graphics {
namespace {

// The bytes are returned as a std::string, so single bytes such as 0xB2 compare directly with
// escaped literals.
std::string Text(int row, std::uint16_t language = language::kEnglish) {
    const DisplayString s = ScreenText(row, language);
    return {s.begin(), s.end()};
}

// ForEachCode can turn several bytes into one code: German row 206 yields the two codes 0x4E2D and
// 0x6587.
std::vector<std::uint16_t> Codes(DisplayString s) {
    std::vector<std::uint16_t> out;
    ForEachCode(s, [&](std::uint16_t c) { out.push_back(c); });
    return out;
}

// The rows that the screen layouts draw.
std::vector<int> LayoutRows() {
    // Only the rows listed here get the no-run and glyph checks below.
    std::vector<int> rows{34, 41, 42, 43, 44, 45, 47,  55,  57,  59, 60,
                          61, 63, 67, 70, 71, 98, 102, 103, 104, 160};
    for (int r = 77; r <= 96; ++r) {
        rows.push_back(r);
    }
    return rows;
}

TEST(ScreenText, RowsReadAsTheLayoutsExpect) {
    const std::pair<int, std::string> cases[] = {
        {0, "Battery Life"},
        {34, "Hz"},
        {45, "OL"},
        {47, "----"},
        {59, "Vrms"},
        {63, "Arms"},
        {67, "\x86"},
        {81, "L\xB2"},
        {82, "L\xB3"},
        {83, "L\xB4"},
        {87, "P\x88"},
        {91, "t="},
        {149, ""},
        {160, "Overflow"},
        {200, "English"},
        {202, "Fran\xE7"
              "ais"},
        {248, "secondary current"},
    };
    for (const auto& [row, text] : cases) {
        EXPECT_EQ(Text(row), text) << "row " << row;
    }
    // A negative row, a row equal to kScreenTextRows, and a language equal to kScreenLanguages
    // each give an empty string.
    EXPECT_TRUE(ScreenText(-1, 0).empty());
    EXPECT_TRUE(ScreenText(kScreenTextRows, 0).empty());
    EXPECT_TRUE(ScreenText(3, kScreenLanguages).empty());
}

TEST(ScreenText, KnownTranslationsAndEnglishElsewhere) {
    EXPECT_EQ(Text(7, language::kGerman), "Ereignisse");
    // The trailing space in "Calo su " is part of the stored text.
    EXPECT_EQ(Text(156, language::kItalian), "Calo su ");
    EXPECT_EQ(Text(34, language::kFrench), "HZ");
    EXPECT_EQ(Codes(ScreenText(206, language::kGerman)),
              (std::vector<std::uint16_t>{0x4E2D, 0x6587}));
    EXPECT_EQ(Codes(ScreenText(160, language::kChinese)),
              (std::vector<std::uint16_t>{0x6EA2, 0x51FA}));
    // Spanish row 111 reads the same as the English row.
    EXPECT_EQ(Text(111, language::kSpanish), Text(111));
    // In row 149, the Chinese entry has no data while the Italian one does. Both are empty, and
    // row 149 is the only row allowed to have empty entries.
    EXPECT_EQ(ScreenTextTable[149][language::kChinese].data(), nullptr);
    EXPECT_NE(ScreenTextTable[149][language::kItalian].data(), nullptr);
    for (int r = 0; r < kScreenTextRows; ++r) {
        for (int c = 0; c < kScreenLanguages; ++c) {
            EXPECT_TRUE(r == 149 || !ScreenTextTable[r][c].empty()) << r << "," << c;
        }
    }
}

TEST(ScreenText, LayoutRowsHoldNoRunAndEveryCodeHasAGlyph) {
    for (const int row : LayoutRows()) {
        const DisplayString s = ScreenText(row, language::kEnglish);
        // kRunOpen must not appear in any row the layouts draw.
        EXPECT_EQ(std::find(s.begin(), s.end(), kRunOpen), s.end()) << row;
        for (const std::uint16_t code : Codes(s)) {
            EXPECT_TRUE(TextFont16.HasGlyph(code) || TextFont25.HasGlyph(code))
                << "row " << row << " code " << code;
        }
    }
    // The three stacked symbols must exist in TextFont25.
    for (const std::uint16_t code : {symbol::kStacked12, symbol::kStacked23, symbol::kStacked31}) {
        EXPECT_TRUE(TextFont25.HasGlyph(code));
    }
}

TEST(ScreenText, EveryRunInTheTableIsDrawableInTheSmallFont) {
    // The escaped pair of row 181 reads as a code without glyph until it is normalised.
    for (int r = 0; r < kScreenTextRows; ++r) {
        for (int c = 0; c < kScreenLanguages; ++c) {
            // Each entry is copied because NormalizeDisplayString changes its argument. Codes
            // below 256 pass unchecked, and any code from 256 up must have a TextFont16 glyph.
            std::vector<std::uint8_t> copy(ScreenTextTable[r][c].begin(),
                                           ScreenTextTable[r][c].end());
            NormalizeDisplayString(copy);
            for (const std::uint16_t code : Codes(copy)) {
                EXPECT_TRUE(code < 256 || TextFont16.HasGlyph(code)) << r << "," << c;
            }
        }
    }
}

} // namespace
} // namespace senvora::graphics
