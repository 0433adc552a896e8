/*
 * Runs Protocolo718 against the simulated Sim718 instrument through the shared Conversation
 * fixture, and checks the requests it sends, the image it builds and how it ends. Each test sets
 * the simulator's areas, records and screens, and may set sim.faults. It then calls Start and lets
 * RunToEnd advance the fake clock until the conversation finishes. Most tests compare clamp.Image
 * with the simulator's ExpectedImage. Some also pin the exact request sequence: directory, area
 * header, record batches and single records, screens, then end.
 */
#include "link/protocolo_718.h"
#include "tests/link/conversation_fixture.h"
#include "tests/sim/framed_instruments.h"

#include <gtest/gtest.h>

namespace senvora::sim {
namespace {

// Points the peer at the simulator and attaches the protocol to the session. It also keeps every
// area-choice callback, so tests can check how often the question came and which areas it offered.
struct Clamp : Conversation {
    Sim718 sim;
    Protocolo718 clamp{clock};
    std::vector<std::array<bool, 3>> area_questions;
    Clamp() {
        peer.SetInstrument(&sim);
        Attach(clamp);
        clamp.OnChooseArea = [this](bool a, bool b, bool c) {
            area_questions.push_back({a, b, c});
        };
    }
    // Copies the byte image into a QByteArray so it compares directly with ExpectedImage and can
    // be sliced with left and mid.
    QByteArray Image() const {
        return QByteArray(reinterpret_cast<const char*>(clamp.Image.data()),
                          qsizetype(clamp.Image.size()));
    }
    // Returns every line the simulator heard, in sending order, so tests can index single
    // requests.
    std::vector<QByteArray> Requests() const {
        std::vector<QByteArray> out;
        for (const QByteArray& line : sim.lines)
            out.push_back(line);
        return out;
    }
};

// A named change to the simulator's fault settings. It is applied before Start, so it acts from
// the first request on.
struct FaultCase {
    const char* name;
    void (*apply)(FramedFaults&);
};

TEST(Clamp718, TwelveRecordsInTwoBatchesAndTwoSinglesUnderEachFault) {
    // Each case disturbs one part of the exchange: the size of delivered pieces, stray bytes, a
    // bad checksum on one named request, a batch cut short, or the end request's answer. The same
    // twelve-record download must still complete each time.
    const FaultCase cases[] = {
        {"clean", [](FramedFaults&) {}},
        {"bytewise", [](FramedFaults& f) { f.piece_bytes = 1; }},
        {"pieces of 7", [](FramedFaults& f) { f.piece_bytes = 7; }},
        {"noise", [](FramedFaults& f) { f.noise = QByteArray("\x00\xff\r\n~", 5); }},
        {"bad screen crc", [](FramedFaults& f) { f.bad_crc["{250,rec,scr2}"] = 1; }},
        {"third frame of a batch bad",
         [](FramedFaults& f) {
             // The bad checksum on the first batch, together with bad_frame 2, hits that batch's
             // third frame, as the case name says.
             f.bad_crc["{250,rec,rec0,rec4}"] = 1;
             f.bad_frame = 2;
         }},
        {"four of five frames",
         [](FramedFaults& f) { f.drop_last_frame["{250,rec,rec5,rec9}"] = 1; }},
        {"header crc", [](FramedFaults& f) { f.bad_crc["{250,hdr,rec1,hdr1}"] = 2; }},
        {"directory crc", [](FramedFaults& f) { f.bad_crc["{100,dir,}"] = 1; }},
        {"end unanswered once",
         [](FramedFaults& f) {
             // Only the answer to the end request is changed, and only once.
             f.short_answer["{250,end,}"] = {"{x}", 1};
         }},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh conversation per case, so faults, logs and counters never carry over between
        // cases.
        Clamp conv;
        conv.sim.areas[0] = 1;
        conv.sim.SetRecords(12, 0);
        conv.sim.SetScreens(2);
        c.apply(conv.sim.faults);
        conv.clamp.Start();
        ASSERT_TRUE(conv.RunToEnd());
        // '3' is the completion code for this instrument; the identification tests report the same
        // code when the probe finds it.
        EXPECT_EQ(conv.completions, std::vector<int>{'3'});
        EXPECT_EQ(conv.Image(), conv.sim.ExpectedImage());
        // Progress must still reach 100 percent when resends were needed.
        EXPECT_EQ(conv.progress.back().Percent, 100);
    }
}

TEST(Clamp718, RequestsOfAClean12RecordDownload) {
    Clamp conv;
    conv.sim.areas[0] = 1;
    conv.sim.SetRecords(12, 3);
    conv.sim.SetScreens(1);
    conv.clamp.Start();
    ASSERT_TRUE(conv.RunToEnd());
    // Twelve records give: the directory, the header of area 1, two five-record batches (rec0–rec4
    // and rec5–rec9), rec10 and rec11 one at a time, the single screen, and end last.
    EXPECT_EQ(conv.Requests(),
              (std::vector<QByteArray>{"{100,dir,}", "{250,hdr,rec1,hdr1}", "{250,rec,rec0,rec4}",
                                       "{250,rec,rec5,rec9}", "{250,rec,rec10}", "{250,rec,rec11}",
                                       "{250,rec,scr1}", "{250,end,}"}));
    EXPECT_EQ(conv.Image(), conv.sim.ExpectedImage());
    // The instrument ID line is logged exactly once per download.
    EXPECT_EQ(conv.Count("Inst. ID=SIM718-1"), 1);
}

// With seven records the first batch is rec0–rec4. A bad third frame keeps frames 0 and 1, so the
// fourth request resumes at rec2 instead of fetching the whole batch again.
TEST(Clamp718, AThirdBadFrameOfABatchKeepsTheFirstTwo) {
    Clamp conv;
    conv.sim.areas[1] = 1;
    conv.sim.SetRecords(7, 0);
    conv.sim.faults.bad_crc["{250,rec,rec0,rec4}"] = 1;
    conv.sim.faults.bad_frame = 2;
    conv.clamp.Start();
    ASSERT_TRUE(conv.RunToEnd());
    EXPECT_EQ(conv.Requests()[3], "{250,rec,rec2}"); // goes on at the third
    EXPECT_EQ(conv.Image(), conv.sim.ExpectedImage());
}

// With no area holding data, only the directory, one request per screen and the end go out. The
// image is a 20-byte head plus 1688 bytes per screen. Example: two screens give 20 + 2×1688 = 3396
// bytes and four requests.
TEST(Clamp718, NoAreaWithDataGivesTheTwentyByteHeadThenScreens) {
    for (int screens : {0, 2}) {
        Clamp conv;
        conv.sim.SetScreens(screens);
        conv.clamp.Start();
        ASSERT_TRUE(conv.RunToEnd());
        EXPECT_EQ(conv.Image(), conv.sim.ExpectedImage());
        EXPECT_EQ(conv.clamp.Image.size(), 20u + 1688u * std::size_t(screens));
        EXPECT_EQ(conv.Requests().back(), "{250,end,}");
        EXPECT_EQ(conv.Requests().size(), 2u + std::size_t(screens));
    }
}

// The image is asserted first, so the head checks run only on a correct image. Kind 6, given 994
// as its third value, has head bytes 16–25 zero. For the other kinds, bytes 24–25 are zero for
// kinds 0 and 1 but not for kind 4.
TEST(Clamp718, KindSixAndKindsZeroOneZeroTheirHeadBytes) {
    for (std::uint16_t kind : {0, 1, 4, 6}) {
        Clamp conv;
        conv.sim.areas[2] = 1;
        conv.sim.SetRecords(2, kind, kind == 6 ? 994 : 78);
        conv.clamp.Start();
        ASSERT_TRUE(conv.RunToEnd());
        ASSERT_EQ(conv.Image(), conv.sim.ExpectedImage());
        const QByteArray head = conv.Image().left(26);
        if (kind == 6)
            EXPECT_EQ(head.mid(16, 10), QByteArray(10, '\0'));
        else
            EXPECT_EQ(head.mid(24, 2) == QByteArray(2, '\0'), kind <= 1) << kind;
    }
}

// Two areas with data, or area 1 holding two recordings, raise OnChooseArea exactly once. Only the
// areas holding data are offered.
TEST(Clamp718, SeveralRecordingsAskForTheAreaAndFetchTheChosenOne) {
    struct Case {
        std::uint16_t a1, a2, a3;
        std::array<bool, 3> offered;
    };
    for (const Case& c :
         {Case{1, 1, 0, {true, true, false}}, Case{2, 0, 0, {true, false, false}}}) {
        Clamp conv;
        conv.sim.areas[0] = c.a1;
        conv.sim.areas[1] = c.a2;
        conv.sim.areas[2] = c.a3;
        conv.sim.SetRecords(3, 0);
        conv.clamp.Start();
        // Five seconds pass with nothing sent: while the question is open, no request goes out and
        // no time-out fires. Only the directory line was sent.
        conv.clock.Advance(5000); // no request, no time-out while the question is open
        ASSERT_EQ(conv.area_questions.size(), 1u);
        EXPECT_EQ(conv.area_questions[0], c.offered);
        EXPECT_EQ(conv.sim.lines.size(), 1u);
        // Chooses area 2 when it holds data, otherwise area 1. The header request that follows
        // names the chosen area.
        conv.clamp.StartAreaDownload(c.a2 ? 2 : 1);
        ASSERT_TRUE(conv.RunToEnd());
        EXPECT_EQ(conv.Requests()[2], c.a2 ? "{250,hdr,rec2,hdr1}" : "{250,hdr,rec1,hdr1}");
        EXPECT_EQ(conv.Image(), conv.sim.ExpectedImage());
    }
}

// Area index 3, requested as recC, is fetched at once even though area 1 holds two recordings, and
// no question is raised.
TEST(Clamp718, TheConcatenatedAreaIsFetchedWhateverTheOthers) {
    Clamp conv;
    conv.sim.areas[0] = 2;
    conv.sim.areas[3] = 1;
    conv.sim.SetRecords(1, 0);
    conv.clamp.Start();
    ASSERT_TRUE(conv.RunToEnd());
    EXPECT_EQ(conv.Requests()[1], "{250,hdr,recC,hdr1}");
    EXPECT_TRUE(conv.area_questions.empty());
}

// A directory reply that is too short is asked for again. The conversation then fails as kUnusable
// and leaves the image empty.
TEST(Clamp718, ShortDirectoryIsRequestedAgainThenFails) {
    Clamp conv;
    conv.sim.short_directory = true;
    conv.clamp.Start();
    ASSERT_TRUE(conv.RunToEnd());
    EXPECT_EQ(conv.completions, std::vector<int>{kConversationFailed});
    EXPECT_EQ(conv.clamp.Failure().kind, DownloadFailure::Kind::kUnusable);
    EXPECT_TRUE(conv.clamp.Image.empty());
}

// An end request that is never answered is sent five times in all. The download still completes
// with '3' and the full image.
TEST(Clamp718, AnUnansweredEndStillCompletesWithTheImage) {
    Clamp conv;
    conv.sim.SetScreens(1);
    conv.sim.answer_end = false;
    conv.clamp.Start();
    ASSERT_TRUE(conv.RunToEnd());
    EXPECT_EQ(conv.completions, std::vector<int>{'3'});
    EXPECT_EQ(conv.Image(), conv.sim.ExpectedImage());
    EXPECT_EQ(std::count(conv.sim.lines.begin(), conv.sim.lines.end(), "{250,end,}"), 5);
}

} // namespace
} // namespace senvora::sim
