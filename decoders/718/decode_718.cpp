/*
 * Decodes a 718 clamp meter download image into stamped measurement records and screen records.
 * ReadHeader718 reads the fixed head, and RecordSize718 turns its kind into a record size.
 * DecodeImage718 then walks that many fixed-size records, handing each to the decoder for its
 * kind. Each decoder appends its records to the caller's list. The screen entries start right
 * where the records end, and each one goes through a ScreenConverter718. Decode718Report collects
 * what was skipped or cut short, and IssuesOf718 turns it into a DecodeReport. DecodeDownload718
 * wraps DecodeImage718 and builds the converter from the vendor library's function.
 */
#include "decoders/718/decode_718.h"
#include "model/instrument_codes.h"

#include "decoders/byte_reader.h"
#include "decoders/float_range.h"
#include "platform/datetime.h"
#include "platform/library.h"
#include "platform/prompts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace senvora::decoders {

namespace {

// Bytes per record as RecordSize718 hands them out: kinds 0 and 1 are RMS records, 3 harmonics, 4
// and 5 power, and 6 profiles, which are only stepped over.
constexpr std::uint64_t kVoltageRecordSize = 72;
constexpr std::uint64_t kHarmonicsRecordSize = 224;
constexpr std::uint64_t kPowerRecordSize = 78;
constexpr std::uint64_t kProfileRecordSize = 994;
// Every record kind carries its six-byte stamp at byte 6, so the record decoders share this
// offset.
constexpr std::uint64_t kTimeStampOffset = 6;
constexpr std::uint64_t kScreenKindOffset = 10; // inside the entry
constexpr std::uint64_t kScreenTimeOffset = 20; // inside the entry
// Index 0 of the series is never written by the loops below, which start at order 1, so it stays
// 0.
constexpr int kHarmonicOrders = 41;

constexpr char kNoLibraryText[] = "DLL718 ERROR: Unable to open Zarbo_718.dll";
constexpr char kNoFunctionText[] =
    "DLL718 ERROR: Unable to get function address from Zarbo_718.dll";

using ScreenFunction = int (*)(int, unsigned char*, unsigned char*);

// Exponent bytes come from the image, so 10^e can leave the float range.
float Scaled(int raw, int exponent) {
    // The word is scaled by ten to the signed exponent, then by a thousandth: raw 2300 with
    // exponent 2 gives 2300 x 100 x 0.001 = 230.
    return SaturateToFloat(raw * std::pow(10.0, exponent) * 0.001);
}

// Computed in double and then narrowed: raw 503 gives 50.3.
float Tenths(int raw) {
    return static_cast<float>(raw * 0.1);
}

// The three sentinel words map to 0 and 100 before any scaling; any other word is in tenths, so
// 125 gives 12.5.
float HarmonicLevel(int raw) {
    if (raw == -32768 || raw == -32767)
        return 0.0f;
    if (raw == 32767)
        return 100.0f;
    return Tenths(raw);
}

// Six bytes: year minus 2000, month, day, hour, minute, second; nothing when impossible.
std::optional<DateTime> StampAt(const ByteReader& reader, std::uint64_t offset) {
    // A stamp byte past the end reads as 0, and the encoders then decide whether the fields still
    // make a valid date and time.
    std::array<int, 6> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i] = reader.U8(offset + i).value_or(0);
    DateTime date = 0;
    DateTime time = 0;
    if (!TryEncodeDate(2000 + fields[0], fields[1], fields[2], date) ||
        !TryEncodeTime(fields[3], fields[4], fields[5], 0, time))
        return std::nullopt;
    // The date and the time of day are added into one date-time value.
    return date + time;
}

// Reads of one record, whose bytes the caller has checked to be all there.
class RecordBytes {
public:
    // Reads default to 0 instead of failing, because the callers only hand over spans of a full
    // record.
    explicit RecordBytes(std::span<const std::uint8_t> bytes) : reader_(bytes) {}
    int Word(std::uint64_t offset) const { return reader_.I16(offset).value_or(0); }
    // The exponent byte is signed, so negative exponents scale the words down.
    int Exponent(std::uint64_t offset) const { return reader_.I8(offset).value_or(0); }
    std::optional<DateTime> Time(std::uint64_t offset) const { return StampAt(reader_, offset); }

private:
    ByteReader reader_;
};

