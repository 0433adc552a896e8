// When the framed downloads (718 and 6290) send a request again and when they give up, on the
// test clock: time-outs in a row of one request end the download, any reply clears that count,
// and a line that never brings a reply of use ends after the time limit.
#include "link/framed_retry.h"
#include "link/protocolo_6290.h"
#include "link/protocolo_718.h"
#include "tests/link/conversation_fixture.h"
#include "tests/sim/framed_instruments.h"

#include <gtest/gtest.h>

#include <memory>

namespace senvora::sim {
namespace {

using Kind = DownloadFailure::Kind;

// One download of a 718 (twelve records: two batches and two singles, one screen) or a 6290
// (six records, a screen, a thumbnail, two curves) from its simulator.
struct FramedRun : Conversation {
    Sim718 clamp;
    Sim6290 logger;
    FramedSim* sim = nullptr;
    std::unique_ptr<ProtocoloFramed> download;
    std::vector<bool> retrying;

    explicit FramedRun(char instrument) {
        if (instrument == '3') {
            clamp.areas[0] = 1;
            clamp.SetRecords(12, 0);
            clamp.SetScreens(1);
            sim = &clamp;
            download = std::make_unique<Protocolo718>(clock);
        } else {
            logger.records = 6;
            logger.screens = 1;
            logger.thumbnails = 1;
            logger.curves = 2;
            sim = &logger;
            download = std::make_unique<Protocolo6290>(clock);
        }
        peer.SetInstrument(sim);
        Attach(*download);
        download->OnRetrying = [this](bool on) { retrying.push_back(on); };
    }
    QByteArray Image() const {
        return QByteArray(reinterpret_cast<const char*>(download->Image.data()),
                          qsizetype(download->Image.size()));
    }
    QByteArray ExpectedImage() const {
        return sim == &clamp ? clamp.ExpectedImage() : logger.ExpectedImage();
    }
    int Sent(const QByteArray& line) const {
        return int(std::count(sim->lines.begin(), sim->lines.end(), line));
    }
    // When the line first went out.
    std::int64_t FirstSent(const QByteArray& line) const {
        const auto at = std::find(peer.writes.begin(), peer.writes.end(), line + "\r");
        return at == peer.writes.end() ? -1
                                       : peer.write_times[std::size_t(at - peer.writes.begin())];
    }
};

struct RetryCase {
    const char* name;
    char instrument;
    void (*fault)(FramedFaults&);
    QByteArray line; // the request the fault hits
    int completion;  // the instrument's code, or kConversationFailed
    Kind failure;
    int sends;                   // how often the line went out; 0: not counted
    std::int64_t min_ms, max_ms; // the end, counted from the line's first send
};

constexpr int kWait718 = Protocolo718::kWait;
constexpr int kWait6290 = Protocolo6290::kWait;
// The first wait, then one second for each resend until the fifth goes unanswered.
constexpr std::int64_t kStall718 = kWait718 + 4 * 1000;
constexpr std::int64_t kStall6290 = kWait6290 + 4 * 1000;
constexpr std::int64_t kNoUse = FramedRetry::kNoUsefulReplyMs;

TEST(FramedRetry, EachDownloadEndsByItsRetryRules) {
    const RetryCase cases[] = {
        {"718 stalls mid-records", '3', [](FramedFaults& f) { f.silent_from = "{250,rec,rec5"; },
         "{250,rec,rec5,rec9}", kConversationFailed, Kind::kNoAnswer, 5, kStall718, kStall718 + 10},
        {"6290 stalls mid-records", 'F', [](FramedFaults& f) { f.silent_from = "{102,rec,rec3}"; },
         "{102,rec,rec3}", kConversationFailed, Kind::kNoAnswer, 5, kStall6290, kStall6290 + 10},
        // Four time-outs on one request, then a reply, then four more on the next: each reply
        // clears the count, so eight time-outs in all do not end the download.
        {"718 stalls twice, each time within the limit", '3',
         [](FramedFaults& f) {
             f.unanswered["{250,rec,rec5,rec9}"] = 4;
             f.unanswered["{250,rec,rec10}"] = 4;
         },
         "{250,rec,rec5,rec9}", '3', Kind::kNoAnswer, 5, 0, 60'000},
        {"6290 stalls twice, each time within the limit", 'F',
         [](FramedFaults& f) {
             f.unanswered["{102,rec,rec2}"] = 4;
             f.unanswered["{102,rec,rec3}"] = 4;
         },
         "{102,rec,rec2}", 'F', Kind::kNoAnswer, 5, 0, 60'000},
        // Replies keep coming, so the count of time-outs never grows: the time limit ends it.
        {"718 block always fails its check", '3',
         [](FramedFaults& f) { f.bad_crc["{250,rec,rec10}"] = FramedFaults::kAlways; },
         "{250,rec,rec10}", kConversationFailed, Kind::kBadCheck, 0, kNoUse, kNoUse + kWait718},
        {"6290 block always fails its check", 'F',
         [](FramedFaults& f) { f.bad_crc["{102,rec,rec3}"] = FramedFaults::kAlways; },
         "{102,rec,rec3}", kConversationFailed, Kind::kBadCheck, 0, kNoUse, kNoUse + kWait6290},
        {"6290 refuses a record for good", 'F',
         [](FramedFaults& f) {
             f.short_answer["{102,rec,rec1}"] = {"{fail}", FramedFaults::kAlways};
         },
         "{102,rec,rec1}", kConversationFailed, Kind::kUnusable, 0, kNoUse, kNoUse + kWait6290},
        // A damaged reply after four silences clears their count: only the time limit ends it.
        {"6290 falls silent four times, then sends only bad blocks", 'F',
         [](FramedFaults& f) {
             f.unanswered["{102,rec,rec3}"] = 4;
             f.bad_crc["{102,rec,rec3}"] = FramedFaults::kAlways;
         },
         "{102,rec,rec3}", kConversationFailed, Kind::kBadCheck, 0, kNoUse, kNoUse + kWait6290},
    };
    for (const RetryCase& c : cases) {
        SCOPED_TRACE(c.name);
        FramedRun run(c.instrument);
        c.fault(run.sim->faults);
        run.download->Start();
        ASSERT_TRUE(run.RunToEnd(120'000));
        EXPECT_EQ(run.completions, std::vector<int>{c.completion});
        const std::int64_t took = run.clock.ElapsedMilliseconds() - run.FirstSent(c.line);
        EXPECT_GE(took, c.min_ms);
        EXPECT_LE(took, c.max_ms);
        if (c.sends > 0) {
            EXPECT_EQ(run.Sent(c.line), c.sends);
        }
        if (c.completion == kConversationFailed) {
            EXPECT_EQ(run.download->Failure().kind, c.failure);
            EXPECT_EQ(run.Count("Too many retries"), 1);
            ASSERT_FALSE(run.retrying.empty());
            EXPECT_TRUE(run.retrying.back());
        } else {
            EXPECT_EQ(run.Image(), run.ExpectedImage());
            EXPECT_EQ(std::count(run.retrying.begin(), run.retrying.end(), true), 8);
            ASSERT_FALSE(run.retrying.empty());
            EXPECT_FALSE(run.retrying.back()); // the status ends with the reply
        }
        EXPECT_FALSE(run.session.Timer().IsActive());
    }
}

} // namespace
} // namespace senvora::sim
