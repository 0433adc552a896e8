/*
 * Chooses the decoder for a downloaded memory image by instrument code and turns its result into a
 * DecodeOutcome. The KQ6480 record stream is decoded here, with its clock offset added to the
 * records; every other instrument goes to the decoder the window layer passes in. Any
 * std::exception becomes Failed with its text.
 */
#include "presentation/download_handover.h"

#include "model/instrument_codes.h"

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

DecodeOutcome DecodeKq6480(const RecordStreamDecoder& decoder, DataSet& data,
                           std::span<const std::uint8_t> image, double clockOffset) {
    const RecordStreamResult result = decoder(data, image);
    // A stream that never started adds no offset and reports NothingDecoded, so the window closes.
    if (!result.Started)
        return {HandOverDecode::NothingDecoded, {}};
    // The offset is added to every record in the set after decoding.
    AddClockOffset(data.Records, clockOffset);
    DecodeOutcome outcome{HandOverDecode::Decoded, {}};
    if (result.DamagedCount() > 0) {
        outcome.message = Translate("Damaged parts of the download were skipped: %1 records.")
                              .arg(result.DamagedCount());
    }
    return outcome;
}

} // namespace

DecodeOutcome DecodeDownloadedImage(DataSet& data, std::span<const std::uint8_t> image,
                                    double clockOffset, const RecordStreamDecoder& kq6480,
                                    const InstrumentImageDecoder& instruments) {
    try {
        if (data.Header.Tipo == instrument::kRecorder6480)
            return DecodeKq6480(kq6480, data, image, clockOffset);
        if (instruments)
            return instruments(data, image);
        return {HandOverDecode::NotDecoded, {}};
    } catch (const std::exception& error) {
        // The exception's what() text is read in the local 8-bit encoding.
        return {HandOverDecode::Failed, QString::fromLocal8Bit(error.what())};
    }
}

} // namespace senvora
