// The reader over a file read piece by piece must read exactly what the reader over the whole
// bytes reads, wherever the pieces and its buffer happen to split the records.
#include <functional>

#include <gtest/gtest.h>

#include "model/data_file.h"
#include "model/data_file_stream.h"
#include "tests/model/data_file_test_support.h"

namespace senvora {
namespace {

struct Result {
    DataFileStatus status;
    std::vector<std::string> records;
    std::vector<std::string> screens;
    std::vector<std::string> notes;
};

// Reads bytes through a source that hands out at most piece bytes per call; the stated size
// may differ from what the source really holds.
Result ReadInPieces(const std::string& bytes, std::size_t piece, std::size_t buffer,
                    std::uint64_t stated_size) {
    std::size_t at = 0;
    DataFileReader reader(
        [&](void* out, std::size_t size) {
            const std::size_t n = std::min({size, piece, bytes.size() - at});
            std::memcpy(out, bytes.data() + at, n);
            at += n;
            return n;
        },
        stated_size, buffer);
    DataSet set;
    RecordList& records = set.Records;
    BitmapList& screens = set.Screens;
    Configuration& header = set.Header;
    const DataFileStatus status = DecodeRecording(reader, set);
    return {status, test::DescribeAll(records), test::DescribeAll(screens), header.Notes};
}

Result ReadWhole(const std::string& bytes) {
    DataSet set;
    RecordList& records = set.Records;
    BitmapList& screens = set.Screens;
    Configuration& header = set.Header;
    const DataFileStatus status =
        DecodeRecording(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), set);
    return {status, test::DescribeAll(records), test::DescribeAll(screens), header.Notes};
}

void ExpectSame(const Result& got, const Result& expected, const std::string& what) {
    EXPECT_EQ(got.status, expected.status) << what;
    EXPECT_EQ(got.records, expected.records) << what;
    EXPECT_EQ(got.screens, expected.screens) << what;
    EXPECT_EQ(got.notes, expected.notes) << what;
}

TEST(DataFileStream, PiecesAndBufferSizesDoNotChangeWhatIsRead) {
    const std::string golden = test::ReadFileBytes(SENVORA_FIXTURES_DIR "/datafile/golden.qrn");
    const Result whole = ReadWhole(golden);
    ASSERT_EQ(whole.status, DataFileStatus::Opened);
    for (std::size_t buffer : {16u, 23u, 64u, 105u, 4096u})
        for (std::size_t piece : {1u, 3u, 1000u})
            ExpectSame(ReadInPieces(golden, piece, buffer, golden.size()), whole,
                       "buffer " + std::to_string(buffer) + " piece " + std::to_string(piece));
}

TEST(DataFileStream, CutFilesReadAlikeInPiecesAndWhole) {
    const std::string golden = test::ReadFileBytes(SENVORA_FIXTURES_DIR "/datafile/golden.qrn");
    for (std::size_t size = 0; size < golden.size(); size += 13) {
        const std::string cut = golden.substr(0, size);
        ExpectSame(ReadInPieces(cut, 5, 32, cut.size()), ReadWhole(cut),
                   "cut at " + std::to_string(size));
    }
}

// A file that shrinks while it is read gives out before its size: that is damage, not a crash.
TEST(DataFileStream, InputEndingBeforeItsSizeIsDamage) {
    const std::string golden = test::ReadFileBytes(SENVORA_FIXTURES_DIR "/datafile/golden.qrn");
    const std::string shrunk = golden.substr(0, 700);
    const Result result = ReadInPieces(shrunk, 100, 64, golden.size());
    EXPECT_EQ(result.status, DataFileStatus::Damaged);
    ExpectSame(result, ReadWhole(shrunk), "shrunk to 700 bytes");
}

TEST(DataFileStream, WriterSinkSeesEveryByteInOrderAndReportsRefusal) {
    const std::string golden = test::ReadFileBytes(SENVORA_FIXTURES_DIR "/datafile/golden.qrn");
    DataSet set;
    RecordList& records = set.Records;
    BitmapList& screens = set.Screens;
    Configuration& header = set.Header;
    ASSERT_EQ(
        DecodeRecording(reinterpret_cast<const std::uint8_t*>(golden.data()), golden.size(), set),
        DataFileStatus::Opened);
    // A large screen goes past the writer's buffer in one piece.
    screens[0]->Data.assign(200000, 0x5a);

    std::string through_sink;
    DataFileWriter writer([&](const char* data, std::size_t size) {
        through_sink.append(data, size);
        return true;
    });
    EncodeRecording(writer, records, screens, header);
    EXPECT_TRUE(writer.Flush());
    EXPECT_EQ(through_sink, EncodeRecording(records, screens, header));

    int calls = 0;
    DataFileWriter refusing([&](const char*, std::size_t) { return ++calls > 1 ? false : true; });
    EncodeRecording(refusing, records, screens, header);
    EXPECT_FALSE(refusing.Flush());
    EXPECT_TRUE(refusing.Failed());
}

// Counts and sizes that the file's 32-bit fields cannot hold fail the save instead of writing a
// file that reads back wrong. The limits are lowered so that the cases fit in a test.
TEST(DataFileStream, CountsThatDoNotFitFailTheWriter) {
    constexpr std::size_t kCountLimit = 100; // the longest header line is 85 bytes
    constexpr std::size_t kSizeLimit = 30;
    struct Case {
        const char* name;
        std::function<void(RecordList&, BitmapList&, Configuration&)> fill;
        bool fits;
    };
    const Case cases[] = {
        {"everything within the limits", [](RecordList&, BitmapList&, Configuration&) {}, true},
        {"note lines and header lines beyond the count",
         [](RecordList&, BitmapList&, Configuration& h) { h.Notes.resize(kCountLimit - 11); },
         false},
        {"a text longer than the count",
         [](RecordList&, BitmapList&, Configuration& h) { h.Client.assign(kCountLimit + 1, 'x'); },
         false},
        {"more entries than the count",
         [](RecordList& r, BitmapList&, Configuration&) {
             for (std::size_t i = 0; i <= kCountLimit; ++i)
                 r.push_back(std::make_unique<VRT>());
         },
         false},
        {"a series longer than the count",
         [](RecordList& r, BitmapList&, Configuration&) {
             auto spectrum = std::make_unique<Espectro>();
             spectrum->Present[2] = 1;
             spectrum->Orders[2].assign(kCountLimit + 1, 1.0f);
             r.push_back(std::move(spectrum));
         },
         false},
        {"a screen larger than its size field",
         [](RecordList&, BitmapList& b, Configuration&) {
             b.push_back(std::make_unique<MapaDeBits>());
             b.back()->Data.assign(kSizeLimit + 1, 0);
         },
         false},
    };
    for (const Case& c : cases) {
        RecordList records;
        BitmapList screens;
        Configuration header;
        c.fill(records, screens, header);
        std::size_t written = 0;
        DataFileWriter writer([&](const char*, std::size_t size) {
            written += size;
            return true;
        });
        writer.LimitCounts(kCountLimit, kSizeLimit);
        EncodeRecording(writer, records, screens, header);
        EXPECT_EQ(writer.Flush(), c.fits) << c.name;
        EXPECT_EQ(writer.Failed(), !c.fits) << c.name;
    }
}

} // namespace
} // namespace senvora
