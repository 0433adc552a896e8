/*
 * Turns a downloaded instrument image into a header, records and saved screens, and gathers what
 * went wrong into one message for the user. DecodeDownloadedImage is the entry point. Instrument
 * code '1' goes to the record-stream decoder the caller supplies, and the clock offset is added to
 * the records afterwards. Every other code goes through decoders::DecodeDownload, whose report
 * DecodeReportMessage turns into text. A std::exception from either path becomes a Failed outcome
 * carrying the exception's text, so it does not reach the caller.
 */
#include "ui/download_handover.h"

#include "decoders/decode_download.h"
#include "platform/i18n.h"

#include <QStringList>
#include <exception>
#include <utility>

namespace senvora {

QString RecordedDataCaption(std::int32_t number) {
    // The number is appended directly, so 3 gives "Recorded data3".
    return QStringLiteral("Recorded data") + QString::number(number);
}

// Shifts every record in the list in place; an empty list is left unchanged.
void AddClockOffset(RecordList& records, double offset) {
    for (auto& record : records)
        record->Time += offset;
}

// Writes one line for each issue with a nonzero count, in the table's fixed order, under a
// heading. When nothing was counted it returns an empty string, which callers can test for.
QString DecodeReportMessage(const decoders::DecodeReport& report) {
    using decoders::DecodeIssue;
    struct Line {
        DecodeIssue issue;
        const char* text; // %1 the count where the issue has one
    };
    static const Line kLines[] = {
        {DecodeIssue::ConfigurationDamaged,
         "The configuration block is damaged: no records were decoded."},
        {DecodeIssue::ModeMismatch, "The image header and the configuration block name different "
                                    "recording modes; the configuration's mode was decoded."},
        {DecodeIssue::ClampSensitivityZero,
         "The clamp sensitivity is 0: currents, power and energy were left out."},
        {DecodeIssue::RecordBadTimeStamp,
         "%1 records with an impossible date or time were skipped."},
        {DecodeIssue::EventBadTimeStamp,
         "%1 event transitions with an impossible date or time were skipped."},
        {DecodeIssue::RecordsPastEnd, "%1 records lie beyond the end of the download."},
        {DecodeIssue::EventWithoutSamples,
         "%1 dips or swells have no RMS curve samples and are shown without a value."},
        {DecodeIssue::ProfilePointsCut, "%1 RMS profile points were left out."},
        {DecodeIssue::ScreensPastEnd, "%1 saved screens lie beyond the end of the download."},
    };
    QStringList lines;
    for (const Line& line : kLines) {
        const std::uint64_t count = report.CountOf(line.issue);
        if (count == 0)
            continue;
        // The text is translated before %1 is filled, so translations keep the placeholder. For
        // example, a RecordBadTimeStamp count of 4 gives "4 records with an impossible date or
        // time were skipped."; lines without %1 are used as they are.
        QString text = Translate(line.text);
        if (text.contains(QLatin1String("%1")))
            text = text.arg(count);
        lines << text;
    }
    if (lines.isEmpty())
        return {};
    // The heading is added only once at least one issue line exists.
    lines.prepend(Translate("Parts of the download could not be decoded:"));
    return lines.join(QLatin1Char('\n'));
}

namespace {

DecodeOutcome DecodeKq6480(const RecordStreamDecoder& decoder, Configuration& header,
                           RecordList& records, std::span<const std::uint8_t> image,
                           double clockOffset) {
    // If the decoder never started, the result is NothingDecoded with no message, and no clock
    // offset is applied.
    const RecordStreamResult result = decoder(header, records, image);
    if (!result.Started)
        return {HandOverDecode::NothingDecoded, {}};
    // The offset goes onto every record in the list, including any the list held before the call.
    AddClockOffset(records, clockOffset);
    DecodeOutcome outcome{HandOverDecode::Decoded, {}};
    if (result.DamagedCount() > 0) {
        outcome.message = Translate("Damaged parts of the download were skipped: %1 records.")
                              .arg(result.DamagedCount());
    }
    return outcome;
}

// The instrument images that the decoders layer reads, by instrument code. What the decoder
// skipped is said once, in one message, whatever the window's fate.
DecodeOutcome DecodeInstrumentImage(Configuration& header, RecordList& records, BitmapList& screens,
                                    std::span<const std::uint8_t> image) {
    // The decoder is chosen by header.Tipo and also reads the current header.
    decoders::DownloadResult decoded = decoders::DecodeDownload(header.Tipo, image, header);
    DecodeOutcome outcome;
    // Decoded, NothingDecoded and NotRecognised go on to copy the data and the report. Unavailable
    // and NoDecoder return early and leave the header, records and screens untouched.
    switch (decoded.Status) {
    case decoders::DownloadDecode::Decoded:
        outcome.result = HandOverDecode::Decoded;
        break;
    case decoders::DownloadDecode::NothingDecoded:
    case decoders::DownloadDecode::NotRecognised:
        outcome.result = HandOverDecode::NothingDecoded;
        break;
    case decoders::DownloadDecode::Unavailable:
        // Only the 718's decoder is still to come.
        return {HandOverDecode::Unavailable,
                Translate("Decoding of %1 downloads is not available.").arg(QStringLiteral("718"))};
    case decoders::DownloadDecode::NoDecoder:
        return {HandOverDecode::NotDecoded, {}};
    }
    // The header is replaced as a whole, while records and screens are appended after any the
    // lists already held.
    header = std::move(decoded.Data.Header);
    for (auto& record : decoded.Data.Records)
        records.push_back(std::move(record));
    for (auto& screen : decoded.Data.Screens)
        screens.push_back(std::move(screen));
    outcome.message = DecodeReportMessage(decoded.Report);
    return outcome;
}

} // namespace

// The clock offset applies only to the '1' path; the other path ignores it.
DecodeOutcome DecodeDownloadedImage(Configuration& header, RecordList& records, BitmapList& screens,
                                    std::span<const std::uint8_t> image, double clockOffset,
                                    const RecordStreamDecoder& kq6480) {
    try {
        switch (header.Tipo) {
        case '1':
            return DecodeKq6480(kq6480, header, records, image, clockOffset);
        default:
            return DecodeInstrumentImage(header, records, screens, image);
        }
    } catch (const std::exception& error) {
        // The caller gets the exception's text as the message; only std::exception is caught here.
        return {HandOverDecode::Failed, QString::fromLocal8Bit(error.what())};
    }
}

} // namespace senvora
