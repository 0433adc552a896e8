#pragma once
// `ScreenTextTable`: every fixed text of the logger's display, 249 rows in seven languages
// (columns 0 English, 1 German, 2 French, 3 Portuguese, 4 Spanish, 5 Italian, 6 Chinese). Only
// the English column is complete in its own words; the other columns hold the English text
// except the language names and the few rows whose translations are known. In the instrument's
// multi-line messages ";" separates the lines.

#include "sources/graphics/display_string.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace senvora::graphics {

constexpr int kScreenTextRows = 249;
constexpr int kScreenLanguages = 7;

namespace language {
inline constexpr std::uint16_t kEnglish = 0;
inline constexpr std::uint16_t kGerman = 1;
inline constexpr std::uint16_t kFrench = 2;
inline constexpr std::uint16_t kPortuguese = 3;
inline constexpr std::uint16_t kSpanish = 4;
inline constexpr std::uint16_t kItalian = 5;
inline constexpr std::uint16_t kChinese = 6;
} // namespace language

// Rows the screen layouts name.
namespace text_row {
inline constexpr int kHertz = 34;
inline constexpr int kRms = 41;
inline constexpr int kOverflow43 = 43;
inline constexpr int kOverflow44 = 44;
inline constexpr int kOverflow45 = 45;
inline constexpr int kMissing = 47;
inline constexpr int kRmsLabel = 55;
inline constexpr int kVolt = 57;
inline constexpr int kVoltsRms = 59;
inline constexpr int kAmp = 60;
inline constexpr int kAmpNeutral = 61;
inline constexpr int kAmpsRms = 63;
inline constexpr int kPhi = 67;
inline constexpr int kMin = 70;
inline constexpr int kMax = 71;
inline constexpr int kL1 = 77;   // L1, L2, L3, N at 77..80
inline constexpr int kL12 = 81;  // L12, L23, L31 at 81..83
inline constexpr int kAB = 84;   // AB, BC, AC at 84..86
inline constexpr int kPTot = 87; // "P" with subscript tot
inline constexpr int kP = 88;
inline constexpr int kS = 89;
inline constexpr int kSTot = 90;
inline constexpr int kTimeIs = 91; // "t="
inline constexpr int kTHD = 98;
inline constexpr int kA = 102; // A, B, C at 102..104
inline constexpr int kOverflowWord = 160;
inline constexpr int kLanguageNames = 200; // rows 200..206
} // namespace text_row

// Row r, column c is ScreenTextTable[r][c]; row 149's Chinese entry is null (empty data()).
extern const std::array<std::array<std::string_view, kScreenLanguages>, kScreenTextRows>
    ScreenTextTable;

// The text of a row in a language; an empty string for rows or languages outside the table.
DisplayString ScreenText(int row, std::uint16_t language);

} // namespace senvora::graphics
