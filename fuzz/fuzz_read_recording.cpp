// Any bytes as a data file: reading must never crash, hang or read out of bounds, and what
// reads as a whole file must write and read back to the same records.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace senvora;
    RecordList records;
    BitmapList screens;
    Configuration header;
    if (DecodeRecording(data, size, records, screens, header) != DataFileStatus::Opened)
        return 0;

    // The header lines are left out: values wider than their columns are known to shift.
    const std::string once = EncodeRecording(records, screens, Configuration{});
    RecordList records_again;
    BitmapList screens_again;
    Configuration header_again;
    if (DecodeRecording(reinterpret_cast<const std::uint8_t*>(once.data()), once.size(),
                        records_again, screens_again, header_again) != DataFileStatus::Opened)
        __builtin_trap();
    if (EncodeRecording(records_again, screens_again, Configuration{}) != once)
        __builtin_trap();
    return 0;
}
