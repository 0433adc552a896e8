// Writing a data set and reading it back, and what a save does when the disk refuses it.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "model/data_file.h"
#include "model/header_lines.h"
#include "tests/model/data_file_test_support.h"
#include "tests/support/file_size_limit.h"

namespace senvora {
namespace {

// Distinct values in every stored field, some channels absent.
void Fill(BaseEvent& record, int seed) {
    // Each seed is one minute later than the one before, in day units.
    record.Time = 45000.0 + seed / 1440.0;
    const float v = 1.25f * (seed + 1);
    // Several classes derive from the ones tried here; the Interrupcion branch also catches
    // SinMedidas. A class must therefore be tried before its base, and PerfilRMS comes before
    // Medida.
    if (auto* r = dynamic_cast<PerfilRMS*>(&record)) {
        r->Step = 0.02 / 86400.0;
        r->HasMax = r->HasAvg = r->HasMin = 1;
        // Channels 0 and 5 each get three series of lengths 2, 1 and 3, so no length is shared.
        for (int c : {0, 5}) {
            r->ProfilePresent[c] = 1;
            r->MaxSeries[c] = {v + 2, v + 3};
            r->AvgSeries[c] = {v + 1};
            r->MinSeries[c] = {v, v - 1, v - 2};
        }
    } else if (auto* m = dynamic_cast<Medida*>(&record)) {
        // Even channels only; the odd ones stay absent.
        for (int c = 0; c < kChannels; c += 2) {
            m->Present[c] = 1;
            m->Min[c] = v - c;
            m->Max[c] = v + c;
            m->Avg[c] = v;
        }
    } else if (auto* t = dynamic_cast<Transitorio*>(&record)) {
        t->Reserved = 0.5;
        t->Present[3] = 1;
        t->Samples[3] = {v, -v, 0.0f};
    } else if (auto* e = dynamic_cast<Espectro*>(&record)) {
        e->Present[1] = e->Present[6] = 1;
        // One channel has 51 orders and another has two, so unequal lengths are covered.
        e->Orders[1] = std::vector<float>(51, v);
        e->Orders[6] = {0.0f, v};
    } else if (auto* p = dynamic_cast<Pst*>(&record)) {
        p->Present[2] = 1;
        p->Value[2] = v;
    } else if (auto* u = dynamic_cast<Desequilibrio*>(&record)) {
        u->Present[0] = 1;
        u->Min = v - 1;
        u->Max = v + 1;
        u->Avg = v;
    } else if (auto* s = dynamic_cast<VRT*>(&record)) {
        s->Value = v;
        s->Channel = 7;
    } else if (auto* d = dynamic_cast<Dip*>(&record)) {
        d->Duration = 0.25 / 86400.0;
        d->Value = v;
        d->Channel = 6;
    } else if (auto* i = dynamic_cast<Interrupcion*>(&record)) {
        i->Duration = 3.0 / 86400.0;
        if (record.Tag == tag::kInterrupcion)
            i->Channel = 5; // a SinMedidas keeps no channel in the file
    } else if (auto* b = dynamic_cast<MapaDeBits*>(&record)) {
        // 38519 bytes beginning "BM". Byte 38517 holds the seed, so screens from different seeds
        // differ.
        b->Data.assign(38519, 0);
        b->Data[0] = 'B';
        b->Data[1] = 'M';
        b->Data[38517] = static_cast<std::uint8_t>(seed);
    }
}

// Builds one record per stored tag from CreateRecord, each filled from its own seed. The 'B'
// screen goes to Screens, all others to Records.
DataSet EveryTag() {
    DataSet set;
    int seed = 0;
    for (char tag : kStoredTags) {
        std::unique_ptr<BaseEvent> record = CreateRecord(tag);
        Fill(*record, seed++);
        if (tag == 'B')
            set.Screens.emplace_back(static_cast<MapaDeBits*>(record.release()));
        else
            set.Records.push_back(std::move(record));
    }
    set.Header.Location = "Nave 3";
    set.Header.Notes = {"uno", "", "tres"};
    return set;
}

DataFileStatus Decode(const std::string& bytes, DataSet& into) {
    return DecodeRecording(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), into);
}

TEST(DataFileRoundTrip, EveryTagComesBackWithItsClassAndValues) {
    const DataSet written = EveryTag();
    // One entry per stored tag, 46 in all, with records and screens together.
    ASSERT_EQ(written.Records.size() + written.Screens.size(), 46u);
    DataSet read;
    ASSERT_EQ(Decode(EncodeRecording(written.Records, written.Screens, written.Header), read),
              DataFileStatus::Opened);
    ASSERT_EQ(read.Records.size(), written.Records.size());
    for (std::size_t i = 0; i < read.Records.size(); ++i)
        EXPECT_EQ(typeid(*read.Records[i]), typeid(*written.Records[i])) << "entry " << i;
    EXPECT_EQ(test::DescribeAll(read.Records), test::DescribeAll(written.Records));
    EXPECT_EQ(test::DescribeAll(read.Screens), test::DescribeAll(written.Screens));
    EXPECT_EQ(read.Header.Notes, written.Header.Notes);
}

TEST(DataFileRoundTrip, WhatTheFileDoesNotKeepReadsBackAsConstructed) {
    RecordList records;
    auto profile = std::make_unique<PerfilRMS>();
    // PerfilRMS inherits Present and Max, but the file stores neither, so both read back zero.
    profile->Present[0] = 1; // inherited, not stored
    profile->Max[0] = 9.0f;
    records.push_back(std::move(profile));
    auto gap = std::make_unique<SinMedidas>();
    // The channel is set on a SinMedidas, which the file does not store, so it reads back 0.
    gap->Channel = 4;
    records.push_back(std::move(gap));

    DataSet read;
    ASSERT_EQ(Decode(EncodeRecording(records, {}, Configuration{}), read), DataFileStatus::Opened);
    ASSERT_EQ(read.Records.size(), 2u);
    auto* profile_read = dynamic_cast<PerfilRMS*>(read.Records[0].get());
    ASSERT_NE(profile_read, nullptr);
    EXPECT_EQ(profile_read->Present[0], 0);
    EXPECT_EQ(profile_read->Max[0], 0.0f);
    EXPECT_EQ(static_cast<SinMedidas&>(*read.Records[1]).Channel, 0);
}

// Channel bytes and a profile's channel count are stored values, not damage: a data set that
// holds channels the views do not have reads back whole, the screens after them included.
TEST(DataFileRoundTrip, StoredBytesTheViewsDoNotUseReadBackAsStored) {
    DataSet written;
    // 8, 99, 255 and 12 are all beyond the eight channels, yet they are stored as written.
    const std::pair<char, std::uint8_t> events[] = {{'D', 8}, {'P', 99}, {'I', 255}, {'S', 12}};
    for (const auto& [tag, channel] : events) {
        std::unique_ptr<BaseEvent> record = CreateRecord(tag);
        Fill(*record, channel);
        if (auto* dip = dynamic_cast<Dip*>(record.get()))
            dip->Channel = channel;
        else if (auto* cut = dynamic_cast<Interrupcion*>(record.get()))
            cut->Channel = channel;
        else
            static_cast<VRT&>(*record).Channel = channel;
        written.Records.push_back(std::move(record));
    }
    auto screen = std::make_unique<MapaDeBits>();
    Fill(*screen, 1);
    written.Screens.push_back(std::move(screen));
    DataSet read;
    ASSERT_EQ(Decode(EncodeRecording(written.Records, written.Screens, written.Header), read),
              DataFileStatus::Opened);
    EXPECT_EQ(test::DescribeAll(read.Records), test::DescribeAll(written.Records));
    EXPECT_EQ(test::DescribeAll(read.Screens), test::DescribeAll(written.Screens));

    // A profile whose channel count reads 99 still holds its eight channel entries.
    test::Bytes bytes;
    bytes.Raw("Fichero QRN V 2.0").Text("").Text("").I32(12);
    for (const std::string& line : ComposeHeaderLines(Configuration{}))
        bytes.Text(line);
    // Entry count 2; a profile at time 1 with step 0.5 and only the middle (avg) flag set. Its
    // channel count is 99, and channel 0 is present with two floats, 3 and 4.
    bytes.F64(0).I32(2).U8('R').F64(1).F64(0.5).U8(0).U8(1).U8(0).I32(99).U8(1).I32(2).F32(3).F32(
        4);
    // The seven other channel flags, all absent, so exactly eight channel entries follow the count
    // of 99.
    for (int c = 1; c < kChannels; ++c)
        bytes.U8(0);
    // A 2-byte screen after the profile, which is read only if the profile was parsed to its end.
    bytes.U8('B').F64(2).U32(2).Raw("BM");
    DataSet profile;
    ASSERT_EQ(Decode(bytes.str(), profile), DataFileStatus::Opened);
    ASSERT_EQ(profile.Records.size(), 1u);
    EXPECT_EQ(static_cast<PerfilRMS&>(*profile.Records[0]).AvgSeries[0],
              (std::vector<float>{3, 4}));
    EXPECT_EQ(profile.Screens.size(), 1u);
}

TEST(DataFileRoundTrip, EmptyDataSetIsMagicHeaderIntervalAndNoEntries) {
    const Configuration header;
    const std::string bytes = EncodeRecording({}, {}, header);
    // 17 bytes of magic, two 4-byte text lengths, the 4-byte line count, the 8-byte interval and
    // the 4-byte entry count. Each header line adds its own 4-byte length and bytes.
    std::size_t expected = 17 + 4 + 4 + 4 + 8 + 4;
    for (const std::string& line : ComposeHeaderLines(header))
        expected += 4 + line.size();
    EXPECT_EQ(bytes.size(), expected);
    EXPECT_EQ(bytes.compare(0, 17, "Fichero QRN V 2.0"), 0);
    // Both texts have a zero length, then the line count 12, all little-endian.
    EXPECT_EQ(bytes.substr(17, 12), std::string("\0\0\0\0\0\0\0\0\x0c\0\0\0", 12));
    // The file ends with an entry count of zero.
    EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string(4, '\0'));

