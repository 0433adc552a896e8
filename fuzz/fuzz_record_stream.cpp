// Feeds arbitrary bytes to the KQ6480 record-stream decoder as a downloaded memory image, with
// the header fields the decoder reads taken from the input too, since a download fills them
// from the instrument's replies:
//
//   bytes 0..7    Interval, f64 little-endian (days)
//   bytes 8..23   PT, ST, PC, SC, i32 little-endian each
//   bytes 24..27  ClampCode of the four current channels, one byte each
//   bytes 28..    the memory image
//
// An input shorter than the header decodes as an image under a default header (one-minute
// interval, every clamp code set), so short inputs still reach the decoder.
#include "model/record_stream.h"
#include "platform/datetime.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace {

constexpr std::size_t kHeaderBytes = 28;

template <typename T> T Field(const std::uint8_t* at) {
    T value;
    std::memcpy(&value, at, sizeof value); // the fuzzers run on little-endian machines
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    senvora::DataSet set;
    senvora::Configuration& config = set.Header;
    config.Interval = senvora::kOneMinute;
    config.ClampCode = {10, 12, 14, 16};
    std::span<const std::uint8_t> image(data, size);
    if (size >= kHeaderBytes) {
        config.Interval = Field<double>(data);
        config.PT = Field<std::int32_t>(data + 8);
        config.ST = Field<std::int32_t>(data + 12);
        config.PC = Field<std::int32_t>(data + 16);
        config.SC = Field<std::int32_t>(data + 20);
        for (std::size_t k = 0; k < config.ClampCode.size(); ++k)
            config.ClampCode[k] = data[24 + k];
        image = image.subspan(kHeaderBytes);
    }
    const senvora::RecordList& records = set.Records;
    const senvora::RecordStreamResult result = senvora::DecodeRecordStream(set, image);

    std::size_t skipped = 0;
    for (const std::size_t n : result.Skipped)
        skipped += n;
    if (result.RecordsAdded != records.size() || skipped > image.size() / 6)
        __builtin_trap();
    return 0;
}
