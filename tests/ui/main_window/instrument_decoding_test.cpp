/*
 * Tests how a downloaded instrument image becomes a DataSet and what the user is told about it.
 * The 6290 images are built with image6290::Build from a Description, so each test can plant
 * invalid dates or settings and see what the decoders keep and skip. DecodeDownloadedImage is
 * given the decoders as functions and returns a DecodeOutcome, whose result and message the tests
 * read. ScriptedPrompts answers the 718 decoder's prompts. DecodeReportMessage turns a
 * DecodeReport into the text shown to the user.
 */
#include "ui/main_window/instrument_decoding.h"

#include "tests/support/scripted_prompts.h"
#include "tools/image_builder_6290.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace senvora {
namespace {

// Of four records, the second gets month 13 and the third hour 25. The two valid ones decode into
// four records. The one message counts the two that were skipped.
TEST(InstrumentDecoding, A6290ImageBecomesADataSetWithOneMessageForWhatWasSkipped) {
    image6290::Description d;
    d.settings.voltage_range = 40; // 220 V
    d.settings.dip_code = 14;
    for (int second = 0; second < 4; ++second) {
        image6290::Record r;
        r.stamp.second = second;
        r.Set(0, {17600, 17600, 17600});
        d.records.push_back(r);
    }
    d.records[1].stamp.month = 13;
    d.records[2].stamp.hour = 25;

    // The header comes in with a client name and code 'F'. Decoding must keep the client name and
    // fill VNom and Dip from the image's settings.
    DataSet set;
    Configuration& header = set.Header;
    RecordList& records = set.Records;
    header.Tipo = 'F';
    header.Client = "site";
    // Offset 0 is passed, together with the stream decoder and the image decoder for
    // DecodeDownloadedImage to choose from.
    const DecodeOutcome outcome = DecodeDownloadedImage(set, image6290::Build(d), 0,
                                                        DecodeRecordStream, DecodeInstrumentImage);
    ASSERT_EQ(outcome.result, HandOverDecode::Decoded);
    EXPECT_EQ(records.size(), 4u); // two records of 'M' and 'F'
    EXPECT_EQ(header.Client, "site");
    EXPECT_EQ(header.VNom, 220.0f);
    EXPECT_EQ(header.Dip[0], 208);
    EXPECT_EQ(outcome.message, "Parts of the download could not be decoded:\n"
                               "2 records with an impossible date or time were skipped.");

    // A clean image says nothing; one without a nominal voltage closes with the reason.
    d.records.resize(1);
    // The same set is reused, so its records are emptied before each decode and every outcome
    // starts from an empty list, as the first did.
    records.clear();
    EXPECT_TRUE(DecodeInstrumentImage(set, image6290::Build(d)).message.isEmpty());
    // A voltage range of 7 leaves no nominal voltage. The outcome is NothingDecoded, with a
    // message that names the damaged configuration block.
    d.settings.voltage_range = 7;
    records.clear();
    const DecodeOutcome damaged = DecodeInstrumentImage(set, image6290::Build(d));
    EXPECT_EQ(damaged.result, HandOverDecode::NothingDecoded);
    EXPECT_TRUE(damaged.message.contains("configuration block is damaged"));
}

// Two hundred zero bytes are offered under each code. A known code that finds nothing gives
// NothingDecoded, and 'Q' gives NotDecoded. No case adds records or a message.
TEST(InstrumentDecoding, OutcomeByInstrumentCode) {
    const std::vector<std::uint8_t> not_an_image(200, 0);
    struct Case {
        char code;
        HandOverDecode result;
        bool message;
    } cases[] = {
        {'F', HandOverDecode::NothingDecoded, false}, // not a 6290 image: closes silently
        {'3', HandOverDecode::NothingDecoded, false}, // no record, no screen: closes
        {'Q', HandOverDecode::NotDecoded, false},
    };
    // The 718 decoder says that its vendor library is missing, as it always is outside tests.
    ScriptedPrompts prompts;
    // Two Ok prompts, one for each vendor library line the 718 decoder shows.
    prompts.ExpectMessage(PromptButton::Ok);
    prompts.ExpectMessage(PromptButton::Ok);
    for (const Case& c : cases) {
        DataSet set;
        set.Header.Tipo = c.code;
        // A reference kept so each case checks that its own set gained no records.
        const RecordList& records = set.Records;
        const DecodeOutcome outcome = DecodeInstrumentImage(set, not_an_image);
        EXPECT_EQ(outcome.result, c.result) << c.code;
        EXPECT_EQ(!outcome.message.isEmpty(), c.message) << c.code;
        EXPECT_TRUE(records.empty()) << c.code;
    }
}

// An empty report gives an empty message. Four issues give a heading line plus one line each.
TEST(InstrumentDecoding, ReportMessageListsEachIssueOnce) {
    decoders::DecodeReport report;
    EXPECT_TRUE(DecodeReportMessage(report).isEmpty());
    report.Add(decoders::DecodeIssue::EventWithoutSamples, 3);
    report.Add(decoders::DecodeIssue::ModeMismatch);
    report.Add(decoders::DecodeIssue::RecordsPastEnd, 12);
    report.Add(decoders::DecodeIssue::ScreensOverMemoryBound, 40000);
    // The lines come in the message's own order, not the order of Add: the mode mismatch first,
    // then 12 records past the end, 3 events without samples and 40000 screens.
    const QStringList lines = DecodeReportMessage(report).split('\n');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[1].contains("different recording modes"));
    EXPECT_EQ(lines[2], "12 records lie beyond the end of the download.");
    EXPECT_TRUE(lines[3].startsWith("3 dips or swells"));
    EXPECT_TRUE(lines[4].startsWith("40000 screens were left out"));
}

} // namespace
} // namespace senvora
