#pragma once
// The decoding half of a download hand-over: which decoder the instrument code asks for, what
// its result means for the new data window, and the KQ6480 clock correction.

#include "model/configuration.h"
#include "model/record_stream.h"
#include "model/records.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <span>

namespace senvora {

// "Recorded data" with the running number right after it; never translated.
QString RecordedDataCaption(std::int32_t number);

// The KQ6480 stamps records with its own clock; the offset (PC time minus instrument time)
// moves them onto the PC's.
void AddClockOffset(RecordList& records, double offset);

enum class HandOverDecode {
    Decoded,        // show the data set, marked modified
    NothingDecoded, // close the window
    NotDecoded,     // an instrument code no decoder is for: the window stays as it is
    Failed,         // the decoder threw: close
};

struct DecodeOutcome {
    HandOverDecode result = HandOverDecode::NotDecoded;
    // For the user: why decoding failed, or a note on damaged parts of a decoded image.
    QString message;
};

using RecordStreamDecoder =
    std::function<RecordStreamResult(DataSet&, std::span<const std::uint8_t>)>;

// Decodes the memory image of an instrument that the decoders layer reads (every instrument
// but the KQ6480, whose record stream the model decodes) and words what was skipped. The
// window layer supplies it, as only it may use the decoders.
using InstrumentImageDecoder =
    std::function<DecodeOutcome(DataSet&, std::span<const std::uint8_t>)>;

// Runs the decoder of the header's instrument code over the downloaded image. A decoder that
// throws ends as Failed with the exception's text; what it appended is left for the caller to
// discard with the window. Without an instrument decoder only the KQ6480's stream is decoded.
DecodeOutcome DecodeDownloadedImage(DataSet& data, std::span<const std::uint8_t> image,
                                    double clockOffset,
                                    const RecordStreamDecoder& kq6480 = DecodeRecordStream,
                                    const InstrumentImageDecoder& instruments = {});

} // namespace senvora
