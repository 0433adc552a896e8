// Damaged files: every one reads without a crash, reports damage and keeps the records that
// came before the damage.
#include <gtest/gtest.h>

#include "model/data_file.h"
#include "model/header_lines.h"
#include "tests/model/data_file_test_support.h"

namespace senvora {
namespace {

// The string's bytes are passed as raw unsigned bytes together with their length.
DataFileStatus Decode(const std::string& bytes, DataSet& into) {
    return DecodeRecording(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), into);
}

// A version 2.0 file with the given entry count, then one good VRT entry.
test::Bytes WithEntries(std::int32_t count) {
    // 12 is the line count; the loop below writes that many lines and puts no note lines before
    // them.
    test::Bytes bytes;
    bytes.Raw("Fichero QRN V 2.0").Text("Sala").Text("").I32(12);
    for (const std::string& line : ComposeHeaderLines(Configuration{}))
        bytes.Text(line);
    // A zero interval, then the entry count under test.
    bytes.F64(0.0).I32(count);
    // One whole VRT entry: tag 'S', time 1.0, value 2.5 and channel byte 0. This is the record
    // every case that keeps one expects, and its time is the 1.0 checked in the test.
    bytes.U8('S').F64(1.0).F32(2.5f).U8(0);
    return bytes;
}

// records_kept is how many records must survive the damage. name is streamed into every failure
// message.
struct DamageCase {
    const char* name;
    std::string bytes;
    std::size_t records_kept;
};

std::vector<DamageCase> DamagedFiles() {
    std::vector<DamageCase> cases;
    auto add = [&](const char* name, const test::Bytes& bytes, std::size_t kept) {
        cases.push_back({name, bytes.str(), kept});
    };
    // The count promises three entries but only one follows, so the reader runs out after the
    // first.
    add("entry count beyond the entries", WithEntries(3), 1);
    // A negative count keeps nothing, even though a good entry follows it.
    add("negative entry count", WithEntries(-1), 0);
    // The reader must stop at the end of the bytes instead of trusting the count.
    add("entry count far beyond the file", WithEntries(2000000000), 1);
    // After the good entry, an entry whose tag 'E' the reader does not know.
    add("unknown tag", WithEntries(2).U8('E').F64(2.0), 1);
    // The count says two, but the bytes end right after the first entry, before a second tag.
    add("tag byte missing", WithEntries(2), 1);
    // Only 3 of the 8 bytes of the second entry's time are present.
    add("record cut inside its time", WithEntries(2).U8('M').Raw("\1\2\3"), 1);
    // Channel count 8; the first channel is marked present but has one float of its three.
    add("value record cut inside a channel", WithEntries(2).U8('M').F64(2).I32(8).U8(1).F32(1), 1);
    // A count of 9 is more than the eight channels a record holds.
    add("channel count 9", WithEntries(2).U8('M').F64(2).I32(9), 1);
    add("negative channel count", WithEntries(2).U8('K').F64(2).I32(-1), 1);
    // Step, the three series flags, then a channel count of 9 and nothing after it.
    add("profile cut after its channel count",
        WithEntries(2).U8('R').F64(2).F64(0.1).U8(1).U8(1).U8(1).I32(9), 1);
    add("unbalance entry count 1000", WithEntries(2).U8('F').F64(2).I32(1000), 1);
    // After the time come an 8-byte field, channel count 8 and the first channel's flag. That
    // channel promises 1000 samples but has one.
    add("sample count beyond the file",
        WithEntries(2).U8('T').F64(2).F64(0).I32(8).U8(1).I32(1000).F32(1), 1);
    // Unlike a version 1.0 event count, a negative sample count is damage and not an empty list.
    add("negative sample count", WithEntries(2).U8('A').F64(2).I32(8).U8(1).I32(-4), 1);
    // 0x7fffffff samples are far more than the remaining bytes could hold.
    add("huge sample count", WithEntries(2).U8('i').F64(2).I32(8).U8(1).I32(0x7fffffff), 1);
    // The flags set only the first series. Channel 0 is present with a series of 99 floats, and
    // none follow.
    add("profile series beyond the file",
        WithEntries(2).U8('R').F64(2).F64(0.1).U8(1).U8(0).U8(0).I32(8).U8(1).I32(99), 1);
    // The screen's size is 0xffffffff, but only the two bytes "BM" follow.
    add("screen size beyond the file", WithEntries(2).U8('B').F64(2).U32(0xffffffff).Raw("BM"), 1);

    // Damage inside the header leaves no records, since entries come after it.
    test::Bytes header;
    // The second text's length is -5.
    header.Raw("Fichero QRN V 2.0").Text("Sala").I32(-5);
    add("negative text count", header, 0);
    header = {};
    header.Raw("Fichero QRN V 2.0").Text("Sala").I32(0x7fffffff).Raw("abc");
    add("text count beyond the file", header, 0);
    header = {};
    // Two empty texts, then a line count of -1.
    header.Raw("Fichero QRN V 2.0").Text("").Text("").I32(-1);
    add("negative line count", header, 0);
    header = {};
    header.Raw("Fichero QRN V 2.0").Text("").Text("").I32(1000).Text("note");
    add("line count beyond the file", header, 0);
    header = {};
    // The count promises 12 lines but only one follows.
    header.Raw("Fichero QRN V 2.0").Text("").Text("").I32(12).Text(std::string("\0Tipo=1", 7));
    add("header lines cut short", header, 0);

    // A version 1.0 file is a block count, then blocks of time, min, max and avg doubles and an
    // event count. Each event after a block is three doubles.
    test::Bytes v1;
    v1.Raw("Fichero QRN V 1.0").I32(-1);
    add("version 1.0 negative block count", v1, 0);
    v1 = {};
    // Three blocks are promised. The first, at time 1, is whole; the second stops after two of its
    // doubles.
    v1.Raw("Fichero QRN V 1.0").I32(3).F64(1).F64(2).F64(3).F64(2).I32(0).F64(2).F64(1);
    add("version 1.0 block cut short", v1, 1);
    v1 = {};
    v1.Raw("Fichero QRN V 1.0").I32(2).F64(1).F64(2).F64(3).F64(2).I32(0);
    // The second block promises 50 events and holds one whole one. The expected 3 counts two block
    // records and that event.
    v1.F64(2).F64(2).F64(3).F64(2).I32(50).F64(1).F64(1).F64(1);
    add("version 1.0 event count beyond the file", v1, 3); // two blocks and the whole entry
    return cases;
}

TEST(DataFileDamage, EveryDamagedFileReportsDamageAndKeepsWhatCameBefore) {
    for (const DamageCase& c : DamagedFiles()) {
        DataSet read;
        EXPECT_EQ(Decode(c.bytes, read), DataFileStatus::Damaged) << c.name;
        EXPECT_EQ(read.Records.size(), c.records_kept) << c.name;
        // The check is skipped when nothing was read, so Records[0] is never touched on an empty
        // list.
        if (c.records_kept >= 1 && read.Records.size() >= 1) {
            EXPECT_EQ(read.Records[0]->Time, 1.0) << c.name;
        }
        // None of these files reaches a whole screen entry.
        EXPECT_TRUE(read.Screens.empty()) << c.name;
    }
}

// A version 1.0 file cut anywhere keeps every block value and event entry read whole before
// the cut.
TEST(DataFileDamage, Version1CutKeepsEveryWholeEntryBeforeIt) {
    test::Bytes v1;
    v1.Raw("Fichero QRN V 1.0").I32(2);
    // Time 1, min 0, max 0.5, avg 0: the interruption mark, here with three event entries. In the
    // expected tags it gives no value record of its own.
    v1.F64(1).F64(0).F64(0.5).F64(0).I32(3);                // an interruption mark
    v1.F64(0).F64(1.5).F64(0.01).F64(7).F64(1.6).F64(0.02); // two whole entries
    v1.F64(8).F64(1.7).F64(0.03);                           // a third one
    // The second block is an ordinary value record with no events; it gives the last 'M'.
    v1.F64(2).F64(1).F64(3).F64(2).I32(0);
    const std::string whole = v1.str();
    struct Cut {
        std::size_t bytes_cut;
        std::string tags;
    };
    // Four doubles and the 4-byte event count make 36 bytes per block head.
    constexpr std::size_t kSecondBlock = 8 * 4 + 4;
    // An event entry is three doubles, 24 bytes.
    constexpr std::size_t kEntry = 24;
    // Cuts count from the end. For example, 36 + 3 * 24 + 1 = 109 bytes removes the second block,
    // all three entries and the last byte of the first block's count. Its values then read whole
    // with no entries, and the mark becomes a plain 'M'.
    const Cut cuts[] = {
        {1, "IDDM"},                             // the second block's event count
        {5, "IDD"},                              // the second block's values
        {kSecondBlock + 1, "ID"},                // inside the third entry
        {kSecondBlock + kEntry + 1, "I"},        // inside the second entry
        {kSecondBlock + 3 * kEntry + 1, "M"},    // the first block's event count
        {kSecondBlock + 3 * kEntry + 4 + 1, ""}, // the first block's values
    };
    for (const Cut& cut : cuts) {
        DataSet read;
        // substr keeps the first size - bytes_cut bytes.
        EXPECT_EQ(Decode(whole.substr(0, whole.size() - cut.bytes_cut), read),
                  DataFileStatus::Damaged)
            << cut.bytes_cut;
        std::string tags;
        for (const auto& record : read.Records)
            tags += record->Tag;
        EXPECT_EQ(tags, cut.tags) << cut.bytes_cut;
    }
}

// Every cut of a good file: never a crash, always damage, and the records read are exactly
// the whole records the cut left.
TEST(DataFileDamage, GoldenFileCutAtEveryByte) {
    // The reference decode gives the full record list that every cut result must be a prefix of.
    const std::string golden = test::ReadFileBytes(SENVORA_FIXTURES_DIR "/datafile/golden.qrn");
    DataSet whole;
    ASSERT_EQ(Decode(golden, whole), DataFileStatus::Opened);
    const std::vector<std::string> expected = test::DescribeAll(whole.Records);

    std::size_t previous = 0;
    // Starting at 17, the magic's length, means every prefix holds the whole magic; shorter input
    // is not a data file at all.
    for (std::size_t size = 17; size < golden.size(); ++size) {
        DataSet read;
        ASSERT_EQ(Decode(golden.substr(0, size), read), DataFileStatus::Damaged) << size;
        // Cutting later never loses a record that an earlier cut kept.
        ASSERT_GE(read.Records.size(), previous) << size;
        ASSERT_TRUE(read.Screens.empty()) << size; // the screen is the last entry
        std::vector<std::string> got = test::DescribeAll(read.Records);
        // Compared against the same number of leading records from the whole read.
        ASSERT_EQ(got, std::vector<std::string>(expected.begin(), expected.begin() + got.size()))
            << size;
        previous = read.Records.size();
    }
    // The last cut, one byte short, keeps every record; only the screen that ends the file is
    // lost.
    EXPECT_EQ(previous, whole.Records.size());
}

} // namespace
} // namespace senvora
