#pragma once
// Display strings: bytes ending with 0. Outside a run every byte is one character code; 0x1A
// opens a run of 16-bit codes, in which 0xE2 closes the run and any other byte begins a pair
// (first byte high). A code whose low byte is 0 is stored as the pair 0xE1, high byte, which
// `NormalizeDisplayString` turns into (high byte, 0) in place. Screen data is never trusted:
// every walk stays inside the span it is given, and a 0 where a code starts ends the string,
// inside a run or not (a pair's second byte may be 0).

#include <cstdint>
#include <span>
#include <string_view>

namespace senvora::graphics {

using DisplayString = std::span<const std::uint8_t>;

inline constexpr std::uint8_t kRunOpen = 0x1A;
inline constexpr std::uint8_t kRunClose = 0xE2;
inline constexpr std::uint8_t kZeroLowEscape = 0xE1;
inline constexpr std::uint8_t kSingleByteEscape = 0xE0;
inline constexpr std::uint16_t kNewLine = 10;

inline DisplayString AsDisplayString(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Calls f(code) for each code of the string, in order.
template <typename F> void ForEachCode(DisplayString text, F&& f) {
    bool in_run = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::uint8_t b = text[i];
        if (b == 0) {
            return;
        }
        if (!in_run) {
            if (b == kRunOpen) {
                in_run = true;
            } else {
                f(static_cast<std::uint16_t>(b));
            }
            ++i;
        } else if (b == kRunClose) {
            in_run = false;
            ++i;
        } else {
            if (i + 1 >= text.size()) {
                return; // a pair cut by the end of the field
            }
            f(static_cast<std::uint16_t>((b << 8) | text[i + 1]));
            i += 2;
        }
    }
}

// Rewrites the escaped pairs (0xE1, high) of the runs into (high, 0), never past the span.
void NormalizeDisplayString(std::span<std::uint8_t> text);

// The two bytes of a code inside a run: (high, low) for codes of 256 and above whose low byte is
// not 0, (0xE1, high) when it is, (0xE0, code) for codes 1 to 255.
void EncodeRunCode(std::uint16_t code, std::span<std::uint8_t, 2> out);

} // namespace senvora::graphics
