#pragma once
// The byte layout of a 6290 logger memory image and its readers. Every field of the plain
// structures below is widened to 64 bits on reading, so positions computed from them cannot
// overflow; the tables in image_6290.cpp give each field's offset and stored width.

#include "decoders/byte_reader.h"

#include <array>
#include <cstdint>

namespace senvora::decoders {

constexpr std::uint64_t kImageHeaderSize6290 = 46;
constexpr std::uint64_t kConfigBlockSize6290 = 92;
constexpr std::uint64_t kSavedScreenSize6290 = 712;
constexpr std::uint64_t kEventRecordSize6290 = 22;
constexpr std::int64_t kImageMagic6290 = 102;
constexpr std::int64_t kImageVersion6290 = 5;
constexpr std::uint64_t kRecordValuesAt6290 = 10;  // value word 0 of every interval record
constexpr std::int64_t kSampleMarker6290 = 0xFFF0; // a curve slot holding one second of RMS

struct ImageHeader6290 {
    std::int64_t Magic = 0;
    std::int64_t Version = 0;
    std::int64_t ThumbnailCount = 0;
    std::int64_t ThumbnailOffset = 0;
    std::int64_t ScreenCount = 0;
    std::int64_t ScreenOffset = 0;
    std::int64_t RecordType = 0; // the mode the image was laid out for
    std::int64_t ConfigOffset = 0;
    std::int64_t RecordCount = 0; // stored unsigned
    std::int64_t FirstRecordOffset = 0;
    std::int64_t CurveSampleCount = 0;
    std::int64_t CurveOffset = 0; // 0: no curve samples
};

struct TimeStamp6290 {
    std::int64_t Year = 0; // minus 2000
    std::int64_t Month = 0;
    std::int64_t Day = 0;
    std::int64_t Hour = 0;
    std::int64_t Minute = 0;
    std::int64_t Second = 0;
};

// The setting words of the configuration block (its bytes 0 to 51).
struct SettingWords6290 {
    std::int64_t RecordingMode = 0;
    std::int64_t Wiring = 0;
    std::int64_t VoltageRange = 0;
    std::int64_t CurrentRange = 0;
    std::int64_t Frequency = 0;
    std::int64_t IntervalCode = 0;   // 100 to 111
    std::int64_t CustomInterval = 0; // seconds, with interval code 111
    std::int64_t ClampType = 0;
    std::int64_t ClampSensitivity = 0; // hundredths
    std::int64_t VoltageRatioMode = 0;
    std::int64_t VoltageRatio = 0;
    std::int64_t SwellCode = 0;
    std::int64_t DipCode = 0;
    std::int64_t SwellPercent = 0;
    std::int64_t DipPercent = 0;
    std::int64_t Language = 0;
};

// Bytes 84 to 91 of the configuration block.
struct RatioBlock6290 {
    std::int64_t CurrentRatio = 0; // stored unsigned
    std::int64_t CurrentRatioOn = 0;
    std::int64_t PhaseNaming = 0;
};

struct ConfigBlock6290 {
    SettingWords6290 Settings;
    TimeStamp6290 Stamp;
    RatioBlock6290 Ratio;
};

struct EventRecord6290 {
    TimeStamp6290 Stamp;
    std::int64_t Steps = 0;      // whole 200-ms steps past the second
    std::int64_t HalfCycles = 0; // past those steps
    std::int64_t Code = 0;       // 0 dip, 1 swell, 2 interruption, 3 back to normal
    std::int64_t Phase = 0;      // 1 to 3
    std::int64_t CurveWord = 0;  // where the logger's curve memory stood
};

// One curve slot: a marker and the minimum and maximum RMS raw counts of up to three phases.
struct RmsSample6290 {
    std::int64_t Marker = 0;
    std::array<std::int16_t, 3> Min{};
    std::array<std::int16_t, 3> Max{};
};

// Readers: each fills its structure from the image at offset and returns the offset just past
// what it read, or -1 when the structure does not lie whole inside the image (the header also
// for a wrong magic or version).
std::int64_t ReadImageHeader6290(const ByteReader& image, std::uint64_t offset,
                                 ImageHeader6290& header);
std::int64_t ReadTimeStamp6290(const ByteReader& image, std::uint64_t offset, TimeStamp6290& stamp);
std::int64_t ReadConfigBlock6290(const ByteReader& image, std::uint64_t offset,
                                 ConfigBlock6290& block);
std::int64_t ReadEventRecord6290(const ByteReader& image, std::uint64_t offset,
                                 EventRecord6290& record);
// phases is 3, 2 or 1; the sample is 16, 12 or 8 bytes long.
std::int64_t ReadRmsSample6290(const ByteReader& image, std::uint64_t offset, int phases,
                               RmsSample6290& sample);
// The 64-bit signed counter at offset, as a real number; 0 when it does not fit.
double ReadInt64Counter6290(const ByteReader& image, std::uint64_t offset);

// An offset of the header as an image position: negative offsets lie outside every image.
inline bool ImagePosition6290(std::int64_t offset, std::uint64_t& position) {
    if (offset < 0) {
        return false;
    }
    position = static_cast<std::uint64_t>(offset);
    return true;
}

} // namespace senvora::decoders
