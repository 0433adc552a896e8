// Reading: the magic and version, version 1.0 blocks, notes and texts, and files that cannot
// be opened.
#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <limits>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "model/data_file.h"
#include "model/header_lines.h"
#include "tests/model/data_file_test_support.h"

namespace senvora {
namespace {

using namespace std::string_literals;

DataFileStatus Decode(const test::Bytes& bytes, DataSet& into) {
    return DecodeRecording(bytes.data(), bytes.size(), into);
}

// A version 2.0 file up to its entry count, with the given texts and note lines.
test::Bytes Version2(const std::vector<std::string>& notes = {}, const std::string& location = "",
                     const Configuration& header = {}) {
    test::Bytes bytes;
    bytes.Raw("Fichero QRN V 2.0").Text(location).Text("Cliente");
    bytes.I32(static_cast<std::int32_t>(notes.size()) + 12);
    for (const std::string& note : notes)
        bytes.Text(note);
    for (const std::string& line : ComposeHeaderLines(header))
        bytes.Text(line);
    bytes.F64(1.0 / 1440);
    return bytes;
}

TEST(DataFileRead, MagicAndVersionDecideWhetherAnythingIsRead) {
    struct Case {
        const char* name;
        std::string magic;
        DataFileStatus status;
        bool body = true;
    };
    const Case cases[] = {
        {"version 2.0", "Fichero QRN V 2.0", DataFileStatus::Opened},
        {"bytes 11 and 12 are not looked at", "Fichero QRN_v 2.0", DataFileStatus::Opened},
        {"version 3.0", "Fichero QRN V 3.0", DataFileStatus::NotADataFile},
        {"version 0.2", "Fichero QRN V 0.2", DataFileStatus::NotADataFile},
        {"no version number", "Fichero QRN V x.0", DataFileStatus::NotADataFile},
        {"other magic", "Fichero XYZ V 2.0", DataFileStatus::NotADataFile},
        {"lower case magic", "fichero qrn V 2.0", DataFileStatus::NotADataFile},
        {"shorter than the magic", "Fichero QRN V 2.", DataFileStatus::NotADataFile, false},
        {"empty file", "", DataFileStatus::NotADataFile, false},
    };
    for (const Case& c : cases) {
        test::Bytes bytes;
        bytes.Raw(c.magic);
        if (c.body) {
            bytes.Text("Sala").Text("").I32(12);
            for (const std::string& line : ComposeHeaderLines(Configuration{}))
                bytes.Text(line);
            bytes.F64(0.5).I32(0);
        }
        DataSet read;
        EXPECT_EQ(Decode(bytes, read), c.status) << c.name;
        EXPECT_EQ(read.Header.Location, c.status == DataFileStatus::Opened ? "Sala" : "") << c.name;
    }
}

test::Bytes Version1Block(test::Bytes bytes, double time, double min, double max, double avg,
                          std::vector<std::array<double, 3>> events) {
    bytes.F64(time).F64(min).F64(max).F64(avg).I32(static_cast<std::int32_t>(events.size()));
    for (const auto& e : events)
        bytes.F64(e[0]).F64(e[1]).F64(e[2]);
    return bytes;
}

TEST(DataFileRead, Version1BlocksWithInterruptionAndDipEntries) {
    test::Bytes bytes;
    bytes.Raw("Fichero QRN V 1.0").I32(4);
    // An ordinary block.
    bytes = Version1Block(bytes, 100.0, 228.0, 232.0, 230.0, {});
    // The interruption mark with two entries: an interruption, then a dip.
    bytes =
        Version1Block(bytes, 100.1, 0.0, 0.5, 0.0, {{7.0, 100.11, 0.01}, {150.5, 100.12, 0.002}});
    // The mark with no entries stays a value record.
    bytes = Version1Block(bytes, 100.2, 0.0, 0.5, 0.0, {});
    // A dip entry of time 0 takes the time of the record before it.
    bytes = Version1Block(bytes, 100.3, 200.0, 240.0, 220.0, {{180.25, 0.0, 0.001}});

    DataSet read;
    read.Header.Location = "kept";
    ASSERT_EQ(Decode(bytes, read), DataFileStatus::Opened);
    ASSERT_EQ(read.Records.size(), 6u);
    const char tags[] = {'M', 'I', 'D', 'M', 'M', 'D'};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(read.Records[i]->Tag, tags[i]) << "record " << i;

    const auto& first = static_cast<const Medida&>(*read.Records[0]);
    EXPECT_EQ(first.Time, 100.0);
    EXPECT_EQ(first.Present, (ChannelFlags{1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(first.Min[0], 228.0f);
    EXPECT_EQ(first.Max[0], 232.0f);
    EXPECT_EQ(first.Avg[0], 230.0f);

    const auto& cut = dynamic_cast<const Interrupcion&>(*read.Records[1]);
    EXPECT_EQ(cut.Time, 100.11);
    EXPECT_EQ(cut.Duration, 0.01);
    EXPECT_EQ(cut.Channel, 0);
    const auto& dip = dynamic_cast<const Dip&>(*read.Records[2]);
    EXPECT_EQ(dip.Time, 100.12);
    EXPECT_EQ(dip.Value, 150.5f);
    EXPECT_EQ(dip.Duration, 0.002);

    const auto& late = dynamic_cast<const Dip&>(*read.Records[5]);
    EXPECT_EQ(late.Time, 100.3);
    EXPECT_EQ(late.Value, 180.25f);
    // A version 1.0 file has no header: the one given stays as it was.
    EXPECT_EQ(read.Header.Location, "kept");
    EXPECT_EQ(read.Header.Tipo, '?');
    EXPECT_TRUE(read.Screens.empty());
}

// A negative event count reads no entry, as a count of 0 does; the blocks after it are read.
TEST(DataFileRead, Version1NegativeEventCountReadsNoEntry) {
    test::Bytes bytes;
    bytes.Raw("Fichero QRN V 1.0").I32(3);
    bytes.F64(100.0).F64(0.0).F64(0.5).F64(0.0).I32(-3); // the interruption mark stays a value
    bytes = Version1Block(bytes, 100.1, 228.0, 232.0, 230.0, {{150.5, 100.11, 0.002}});
    bytes.F64(100.2).F64(1.0).F64(2.0).F64(3.0).I32(std::numeric_limits<std::int32_t>::min());

    DataSet read;
    ASSERT_EQ(Decode(bytes, read), DataFileStatus::Opened);
    std::string tags;
    for (const auto& record : read.Records)
        tags += record->Tag;
    EXPECT_EQ(tags, "MMDM");
    EXPECT_EQ(read.Records[0]->Time, 100.0);
    EXPECT_EQ(read.Records[3]->Time, 100.2);
}

TEST(DataFileRead, NotesAndTextsStopAtAByteZero) {
    test::Bytes bytes = Version2({"first\0hidden"s, "", "third"}, "Sala\0rest"s);
    bytes.I32(0);
    DataSet read;
    ASSERT_EQ(Decode(bytes, read), DataFileStatus::Opened);
    EXPECT_EQ(read.Header.Location, "Sala");
    EXPECT_EQ(read.Header.Client, "Cliente");
    EXPECT_EQ(read.Header.Notes, (std::vector<std::string>{"first", "", "third"}));
    EXPECT_EQ(read.Header.Interval, 1.0 / 1440);
}

TEST(DataFileRead, TextsLongerThan255BytesAreReadWhole) {
    const std::string long_note(3000, 'n');
    const std::string long_place(256, 'p');
    test::Bytes bytes = Version2({long_note}, long_place);
    bytes.I32(1).U8('S').F64(5.0).F32(1.5f).U8(2);
    DataSet read;
    ASSERT_EQ(Decode(bytes, read), DataFileStatus::Opened);
    EXPECT_EQ(read.Header.Location, long_place);
    EXPECT_EQ(read.Header.Notes, std::vector<std::string>{long_note});
    ASSERT_EQ(read.Records.size(), 1u);
    EXPECT_EQ(static_cast<VRT&>(*read.Records[0]).Channel, 2);
}

TEST(DataFileRead, EntryPayloadsAsTheFileStatesThem) {
    test::Bytes bytes = Version2();
    bytes.I32(4);
    bytes.U8('B').F64(1.0).U32(3).Raw("BMx"); // a screen among the records
    // A value record whose channel count is 2: channels 2 to 7 stay absent.
    bytes.U8('W').F64(2.0).I32(2).U8(0).U8(1).F32(1).F32(3).F32(2);
    // An unbalance entry with three entries keeps only the first.
    bytes.U8('U').F64(3.0).I32(3).U8(1).F32(1).F32(2).F32(1.5f).U8(1).F32(9).F32(9).F32(9).U8(0);
    // A profile with no series flags stores only each channel's flag.
    bytes.U8('R').F64(4.0).F64(0.5).U8(0).U8(0).U8(0).I32(8);
    for (int c = 0; c < 8; ++c)
        bytes.U8(c == 3);

    DataSet read;
    ASSERT_EQ(Decode(bytes, read), DataFileStatus::Opened);
    ASSERT_EQ(read.Screens.size(), 1u);
    EXPECT_EQ(read.Screens[0]->Data, (std::vector<std::uint8_t>{'B', 'M', 'x'}));
    ASSERT_EQ(read.Records.size(), 3u);
    EXPECT_EQ(test::DescribeRecord(*read.Records[0]), test::DescribeRecord([] {
                  PActiva expected;
                  expected.Time = 2.0;
                  expected.Present[1] = 1;
                  expected.Min[1] = 1;
                  expected.Max[1] = 3;
                  expected.Avg[1] = 2;
                  return expected;
              }()));
    const auto& unbalance = static_cast<const Desequilibrio&>(*read.Records[1]);
    EXPECT_EQ(unbalance.Present, (ChannelFlags{1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(unbalance.Max, 2.0f);
    EXPECT_EQ(unbalance.Avg, 1.5f);
    const auto& profile = static_cast<const PerfilRMS&>(*read.Records[2]);
    EXPECT_EQ(profile.ProfilePresent, (ChannelFlags{0, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(profile.Step, 0.5);

    // The writer stores the same flag-only profile in the same bytes.
    RecordList again;
    again.push_back(std::make_unique<PerfilRMS>(profile));
    const std::string written = EncodeRecording(again, {}, read.Header);
    EXPECT_EQ(written.substr(written.size() - (1 + 8 + 8 + 3 + 4 + 8)),
              bytes.str().substr(bytes.size() - (1 + 8 + 8 + 3 + 4 + 8)));
}

// Anything but a regular file is refused before it is opened: a named pipe would hold the open
// until some writer came, a device might never end.
TEST(DataFileRead, FileThatCannotBeOpenedTouchesNothing) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.qrn");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = dir.filePath("link.qrn");
    ASSERT_TRUE(QFile::link(fifo, link));
    const struct {
        const char* name;
        QString path;
    } cases[] = {
        {"absent", dir.filePath("absent.qrn")},
        {"folder", dir.path()},
        {"named pipe", fifo},
        {"link to a named pipe", link},
        {"device", QStringLiteral("/dev/zero")},
        {"empty name", QString()},
    };
    for (const auto& c : cases) {
        DataSet read;
        read.Header.Location = "before";
        read.Records.push_back(std::make_unique<Medida>());
        testing::internal::CaptureStderr();
        auto reading = std::async(std::launch::async, [&] { return ReadRecording(c.path, read); });
        if (reading.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
            // Release a reader stuck in the open of the pipe, so the test can report it.
            const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            ADD_FAILURE() << c.name << ": the reader waited inside the open";
            reading.wait();
            if (writer >= 0)
                ::close(writer);
        }
        EXPECT_EQ(reading.get(), DataFileStatus::CannotOpen) << c.name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Cannot open input file.\n") << c.name;
        EXPECT_EQ(read.Header.Location, "before") << c.name;
        EXPECT_EQ(read.Records.size(), 1u) << c.name;
    }
}

} // namespace
} // namespace senvora
