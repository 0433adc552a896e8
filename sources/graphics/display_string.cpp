/*
 * Rewrites a display string's escaped pairs in place, and encodes one code as the two bytes it
 * takes inside a run, following the run grammar that ForEachCode reads.
 */
#include "sources/graphics/display_string.h"

namespace senvora::graphics {

void NormalizeDisplayString(std::span<std::uint8_t> text) {
    bool in_run = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::uint8_t b = text[i];
        if (b == 0) {
            return;
        }
        if (!in_run) {
            in_run = b == kRunOpen;
            ++i;
        } else if (b == kRunClose) {
            in_run = false;
            ++i;
        } else {
            if (i + 1 >= text.size()) {
                return;
            }
            if (b == kZeroLowEscape) {
                text[i] = text[i + 1];
                text[i + 1] = 0;
            }
            // Stepping past both bytes keeps the 0 just written from being read as the end of the
            // string.
            i += 2;
        }
    }
}

void EncodeRunCode(std::uint16_t code, std::span<std::uint8_t, 2> out) {
    // E.g. 0x41 becomes (0xE0, 0x41), 0x1200 becomes (0xE1, 0x12) and 0x1234 stays (0x12, 0x34).
    if (code < 256) {
        out[0] = kSingleByteEscape;
        out[1] = static_cast<std::uint8_t>(code);
    } else if ((code & 0xFF) == 0) {
        out[0] = kZeroLowEscape;
        out[1] = static_cast<std::uint8_t>(code >> 8);
    } else {
        out[0] = static_cast<std::uint8_t>(code >> 8);
        out[1] = static_cast<std::uint8_t>(code);
    }
}

} // namespace senvora::graphics
