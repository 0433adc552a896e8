// Any bytes as a 718 download image: decoding must never crash or read out of bounds, every
// record made belongs to a whole image record of the head's kind, every screen record holds a
// whole converted picture, and the data set saves as a data file and reads back the same.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "decoders/718/decode_718.h"
#include "model/data_file.h"
#include "model/instrument_codes.h"

namespace {

using namespace senvora;
using namespace senvora::decoders;

bool Convert(std::span<const std::uint8_t> data, std::span<std::uint8_t> image) {
    if (data.size() != kScreenDataSize718 || image.size() != kScreenImageSize718)
        __builtin_trap();
    // Fail now and then, as a vendor library may.
    if (data[0] == 0xEE)
        return false;
    image[0] = data[0];
    return true;
}

std::size_t RecordsPerImageRecord(const Header718& head) {
    switch (head.Kind) {
    case 0:
    case 1:
        return 3;
    case 3:
        return 4;
    case 4:
    case 5:
        return 8;
    default:
        return 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> image(data, size);
    Configuration header;
    RecordList records;
    BitmapList screens;
    const Decode718Report report = DecodeImage718(header, records, screens, image, Convert);
    if (header.Tipo != instrument::kClamp718 ||
        report.Result != (records.empty() && screens.empty() ? 0 : 1))
        __builtin_trap();
    if (records.size() % RecordsPerImageRecord(ReadHeader718(image)) != 0)
        __builtin_trap();
    for (const auto& screen : screens) {
        if (screen->Size() != kScreenImageSize718 + 1 || screen->Data.back() != 0)
            __builtin_trap();
    }
    const std::string saved = EncodeRecording(records, screens, Configuration{});
    DataSet again;
    const DataFileStatus status =
        DecodeRecording(reinterpret_cast<const std::uint8_t*>(saved.data()), saved.size(), again);
    if (status != DataFileStatus::Opened ||
        EncodeRecording(again.Records, again.Screens, Configuration{}) != saved)
        __builtin_trap();
    return 0;
}
