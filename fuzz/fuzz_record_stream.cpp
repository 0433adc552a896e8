// Feeds arbitrary bytes to the KQ6480 record-stream decoder as a downloaded memory image.
#include "model/record_stream.h"
#include "platform/datetime.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    senvora::DataSet set;
    set.Header.Interval = senvora::EncodeTime(0, 1, 0, 0);
    // Every clamp code set, so the current and power scales are taken too.
    set.Header.ClampCode = {10, 12, 14, 16};
    const senvora::RecordList& records = set.Records;
    const senvora::RecordStreamResult result =
        senvora::DecodeRecordStream(set, std::span<const std::uint8_t>(data, size));

    std::size_t skipped = 0;
    for (const std::size_t n : result.Skipped)
        skipped += n;
    if (result.RecordsAdded != records.size() || skipped > size / 6)
        __builtin_trap();
    return 0;
}