    DataSet read;
    ASSERT_EQ(Decode(bytes, read), DataFileStatus::Opened);
    EXPECT_TRUE(read.Records.empty());
    EXPECT_TRUE(read.Screens.empty());
    EXPECT_TRUE(read.Header.Notes.empty());
}

// Writes every tag to a real file and reads it back from disk.
TEST(DataFileRoundTrip, ThroughAFileOnDisk) {
    QTemporaryDir dir;
    const QString path = dir.filePath("set.qrn");
    const DataSet written = EveryTag();
    ASSERT_EQ(WriteRecording(path, written.Records, written.Screens, written.Header),
              SaveStatus::Saved);
    DataSet read;
    ASSERT_EQ(ReadRecording(path, read), DataFileStatus::Opened);
    EXPECT_EQ(test::DescribeAll(read.Records), test::DescribeAll(written.Records));
    EXPECT_EQ(test::DescribeAll(read.Screens), test::DescribeAll(written.Screens));
    // Nothing but the target is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"set.qrn"});
}

// With no parent folder to write into, the save fails at once and prints one line to stderr.
TEST(DataFileSave, FolderThatDoesNotExistFailsWithTheMessage) {
    QTemporaryDir dir;
    const QString path = dir.filePath("missing/set.qrn");
    testing::internal::CaptureStderr();
    EXPECT_EQ(WriteRecording(path, {}, {}, Configuration{}), SaveStatus::Failed);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Cannot open output file.\n");
    // A failed save leaves no file at the target path.
    EXPECT_FALSE(QFile::exists(path));
}

TEST(DataFileSave, WriteThatFailsLeavesTheExistingFileIntact) {
    QTemporaryDir dir;
    const QString path = dir.filePath("set.qrn");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("previous contents");
    }
    const DataSet big = EveryTag(); // its screen alone is larger than the limit
    SaveStatus status;
    {
        // The limit holds only inside this scope, so the write fails partway and the limit is
        // lifted before the checks.
        test::FileSizeLimit limit(16 * 1024);
        status = WriteRecording(path, big.Records, big.Screens, big.Header);
    }
    EXPECT_EQ(status, SaveStatus::Failed);
    // The old file is untouched, so the new bytes never replaced it.
    EXPECT_EQ(test::ReadFileBytes(path.toStdString()), "previous contents");
    // No partial or scratch file is left beside the target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"set.qrn"});
}

} // namespace
} // namespace senvora
