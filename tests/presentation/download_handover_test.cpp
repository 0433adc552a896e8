/*
 * Checks the hand-over from a downloaded byte image to decoded records. It covers the captions for
 * recorded data sets, decoding of an instrument '1' image with a clock offset, the offset helper
 * on its own, the outcome for each instrument code and image, and a decoder that throws. Images
 * are six-byte stream records, packed by Stamped and joined by Image, and they are decoded into a
 * DataSet whose header Tipo names the instrument. Each test reads the result through a reference
 * to set.Records taken before decoding, so it sees whatever the decoder appended.
 */
#include "presentation/download_handover.h"

#include "platform/datetime.h"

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
    // Value-initialised, so all six bytes start at zero before the fields are OR'ed in.
    StreamRecord r{};
    // Byte 0 holds the type in its low five bits and the channel from bit 5 up; type 10 on channel
    // 0 gives 10.
    r[0] = static_cast<std::uint8_t>(type | (channel << 5));
    // The year is stored as an offset from 2000, shifted left one bit, with the month's top bit
    // below it; 2024 in May gives (24 << 1) | 0 = 48.
    r[1] = static_cast<std::uint8_t>(((year - 2000) << 1) | (month >> 3));
    // The month's low three bits sit above a five-bit day; May 10 gives (5 << 5) | 10 = 170.
    r[2] = static_cast<std::uint8_t>(((month & 7) << 5) | day);
    // The hour sits above the minute's top three bits; 12:30 gives (12 << 3) | 3 = 99.
    r[3] = static_cast<std::uint8_t>((hour << 3) | (minute >> 3));
    // The minute's low three bits sit above the seconds halved; 30 minutes and 7 seconds give (6
    // << 5) | 3 = 195.
    r[4] = static_cast<std::uint8_t>(((minute & 7) << 5) | (second >> 1));
    // The odd second goes into the top bit, above the hundredths; 7.50 seconds gives 128 | 50 =
    // 178.
    r[5] = static_cast<std::uint8_t>(((second & 1) << 7) | hundredths);
    return r;
}

// Records are concatenated in the order given, so n records make 6n bytes.
std::vector<std::uint8_t> Image(std::initializer_list<StreamRecord> records) {
    std::vector<std::uint8_t> bytes;
    for (const StreamRecord& r : records)
        bytes.insert(bytes.end(), r.begin(), r.end());
    return bytes;
}

// Stream record types for the start and the end of an interruption, as passed to Stamped.
constexpr int kInterruptionStart = 9;
constexpr int kInterruptionEnd = 10;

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
    // The expected decoded time is the start record's stamp, with its 50 hundredths given as 500
    // ms.
    const double start = EncodeDate(2024, 5, 10) + EncodeTime(12, 30, 7, 500);
    const double offset = 1.25 / 24; // the instrument runs an hour and a quarter behind

    DataSet set;
    set.Header.Tipo = '1';
    // The reference is taken before decoding so that it sees the records that
    // DecodeDownloadedImage appends to set.
    const RecordList& records = set.Records;
    const DecodeOutcome outcome = DecodeDownloadedImage(set, image, offset);
    ASSERT_EQ(outcome.result, HandOverDecode::Decoded);
    EXPECT_TRUE(outcome.message.isEmpty());
    ASSERT_EQ(records.size(), 2u);
    for (const auto& record : records) {
        EXPECT_EQ(record->Tag, 'I');
        // Both interruptions carry the start record's stamp, moved by the offset onto the PC
        // clock.
        EXPECT_NEAR(record->Time, start + offset, 1e-9);
    }
}

TEST(DownloadHandOver, OffsetIsAddedToEveryRecord) {
    RecordList records;
    for (double t : {1.0, 2.5, 40000.75}) {
        records.push_back(std::make_unique<Dip>());
        records.back()->Time = t;
    }
    // A negative offset moves every record back: 1.0 becomes 0.5 and 40000.75 becomes 40000.25.
    AddClockOffset(records, -0.5);
    EXPECT_DOUBLE_EQ(records[0]->Time, 0.5);
    EXPECT_DOUBLE_EQ(records[1]->Time, 2.0);
    EXPECT_DOUBLE_EQ(records[2]->Time, 40000.25);
}

TEST(DownloadHandOver, OutcomeByInstrumentAndImage) {
    // The third record has month 13. For code '1' the first two records still decode, and the
    // result is Decoded with a non-empty message.
    const auto damaged =
        Image({Stamped(kInterruptionStart, 0, 2024, 5, 10, 12, 30, 7),
               Stamped(kInterruptionEnd, 0, 2024, 5, 10, 12, 31, 0),
               Stamped(kInterruptionStart, 2, 2024, 13, 10, 12, 30, 7)}); // month 13
    // The message field only says whether a non-empty message is expected. An empty image and
    // thirteen zero bytes both give NothingDecoded with no message.
    struct Case {
        char code;
        std::vector<std::uint8_t> image;
        HandOverDecode result;
        bool message;
    } cases[] = {
        {'1', {}, HandOverDecode::NothingDecoded, false},
        {'1', std::vector<std::uint8_t>(13, 0), HandOverDecode::NothingDecoded, false},
        {'1', damaged, HandOverDecode::Decoded, true},
        // The other instruments' images need the decoder the window layer hands in.
        {'3', damaged, HandOverDecode::NotDecoded, false},
        {'F', damaged, HandOverDecode::NotDecoded, false},
        {'Q', damaged, HandOverDecode::NotDecoded, false},
    };
    for (const Case& c : cases) {
        DataSet set;
        set.Header.Tipo = c.code;
        const RecordList& records = set.Records;
        const DecodeOutcome outcome = DecodeDownloadedImage(set, c.image, 0);
        EXPECT_EQ(outcome.result, c.result) << c.code << " " << c.image.size();
        EXPECT_EQ(!outcome.message.isEmpty(), c.message) << c.code << " " << c.image.size();
        // Record emptiness is checked only for codes that are not decoded here, because those must
        // leave the data set untouched.
        if (c.result == HandOverDecode::NotDecoded) {
            EXPECT_TRUE(records.empty()) << c.code;
        }
    }
}

TEST(DownloadHandOver, ADecoderThatThrowsEndsAsAFailureWithItsMessage) {
    DataSet set;
    set.Header.Tipo = '1';
    const RecordList& records = set.Records;
    // This decoder appends one record before it throws, to show what the hand-over leaves behind
    // on a failure.
    const auto failing = [](DataSet& data, std::span<const std::uint8_t>) -> RecordStreamResult {
        data.Records.push_back(std::make_unique<Dip>());
        throw std::runtime_error("stream ends inside a record");
    };
    // The offset here is one whole day, so if it had been applied, the half-decoded record would
    // show Time 1.
    const DecodeOutcome outcome =
        DecodeDownloadedImage(set, std::vector<std::uint8_t>(6), 1, failing);
    EXPECT_EQ(outcome.result, HandOverDecode::Failed);
    EXPECT_EQ(outcome.message, "stream ends inside a record");
    // No clock offset was added to the half-decoded record; the window discards it.
    ASSERT_EQ(records.size(), 1u);
    // The time stays at 0, the value of a freshly made Dip.
    EXPECT_DOUBLE_EQ(records[0]->Time, 0);
}

} // namespace
} // namespace senvora
