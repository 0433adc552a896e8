#pragma once
// The hand-over's use of the instrument decoders: an image in, the new window's records,
// screens and header out, and one message for everything the decoder had to skip.

#include "decoders/decode_report.h"
#include "presentation/download_handover.h"

#include <QString>
#include <cstdint>
#include <span>

namespace senvora {

// One message for everything a decoder skipped or found damaged; empty when nothing was.
QString DecodeReportMessage(const decoders::DecodeReport& report);

// The instrument decoder of the download hand-over (an InstrumentImageDecoder): decodes by
// the header's instrument code and appends what it decoded to the window's data set.
DecodeOutcome DecodeInstrumentImage(DataSet& data, std::span<const std::uint8_t> image);

} // namespace senvora
