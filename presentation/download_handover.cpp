#include "presentation/download_handover.h"

#include "platform/i18n.h"

#include <exception>

namespace senvora {

QString RecordedDataCaption(std::int32_t number) {
    return QStringLiteral("Recorded data") + QString::number(number);
}

void AddClockOffset(RecordList& records, double offset) {
    for (auto& record : records)
        record->Time += offset;
}

namespace {

DecodeOutcome DecodeKq6480(const RecordStreamDecoder& decoder, Configuration& header,
                           RecordList& records, std::span<const std::uint8_t> image,
                           double clockOffset) {
    const RecordStreamResult result = decoder(header, records, image);
    if (!result.Started)
        return {HandOverDecode::NothingDecoded, {}};
    AddClockOffset(records, clockOffset);
    DecodeOutcome outcome{HandOverDecode::Decoded, {}};
    if (result.DamagedCount() > 0) {
        outcome.message = Translate("Damaged parts of the download were skipped: %1 records.")
                              .arg(result.DamagedCount());
    }
    return outcome;
}

// The 718 and 6290 images are decoded by their own decoders, which this build does not hold
// yet; the hand-over then ends like a decoding that yielded nothing, but says why.
DecodeOutcome DecoderNotAvailable(const char* instrument) {
    return {HandOverDecode::Unavailable,
            Translate("Decoding of %1 downloads is not available.").arg(QLatin1String(instrument))};
}

} // namespace

DecodeOutcome DecodeDownloadedImage(Configuration& header, RecordList& records, BitmapList& screens,
                                    std::span<const std::uint8_t> image, double clockOffset,
                                    const RecordStreamDecoder& kq6480,
                                    const InstrumentImageDecoder& instruments) {
    try {
        if (header.Tipo != '1' && instruments)
            return instruments(header, records, screens, image);
        switch (header.Tipo) {
        case '1':
            return DecodeKq6480(kq6480, header, records, image, clockOffset);
        case '3':
            return DecoderNotAvailable("718");
        case 'F':
            return DecoderNotAvailable("6290");
        default:
            return {HandOverDecode::NotDecoded, {}};
        }
    } catch (const std::exception& error) {
        return {HandOverDecode::Failed, QString::fromLocal8Bit(error.what())};
    }
}

} // namespace senvora