// Marks the channel present, so a reader can tell a filled channel from one left at its defaults.
void SetChannel(Medida& record, int channel, float min, float max, float avg) {
    record.Min[channel] = min;
    record.Max[channel] = max;
    record.Avg[channel] = avg;
    record.Present[channel] = 1;
}

// Three consecutive words at offset, offset+2 and offset+4 hold the minimum, maximum and average;
// they share one exponent.
void SetTriple(Medida& record, int channel, const RecordBytes& bytes, std::uint64_t offset,
               int exponent) {
    SetChannel(record, channel, Scaled(bytes.Word(offset), exponent),
               Scaled(bytes.Word(offset + 2), exponent), Scaled(bytes.Word(offset + 4), exponent));
}

// The frequency triple is in tenths with no exponent, and only channel 0 is marked present.
std::unique_ptr<Frecuencia> MakeFrequency(const RecordBytes& bytes, std::uint64_t offset,
                                          DateTime time) {
    auto record = std::make_unique<Frecuencia>();
    record->Time = time;
    record->Min = Tenths(bytes.Word(offset));
    record->Max = Tenths(bytes.Word(offset + 2));
    record->Avg = Tenths(bytes.Word(offset + 4));
    record->Present[0] = 1;
    return record;
}

template <typename Record> std::unique_ptr<Record> Stamped(DateTime time) {
    auto record = std::make_unique<Record>();
    record->Time = time;
    return record;
}

// Exponent at byte 14, RMS triple at 16, DC triple at 22, frequency at 64. Every record is built
// before any push, so a bad stamp returns before anything is appended.
bool DecodeRmsRecord(std::span<const std::uint8_t> record, int channel, RecordList& records) {
    const RecordBytes bytes(record);
    const std::optional<DateTime> time = bytes.Time(kTimeStampOffset);
    if (!time)
        return false;
    const int exponent = bytes.Exponent(14);
    auto rms = Stamped<Medida>(*time);
    SetTriple(*rms, channel, bytes, 16, exponent);
    auto dc = Stamped<MedidaDC>(*time);
    SetTriple(*dc, channel, bytes, 22, exponent);
    records.push_back(std::move(rms));
    records.push_back(MakeFrequency(bytes, 64, *time));
    records.push_back(std::move(dc));
    return true;
}

// Layout: exponent 14, orders 1-9 from 84, orders 10-40 from 136, THD 198/200/202, RMS triple 210,
// frequency 216. Order 9 sits at 84 + 6 x 8 = 132, and order 40 at 136 + 2 x 30 = 196, which ends
// where THD starts.
bool DecodeHarmonicsRecord(std::span<const std::uint8_t> record, int channel, RecordList& records) {
    const RecordBytes bytes(record);
    const std::optional<DateTime> time = bytes.Time(kTimeStampOffset);
    if (!time)
        return false;
    auto rms = Stamped<Medida>(*time);
    SetTriple(*rms, channel, bytes, 210, bytes.Exponent(14));

    // The maximum decides for the whole triple: the meter marks a THD it could not measure
    // (or that overflowed) there.
    auto thd = Stamped<Distorsion>(*time);
    const int thd_max = bytes.Word(200);
    if (thd_max == -32768 || thd_max == -32767)
        SetChannel(*thd, channel, 0.0f, 0.0f, 0.0f);
    else if (thd_max == 32767)
        SetChannel(*thd, channel, 100.0f, 100.0f, 100.0f);
    else
        SetChannel(*thd, channel, Tenths(bytes.Word(198)), Tenths(thd_max),
                   Tenths(bytes.Word(202)));

    auto spectrum = Stamped<Espectro>(*time);
    FloatSeries& orders = spectrum->Orders[channel];
    // Resets the channel's series to 41 zeros, whatever it held before.
    orders.assign(kHarmonicOrders, 0.0f);
    // Only the first word of each six-byte group is read for orders 1 to 9.
    for (int n = 1; n <= 9; ++n)
        orders[n] = HarmonicLevel(bytes.Word(84 + 6 * (n - 1)));
    for (int n = 10; n < kHarmonicOrders; ++n)
        orders[n] = HarmonicLevel(bytes.Word(136 + 2 * (n - 10)));
    spectrum->Present[channel] = 1;

    // Appended as RMS, THD, frequency, spectrum.
    records.push_back(std::move(rms));
    records.push_back(std::move(thd));
    records.push_back(MakeFrequency(bytes, 216, *time));
    records.push_back(std::move(spectrum));
    return true;
}

