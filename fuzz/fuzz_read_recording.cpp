// Any bytes as a data file: reading must never crash, hang or read out of bounds; reading
// piece by piece must give what reading the whole bytes gives; and what reads as a whole file
// must write and read back to the same records.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "model/data_file.h"
#include "model/data_file_stream.h"

namespace {

using namespace senvora;

struct Read {
    DataFileStatus status;
    std::string entries; // the records and screens as the writer lays them out
};

// The header lines are left out: values wider than their columns are known to shift.
std::string EntriesOf(const RecordList& records, const BitmapList& screens) {
    return EncodeRecording(records, screens, Configuration{});
}

Read Whole(const std::uint8_t* data, std::size_t size) {
    DataSet set;
    const DataFileStatus status = DecodeRecording(data, size, set);
    return {status, EntriesOf(set.Records, set.Screens)};
}

Read InPieces(const std::uint8_t* data, std::size_t size) {
    std::size_t at = 0;
    DataFileReader reader(
        [&](void* out, std::size_t want) {
            const std::size_t n = std::min({want, std::size_t{7}, size - at});
            std::memcpy(out, data + at, n);
            at += n;
            return n;
        },
        size, 40);
    DataSet set;
    const DataFileStatus status = DecodeRecording(reader, set);
    return {status, EntriesOf(set.Records, set.Screens)};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Read whole = Whole(data, size);
    const Read pieces = InPieces(data, size);
    if (pieces.status != whole.status || pieces.entries != whole.entries)
        __builtin_trap();
    if (whole.status != DataFileStatus::Opened)
        return 0;
    const Read again =
        Whole(reinterpret_cast<const std::uint8_t*>(whole.entries.data()), whole.entries.size());
    if (again.status != DataFileStatus::Opened || again.entries != whole.entries)
        __builtin_trap();
    return 0;
}
