/*
 * Tests the 91x log decoder by building log byte images with the Log91x fixture writer and
 * decoding them with ReadLogBytes91x, or writing them to a temporary file for ReadLogFile91x, then
 * checking records, header fields, read status and skipped counts. Each test begins from a reset
 * reader state. The fixture's Read empties the record list before each call but keeps one
 * Configuration, so header fields left by an earlier read stay visible to the next one, which the
 * wiring-code and Tipo checks rely on. File-level tests expect exactly one scripted message box. A
 * randomized test compares InsertEventsByTime91x with a literal restatement of its insertion rule.
 */
#include "decoders/91x/log_file_91x.h"
#include "platform/datetime.h"
#include "tests/support/scripted_prompts.h"
#include "tools/decoder_fixtures/log_91x.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <random>
#include <string>

namespace senvora::decoders {
namespace {

using namespace senvora::fixtures;

// One millisecond as a fraction of a day: durations such as 40 ms are compared as 40 * kMs, so
// DateTime differences count in days, and a tolerance of kMs / 2 demands the exact millisecond.
constexpr double kMs = 1.0 / 86400000.0;

// Joins each record's one-character Tag in list order, so a whole decoded list can be checked
// against a string such as "MDMH".
std::string Tags(const RecordList& records) {
    std::string tags;
    for (const auto& record : records)
        tags += record->Tag;
    return tags;
}

// A header of mode 4 starting 2007-03-15 10:20:30.500 with a gain of 0.1 for the volts items
// of channels 0 and 4, and the scales the test adds.
Log91x Head(int mode = 4) {
    Log91x log;
    // Scale gives an item code and channel a gain (and, where a fourth number is passed, an
    // offset), so a raw 2300 written for item 266 on channel 0 reads back as 2300 × 0.1 = 230.0.
    log.Header(mode, 2007, 3, 15, 10, 20, 30, 500).Scale(266, 0, 0.1f).Scale(273, 4, 0.01f);
    return log;
}

// The header's start instant, the base to which every interval and event elapsed time is added.
DateTime Start() {
    return EncodeDate(2007, 3, 15) + EncodeTime(10, 20, 30, 500);
}

class Log91xTest : public ::testing::Test {
protected:
    // Clears decoder state that persists between reads (carried-over scales, the last elapsed
    // time), so no test sees what an earlier one left.
    void SetUp() override { ResetLogReaderState91x(); }

    LogRead91x Read(const Log91x& log) { return Read(log.bytes()); }
    LogRead91x Read(const Bytes& bytes) {
        // Emptied here so each read's records are checked alone; header is not reset, so its
        // fields keep whatever earlier reads wrote.
        records.clear();
        return ReadLogBytes91x(bytes, records, header);
    }

