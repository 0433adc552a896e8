/*
 * Builds 712-byte saved-screen blocks in memory by chained setters, each taking an offset into the
 * screen data, which begins four bytes into the block. U8 is the only method that stores a byte.
 * I16, U32, Text, Curve and Fill all break down into U8 calls, so every write gets its bounds
 * check. The constructor writes the header fields common to every block. Each free function then
 * writes the fields of one kind and view at fixed offsets, where a later write to the same offset
 * replaces an earlier one. Block and Data return the whole block or a view of its screen data.
 */
#pragma once
// Saved-screen blocks of our own (for tests, the benchmark and the bundled sample): the 712-byte
// records from which the renderer draws a screen, with chosen values, texts and curves for every
// kind and view. Offsets are those of the screen data (the block's byte 4 on).

#include "sources/graphics/screen_data.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>

namespace senvora::graphics::blocks {

class SavedScreenBuilder {
public:
    static constexpr std::size_t kBlockSize = 712;

    // Writes the fields every screen shares, with the title last. The helpers below write over the
    // kind-specific offsets afterwards.
    SavedScreenBuilder(std::int16_t kind, std::int16_t view) {
        I16(screen_field::kScreenKind, kind);
        I16(screen_field::kViewCode, view);
        I16(screen_field::kSupplySymbol, 5);
        // The year is stored as a single byte, 9 here. EventsScreen spells out the same moment in
        // its event text.
        Time(9, 3, 14, 16, 5, 59);
        U8(screen_field::kLoggingFlag, 1);
        Text(screen_field::kTitle, "Screen");
    }

    // An offset at or past kScreenDataSize is dropped without a write, so a text or curve that
    // runs off the end is cut short. The value keeps only its low 8 bits: U8(at, 300) stores 44.
    SavedScreenBuilder& U8(std::size_t at, int v) {
        if (at < kScreenDataSize) {
            block_[at + 4] = static_cast<std::uint8_t>(v);
        }
        return *this;
    }
    // Little-endian, low byte first: 2301 (0x08FD) stores FD then 08, and -520 (0xFDF8) stores F8
    // then FD.
    SavedScreenBuilder& I16(std::size_t at, int v) { return U8(at, v & 0xFF).U8(at + 1, v >> 8); }
    // Two 16-bit halves, low half first: 0x04030201 stores the bytes 01 02 03 04.
    SavedScreenBuilder& U32(std::size_t at, std::uint32_t v) {
        return I16(at, static_cast<int>(v & 0xFFFF)).I16(at + 2, static_cast<int>(v >> 16));
    }
    // The text and its terminating 0.
    SavedScreenBuilder& Text(std::size_t at, std::string_view text) {
        for (const char c : text) {
            U8(at++, static_cast<std::uint8_t>(c));
        }
        return U8(at, 0);
    }
    // The time is six single bytes at fixed offsets 32 to 37, not named fields.
    SavedScreenBuilder& Time(int year, int month, int day, int hour, int minute, int second) {
        return U8(32, year).U8(33, month).U8(34, day).U8(35, hour).U8(36, minute).U8(37, second);
    }
    // n samples of a sine of the amplitude around mid, `cycles` periods over `period` samples.
    SavedScreenBuilder& Curve(std::size_t at, int n, int mid, int amplitude, double period,
                              double phase = 0) {
        for (int i = 0; i < n; ++i) {
            const double v = mid + amplitude * std::sin(2 * 3.14159265358979 * i / period + phase);
            U8(at + static_cast<std::size_t>(i), static_cast<int>(std::lround(v)));
        }
        return *this;
    }
    // Writes v into n consecutive bytes, each clipped and truncated as in U8.
    SavedScreenBuilder& Fill(std::size_t at, int n, int v) {
        for (int i = 0; i < n; ++i) {
            U8(at + static_cast<std::size_t>(i), v);
        }
        return *this;
    }

