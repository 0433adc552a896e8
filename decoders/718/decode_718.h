#pragma once
// The 718 clamp meter's download image: a head, the records of one recording area, and the
// saved screens, which only the meter's vendor library can turn into pictures. Bytes in, records
// and screen records out; the image is untrusted and every read is bounded by its length.

#include "decoders/decode_report.h"
#include "model/configuration.h"
#include "model/records.h"

#include <cstdint>
#include <functional>
#include <span>

namespace senvora::decoders {

inline constexpr std::uint64_t kHeaderSize718 = 26;
// The head when no recording area held records: the directory's ten bytes and ten zeros.
inline constexpr std::uint64_t kEmptyHeaderSize718 = 20;
inline constexpr std::uint64_t kMinimumImage718 = 15;
inline constexpr std::uint64_t kScreenEntrySize718 = 1688;
inline constexpr std::uint64_t kScreenDataOffset718 = 8;
inline constexpr std::uint64_t kScreenDataSize718 = 1678;
inline constexpr std::uint64_t kScreenImageSize718 = 38518;
inline constexpr std::int16_t kScreenCheckWord718 = 10;

struct Header718 {
    std::int16_t ScreenCount = 0; // above 32767 reads negative: no screens
    std::int32_t RecordCount = 0;
    std::uint16_t Kind = 0;
    std::int16_t IntervalSeconds = 0;
    std::uint16_t HarmonicsKind = 0;       // kind 3: 0 voltage, 1 current
    std::uint16_t PowerFactorSelector = 0; // kinds 4 and 5: nonzero for displacement PF
};

// The head's fields; bytes past the end of a short image read as 0.
Header718 ReadHeader718(std::span<const std::uint8_t> image);

// The size of one record of the header's kind, 0 for kinds the meter does not record.
std::uint64_t RecordSize718(const Header718& header);

// Turns one entry's 1678 bytes of screen data into a 38,518-byte screen image; false when it
// could not. The output arrives zero-filled.
using ScreenConverter718 =
    std::function<bool(std::span<const std::uint8_t> screenData, std::span<std::uint8_t> image)>;

struct Decode718Report {
    int Result = 0;         // 1 when the lists hold a record or a screen afterwards
    int SkippedRecords = 0; // image records with an impossible date or time
    int SkippedScreens = 0; // screens with an impossible date or time, or not converted
    bool Truncated = false; // a record or a screen entry reached past the end of the image
    std::uint64_t RecordsPastEnd = 0;   // records the head counts that the image does not hold
    std::uint64_t ScreensPastEnd = 0;   // screens the head counts that the image does not hold
    std::uint64_t BadScreenEntries = 0; // screen entries skipped: a check word other than 10
};

// Decodes the image into the lists. Without a converter no screen record is made.
Decode718Report DecodeImage718(Configuration& header, RecordList& records, BitmapList& screens,
                               std::span<const std::uint8_t> image,
                               const ScreenConverter718& convert);

// The download hand-over's entry: converts the screens through the vendor library beside the
// executable, loaded for this call only, and says so when the library or its function is missing.
Decode718Report DecodeDownload718(Configuration& header, RecordList& records, BitmapList& screens,
                                  std::span<const std::uint8_t> image);

// What the decoding skipped, by the reasons the hand-over says once.
DecodeReport IssuesOf718(const Decode718Report& report);

// 0 for raw -32768, low for -32767, high for 32767, raw x factor otherwise.
double ScaleSample718(int raw, double factor, double low, double high);

// Little-endian reads of the image; 0 for bytes past its end.
std::uint16_t ReadWord718(std::span<const std::uint8_t> image, std::uint64_t offset);
std::int32_t ReadLong718(std::span<const std::uint8_t> image, std::uint64_t offset);

// One decoder per record kind, over exactly one record's bytes. False when the record's time
// stamp is impossible: then nothing is appended.
bool DecodeVoltageRecord718(std::span<const std::uint8_t> record, RecordList& records);
bool DecodeCurrentRecord718(std::span<const std::uint8_t> record, RecordList& records);
bool DecodeVoltageHarmonicsRecord718(std::span<const std::uint8_t> record, RecordList& records);
bool DecodeCurrentHarmonicsRecord718(std::span<const std::uint8_t> record, RecordList& records);
bool DecodePowerRecord718(std::span<const std::uint8_t> record, bool displacementPowerFactor,
                          RecordList& records);

} // namespace senvora::decoders