    RecordList records;
    Configuration header;
};

TEST_F(Log91xTest, MissingFileSaysSoAndGivesNothing) {
    ScriptedPrompts prompts;
    prompts.ExpectMessage(PromptButton::Ok);
    // A missing file gives 0, leaves records empty and shows one message that names the path.
    EXPECT_EQ(ReadLogFile91x(QStringLiteral("/nonexistent/Data1.DAT"), records, header), 0);
    ASSERT_EQ(prompts.prompts.size(), 1u);
    EXPECT_TRUE(prompts.prompts[0].text.contains(QLatin1String("/nonexistent/Data1.DAT")));
    EXPECT_TRUE(records.empty());
}

TEST_F(Log91xTest, HeaderErrorsNameTheirItemAndReadNothing) {
    struct Case {
        const char* name;
        Log91x log;
        const char* message;
    };
    Log91x cut_in_mode;
    // A lone tag with nothing after it, so the bytes end inside the opening items.
    cut_in_mode.Tag(256);
    const Case cases[] = {
        {"empty file", Log91x(), "Error decoding config block"},
        {"date first", Log91x().Date(2007, 3, 15), "Error decoding config block"},
        {"mode cut", cut_in_mode, "Error decoding config block"},
        {"no date", Log91x().Mode(4).Time(10, 0, 0, 0), "Error decoding date"},
        {"month 13", Log91x().Mode(4).Date(2007, 13, 1).Time(10, 0, 0, 0), "Error decoding date"},
        {"day 0", Log91x().Mode(4).Date(2007, 2, 0).Time(10, 0, 0, 0), "Error decoding date"},
        {"no time", Log91x().Mode(4).Date(2007, 3, 15).End(), "Error decoding time"},
        {"hour 24", Log91x().Mode(4).Date(2007, 3, 15).Time(24, 0, 0, 0), "Error decoding time"},
        {"msec 1000", Log91x().Mode(4).Date(2007, 3, 15).Time(1, 0, 0, 1000),
         "Error decoding time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log91x log = c.log;
        // Every other case gets a header end, an interval and a value appended, so the failure
        // lies in the header items and not in a short file.
        if (&c != &cases[2]) // the cut one must end where it was cut
            log.End().Interval(0).Value(266, 0, 1, 2, 3).End();
        const LogRead91x read = Read(log);
        EXPECT_EQ(read.Result, LogRead91x::Status::HeaderError);
        EXPECT_EQ(read.Message, QLatin1String(c.message));
        EXPECT_TRUE(records.empty());
        // Tipo reads '4' after every one of these failed headers.
        EXPECT_EQ(header.Tipo, '4');
    }
}

TEST_F(Log91xTest, HeaderErrorThroughTheFileShowsItsMessageAndOpensNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BAD.DAT"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const Bytes bytes = Log91x().Date(2007, 3, 15).bytes();
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    file.close();
    ScriptedPrompts prompts;
    prompts.ExpectMessage(PromptButton::Ok);
    EXPECT_EQ(ReadLogFile91x(path, records, header), 0);
    ASSERT_EQ(prompts.prompts.size(), 1u);
    EXPECT_EQ(prompts.prompts[0].text, QLatin1String("Error decoding config block"));
}

TEST_F(Log91xTest, ModesSetTheWiringCode) {
    // Each mode paired with the Topol wiring code it must produce; for example mode 4 gives 0 and
    // mode 12 gives 1.
    const std::pair<int, int> table[] = {{0, 2}, {1, 5}, {2, 3}, {3, 6},  {4, 0},
                                         {5, 4}, {6, 7}, {7, 8}, {12, 1}, {13, 9}};
    for (const auto& [mode, wiring] : table) {
        // 77 is a sentinel: it survives only when the read leaves Topol unwritten, as the loop
        // below expects for modes outside the table.
        header.Topol = 77;
        Read(Head(mode).End());
        EXPECT_EQ(header.Topol, wiring) << mode;
    }
    for (int mode : {8, 9, 11, 14, 255}) {
        header.Topol = 77;
        Read(Head(mode).End());
        EXPECT_EQ(header.Topol, 77) << mode;
    }
    // A file whose mode was not read leaves the wiring code alone, whatever the last file had.
    header.Topol = 77;
    // A date before the mode fails as a header error, so no mode is read and Topol keeps the
    // sentinel.
    Read(Log91x().Date(2007, 3, 15));
    EXPECT_EQ(header.Topol, 77);
}

TEST_F(Log91xTest, RecordTimesAndTheInterval) {
    // Interval takes milliseconds elapsed since the header start; 600000 ms is 10 minutes, so the
    // first record lands at 10:30:30.500.
    Log91x log = Head().End();
    log.Interval(600000).Value(266, 0, 2300, 2310, 2305).End();
    log.Interval(1200000).Value(266, 0, 2300, 2310, 2305).End();
    const LogRead91x read = Read(log);
    EXPECT_EQ(read.Result, LogRead91x::Status::Read);
    ASSERT_EQ(Tags(records), "MM");
    EXPECT_NEAR(records[0]->Time, EncodeDate(2007, 3, 15) + EncodeTime(10, 30, 30, 500), kMs / 2);
    // The interval is the gap between consecutive elapsed times: 1200000 − 600000 = 600000 ms, 10
    // minutes.
    EXPECT_NEAR(header.Interval, 10 * kOneMinute, kMs / 2);
    EXPECT_EQ(header.Tipo, '4');

    Log91x zero_first = Head().End();
    // An elapsed time of 0 puts the record at the start itself, and the 900000 ms that follows
    // gives a 15-minute interval.
    zero_first.Interval(0).Value(266, 0, 1, 1, 1).End();
    zero_first.Interval(900000).Value(266, 0, 1, 1, 1).End();
    Read(zero_first);
    EXPECT_NEAR(header.Interval, 15 * kOneMinute, kMs / 2);
    EXPECT_NEAR(records[0]->Time, Start(), kMs / 2);

    Log91x long_elapsed = Head().End();
    // With a single record the interval is its own elapsed time: 90061001 ms is 86400000 (one day)
    // + 3600000 + 60000 + 1000 + 1, hence 1 + EncodeTime(1, 1, 1, 1).
    long_elapsed.Interval(90061001).Value(266, 0, 1, 1, 1).End();
    Read(long_elapsed);
    EXPECT_NEAR(header.Interval, 1 + EncodeTime(1, 1, 1, 1), kMs / 2);
}

TEST_F(Log91xTest, ScalesCarryOverToALaterFileThatLacksThem) {
    Log91x first = Head().End();
    first.Interval(1000).Value(266, 0, 2300, 2300, 2300).End();
    Read(first);
    Log91x second;
    // No Scale items here, yet 2300 still reads 230.0 and 2305 reads 230.5, because the 0.1 gain
    // from the first file carries over; the record time is 2007-03-16 00:00:00 plus 1000 ms.
    second.Header(4, 2007, 3, 16, 0, 0, 0, 0).End();
    second.Interval(1000).Value(266, 0, 2300, 2310, 2305).End();
    Read(second);
    ASSERT_EQ(Tags(records), "M");
    const auto& rms = static_cast<const Medida&>(*records[0]);
    EXPECT_FLOAT_EQ(rms.Min[0], 230.0f);
    EXPECT_FLOAT_EQ(rms.Avg[0], 230.5f);
    EXPECT_NEAR(records[0]->Time, EncodeDate(2007, 3, 16) + kOneSecond, kMs / 2);
}

TEST_F(Log91xTest, IntervalItemsFillTheirClassesAndChannels) {
    Log91x log = Head(4);
    // Two-number scales are gain then offset: item 703 on channel 1 with raw 10 gives 10 × 0.5 +
    // 1.0 = 6.0, and raw 30 gives 16.0, the thd values checked below.
    log.Scale(703, 1, 0.5f, 1.0f).Scale(272, 5, 0.01f).Scale(279, 2, 0.1f).Scale(400, 0, 1.0f);
    log.Scale(280, 0, 1.0f).Scale(280, 3, 2.0f).Scale(289, 2, 0.001f);
    log.Scale(272, 9, 99.0f).Scale(266, 8, 99.0f); // channels above 7: ignored
    log.End();
    log.Interval(60000);
    log.Value(266, 0, 2300, 2310, 2305);
    log.Value(703, 1, 10, 20, 30);
    log.Value(273, 4, 100, 200, 150);
    // The 99 gain given for channel 9 is not applied: 5002 × 0.01 = 50.02 is the frequency
    // expected below.
    log.Value(272, 9, 5000, 5001, 5002); // one triple whatever the channel
    log.Value(279, 2, 11, 12, 13);
    log.Value(279, 5, 11, 12, 13); // no unbalance class for channel 5
    log.Value(400, 0, 0, 0, 42);
    log.Value(345, 1, 0, 0, 1);
    log.Value(500, 2, 0, 0, 1);
    log.Value(280, 0, 1, 2, 3);
    log.Value(280, 3, 1, 2, 3);
    log.Value(289, 2, 0, 0, 1500);
    log.Value(271, 0, 1, 1, 1); // tags without values
    log.Value(560, 0, 1, 1, 1);
    log.Value(266, 8, 1, 1, 1); // no such record channel
    log.Value(703, 4, 1, 1, 1); // channel 4 + 4
    log.End();
    const LogRead91x read = Read(log);
    // Item 273 on channel 4 joins item 266 in the same M record instead of starting a new one, so
    // each class appears once.
    ASSERT_EQ(Tags(records), "MHFxAiaWK");
    EXPECT_EQ(read.SkippedItems, 2);

    const auto& rms = static_cast<const Medida&>(*records[0]);
    EXPECT_EQ(rms.Present, (ChannelFlags{1, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_FLOAT_EQ(rms.Min[0], 230.0f);
    // 150 × 0.01 from the channel-4 scale in Head.
    EXPECT_FLOAT_EQ(rms.Avg[4], 1.5f);
    const auto& thd = static_cast<const Distorsion&>(*records[1]);
    EXPECT_EQ(thd.Present, (ChannelFlags{0, 0, 0, 0, 0, 1, 0, 0}));
    // Item 703 read on channel 1 fills channel 5 of the thd record.
    EXPECT_FLOAT_EQ(thd.Min[5], 6.0f);
    EXPECT_FLOAT_EQ(thd.Avg[5], 16.0f);
    const auto& frequency = static_cast<const Frecuencia&>(*records[2]);
    EXPECT_FLOAT_EQ(frequency.Avg, 50.02f);
    EXPECT_EQ(frequency.Present[0], 1);
    const auto& unbalance = static_cast<const Desequilibrio&>(*records[3]);
    EXPECT_FLOAT_EQ(unbalance.Max, 1.2f);
    const auto& spectrum = static_cast<const Espectro&>(*records[4]);
    ASSERT_EQ(spectrum.Orders[0].size(), 51u);
    EXPECT_EQ(spectrum.Present[0], 1);
    for (std::size_t n = 0; n < 51; ++n)
        EXPECT_FLOAT_EQ(spectrum.Orders[0][n], n == 4 ? 42.0f : 0.0f) << n;
    EXPECT_EQ(static_cast<const Espectro&>(*records[5]).Orders[1].size(), 51u);
    EXPECT_EQ(static_cast<const Espectro&>(*records[6]).Present[2], 1);
    const auto& active = static_cast<const Medida&>(*records[7]);
    EXPECT_EQ(active.Present, (ChannelFlags{1, 0, 0, 1, 0, 0, 0, 0}));
    // Channel 3's gain of 2.0 doubles raw 3 to 6.0, while channel 0 with gain 1.0 keeps 3.
    EXPECT_FLOAT_EQ(active.Avg[3], 6.0f);
    const auto& pst = static_cast<const Pst&>(*records[8]);
    EXPECT_EQ(pst.Present[2], 1);
    // Raw 1500 × 0.001 = 1.5.
    EXPECT_FLOAT_EQ(pst.Value[2], 1.5f);
}

TEST_F(Log91xTest, PowerItemsOfTotalOnlyModesComeFromTheTotalAlone) {
    // Modes the table leaves open take every channel.
    const std::pair<int, bool> modes[] = {{3, true}, {12, true}, {4, false}, {9, false}};
    for (const auto& [mode, total_only] : modes) {
        Log91x log = Head(mode).End();
        log.Interval(1000).Value(280, 0, 1, 1, 1).Value(280, 3, 1, 1, 1).Value(712, 1, 1, 1, 1);
        log.Value(266, 1, 1, 1, 1).End();
        Read(log);
        ASSERT_FALSE(records.empty()) << mode;
        const auto& active = static_cast<const Medida&>(*records[0]);
        EXPECT_EQ(active.Tag, 'W');
        EXPECT_EQ(active.Present[0], total_only ? 0 : 1) << mode;
        EXPECT_EQ(active.Present[3], 1) << mode;
        // Modes that keep every channel also yield a '3' record between W and M.
        EXPECT_EQ(Tags(records), total_only ? "WM" : "W3M") << mode;
    }
}

TEST_F(Log91xTest, EmptyIntervalRecordAddsNothingButItsElapsedTime) {
    Log91x log = Head().End();
    // Two intervals with no items: no records, yet the 300000 ms elapsed (5 minutes) still becomes
    // the last elapsed time and the interval.
    log.Interval(0).End().Interval(300000).End();
    Read(log);
    EXPECT_TRUE(records.empty());
    EXPECT_NEAR(ReaderState91x().LastElapsed, 5 * kOneMinute, kMs / 2);
    EXPECT_NEAR(header.Interval, 5 * kOneMinute, kMs / 2);
}

TEST_F(Log91xTest, EventsLandAmongTheRecordsByTime) {
    Log91x log = Head().End();
    for (int minutes : {0, 10, 20})
        log.Interval(minutes * 60000ULL).Value(266, 0, 1, 1, 1).End();
    log.Events(10 * 60000ULL)
        .Event(261, 0, 180.5f, 40)
        .Event(261, 1, 170.0f, 60)
        .Event(266, 0, 1.0f, 1) // not an event item
        .Event(263, 2, 99.0f, 1500)
        .End();
    log.Events(30 * 60000ULL).Event(262, 3, 260.0f, 20).Event(264, 1, 12.5f, 7).End();
    log.Events(5 * 60000ULL).Event(261, 9, 1.0f, 1).End(); // no such channel
    const LogRead91x read = Read(log);
    // Events at 10 minutes sit after the record stamped exactly 10 minutes and before the
    // 20-minute one; events at 30 minutes, later than every record, go last.
    ASSERT_EQ(Tags(records), "MMDDIMPS");
    EXPECT_EQ(read.SkippedItems, 1);

    const auto& first = static_cast<const Dip&>(*records[2]);
    EXPECT_NEAR(first.Time, Start() + 10 * kOneMinute, kMs / 2);
    EXPECT_EQ(first.Channel, 0);
    EXPECT_FLOAT_EQ(first.Value, 180.5f);
    // Event durations are milliseconds: 40 becomes 40 * kMs of a day, and 1500 becomes 1.5
    // seconds.
    EXPECT_NEAR(first.Duration, 40 * kMs, kMs / 100);
    EXPECT_EQ(static_cast<const Dip&>(*records[3]).Channel, 1);
    const auto& interruption = static_cast<const Interrupcion&>(*records[4]);
    EXPECT_NEAR(interruption.Duration, 1.5 * kOneSecond, kMs / 100);
    EXPECT_EQ(interruption.Channel, 2);
    EXPECT_EQ(static_cast<const Pico&>(*records[6]).Channel, 3);
    const auto& change = static_cast<const VRT&>(*records[7]);
    EXPECT_FLOAT_EQ(change.Value, 12.5f);
    EXPECT_EQ(change.Channel, 1);
}

// The rule as stated: each event, in file order, before the first record counted from the head
// that is later than it.
RecordList InsertLiterally(RecordList records, RecordList events) {
    for (auto& event : events) {
        // The strict comparison sends an event after records of equal time, and since earlier
        // events are already in the list, equal-time events keep their file order.
        auto later = std::find_if(records.begin(), records.end(),
                                  [&](const auto& r) { return r->Time > event->Time; });
        records.insert(later, std::move(event));
    }
    return records;
}

// One record per time, all with the same tag, each time stored as a whole number of days.
RecordList Stamped(const std::vector<int>& times, char tag) {
    RecordList list;
    for (int time : times) {
        list.push_back(CreateRecord(tag));
        list.back()->Time = time;
    }
    return list;
}

// Tag followed by integer time for each record, so a mismatch shows both which record moved and
// where.
std::string Order(const RecordList& records) {
    std::string out;
    for (const auto& record : records)
        out += record->Tag + std::to_string(static_cast<int>(record->Time)) + " ";
    return out;
}

TEST(InsertEventsByTime91x, MatchesTheRuleForSortedAndUnsortedRecords) {
    // A fixed seed makes any failing round repeat with the same data.
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        // 0 to 7 records and 0 to 5 events per round; events reach time 6, later than any record
        // time (0 to 5), so the tail case is covered.
        std::vector<int> record_times(random() % 8);
        std::vector<int> event_times(random() % 6);
        for (int& t : record_times)
            t = static_cast<int>(random() % 6);
        for (int& t : event_times)
            t = static_cast<int>(random() % 7);
        // Only even rounds sort the records, so odd rounds check that the function follows the
        // rule even over unsorted records.
        if (round % 2 == 0)
            std::sort(record_times.begin(), record_times.end());
        // Events carry their file position in the tag, so equal times show their order.
        RecordList events;
        RecordList expected_events;
        for (std::size_t i = 0; i < event_times.size(); ++i) {
            // Two identical event lists because each is moved into a different consumer.
            for (RecordList* list : {&events, &expected_events}) {
                list->push_back(CreateRecord("DPIS"[i % 4]));
                list->back()->Time = event_times[i];
            }
        }
        RecordList records = Stamped(record_times, 'M');
        const RecordList expected =
            InsertLiterally(Stamped(record_times, 'M'), std::move(expected_events));
        InsertEventsByTime91x(records, std::move(events));
        EXPECT_EQ(Order(records), Order(expected)) << round;
    }
}

TEST_F(Log91xTest, FileEndingAfterTheHeaderOpensEmpty) {
    // A file ending right after the header is a successful read with no records, no truncation and
    // nothing skipped to report.
    const LogRead91x read = Read(Head().End());
    EXPECT_EQ(read.Result, LogRead91x::Status::Read);
    EXPECT_TRUE(records.empty());
    EXPECT_FALSE(read.Truncated);
    EXPECT_TRUE(SkippedText91x(read).isEmpty());
}

TEST_F(Log91xTest, CutsKeepWhatCameBeforeThemAndSaySo) {
    Log91x log = Head().End();
    log.Interval(60000).Value(266, 0, 1, 2, 3).Value(273, 4, 1, 2, 3).End();
    const std::size_t first_record_end = log.size();
    log.Interval(120000).Value(266, 0, 1, 2, 3).Value(702, 0, 1, 2, 3).End();
    const std::size_t records_end = log.size();
    log.Events(90000).Event(261, 0, 1.0f, 10).End();
    const Bytes full = log.bytes();
    const std::size_t header_end = Head().End().size();
    // Tries every prefix of the file, from empty to whole.
    for (std::size_t cut = 0; cut <= full.size(); ++cut) {
        SCOPED_TRACE(cut);
        const LogRead91x read = Read(Bytes(full.begin(), full.begin() + static_cast<long>(cut)));
        // Only prefixes shorter than the header may fail; they must leave no records.
        if (read.Result != LogRead91x::Status::Read) {
            EXPECT_LT(cut, header_end) << "only a cut in the opening items is a header error";
            EXPECT_TRUE(records.empty());
            continue;
        }
        // Whole interval records are kept; a cut inside one keeps the items read before it.
        if (cut >= first_record_end) {
            EXPECT_GE(records.size(), 1u);
        }
        if (cut >= records_end) {
            EXPECT_GE(records.size(), 2u);
        }
        // Ends at the header, at a record boundary or at the file end count as clean; any other
        // accepted cut must report Truncated.
        const bool clean = cut == header_end || cut == first_record_end || cut == records_end ||
                           cut == full.size();
        // Once the opening items are whole, every cut but those between records is one.
        EXPECT_EQ(read.Truncated, !clean);
    }
    ASSERT_EQ(Read(full).Result, LogRead91x::Status::Read);
    // The 90000 ms event (1.5 minutes) falls between the 1- and 2-minute records, and item 702
    // adds the H record after the second M.
    EXPECT_EQ(Tags(records), "MDMH");
}

TEST_F(Log91xTest, SkippedItemsAreSaidOnceThroughTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Data1.dat"));
    Log91x log = Head().End();
    // Channels 9 and 10 are not record channels, and the event on channel 12 is not either; with
    // them the file holds 3 skipped items.
    log.Interval(1000).Value(266, 9, 1, 1, 1).Value(266, 10, 1, 1, 1).Value(266, 0, 1, 1, 1).End();
    log.Events(1000).Event(261, 12, 1.0f, 1).End();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(log.bytes().data()), static_cast<qint64>(log.size()));
    file.close();
    ScriptedPrompts prompts;
    prompts.ExpectMessage(PromptButton::Ok);
    // A file with skipped items still opens (1), with one message counting all 3 instead of one
    // per item.
    EXPECT_EQ(ReadLogFile91x(path, records, header), 1);
    ASSERT_EQ(prompts.prompts.size(), 1u);
    EXPECT_TRUE(prompts.prompts[0].text.contains(QLatin1String("3 items")));
    EXPECT_EQ(Tags(records), "M");
}

} // namespace
} // namespace senvora::decoders
