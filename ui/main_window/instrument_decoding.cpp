/*
 * Decodes an instrument image into a data set and sums up in one translated message what the
 * decoder skipped. DecodeInstrumentImage calls the decoder chosen by the header's instrument code,
 * maps the decoder's status onto the hand-over's result, moves the decoded header, records and
 * screens into the window's data set, and then has DecodeReportMessage turn the decoder's report
 * into text.
 */
#include "ui/main_window/instrument_decoding.h"

#include "decoders/decode_download.h"
#include "platform/i18n.h"

#include <QStringList>
#include <utility>

namespace senvora {

QString DecodeReportMessage(const decoders::DecodeReport& report) {
    using decoders::DecodeIssue;
    // Each issue is paired with its English text. The order of kLines is the order the message's
    // lines appear in.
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
        {DecodeIssue::ScreenSkipped, "%1 screens with an impossible date or time, or that could "
                                     "not be converted, were skipped."},
        {DecodeIssue::ScreensPastEnd, "%1 screens lie beyond the end of the download."},
        {DecodeIssue::ScreenEntryDamaged, "%1 damaged screen entries were skipped."},
        {DecodeIssue::ScreensOverMemoryBound, "%1 screens were left out: the screens before them "
                                              "take all the memory one download may use."},
    };
    QStringList lines;
    for (const Line& line : kLines) {
        // An issue with a count of zero adds no line, so a report with no counts at all gives an
        // empty message.
        const std::uint64_t count = report.CountOf(line.issue);
        if (count == 0)
            continue;
        QString text = Translate(line.text);
        // The count is filled in only when the translated text still holds %1; for example,
        // RecordBadTimeStamp with a count of 3 reads "3 records with an impossible date or time
        // were skipped."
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

DecodeOutcome DecodeInstrumentImage(DataSet& data, std::span<const std::uint8_t> image) {
    decoders::DownloadResult decoded =
        decoders::DecodeDownload(data.Header.Tipo, image, data.Header);
    DecodeOutcome outcome;
    // NotRecognised is handled like NothingDecoded. NoDecoder returns early with no message and
    // leaves the data set untouched.
    switch (decoded.Status) {
    case decoders::DownloadDecode::Decoded:
        outcome.result = HandOverDecode::Decoded;
        break;
    case decoders::DownloadDecode::NothingDecoded:
    case decoders::DownloadDecode::NotRecognised:
        outcome.result = HandOverDecode::NothingDecoded;
        break;
    case decoders::DownloadDecode::NoDecoder:
        return {HandOverDecode::NotDecoded, {}};
    }
    // The header is replaced wholesale, even when nothing was decoded. Records and screens are
    // moved in after any the data set already holds.
    data.Header = std::move(decoded.Data.Header);
    for (auto& record : decoded.Data.Records)
        data.Records.push_back(std::move(record));
    for (auto& screen : decoded.Data.Screens)
        data.Screens.push_back(std::move(screen));
    outcome.message = DecodeReportMessage(decoded.Report);
    return outcome;
}

} // namespace senvora
