/*
 * Drives Protocolo6290 against the framed simulator Sim6290 through the shared conversation
 * fixture, then checks the image it builds, the lines the simulator hears and how each download
 * ends. Each test sets the simulator's layout or faults before Start and runs the clock with
 * RunToEnd. It then compares Image with the simulator's ExpectedImage, or reads Failure() for the
 * kind of end and the announced size.
 */
#include "link/protocolo_6290.h"
#include "tests/link/conversation_fixture.h"
#include "tests/sim/framed_instruments.h"

#include <gtest/gtest.h>

namespace senvora::sim {
namespace {

// The constructor connects the simulator to the peer and attaches the protocol, so a test only
// sets simulator fields and calls Start.
struct Logger : Conversation {
    Sim6290 sim;
    Protocolo6290 logger{clock};
    Logger() {
        peer.SetInstrument(&sim);
        Attach(logger);
    }
    // Copies the protocol's byte vector into a QByteArray, so it can be compared with
    // ExpectedImage and indexed byte by byte.
    QByteArray Image() const {
        return QByteArray(reinterpret_cast<const char*>(logger.Image.data()),
                          qsizetype(logger.Image.size()));
    }
    // Counts how often the simulator heard exactly this request line; a line asked again after a
    // fault counts twice.
    int Heard(const QByteArray& line) const {
        return int(std::count(sim.lines.begin(), sim.lines.end(), line));
    }
};

TEST(Logger6290, TheExampleLayout) {
    Logger conv;
    conv.sim.thumbnails = 2;
    conv.sim.screens = 3;
    conv.sim.records = 10;
    conv.logger.Start();
    ASSERT_TRUE(conv.RunToEnd());
    EXPECT_EQ(conv.completions, std::vector<int>{'F'});
    const QByteArray image = conv.Image();
    // Reads four image bytes at an offset as a little-endian 32-bit value, lowest byte first.
    const auto u32 = [&](int at) {
        return std::uint32_t(std::uint8_t(image[at])) |
               std::uint32_t(std::uint8_t(image[at + 1])) << 8 |
               std::uint32_t(std::uint8_t(image[at + 2])) << 16 |
               std::uint32_t(std::uint8_t(image[at + 3])) << 24;
    };
    // These fields of the image built for 2 thumbnails, 3 screens and 10 records are pinned to
    // fixed values before the whole image is compared.
    EXPECT_EQ(u32(6), 46u);
    EXPECT_EQ(u32(12), 1470u);
    EXPECT_EQ(u32(18), 3606u);
    EXPECT_EQ(u32(26), 3698u);
    EXPECT_EQ(u32(34), 0u);
    EXPECT_EQ(image, conv.sim.ExpectedImage());
    // In this layout curve 0 is never requested.
    EXPECT_EQ(conv.Heard("{102,rec,crv0}"), 0);
    EXPECT_EQ(conv.progress.back().Percent, 100);
}

struct ModeCase {
    std::int16_t type;
    std::int32_t size;
    int stride;
};

// Each case pairs a record type with the record size and curve stride the simulator stores for it;
// type 16 has size 0.
TEST(Logger6290, RecordTypesWithCurvesPackTheirCurves) {
    for (const ModeCase& c :
         {ModeCase{4, 22, 12}, ModeCase{5, 22, 8}, ModeCase{7, 484, 16}, ModeCase{16, 0, 16}}) {
        SCOPED_TRACE(c.type);
        Logger conv;
        conv.sim.record_type = c.type;
        conv.sim.record_size = c.size;
        conv.sim.curve_stride = c.stride;
        conv.sim.records = 4;
        conv.sim.curves = 3;
        conv.sim.screens = 1;
        conv.logger.Start();
        ASSERT_TRUE(conv.RunToEnd());
        EXPECT_EQ(conv.Image(), conv.sim.ExpectedImage());
        EXPECT_EQ(conv.Heard("{102,rec,rec3}"), 1); // type 16 asks although nothing is stored
        // With three curves, the last one, crv2, is asked for exactly once.
        EXPECT_EQ(conv.Heard("{102,rec,crv2}"), 1);
    }
}

struct FaultCase {
    const char* name;
    void (*apply)(FramedFaults&);
    const char* repeated; // the line asked twice
};

// Each case bends one thing in the simulator's answers. The download must still end with 'F' and
// the same image, and a line whose first answer is spoiled is asked exactly twice.
TEST(Logger6290, FaultsEndInTheSameImage) {
    const FaultCase cases[] = {
        {"bytewise", [](FramedFaults& f) { f.piece_bytes = 1; }, nullptr},
        {"noise", [](FramedFaults& f) { f.noise = "\r\n\x7f junk"; }, nullptr},
        {"record crc", [](FramedFaults& f) { f.bad_crc["{102,rec,rec3}"] = 1; }, "{102,rec,rec3}"},
        {"screen crc", [](FramedFaults& f) { f.bad_crc["{102,rec,scr0}"] = 1; }, "{102,rec,scr0}"},
        {"thumbnail crc", [](FramedFaults& f) { f.bad_crc["{102,rec,thu1}"] = 1; },
         "{102,rec,thu1}"},
        {"config crc", [](FramedFaults& f) { f.bad_crc["{102,rec,hdr1}"] = 1; }, "{102,rec,hdr1}"},
        {"directory crc", [](FramedFaults& f) { f.bad_crc["{100,dir,}"] = 1; }, "{100,dir,}"},
        {"record fail",
         [](FramedFaults& f) {
             // The first answer to this record is a fail reply; the request that follows gets the
             // record.
             f.short_answer["{102,rec,rec2}"] = {"{fail}", 1};
         },
         "{102,rec,rec2}"},
        {"silent wake once",
         [](FramedFaults& f) {
             // The empty key is the wake-up: its first answer is wrong, so the wake-up goes out
             // twice.
             f.short_answer[""] = {"{x}", 1};
         },
         ""},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        Logger conv;
        conv.sim.thumbnails = 2;
        conv.sim.screens = 1;
        conv.sim.records = 5;
        conv.sim.curves = 2;
        c.apply(conv.sim.faults);
        conv.logger.Start();
        ASSERT_TRUE(conv.RunToEnd());
        EXPECT_EQ(conv.completions, std::vector<int>{'F'});
        EXPECT_EQ(conv.Image(), conv.sim.ExpectedImage());
        if (c.repeated != nullptr) {
            EXPECT_EQ(conv.Heard(c.repeated), 2);
        }
    }
}

TEST(Logger6290, BusyCompletesWithAnEmptyImage) {
    Logger conv;
    // One busy reply to the directory is enough to end the download. It still completes with 'F'
    // but holds no image, and the log names the mode to change to, once.
    conv.sim.faults.short_answer["{100,dir,}"] = {"{busy}", 1};
    conv.logger.Start();
    ASSERT_TRUE(conv.RunToEnd());
    EXPECT_EQ(conv.completions, std::vector<int>{'F'});
    EXPECT_TRUE(conv.logger.Image.empty());
    EXPECT_EQ(conv.Count("Instrument busy (Run mode). Please change to Hold mode"), 1);
}

TEST(Logger6290, SilenceFromTheWakeUpOrTheHeaderEndsAfterFiveRequests) {
    // Silence begins either at the wake-up or at the first header request. In both cases that
    // request goes out five times, the conversation fails as kNoAnswer, and the session's timer is
    // left off.
    for (const char* from : {"", "{102,rec,hdr1}"}) {
        SCOPED_TRACE(from);
        Logger conv;
        conv.sim.records = 1;
        conv.sim.faults.silent_from = from;
        conv.sim.answer_wake = *from != '\0'; // "": no answer to the wake-up
        conv.logger.Start();
        ASSERT_TRUE(conv.RunToEnd());
        EXPECT_EQ(conv.completions, std::vector<int>{kConversationFailed});
        EXPECT_EQ(conv.logger.Failure().kind, DownloadFailure::Kind::kNoAnswer);
        EXPECT_EQ(conv.Heard(from), 5);
        EXPECT_FALSE(conv.session.Timer().IsActive());
    }
}

TEST(Logger6290, AShortDirectoryIsAskedAgainUntilTheTimeLimit) {
    Logger conv;
    conv.sim.short_directory_bytes = 30;
    conv.logger.Start();
    // Short directory replies never satisfy the protocol: 100 ms before the no-useful-reply limit
    // it is still asking and has asked at least five times. Within the next second it fails as
    // kUnusable with no image.
    EXPECT_FALSE(conv.RunToEnd(FramedRetry::kNoUsefulReplyMs - 100));
    EXPECT_GE(conv.Heard("{100,dir,}"), 5);
    ASSERT_TRUE(conv.RunToEnd(1000));
    EXPECT_EQ(conv.completions, std::vector<int>{kConversationFailed});
    EXPECT_EQ(conv.logger.Failure().kind, DownloadFailure::Kind::kUnusable);
    EXPECT_TRUE(conv.logger.Image.empty());
}

TEST(Logger6290, AHugeRecordCountIsRefusedWithTheAnnouncedSize) {
    Logger conv;
    // With type 7's 484-byte records, this count overflows 32 bits, so the announced size must be
    // computed wide and reported.
    conv.sim.records = 0xFFFFFFFFu;
    conv.sim.record_type = 7;
    conv.logger.Start();
    ASSERT_TRUE(conv.RunToEnd());
    EXPECT_EQ(conv.completions, std::vector<int>{kConversationFailed});
    EXPECT_EQ(conv.logger.Failure().kind, DownloadFailure::Kind::kImpossibleSize);
    // The header, the configuration block and 4,294,967,295 records of 484 bytes.
    EXPECT_EQ(conv.logger.Failure().announced_bytes, 46u + 92u + 484u * 0xFFFFFFFFull);
    EXPECT_TRUE(conv.logger.Image.empty());
    // The download is refused from the directory alone, so no header is requested.
    EXPECT_EQ(conv.Heard("{102,rec,hdr1}"), 0);
}

TEST(Logger6290, LayoutIsComputedInSixtyFourBits) {
    // A bare 46-byte header: byte 16 picks the record type, and bytes 22 to 24 hold the record
    // count, low byte first.
    std::array<std::uint8_t, 46> header{};
    header[16] = 7; // 484-byte records
    header[22] = 0x00;
    header[23] = 0x00;
    header[24] = 0x90; // R = 0x00900000: 4.3 GB of records wrap in 32 bits
    // 0x00900000 is 9,437,184 records; times 484 that is 4,567,597,056 bytes, past 2^32, so the
    // layout is refused.
    EXPECT_FALSE(Protocolo6290::LayoutImage(header).has_value());
    header[24] = 0x01; // 65536 records fit
    const auto layout = Protocolo6290::LayoutImage(header);
    ASSERT_TRUE(layout.has_value());
    // With 65536 records: 138 + 484 × 65536 = 31,719,562 bytes.
    EXPECT_EQ(layout->length, 46u + 92u + 484u * 65536u);
    header[16] = 99; // no size: records take no room
    // Type 99 has no record size, so only the 46-byte header and the 92-byte configuration block
    // remain: 138 bytes.
    EXPECT_EQ(Protocolo6290::LayoutImage(header)->length, 138u);
}

} // namespace
} // namespace senvora::sim
