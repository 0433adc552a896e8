#pragma once
// The dispatch of a downloaded memory image to the decoder of its instrument: bytes, the
// instrument code and the header the download built in; a data set and what was skipped out.

#include "decoders/decode_report.h"
#include "model/configuration.h"
#include "model/data_set.h"

#include <cstdint>
#include <span>

namespace senvora::decoders {

enum class DownloadDecode {
    Decoded,        // the data set holds records or screens
    NothingDecoded, // the image was read but yielded nothing to show
    NotRecognised,  // the bytes are not an image of the instrument
    NoDecoder,      // an instrument code no decoder is for
};

struct DownloadResult {
    DownloadDecode Status = DownloadDecode::NoDecoder;
    DataSet Data; // Data.Header starts as the header handed in
    DecodeReport Report;
};

DownloadResult DecodeDownload(char instrument, std::span<const std::uint8_t> bytes,
                              Configuration header);

} // namespace senvora::decoders
