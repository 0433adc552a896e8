// Any bytes as a 91x log file: reading must never crash, hang or read out of bounds, and what
// it reads must save as a data file and read back to the same records.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "decoders/91x/log_file_91x.h"
#include "model/data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace senvora;
    using namespace senvora::decoders;
    // Every input starts as the program's first file would.
    ResetLogReaderState91x();
    RecordList records;
    Configuration header;
    const LogRead91x read = ReadLogBytes91x(std::span(data, size), records, header);
    if (read.Result == LogRead91x::Status::HeaderError && !records.empty())
        __builtin_trap();
    const BitmapList no_screens;
    const std::string saved = EncodeRecording(records, no_screens, Configuration{});
    DataSet again;
    const DataFileStatus status =
        DecodeRecording(reinterpret_cast<const std::uint8_t*>(saved.data()), saved.size(), again);
    if (status != DataFileStatus::Opened || again.Records.size() != records.size() ||
        EncodeRecording(again.Records, again.Screens, Configuration{}) != saved)
        __builtin_trap();
    return 0;
}
