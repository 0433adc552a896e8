/*
 * Turns one downloaded memory image into a configuration, records and saved screens.
 * DecodeImage6290 reads the header first and, if that fails, returns with nothing changed.
 * Otherwise it decodes the saved screens, then DecodeRecords reads the configuration block and
 * hands the record area to the recording mode's decoder. Problems found along the way go into the
 * result's report instead of stopping the run, so whatever decoded before them stays in the lists.
 */
#include "decoders/6290/decode_image_6290.h"

#include "decoders/6290/image_6290.h"
#include "decoders/6290/records_6290.h"
#include "decoders/6290/saved_screens_6290.h"
#include "decoders/6290/scales_6290.h"

namespace senvora::decoders {
namespace {

// Stops before any record is read when the configuration block is unreadable, when the voltage
// range has no table entry, or when the mode has no decoder. A header record type that differs
// from the configured mode is only reported, and decoding follows the configured mode.
void DecodeRecords(const ByteReader& reader, const ImageHeader6290& header, Configuration& config,
                   RecordList& records, DecodeReport& report) {
    std::uint64_t config_at = 0;
    ConfigBlock6290 block;
    if (!ImagePosition6290(header.ConfigOffset, config_at) ||
        ReadConfigBlock6290(reader, config_at, block) < 0) {
        report.Add(DecodeIssue::ConfigurationDamaged);
        return;
    }
    FillConfiguration6290(block, config);
    if (const auto interval = IntervalOf6290(block.Settings)) {
        config.Interval = *interval;
    }
    if (!VoltageRangeInTable6290(block.Settings)) {
        // Without a nominal voltage no value of any record can be scaled.
        report.Add(DecodeIssue::ConfigurationDamaged);
        return;
    }
    const std::int64_t mode = block.Settings.RecordingMode;
    if (header.RecordType != mode) {
        report.Add(DecodeIssue::ModeMismatch);
    }
    const RecordingMode6290* entry = FindRecordingMode6290(mode);
    if (entry == nullptr) {
        return;
    }
    if (entry->UsesCurrents && CurrentScaleMissing6290(block.Settings)) {
        report.Add(DecodeIssue::ClampSensitivityZero);
    }
    entry->Decode(RecordArea6290{reader, header, block, records, report});
}

} // namespace

Image6290Result DecodeImage6290(Configuration& config, RecordList& records,
                                std::span<const std::uint8_t> image, BitmapList& screens,
                                std::uint64_t screen_memory_bound) {
    Image6290Result result;
    const ByteReader reader(image);
    ImageHeader6290 header;
    if (ReadImageHeader6290(reader, 0, header) < 0) {
        return result;
    }
    result.Status = Image6290Status::Decoded;
    result.ScreenBlocks =
        DecodeSavedScreens6290(reader, header, screens, result.Report, screen_memory_bound);
    DecodeRecords(reader, header, config, records, result.Report);
    result.Count = records.size() + screens.size();
    return result;
}

} // namespace senvora::decoders
