// A 6290 memory image, as the download assembles it from the logger's answers:
//   header (46 bytes) | thumbnails (T x 712) | saved screens (S x 712) | configuration (92)
//   | record area (R records of the mode's size) | curve area (event modes only)
// All fields little-endian and unaligned; the header's offsets are used as they stand, never
// recomputed from the counts, because only they say where the logger put each part.
#include "decoders/6290/image_6290.h"

#include <optional>

namespace senvora::decoders {
namespace {

// The stored width of a field; every width is widened to a signed 64-bit value on reading.
enum class Width : std::uint8_t { U8, I16, U16, I32, U32 };

// One row of a field table: the byte offset within its structure, the stored width and the member
// it fills, so that one loop can read any of the structures below.
template <typename Struct> struct Field {
    std::uint8_t Offset;
    Width Type;
    std::int64_t Struct::*Member;
};

// Yields nullopt only for a width outside the enum. ReadFields has already checked that the whole
// structure fits, and it turns any empty result into 0.
std::optional<std::int64_t> ReadField(const ByteReader& image, std::uint64_t at, Width type) {
    switch (type) {
    case Width::U8:
        return image.U8(at);
    case Width::I16:
        return image.I16(at);
    case Width::U16:
        return image.U16(at);
    case Width::I32:
        return image.I32(at);
    case Width::U32:
        return image.U32(at);
    }
    return std::nullopt;
}

// Reads every field of the table or none: false when the structure of `size` bytes at offset
// does not lie whole inside the image.
template <typename Struct, std::size_t N>
bool ReadFields(const ByteReader& image, std::uint64_t offset, std::uint64_t size,
                const std::array<Field<Struct>, N>& table, Struct& out) {
    // The check covers the structure's declared size, not only its last field. The header table
    // ends at byte 38, yet all 46 header bytes must fit.
    if (!image.Fits(offset, size)) {
        return false;
    }
    for (const Field<Struct>& field : table) {
        out.*field.Member = ReadField(image, offset + field.Offset, field.Type).value_or(0);
    }
    return true;
}

using H = ImageHeader6290;
// Bytes 38 to 45 of the 46-byte header belong to no field here and are not read.
constexpr std::array<Field<H>, 12> kHeaderFields{{
    {0, Width::I16, &H::Magic},
    {2, Width::I16, &H::Version},
    {4, Width::U16, &H::ThumbnailCount},
    {6, Width::I32, &H::ThumbnailOffset},
    {10, Width::U16, &H::ScreenCount},
    {12, Width::I32, &H::ScreenOffset},
    {16, Width::I16, &H::RecordType},
    {18, Width::I32, &H::ConfigOffset},
    {22, Width::U32, &H::RecordCount},
    {26, Width::I32, &H::FirstRecordOffset},
    {30, Width::I32, &H::CurveSampleCount},
    {34, Width::I32, &H::CurveOffset},
}};

using T = TimeStamp6290;
// Six one-byte fields start at byte 0; bytes 6 and 7 are not read but must still lie inside the
// image.
constexpr std::uint64_t kTimeStampSize = 8;
constexpr std::array<Field<T>, 6> kTimeStampFields{{
    {0, Width::U8, &T::Year},
    {1, Width::U8, &T::Month},
    {2, Width::U8, &T::Day},
    {3, Width::U8, &T::Hour},
    {4, Width::U8, &T::Minute},
    {5, Width::U8, &T::Second},
}};

using S = SettingWords6290;
constexpr std::uint64_t kSettingWordsSize = 52;
// Offsets within the configuration block. The words between them, such as bytes 0, 4 and 16, are
// not read.
constexpr std::array<Field<S>, 16> kSettingFields{{
    {2, Width::I16, &S::RecordingMode},
    {6, Width::I16, &S::Wiring},
    {8, Width::I16, &S::VoltageRange},
    {10, Width::I16, &S::CurrentRange},
    {12, Width::I16, &S::Frequency},
    {14, Width::I16, &S::IntervalCode},
    {18, Width::U16, &S::CustomInterval},
    {20, Width::I16, &S::ClampType},
    {26, Width::U16, &S::ClampSensitivity},
    {28, Width::I16, &S::VoltageRatioMode},
    {30, Width::U16, &S::VoltageRatio},
    {32, Width::I16, &S::SwellCode},
    {34, Width::I16, &S::DipCode},
    {40, Width::U16, &S::SwellPercent},
    {42, Width::U16, &S::DipPercent},
    {50, Width::I16, &S::Language},
}};

// Bytes 52 to 75 of the configuration block lie between the setting words and the time stamp at
// 76. The ratio block then starts at 76 + 8 = 84, and 84 + 8 = 92 is the block's size.
constexpr std::uint64_t kReservedBytes = 24;

using R = RatioBlock6290;
constexpr std::uint64_t kRatioBlockSize = 8;
constexpr std::array<Field<R>, 3> kRatioFields{{
    {0, Width::U32, &R::CurrentRatio},
    {4, Width::U8, &R::CurrentRatioOn},
    {7, Width::U8, &R::PhaseNaming},
}};

using E = EventRecord6290;
// Offsets within the 22-byte event record. Bytes 0 and 1 are not read, the stamp fills bytes 2 to
// 9, and CurveWord ends the record at 18 + 4 = 22.
constexpr std::array<Field<E>, 5> kEventFields{{
    {10, Width::U16, &E::Steps},
    {12, Width::I16, &E::HalfCycles},
    {14, Width::I16, &E::Code},
    {16, Width::I16, &E::Phase},
    {18, Width::I32, &E::CurveWord},
}};
constexpr std::uint64_t kEventStampAt = 2;

// The readers' result: the first byte after a structure of size bytes at offset.
std::int64_t Past(std::uint64_t offset, std::uint64_t size) {
    return static_cast<std::int64_t>(offset + size);
}

} // namespace

std::int64_t ReadImageHeader6290(const ByteReader& image, std::uint64_t offset,
                                 ImageHeader6290& header) {
    // Reads into a local copy, so a short image or a wrong magic or version leaves the caller's
    // header untouched.
    ImageHeader6290 read;
    if (!ReadFields(image, offset, kImageHeaderSize6290, kHeaderFields, read) ||
        read.Magic != kImageMagic6290 || read.Version != kImageVersion6290) {
        return -1;
    }
    header = read;
    return Past(offset, kImageHeaderSize6290);
}

std::int64_t ReadTimeStamp6290(const ByteReader& image, std::uint64_t offset,
                               TimeStamp6290& stamp) {
    if (!ReadFields(image, offset, kTimeStampSize, kTimeStampFields, stamp)) {
        return -1;
    }
    return Past(offset, kTimeStampSize);
}

std::int64_t ReadConfigBlock6290(const ByteReader& image, std::uint64_t offset,
                                 ConfigBlock6290& block) {
    if (!image.Fits(offset, kConfigBlockSize6290)) {
        return -1;
    }
    // The whole block fits, so each part below does too.
    ReadFields(image, offset, kSettingWordsSize, kSettingFields, block.Settings);
    const std::uint64_t stamp_at = offset + kSettingWordsSize + kReservedBytes;
    ReadTimeStamp6290(image, stamp_at, block.Stamp);
    ReadFields(image, stamp_at + kTimeStampSize, kRatioBlockSize, kRatioFields, block.Ratio);
    return Past(offset, kConfigBlockSize6290);
}

std::int64_t ReadEventRecord6290(const ByteReader& image, std::uint64_t offset,
                                 EventRecord6290& record) {
    if (!ReadFields(image, offset, kEventRecordSize6290, kEventFields, record)) {
        return -1;
    }
    // The 22-byte record already fits, so the stamp inside it fits too; the stamp reader's result
    // is therefore not checked.
    ReadTimeStamp6290(image, offset + kEventStampAt, record.Stamp);
    return Past(offset, kEventRecordSize6290);
}

std::int64_t ReadRmsSample6290(const ByteReader& image, std::uint64_t offset, int phases,
                               RmsSample6290& sample) {
    // Marker, the minimum words of every phase, the maximum words, two bytes not read.
    const std::uint64_t size = 2 + 4 * static_cast<std::uint64_t>(phases) + 2;
    // A phase count outside 1 to 3 would index past the three-element Min and Max arrays. With 3
    // phases the sample is 2 + 12 + 2 = 16 bytes: the marker at 0, the minimums at 2, 4 and 6, and
    // the maximums at 8, 10 and 12.
    if (phases < 1 || phases > 3 || !image.Fits(offset, size)) {
        return -1;
    }
    // Fits was checked for the whole sample, so each dereference below reads inside it.
    sample.Marker = *image.U16(offset);
    for (int p = 0; p < phases; ++p) {
        const auto i = static_cast<std::uint64_t>(p);
        sample.Min[i] = *image.I16(offset + 2 + 2 * i);
        sample.Max[i] = *image.I16(offset + 2 + 2 * (static_cast<std::uint64_t>(phases) + i));
    }
    return Past(offset, size);
}

// Two little-endian 32-bit halves, low word first. The combined bits are read as a
// two's-complement value, so a counter with its top bit set becomes negative.
double ReadInt64Counter6290(const ByteReader& image, std::uint64_t offset) {
    const auto low = image.U32(offset);
    const auto high = image.U32(offset + 4);
    // Either half outside the image gives 0 instead of a half-built value.
    if (!low || !high) {
        return 0;
    }
    const std::uint64_t bits = (static_cast<std::uint64_t>(*high) << 32) | *low;
    return static_cast<double>(static_cast<std::int64_t>(bits));
}

} // namespace senvora::decoders