// Entries lie a fixed 1688 bytes apart. Each is a reply frame as the download appended it, but
// its leading length bytes are not trusted: an entry with a wrong check word is skipped alone.
void DecodeScreens(const ByteReader& image, std::uint64_t offset, int count,
                   const ScreenConverter718& convert, BitmapList& screens,
                   Decode718Report& report) {
    // The offset steps a whole entry even when an entry is skipped, so a bad entry never shifts
    // the ones after it.
    for (int i = 0; i < count; ++i, offset += kScreenEntrySize718) {
        if (!image.Fits(offset, kScreenEntrySize718)) {
            report.Truncated = true;
            // This entry and all later ones count as past the end: with a count of 5 failing at i
            // = 3, that is 2.
            report.ScreensPastEnd = static_cast<std::uint64_t>(count - i);
            return;
        }
        // The check word sits at byte 4 of the entry.
        if (image.I16(offset + 4).value_or(0) != kScreenCheckWord718) {
            ++report.BadScreenEntries;
            continue;
        }
        DateTime time = 0;
        // A missing kind word reads -1. Only kinds 0 to 6 take the stamp at byte 20; any other
        // kind keeps time 0.
        const int kind = image.I16(offset + kScreenKindOffset).value_or(-1);
        if (kind >= 0 && kind <= 6) {
            const std::optional<DateTime> stamp = StampAt(image, offset + kScreenTimeOffset);
            if (!stamp) {
                ++report.SkippedScreens;
                continue;
            }
            time = *stamp;
        }
        // One spare byte after the picture, as the screen records always carried.
        std::vector<std::uint8_t> buffer(kScreenImageSize718 + 1, 0);
        // The converter gets the 1678 bytes starting at entry byte 8. Its output span leaves out
        // the spare byte, and the buffer arrives zero-filled as the converter's contract states.
        if (!convert(image.Bytes(offset + kScreenDataOffset718, kScreenDataSize718),
                     std::span<std::uint8_t>(buffer.data(), kScreenImageSize718))) {
            ++report.SkippedScreens;
            continue;
        }
        // The screen takes ownership of the 38,519-byte buffer.
        auto screen = std::make_unique<MapaDeBits>();
        screen->Time = time;
        screen->Data = std::move(buffer);
        screens.push_back(std::move(screen));
    }
}

} // namespace

// The head is copied into a zero-filled 26-byte array, so each read below finds its bytes even in
// a short image. Layout: screen count 0, record count 10, kind 14, interval 20, harmonics kind 22,
// power factor selector 24.
Header718 ReadHeader718(std::span<const std::uint8_t> image) {
    std::array<std::uint8_t, kHeaderSize718> head{};
    std::copy_n(image.begin(), std::min<std::size_t>(image.size(), head.size()), head.begin());
    const ByteReader reader(head);
    Header718 header;
    header.ScreenCount = *reader.I16(0);
    header.RecordCount = *reader.I32(10);
    header.Kind = *reader.U16(14);
    header.IntervalSeconds = *reader.I16(20);
    header.HarmonicsKind = *reader.U16(22);
    header.PowerFactorSelector = *reader.U16(24);
    return header;
}

std::uint64_t RecordSize718(const Header718& header) {
    switch (header.Kind) {
    case 0:
    case 1:
        return kVoltageRecordSize;
    case 3:
        // Kind 3 with a harmonics kind above 1 gets size 0, so no records of it are read.
        return header.HarmonicsKind <= 1 ? kHarmonicsRecordSize : 0;
    case 4:
    case 5:
        return kPowerRecordSize;
    case 6:
        return kProfileRecordSize;
    default:
        return 0;
    }
}

// With factor 0.001, raw 850 gives 0.85; -32767 gives low and 32767 gives high, with no scaling.
double ScaleSample718(int raw, double factor, double low, double high) {
    if (raw == -32768)
        return 0.0;
    if (raw == -32767)
        return low;
    if (raw == 32767)
        return high;
    return raw * factor;
}

std::uint16_t ReadWord718(std::span<const std::uint8_t> image, std::uint64_t offset) {
    return ByteReader(image).U16(offset).value_or(0);
}

std::int32_t ReadLong718(std::span<const std::uint8_t> image, std::uint64_t offset) {
    return ByteReader(image).I32(offset).value_or(0);
}