    const std::array<std::uint8_t, kBlockSize>& Block() const { return block_; }
    // Lets a caller change any byte after building, including the first four, which the setters
    // never touch.
    std::array<std::uint8_t, kBlockSize>& Block() { return block_; }
    // Element k of this span is the byte that U8(k, ...) writes.
    std::span<std::uint8_t, kScreenDataSize> Data() {
        return std::span<std::uint8_t, kScreenDataSize>(block_.data() + 4, kScreenDataSize);
    }

private:
    // Zero-initialised, so every field that no setter writes reads as 0.
    std::array<std::uint8_t, kBlockSize> block_{};
};

// A trend summary (view 4) of kind 2, 3 or 5 with both curves, extremes and the elapsed time.
inline SavedScreenBuilder SummaryScreen(std::int16_t kind, int sub_mode = 1, int wiring = 0) {
    SavedScreenBuilder b(kind, 4);
    b.I16(screen_field::kSubMode, sub_mode).I16(screen_field::kWiring, wiring);
    // For kind 5 the fields from 44 to 606 move six bytes on, but the trailing fields from 656 on
    // are written at fixed offsets in both branches below.
    const bool h = kind == 5;
    const std::size_t o = h ? 6 : 0; // kind 5 keeps its fields six bytes further on
    if (h) {
        // The texts at 44 and 66 end before the shifted fields at 50 and 72 begin, so nothing is
        // overwritten.
        b.Text(44, "THD").Text(66, "Arms");
    } else {
        b.Text(60, kind == 2 ? "Arms" : "Q");
    }
    b.I16(44 + o, 2301).I16(46 + o, 2250).I16(48 + o, 2389).U8(50 + o, 1).U8(51 + o, 1);
    b.Text(52 + o, h ? "%" : (kind == 2 ? "V" : "kW"));
    b.I16(66 + o, 1234).I16(68 + o, 805).I16(70 + o, 0x7FFF).U8(72 + o, 2).U8(73 + o, 2);
    b.Text(74 + o, kind == 3 ? "kVAR" : "A");
    b.U8(82 + o, 0).U8(83 + o, 2).U8(84 + o, 15).U8(85 + o, 30);
    b.Text(86 + o, "02:15:30");
    b.I16(112 + o, 200);
    // The count of 200 at 112+o comes first. The two 200-sample curves fill 114..313 and 354..553
    // (plus o) without overlapping.
    b.Curve(114 + o, 200, 37, 25, 67);
    b.Curve(354 + o, 200, 37, 30, 101, 1.0);
    b.I16(594 + o, 16).I16(596 + o, 50).I16(598 + o, 123).I16(600 + o, 151);
    b.U8(602 + o, 1).U8(603 + o, 0).I16(604 + o, 150).I16(606 + o, 90);
    // Three texts spaced 16 bytes apart.
    b.Text(608 + o, "14:00").Text(624 + o, "15:00").Text(640 + o, "16:00");
    if (h) {
        b.Text(662, "%").I16(668, 0).I16(670, 80).U8(672, 0).Text(673, "4");
        b.Text(680, "A").I16(686, 0).I16(688, 400).U8(690, 1).Text(691, "10");
    } else {
        b.I16(656, 2000).I16(658, 2500).U8(660, 1).Text(661, "12.5");
        b.Text(668, kind == 2 ? "A" : "Q").I16(674, 0).I16(676, 2000).U8(678, 2).Text(679, "5");
        b.I16(686, kind == 2 ? 1 : 0);
    }
    return b;
}

// The volts/amps/hertz readings (kind 2, view 5): all lines or one.
inline SavedScreenBuilder VoltsAmpsScreen(int sub_mode, int wiring = 0) {
    SavedScreenBuilder b(2, 5);
    b.I16(screen_field::kSubMode, sub_mode).I16(screen_field::kWiring, wiring);
    // Sub-mode 0 writes one value per field. Any other sub-mode writes three values per field,
    // followed by a unit text.
    if (sub_mode == 0) {
        b.I16(44, 2301).U8(46, 1).Text(47, "V").I16(54, 1234).U8(56, 2).Text(57, "A");
        b.I16(64, 2297).U8(66, 1).I16(68, 1187).U8(70, 2).I16(72, 0xFFFF).U8(74, 1);
        b.I16(76, 1302).U8(78, 2).I16(80, 95).U8(82, 2).Text(83, "A").I16(90, 5002).U8(92, 2);
    } else {
        b.I16(44, 2301).I16(46, 2250).I16(48, 2389).U8(50, 1).Text(51, "V");
        b.I16(58, 1234).I16(60, 805).I16(62, 0xFFFF).U8(64, 2).Text(65, "A");
        b.Text(72, "Hz").I16(78, 5002).I16(80, 4990).I16(82, 5011).U8(84, 2).Text(85, "Hz");
    }
    return b;
}

// The power readings (kind 3, view 5) in its power view 0, 1 or 2.
inline SavedScreenBuilder PowerScreen(int sub_mode, int power_view, int wiring = 0) {
    SavedScreenBuilder b(3, 5);
    b.I16(screen_field::kSubMode, sub_mode).I16(screen_field::kWiring, wiring);
    // The power view is stored at offset 160, where the branch test below also reads it.
    b.I16(160, power_view);
    // These fields are written for every view. The second branch below overwrites those at 44 and
    // 50.
    b.I16(44, 2840).U8(46, 1).I16(50, 3120).U8(52, 1).I16(56, -520).U8(58, 1).U8(69, 1);
    b.U32(70, 0x04030201u); // 1 day, 2 h, 3 min, 4 s
    // The first branch takes sub-mode 0 with power view 0, or view 2 unless wiring is 1 or 4.
    // PowerScreen(0, 2, 1) therefore falls to the second branch, and view 1 always to the third.
    if (sub_mode == 0 && power_view != 1 && !(power_view == 2 && (wiring == 1 || wiring == 4))) {
        b.I16(74, 951).U8(76, 1).Text(77, "kW").I16(84, 1040).U8(86, 1).Text(87, "kVA");
        b.I16(94, -170).U8(96, 1).I16(98, 1).Text(100, "kVAR").I16(108, 0x7FFF).U8(110, 1);
        b.I16(118, 1022).U8(120, 1).I16(128, 160).U8(130, 1).I16(132, 2);
        b.I16(142, 940).U8(144, 1).I16(146, 1011).U8(148, 1).I16(150, -190).U8(152, 1);
        b.I16(154, 1).U8(156, 1);
    } else if (power_view == 2) {
        b.I16(44, 1520).U8(46, 1).I16(50, 1630).U8(52, 1).I16(94, 420).U8(96, 1);
        b.Text(62, "Q").I16(108, 2840).U8(110, 1).Text(111, "kW").I16(118, 3120).U8(120, 1);
        b.Text(121, "kVA").I16(128, -520).U8(130, 1).Text(134, "kVAR").I16(132, 2);
        // The unit texts at 77, 87 and 100 match those of the first branch's layout.
        b.Text(77, "kWh").Text(87, "kVAh").Text(100, "kVARh").I16(158, 0);
    } else {
        b.I16(44, 951).I16(46, 820).I16(48, 1102).U8(50, 1).Text(51, "kW");
        b.I16(58, 1040).I16(60, 905).I16(62, 1230).U8(64, 1).Text(65, "kVA");
        b.Text(72, "PF").I16(78, 91).I16(80, 85).I16(82, 97).U8(84, 2).U8(100, 0);
        // The empty text writes a single 0 at 86.
        b.U8(85, 0).Text(86, "").I16(94, 1).I16(96, 2).I16(98, 1);
    }
    return b;
}

// The events summary (view 4) or readings (view 5).
inline SavedScreenBuilder EventsScreen(std::int16_t view) {
    SavedScreenBuilder b(4, view);
    b.Text(42, view == 4 ? "Events" : "Event").I16(60, 100).I16(62, 100).U8(64, 1);
    b.U8(66, 64).U8(67, 100).U8(68, 20);
    if (view == 4) {
        b.Text(69, "Vrms").Text(96, "of").I16(100, 5).I16(102, 12);
        b.U8(105, 16).U8(106, 5).U8(107, 59);
        b.Text(108, "-1s").Text(124, "0").Text(140, "+3s");
        b.I16(156, 3).I16(158, 2).Text(160, "V").Text(168, "").Text(171, "events");
        b.I16(198, 240);
        // The curves fill 440..679 and 200..439. They meet without overlapping, so their order
        // does not matter, and the count at 680 sits right after the second.
        b.Curve(440, 240, 64, 12, 20);
        b.Curve(200, 240, 64, 50, 40);
        b.I16(680, 60);
    } else {
        b.I16(86, 7).Text(88, "Dip on L1").Text(114, "Dip on L1, 2009-03-14 16:05:59");
    }
    return b;
}

// The harmonics readings (kind 5, view 5).
inline SavedScreenBuilder HarmonicsScreen(bool cursor, int sub_mode = 1) {
    SavedScreenBuilder b(5, 5);
    b.I16(screen_field::kSubMode, sub_mode);
    b.I16(44, 43).U8(46, 1).Text(48, "Vrms").I16(54, 2301).U8(56, 1).Text(57, "V");
    b.Text(64, "DF").I16(70, 41).U8(72, 1);
    b.I16(80, 5).U32(82, 5000).U8(86, 2).I16(88, 52).U8(90, 1).Text(91, "V").I16(98, 23);
    b.U8(100, 1);
    b.I16(116, 50);
    // Writes 50 bytes from 118 to 167, matching the count of 50 at 116. Index 0 is 110, odd
    // indices are 0, and even index h is 40/(h+1) in integer division: h=2 gives 13, h=4 gives 8,
    // h=40 gives 0.
    for (int h = 0; h < 50; ++h) {
        b.U8(118 + static_cast<std::size_t>(h), h == 0 ? 110 : (h % 2 == 0 ? 40 / (h + 1) : 0));
    }
    b.U8(169, cursor ? 1 : 0).U8(170, 0).Text(172, "V").I16(178, 5).I16(180, 10).I16(182, 0);
    return b;
}

// The scope: three lines (sub-mode 0) or one line with or without the cursor.
inline SavedScreenBuilder ScopeScreen(std::int16_t kind, std::int16_t view, int sub_mode,
                                      bool cursor, int wiring = 0) {
    SavedScreenBuilder b(kind, view);
    b.I16(screen_field::kSubMode, sub_mode).I16(screen_field::kWiring, wiring);
    // Sub-mode 0 writes three 70-sample curves per set. The first set fills 48..257 and the second
    // 258..467, both following the count of 70 at 46.
    if (sub_mode == 0) {
        b.I16(46, 70);
        for (int line = 0; line < 3; ++line) {
            // Each line's curves shift by a further -2.0944 radians, and the second set lags its
            // first by another 0.5.
            const double phase = -2.0944 * line;
            b.Curve(48 + 70 * static_cast<std::size_t>(line), 70, 40, 30, 35, phase);
            b.Curve(258 + 70 * static_cast<std::size_t>(line), 70, 40, 20, 35, phase - 0.5);
        }
    } else {
        b.I16(46, 3251).U8(48, 1).Text(49, "V").I16(56, cursor ? 123 : 305).U8(58, 1);
        b.Text(59, "A").I16(66, 1).I16(68, 240);
        // The two 240-sample curves fill 70..309 and 310..549, leaving 550 for the cursor flag.
        b.Curve(70, 240, 40, 35, 104);
        b.Curve(310, 240, 40, 25, 104, -0.5);
        b.U8(550, cursor ? 1 : 0).I16(552, 60);
    }
    // Both sub-modes share these trailing fields from 558 on.
    b.I16(558, 5002).U8(560, 2);
    b.I16(562, -400).I16(564, 400).U8(566, 0).Text(567, "V");
    b.I16(574, -200).I16(576, 200).U8(578, 1).Text(579, "A");
    return b;
}

} // namespace senvora::graphics::blocks
