/*
 * Tests the step that turns a downloaded image into a data set. It covers decoding by the
 * instrument code in the header's Tipo, adding the clock offset to record times, numbering the
 * captions of recorded data, and turning a decode report into a message. Images are either built
 * from six-byte stream records that Stamped packs, or made by the 6290 image builder.
 * DecodeDownloadedImage gets each image with an empty record list and an empty screen list, and
 * the tests check the DecodeOutcome result and message together with what landed in the lists.
 */
#include "ui/download_handover.h"

#include "platform/datetime.h"
#include "tests/decoders/6290/image_builder_6290.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace senvora {
namespace {

using StreamRecord = std::array<std::uint8_t, 6>;

// A stream record of `type` and `channel` carrying a packed date-time (with hundredths).
StreamRecord Stamped(int type, int channel, int year, int month, int day, int hour, int minute,
                     int second, int hundredths = 0) {
    // The fields are packed across the six bytes with no padding bits. Nothing is range-checked: a
    // value too wide for its bits is cut off by the uint8_t casts.
    StreamRecord r{};
    // Type goes in the low five bits and channel in the three above them.
    r[0] = static_cast<std::uint8_t>(type | (channel << 5));
    // Year minus 2000 goes in the top seven bits and the month's fourth bit in bit 0; for 2024-05
    // that is 24 << 1 | 0 = 48.
    r[1] = static_cast<std::uint8_t>(((year - 2000) << 1) | (month >> 3));
    // The month's low three bits go in bits 7 to 5 and the day in bits 4 to 0; May 10 gives (5 <<
    // 5) | 10 = 170.
    r[2] = static_cast<std::uint8_t>(((month & 7) << 5) | day);
    // Hour goes in bits 7 to 3 and the high three bits of the minute in bits 2 to 0.
    r[3] = static_cast<std::uint8_t>((hour << 3) | (minute >> 3));
    // The minute's low three bits go in bits 7 to 5 and the second halved in bits 4 to 0, so the
    // second's low bit is carried over to the last byte.
    r[4] = static_cast<std::uint8_t>(((minute & 7) << 5) | (second >> 1));
    // The second's low bit goes in bit 7 and hundredths in the remaining seven bits, room for 0 to
    // 127.
    r[5] = static_cast<std::uint8_t>(((second & 1) << 7) | hundredths);
    return r;
}

// Joins the records in order, six bytes each, so n records make an image of 6n bytes.
std::vector<std::uint8_t> Image(std::initializer_list<StreamRecord> records) {
    std::vector<std::uint8_t> bytes;
    for (const StreamRecord& r : records)
        bytes.insert(bytes.end(), r.begin(), r.end());
    return bytes;
}

// These are the type values Stamped writes for the start and the end of an interruption.
constexpr int kInterruptionStart = 9;
constexpr int kInterruptionEnd = 10;

// The number follows the text directly, with no space in between.
TEST(DownloadHandOver, CaptionsCountUpWithoutABlank) {
    EXPECT_EQ(RecordedDataCaption(1), "Recorded data1");
    EXPECT_EQ(RecordedDataCaption(2), "Recorded data2");
    EXPECT_EQ(RecordedDataCaption(12), "Recorded data12");
}

TEST(DownloadHandOver, Kq6480RecordsMoveOntoThePcClock) {
    // An interruption start and end on channel 0 decode into two interruptions (channels 0 and
    // 1), which starts the recording even without a block.
    const auto image = Image({Stamped(kInterruptionStart, 0, 2024, 5, 10, 12, 30, 7, 50),
                              Stamped(kInterruptionEnd, 0, 2024, 5, 10, 12, 31, 0)});
    // The packed 50 hundredths are 500 milliseconds, hence the 500 passed to EncodeTime.
    const double start = EncodeDate(2024, 5, 10) + EncodeTime(12, 30, 7, 500);
    // DateTime counts days, so 1.25 hours is 1.25 / 24 of a day, about 0.052.
    const double offset = 1.25 / 24; // the instrument runs an hour and a quarter behind

    Configuration header;
    header.Tipo = '1';
    RecordList records;
    BitmapList screens;
    // The offset is passed in and added by the decode itself, so both decoded interruptions must
    // come back at the start stamp plus the offset.
    const DecodeOutcome outcome = DecodeDownloadedImage(header, records, screens, image, offset);
    ASSERT_EQ(outcome.result, HandOverDecode::Decoded);
    EXPECT_TRUE(outcome.message.isEmpty());
    ASSERT_EQ(records.size(), 2u);
    for (const auto& record : records) {
        EXPECT_EQ(record->Tag, 'I');
        EXPECT_NEAR(record->Time, start + offset, 1e-9);
    }
}

TEST(DownloadHandOver, OffsetIsAddedToEveryRecord) {
    RecordList records;
    for (double t : {1.0, 2.5, 40000.75}) {
        records.push_back(std::make_unique<Dip>());
        records.back()->Time = t;
    }
    // A negative offset moves times back: 40000.75 - 0.5 = 40000.25.
    AddClockOffset(records, -0.5);
    EXPECT_DOUBLE_EQ(records[0]->Time, 0.5);
    EXPECT_DOUBLE_EQ(records[1]->Time, 2.0);
    EXPECT_DOUBLE_EQ(records[2]->Time, 40000.25);
}

TEST(DownloadHandOver, OutcomeByInstrumentAndImage) {
    // Two sound records followed by one on channel 2 with an impossible month.
    const auto damaged =
        Image({Stamped(kInterruptionStart, 0, 2024, 5, 10, 12, 30, 7),
               Stamped(kInterruptionEnd, 0, 2024, 5, 10, 12, 31, 0),
               Stamped(kInterruptionStart, 2, 2024, 13, 10, 12, 30, 7)}); // month 13
    // message says whether the outcome is expected to carry a non-empty message; result is the
    // expected HandOverDecode value.
    struct Case {
        char code;
        std::vector<std::uint8_t> image;
        HandOverDecode result;
        bool message;
    } cases[] = {
        {'1', {}, HandOverDecode::NothingDecoded, false},
        {'1', std::vector<std::uint8_t>(13, 0), HandOverDecode::NothingDecoded, false},
        {'1', damaged, HandOverDecode::Decoded, true},
        {'3', damaged, HandOverDecode::Unavailable, true},
        {'F', damaged, HandOverDecode::NothingDecoded, false}, // not a 6290 image
        {'Q', damaged, HandOverDecode::NotDecoded, false},
    };
    // Each case gets a fresh header and fresh empty lists, so no case sees what an earlier one
    // decoded.
    for (const Case& c : cases) {
        Configuration header;
        header.Tipo = c.code;
        RecordList records;
        BitmapList screens;
        const DecodeOutcome outcome = DecodeDownloadedImage(header, records, screens, c.image, 0);
        EXPECT_EQ(outcome.result, c.result) << c.code << " " << c.image.size();
        EXPECT_EQ(!outcome.message.isEmpty(), c.message) << c.code << " " << c.image.size();
        // Records must stay empty only for Unavailable and NotDecoded; the other outcomes leave
        // the list unchecked.
        if (c.result == HandOverDecode::Unavailable || c.result == HandOverDecode::NotDecoded) {
            EXPECT_TRUE(records.empty()) << c.code;
        }
    }
}

TEST(DownloadHandOver, ADecoderThatThrowsEndsAsAFailureWithItsMessage) {
    Configuration header;
    header.Tipo = '1';
    RecordList records;
    BitmapList screens;
    // The decoder passed as the last argument adds one record and then throws, so the outcome must
    // turn the exception into Failed with its text.
    const auto failing = [](Configuration&, RecordList& list,
                            std::span<const std::uint8_t>) -> RecordStreamResult {
        list.push_back(std::make_unique<Dip>());
        throw std::runtime_error("stream ends inside a record");
    };
    const DecodeOutcome outcome =
        DecodeDownloadedImage(header, records, screens, std::vector<std::uint8_t>(6), 1, failing);
    EXPECT_EQ(outcome.result, HandOverDecode::Failed);
    EXPECT_EQ(outcome.message, "stream ends inside a record");
    // No clock offset was added to the half-decoded record; the window discards it.
    ASSERT_EQ(records.size(), 1u);
    // The offset was a full day, yet Time is still 0: after the throw the offset step never ran.
    EXPECT_DOUBLE_EQ(records[0]->Time, 0);
}

TEST(DownloadHandOver, A6290ImageBecomesADataSetWithOneMessageForWhatWasSkipped) {
    image6290::Description d;
    d.settings.voltage_range = 40; // 220 V
    d.settings.dip_code = 14;
    // Four records one second apart, each given the same three values for channel 0 through Set.
    for (int second = 0; second < 4; ++second) {
        image6290::Record r;
        r.stamp.second = second;
        r.Set(0, {17600, 17600, 17600});
        d.records.push_back(r);
    }
    // Two of the four get an impossible month or hour, so the message counts 2 skipped records and
    // two records survive.
    d.records[1].stamp.month = 13;
    d.records[2].stamp.hour = 25;

    Configuration header;
    header.Tipo = 'F';
    header.Client = "site";
    RecordList records;
    BitmapList screens;
    const DecodeOutcome outcome =
        DecodeDownloadedImage(header, records, screens, image6290::Build(d), 0);
    ASSERT_EQ(outcome.result, HandOverDecode::Decoded);
    EXPECT_EQ(records.size(), 4u); // two records of 'M' and 'F'
    EXPECT_EQ(header.Client, "site");
    EXPECT_EQ(header.VNom, 220.0f);
    EXPECT_EQ(header.Dip[0], 208);
    EXPECT_EQ(outcome.message, "Parts of the download could not be decoded:\n"
                               "2 records with an impossible date or time were skipped.");

    // A clean image says nothing; one without a configuration block closes with the reason.
    d.records.resize(1);
    // With only the first, sound record left, the decode reports nothing.
    records.clear();
    EXPECT_TRUE(
        DecodeDownloadedImage(header, records, screens, image6290::Build(d), 0).message.isEmpty());
    // With voltage_range 7 the decode gives NothingDecoded, and its message names a damaged
    // configuration block.
    d.settings.voltage_range = 7;
    records.clear();
    const DecodeOutcome damaged =
        DecodeDownloadedImage(header, records, screens, image6290::Build(d), 0);
    EXPECT_EQ(damaged.result, HandOverDecode::NothingDecoded);
    EXPECT_TRUE(damaged.message.contains("configuration block is damaged"));
}

TEST(DownloadHandOver, ReportMessageListsEachIssueOnce) {
    decoders::DecodeReport report;
    // An empty report gives an empty message.
    EXPECT_TRUE(DecodeReportMessage(report).isEmpty());
    report.Add(decoders::DecodeIssue::EventWithoutSamples, 3);
    report.Add(decoders::DecodeIssue::ModeMismatch);
    report.Add(decoders::DecodeIssue::RecordsPastEnd, 12);
    const QStringList lines = DecodeReportMessage(report).split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[1].contains("different recording modes"));
    EXPECT_EQ(lines[2], "12 records lie beyond the end of the download.");
    EXPECT_TRUE(lines[3].startsWith("3 dips or swells"));
}

} // namespace
} // namespace senvora
