/*
 * Sends a downloaded image to the 6290 or the 718 decoder by instrument code and turns that
 * decoder's outcome into a DownloadDecode status and a report. The header is moved into the
 * result's data set before dispatch, so the decoder fills that copy together with the records and
 * screens.
 */
#include "decoders/decode_download.h"

#include "decoders/6290/decode_image_6290.h"
#include "decoders/718/decode_718.h"
#include "model/instrument_codes.h"

#include <utility>

namespace senvora::decoders {
namespace {

void Decode6290(std::span<const std::uint8_t> bytes, DownloadResult& result) {
    DataSet& data = result.Data;
    const Image6290Result decoded = DecodeImage6290(data.Header, data.Records, bytes, data.Screens);
    result.Report = decoded.Report;
    // Only NotAnImage counts as not recognised. Any other status is judged by Count, so a valid
    // image with no items gives NothingDecoded.
    if (decoded.Status == Image6290Status::NotAnImage) {
        result.Status = DownloadDecode::NotRecognised;
    } else {
        result.Status =
            decoded.Count > 0 ? DownloadDecode::Decoded : DownloadDecode::NothingDecoded;
    }
}

void Decode718(std::span<const std::uint8_t> bytes, DownloadResult& result) {
    DataSet& data = result.Data;
    const Decode718Report decoded =
        DecodeDownload718(data.Header, data.Records, data.Screens, bytes);
    result.Report = IssuesOf718(decoded);
    // The 718 report becomes the common report through IssuesOf718. Any nonzero Result counts as
    // decoded.
    result.Status = decoded.Result != 0 ? DownloadDecode::Decoded : DownloadDecode::NothingDecoded;
}

} // namespace

DownloadResult DecodeDownload(char instrument, std::span<const std::uint8_t> bytes,
                              Configuration header) {
    DownloadResult result;
    result.Data.Header = std::move(header);
    switch (instrument) {
    case instrument::kLogger6290:
        Decode6290(bytes, result);
        break;
    case instrument::kClamp718:
        Decode718(bytes, result);
        break;
    default:
        // For an unknown code the data set holds only the header handed in, and the report stays
        // empty.
        result.Status = DownloadDecode::NoDecoder;
        break;
    }
    return result;
}

} // namespace senvora::decoders