bool DecodeVoltageRecord718(std::span<const std::uint8_t> record, RecordList& records) {
    return DecodeRmsRecord(record, 0, records);
}

// Current goes to channel 4; voltage uses channel 0.
bool DecodeCurrentRecord718(std::span<const std::uint8_t> record, RecordList& records) {
    return DecodeRmsRecord(record, 4, records);
}

bool DecodeVoltageHarmonicsRecord718(std::span<const std::uint8_t> record, RecordList& records) {
    return DecodeHarmonicsRecord(record, 0, records);
}

bool DecodeCurrentHarmonicsRecord718(std::span<const std::uint8_t> record, RecordList& records) {
    return DecodeHarmonicsRecord(record, 4, records);
}

// Exponents for volts, amps, power and energy sit at 14 to 17. Triples: volts 20 (channel 0), amps
// 26 (channel 4), frequency 32, active 38, apparent 44, reactive 50, power factor 56. Energies are
// at 68 and 72.
bool DecodePowerRecord718(std::span<const std::uint8_t> record, bool displacementPowerFactor,
                          RecordList& records) {
    const RecordBytes bytes(record);
    const std::optional<DateTime> time = bytes.Time(kTimeStampOffset);
    if (!time)
        return false;
    const int volts_exponent = bytes.Exponent(14);
    const int amps_exponent = bytes.Exponent(15);
    const int power_exponent = bytes.Exponent(16);
    const int energy_exponent = bytes.Exponent(17);

    auto rms = Stamped<Medida>(*time);
    SetTriple(*rms, 0, bytes, 20, volts_exponent);
    SetTriple(*rms, 4, bytes, 26, amps_exponent);
    auto active = Stamped<PActiva>(*time);
    SetTriple(*active, 0, bytes, 38, power_exponent);
    auto reactive = Stamped<PReactiva>(*time);
    SetTriple(*reactive, 0, bytes, 50, power_exponent);
    auto apparent = Stamped<SPower>(*time);
    SetTriple(*apparent, 0, bytes, 44, power_exponent);

    // The selector picks which power factor record type is made; both are held through a Medida
    // pointer.
    std::unique_ptr<Medida> factor;
    if (displacementPowerFactor)
        factor = Stamped<DFactorPotencia>(*time);
    else
        factor = Stamped<FactorPotencia>(*time);
    const auto power_factor = [&](std::uint64_t offset) {
        return static_cast<float>(ScaleSample718(bytes.Word(offset), 0.001, 0.0, 1.0));
    };
    SetChannel(*factor, 0, power_factor(56), power_factor(58), power_factor(60));

    auto active_energy = Stamped<EActiva>(*time);
    // An energy fills only the maximum; the minimum and average stay 0.
    SetChannel(*active_energy, 0, 0.0f, Scaled(bytes.Word(68), energy_exponent), 0.0f);
    auto reactive_energy = Stamped<EReactiva>(*time);
    SetChannel(*reactive_energy, 0, 0.0f, Scaled(bytes.Word(72), energy_exponent), 0.0f);

    records.push_back(std::move(rms));
    records.push_back(std::move(active));
    records.push_back(std::move(reactive));
    records.push_back(std::move(apparent));
    records.push_back(std::move(factor));
    records.push_back(std::move(active_energy));
    records.push_back(std::move(reactive_energy));
    records.push_back(MakeFrequency(bytes, 32, *time));
    return true;
}

