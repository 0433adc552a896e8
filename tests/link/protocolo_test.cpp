/*
 * Tests the Protocolo base class and LinkSession through FourByteProtocol, a minimal conversation
 * that sends "Q" and completes when four bytes arrive. The Protocolo tests cover speed and percent
 * arithmetic, which fields AttachCallbacks clears, and the pumped wait. The LinkSession tests
 * cover timer intervals, the block size handed to Receive, purge before send, unexpected data,
 * port loss and the retry limit.
 */
#include "link/protocolo.h"
#include "tests/link/conversation_fixture.h"

#include <gtest/gtest.h>

namespace senvora::sim {
namespace {

// A function-local static, so the category is built once, on first use. The function itself is
// handed to Protocolo.
const QLoggingCategory& TestCategory() {
    static const QLoggingCategory category("senvora.link.test", QtWarningMsg);
    return category;
}

// The smallest conversation: "Q" answered by four bytes, resent up to three times.
class FourByteProtocol : public Protocolo {
public:
    explicit FourByteProtocol(LinkClock& clock) : Protocolo(clock, TestCategory) { Reset(); }
    // Returns until at least ExpectedLength bytes are stored. It then stops the timer, adds the
    // bytes to TotalBytes and completes with 'q'.
    void Receive(const char* bytes, std::size_t count) override {
        if (!AppendReceived(bytes, count) || Received < ExpectedLength)
            return;
        TerminateReceived();
        SetTimer(false, 1000);
        TotalBytes += Received;
        Complete('q');
    }
    // Clears Retries and the receive state before the first send. The 3000 ms timer is this
    // command's own wait.
    void Start() override {
        LastCommand = "Q";
        ExpectedLength = 4;
        Retries = 0;
        Reset();
        SendText(LastCommand);
        SetTimer(true, 3000);
    }
    void RetryLast() override {
        Reset();
        SendText(LastCommand);
    }
    // Resends on the first three time-outs and fails on the fourth, so "Q" goes out four times in
    // all.
    bool OnTimeout() override {
        if (++Retries < 4) {
            RetryLast();
            return true;
        }
        Complete(kConversationFailed);
        return false;
    }
};

// Speed is TotalBytes divided by whole seconds since the start second. At 100.9 s it is still
// second 100, giving 0. At 103.5 s it is 10000 / 3, truncated to 3333.
TEST(Protocolo, SpeedIsWholeBytesPerSecondSinceTheStart) {
    TestLinkClock clock(100'400);
    FourByteProtocol p(clock);
    p.AttachCallbacks(nullptr, nullptr, nullptr);
    p.TotalBytes = 10000;
    clock.Advance(500); // same second
    p.UpdateSpeed();
    EXPECT_EQ(p.Progress.Speed, 0.0);
    clock.Advance(2600); // 103.5 s: three whole seconds
    p.UpdateSpeed();
    EXPECT_EQ(p.Progress.Speed, 3333.0);
}

// AttachCallbacks zeroes the counters, progress and Received, sets Timeout to 5000, and sets
// StartTime to the clock's whole second (103 after 3 s from 100 s). It leaves ExpectedLength,
// LastCommand, Config and Image as they were.
TEST(Protocolo, AttachingCallbacksClearsCountersButKeepsTheConversationsData) {
    TestLinkClock clock;
    FourByteProtocol p(clock);
    p.ExpectedTotal = 9;
    p.ErrorCount = 2;
    p.Retries = 3;
    p.TotalBytes = 50;
    p.Received = 7;
    p.Timeout = 1;
    p.Progress = {50, 3, 10.0, 12.5};
    p.ExpectedLength = 4;
    p.LastCommand = "X";
    p.Config.Tipo = 'F';
    p.Image = {1, 2};
    clock.Advance(3000);
    p.AttachCallbacks(nullptr, nullptr, nullptr);
    EXPECT_EQ(p.ExpectedTotal, 0u);
    EXPECT_EQ(p.ErrorCount, 0u);
    EXPECT_EQ(p.Retries, 0);
    EXPECT_EQ(p.TotalBytes, 0u);
    EXPECT_EQ(p.Received, 0u);
    EXPECT_EQ(p.Timeout, 5000);
    EXPECT_EQ(p.Progress.Percent, 0);
    EXPECT_EQ(p.Progress.MemoryUsed, 0.0);
    EXPECT_EQ(p.StartTime, 103);
    EXPECT_EQ(p.ExpectedLength, 4u);
    EXPECT_EQ(p.LastCommand, "X");
    EXPECT_EQ(p.Config.Tipo, 'F');
    EXPECT_EQ(p.Image, (std::vector<std::uint8_t>{1, 2}));
}

// A zero total gives 0, done at or above total gives 100, and 1 of 3 gives 33. Values near
// UINT64_MAX must still clamp to 100.
TEST(Protocolo, PercentIsGuardedAndClamped) {
    struct Case {
        std::uint64_t done, total;
        std::int32_t percent;
    };
    for (const Case c :
         {Case{0, 0, 0}, Case{5, 0, 0}, Case{1, 3, 33}, Case{3, 3, 100}, Case{7, 3, 100},
          Case{4'000'000'000, 8'000'000'000, 50}, Case{UINT64_MAX, UINT64_MAX / 2, 100}})
        EXPECT_EQ(PercentOf(c.done, c.total), c.percent) << c.done << "/" << c.total;
}

// Exposes the pumped wait.
class PacedProtocol : public FourByteProtocol {
public:
    using FourByteProtocol::FourByteProtocol;
    // Exposes the protected Later so tests can schedule a step directly.
    void Pace(int ms, std::function<void()> step) { Later(ms, std::move(step)); }
    void End() { Complete('q'); }
};

// The step runs exactly when due. It is skipped once the conversation has completed, and also when
// the object is destroyed before the step is due.
TEST(Protocolo, APumpedWaitRunsLaterAndNeverAfterTheEndOrTheObject) {
    TestLinkClock clock;
    int steps = 0;
    {
        PacedProtocol p(clock);
        p.Pace(20, [&] { ++steps; });
        clock.Advance(19);
        EXPECT_EQ(steps, 0);
        clock.Advance(1);
        EXPECT_EQ(steps, 1);
        p.Pace(20, [&] { ++steps; });
        p.End();
        clock.Advance(20);
        EXPECT_EQ(steps, 1);
        p.Reset(); // running again, then gone before the step is due
        p.Pace(20, [&] { ++steps; });
    }
    clock.Advance(20);
    EXPECT_EQ(steps, 1);
}

// After a time-out the next wait is 1000 ms. A new Start brings back the command's 3000 ms.
TEST(LinkSession, AfterATimeOutTheNextWaitIsOneSecondThenTheCommandsOwn) {
    Conversation conv;
    FourByteProtocol p(conv.clock);
    conv.Attach(p);
    p.Start();
    EXPECT_EQ(conv.session.Timer().Interval(), 3000);
    conv.clock.Advance(3000);
    EXPECT_EQ(conv.peer.writes.size(), 2u);
    EXPECT_EQ(conv.session.Timer().Interval(), 1000);
    conv.peer.Inject("abcd", 1);
    conv.clock.Advance(2);
    EXPECT_EQ(conv.completions, std::vector<int>{'q'});
    p.Start();
    EXPECT_EQ(conv.session.Timer().Interval(), 3000);
}

// 2500 bytes arriving at once reach Receive as 1024, 1024 and 452.
TEST(LinkSession, ReceivedDataIsHandedOverInBlocksOfAtMost1024Bytes) {
    Conversation conv;
    class Sizes : public FourByteProtocol {
    public:
        using FourByteProtocol::FourByteProtocol;
        void Receive(const char*, std::size_t count) override { sizes.push_back(count); }
        std::vector<std::size_t> sizes;
    } p(conv.clock);
    conv.Attach(p);
    p.Start();
    conv.peer.Inject(QByteArray(2500, 'x'), 1);
    conv.clock.Advance(2);
    EXPECT_EQ(p.sizes, (std::vector<std::size_t>{1024, 1024, 452}));
}

// With no conversation attached, received bytes go to OnUnexpectedData.
TEST(LinkSession, BytesWithoutAConversationGoToTheOwner) {
    Conversation conv;
    std::vector<QByteArray> unexpected;
    conv.session.OnUnexpectedData = [&](const QByteArray& b) { unexpected.push_back(b); };
    conv.peer.Inject("hello", 1);
    conv.clock.Advance(2);
    EXPECT_EQ(unexpected, std::vector<QByteArray>{"hello"});
}

// Send purges pending input first, so the stale bytes can no longer be read. A refused write
// returns false and calls OnWriteFailed once.
TEST(LinkSession, SendPurgesFirstAndReportsAFailedWrite) {
    Conversation conv;
    int failures = 0;
    conv.session.OnWriteFailed = [&] { ++failures; };
    conv.peer.Inject("stale", 1);
    conv.clock.Advance(1);
    EXPECT_TRUE(conv.session.Send("A"));
    EXPECT_EQ(conv.peer.purges, 1);
    char buffer[8];
    EXPECT_EQ(conv.peer.Read(buffer, 8), 0);
    conv.peer.refuse_writes = true;
    EXPECT_FALSE(conv.session.Send("B"));
    EXPECT_EQ(failures, 1);
}

// A vanished port completes once with kConversationFailed, calls OnPortLost, and stops the timer,
// so no later time-out completes again.
TEST(LinkSession, AVanishedPortEndsTheConversationWithTheFailureCode) {
    Conversation conv;
    FourByteProtocol p(conv.clock);
    conv.Attach(p);
    int lost = 0;
    conv.session.OnPortLost = [&] { ++lost; };
    p.Start();
    conv.clock.Advance(100);
    conv.peer.Vanish();
    EXPECT_EQ(conv.completions, std::vector<int>{kConversationFailed});
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(conv.session.Timer().IsActive());
    conv.clock.Advance(10'000);
    EXPECT_EQ(conv.completions.size(), 1u);
}

// Three resends after the first send, then failure: "Q" written four times.
TEST(LinkSession, ARetryLimitEndsTheConversation) {
    Conversation conv;
    FourByteProtocol p(conv.clock);
    conv.Attach(p);
    p.Start();
    ASSERT_TRUE(conv.RunToEnd());
    EXPECT_EQ(conv.completions, std::vector<int>{kConversationFailed});
    EXPECT_EQ(conv.peer.Written(), QByteArray("QQQQ"));
}

} // namespace
} // namespace senvora::sim
