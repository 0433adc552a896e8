#pragma once
// What a decoder left out of a data set, or found wrong in an image, counted by reason so the
// window can say it once after the decoding instead of stopping at the first fault.

#include <array>
#include <cstddef>
#include <cstdint>

namespace senvora::decoders {

enum class DecodeIssue : std::uint8_t {
    RecordBadTimeStamp,   // records skipped: an impossible date or time
    EventBadTimeStamp,    // event transitions skipped: an impossible date or time
    EventWithoutSamples,  // dips and swells kept without a value: no curve samples in their window
    RecordsPastEnd,       // records the header counts that lie outside the image
    ProfilePointsCut,     // RMS profile points beyond what one image can plausibly hold
    ConfigurationDamaged, // the configuration block is outside the image or out of its tables
    ClampSensitivityZero, // currents, power and energy left out: a clamp sensitivity of 0
    ModeMismatch,         // the image header and the configuration name different modes
    ScreenSkipped,        // screens skipped: an impossible date or time, or not converted
    ScreensPastEnd,       // thumbnails and screens the header counts outside the image
    ScreenEntryDamaged,   // screen entries skipped: a wrong check word
    ScreensOverMemoryBound, // screens left out: the decoding's pictures reached their bound
};
constexpr std::size_t kDecodeIssues = 12;

struct DecodeReport {
    std::array<std::uint64_t, kDecodeIssues> Counts{};

    void Add(DecodeIssue issue, std::uint64_t count = 1) {
        Counts[static_cast<std::size_t>(issue)] += count;
    }
    std::uint64_t CountOf(DecodeIssue issue) const {
        return Counts[static_cast<std::size_t>(issue)];
    }
    bool Any() const {
        for (const std::uint64_t count : Counts) {
            if (count > 0) {
                return true;
            }
        }
        return false;
    }
};

} // namespace senvora::decoders