Decode718Report DecodeImage718(Configuration& header, RecordList& records, BitmapList& screens,
                               std::span<const std::uint8_t> image,
                               const ScreenConverter718& convert) {
    Decode718Report report;
    // The instrument and topology are set before the size check, so even an image under 15 bytes
    // marks the header; Result then stays 0.
    header.Tipo = instrument::kClamp718;
    header.Topol = kSinglePhaseNoNeutral;
    if (image.size() < kMinimumImage718)
        return report;

    const ByteReader reader(image);
    const Header718 head = ReadHeader718(image);
    const std::uint64_t record_size = RecordSize718(head);

    std::uint64_t offset = kHeaderSize718;
    bool head_has_interval = true;
    // With no records, the entries start at 26 when the check word is 10 at byte 30 but not at
    // byte 24. Otherwise they start at 20, and bytes 20-21 belong to the first entry rather than
    // the interval.
    if (head.RecordCount == 0) {
        // Without records the download skipped the area header (a 20-byte head), unless an area
        // it fetched held none (26 bytes): then the first entry's check word stands 6 bytes on.
        const bool fetched_head =
            reader.I16(kEmptyHeaderSize718 + 4).value_or(0) != kScreenCheckWord718 &&
            reader.I16(kHeaderSize718 + 4).value_or(0) == kScreenCheckWord718;
        if (!fetched_head) {
            offset = kEmptyHeaderSize718;
            head_has_interval = false;
        }
    }
    if (head_has_interval)
        header.Interval = head.IntervalSeconds / 86400.0;

    // A record size of 0 skips the records, and the screens are then read from the end of the
    // head.
    if (head.RecordCount > 0 && record_size > 0) {
        for (std::int32_t i = 0; i < head.RecordCount; ++i) {
            const std::span<const std::uint8_t> record = reader.Bytes(offset, record_size);
            // An empty span means the record would reach past the end.
            if (record.empty()) {
                report.Truncated = true;
                report.RecordsPastEnd = static_cast<std::uint64_t>(head.RecordCount - i);
                break;
            }
            // The offset steps before decoding, so a record skipped for its stamp does not shift
            // the later ones.
            offset += record_size;
            bool decoded = true;
            switch (head.Kind) {
            case 0:
                decoded = DecodeVoltageRecord718(record, records);
                break;
            case 1:
                decoded = DecodeCurrentRecord718(record, records);
                break;
            case 3:
                decoded = head.HarmonicsKind == 0
                              ? DecodeVoltageHarmonicsRecord718(record, records)
                              : DecodeCurrentHarmonicsRecord718(record, records);
                break;
            case 4:
            case 5:
                decoded = DecodePowerRecord718(record, head.PowerFactorSelector != 0, records);
                break;
            default: // RMS profiles are stepped over
                break;
            }
            if (!decoded)
                ++report.SkippedRecords;
        }
    }

    // Screens start right after the last record, so after a cut-short record their position is
    // unknown and they are not read. A negative screen count reads as none.
    if (convert && !report.Truncated)
        DecodeScreens(reader, offset, std::max<int>(head.ScreenCount, 0), convert, screens, report);

    report.Result = records.empty() && screens.empty() ? 0 : 1;
    return report;
}

Decode718Report DecodeDownload718(Configuration& header, RecordList& records, BitmapList& screens,
                                  std::span<const std::uint8_t> image) {
    VendorLibrary library(QStringLiteral("Zarbo_718"));
    // Decoding goes on after each message; without the function there is no converter, so records
    // still decode but no screen is made.
    if (!library.Load())
        ShowMessage(QString::fromLatin1(kNoLibraryText));
    const auto function = reinterpret_cast<ScreenFunction>(library.Resolve("_SCRN_GetScreenBmp"));
    if (function == nullptr)
        ShowMessage(QString::fromLatin1(kNoFunctionText));

    ScreenConverter718 convert;
    if (function != nullptr) {
        convert = [function](std::span<const std::uint8_t> data, std::span<std::uint8_t> out) {
            // The library gets its own copy: its contract does not promise to leave it alone.
            std::vector<unsigned char> screen_data(data.begin(), data.end());
            const int result = function(0, screen_data.data(), out.data());
            // Only the low 16 bits of the library's result are tested; zero means converted.
            return static_cast<std::uint16_t>(result) == 0;
        };
    }
    const Decode718Report report = DecodeImage718(header, records, screens, image, convert);
    // The library is released only after decoding, because the converter calls into it; the
    // converter must not be used past this point.
    library.Release();
    return report;
}

DecodeReport IssuesOf718(const Decode718Report& report) {
    DecodeReport issues;
    issues.Add(DecodeIssue::RecordBadTimeStamp, static_cast<std::uint64_t>(report.SkippedRecords));
    issues.Add(DecodeIssue::RecordsPastEnd, report.RecordsPastEnd);
    issues.Add(DecodeIssue::ScreenSkipped, static_cast<std::uint64_t>(report.SkippedScreens));
    issues.Add(DecodeIssue::ScreensPastEnd, report.ScreensPastEnd);
    issues.Add(DecodeIssue::ScreenEntryDamaged, report.BadScreenEntries);
    return issues;
}

} // namespace senvora::decoders
