#pragma once
// The screen data of one saved screen: the 708 bytes from byte 4 of a saved-screen record, from
// which the logger draws the screen. Offsets count from that start; fields are little-endian.
// The data is never trusted: every read is bounded by the 708 bytes.

#include "sources/graphics/display_string.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace senvora::graphics {

constexpr std::size_t kScreenDataSize = 708;

// Offsets of the fields every screen uses.
namespace screen_field {
inline constexpr std::size_t kViewCode = 2;         // i16: 4 summary, 5 readings, 3 light header
inline constexpr std::size_t kWiring = 4;           // i16
inline constexpr std::size_t kHeaderColourFlag = 6; // u8: nonzero light blue header
inline constexpr std::size_t kLoggingFlag = 7;      // u8
inline constexpr std::size_t kHoldFlag = 8;         // u8
inline constexpr std::size_t kPhaseNaming = 9;      // u8: 0 L1/L2/L3, else A/B/C
inline constexpr std::size_t kTitle = 10;           // display string
inline constexpr std::size_t kTitleLength = 20;
inline constexpr std::size_t kSupplySymbol = 30; // i16: 0..4 battery bars, else mains adapter
inline constexpr std::size_t kTime = 32;         // 5 x u8: year - 2000, month, day, hour, minute
inline constexpr std::size_t kScreenKind = 40;   // i16
inline constexpr std::size_t kSubMode = 42;      // i16
} // namespace screen_field

namespace screen_kind {
inline constexpr std::int16_t kVoltsAmpsHertz = 2;
inline constexpr std::int16_t kPower = 3;
inline constexpr std::int16_t kEvents = 4;
inline constexpr std::int16_t kHarmonics = 5;
inline constexpr std::int16_t kScope = 6;
} // namespace screen_kind

namespace wiring {
inline constexpr std::int16_t kThreePhaseNeutral = 0;
inline constexpr std::int16_t kDelta = 1;
inline constexpr std::int16_t kSinglePhase = 2;
inline constexpr std::int16_t kSplitPhase = 3;
inline constexpr std::int16_t kDeltaAlt = 4;
} // namespace wiring

// A bounded view of screen data. Reads outside the data give 0 (an empty text); layouts read
// constant offsets, so that only guards against a slip in a layout.
class ScreenData {
public:
    ScreenData() = default;
    explicit ScreenData(std::span<std::uint8_t, kScreenDataSize> bytes) : bytes_(bytes) {}

    bool Empty() const { return bytes_.empty(); }
    std::span<const std::uint8_t> Bytes() const { return bytes_; }

    std::uint8_t U8(std::size_t offset) const {
        return offset < bytes_.size() ? bytes_[offset] : 0;
    }
    std::uint16_t U16(std::size_t offset) const {
        return static_cast<std::uint16_t>(U8(offset) | (U8(offset + 1) << 8));
    }
    std::int16_t I16(std::size_t offset) const { return static_cast<std::int16_t>(U16(offset)); }

    // A text field of the given length, cut at the end of the data.
    DisplayString Text(std::size_t offset, std::size_t length) const {
        return MutableText(offset, length);
    }
    // The same field for normalising in place.
    std::span<std::uint8_t> MutableText(std::size_t offset, std::size_t length) const {
        if (offset >= bytes_.size()) {
            return {};
        }
        return bytes_.subspan(offset, std::min(length, bytes_.size() - offset));
    }

private:
    std::span<std::uint8_t> bytes_;
};

} // namespace senvora::graphics
