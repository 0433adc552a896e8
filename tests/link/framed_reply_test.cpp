/*
 * Tests how ProtocoloFramed assembles a reply from incoming bytes and when it hands that reply to
 * its handler. The Recorder subclass feeds bytes either in one call or one byte at a time, and
 * keeps every delivered buffer, log line and timer call. Frames come from DataFrame with each
 * format's header and terminator. The tests cover single delivery, chained frames, length bytes
 * that look like a terminator, leading noise, excess bytes, a bad CRC, short answers and an
 * oversized reply.
 */
#include "link/framed_reply.h"
#include "tests/sim/instruments.h"
#include "tests/sim/test_link_clock.h"

#include <gtest/gtest.h>

namespace senvora::sim {
namespace {

Q_LOGGING_CATEGORY(lcFramedTest, "senvora.test.framed", QtWarningMsg)

// A framed class that only records what reached its handler.
class Recorder : public ProtocoloFramed {
public:
    // OnLog and OnSetTimer are routed into vectors so the tests see what the base class reports;
    // the overrides are empty because only the receive path is tested.
    Recorder(LinkClock& clock, const FramedReplyFormat& format)
        : ProtocoloFramed(clock, lcFramedTest, format) {
        OnLog = [this](const std::string& line) { log.push_back(line); };
        OnSetTimer = [this](bool enable, int ms) { timer_calls.emplace_back(enable, ms); };
    }
    void Start() override {}
    void RetryLast() override {}
    bool OnTimeout() override { return false; }

    void Feed(const QByteArray& bytes) { Receive(bytes.constData(), std::size_t(bytes.size())); }
    // Calls Receive once per byte, so a test can show that the result does not depend on how the
    // input is split.
    void FeedBytewise(const QByteArray& bytes) {
        for (char c : bytes)
            Receive(&c, 1);
    }

    std::vector<QByteArray> replies; // the buffer's contents at each delivery
    std::vector<std::string> log;
    std::vector<std::pair<bool, int>> timer_calls;

protected:
    void OnReplyComplete() override {
        // Copies the first Received bytes of BufferSerie at the moment of delivery.
        replies.emplace_back(BufferSerie.data(), qsizetype(Received));
        // The number of timer calls made before the handler ran; 1 means the timer had already
        // been switched off.
        timer_at_delivery = timer_calls.size();
    }
    bool Waiting() const override { return true; }

public:
    std::size_t timer_at_delivery = 0;
};

// The two formats differ in the header text and the terminator: "}\n" for the 718 and "}\r" for
// the 6290.
QByteArray Frame718(const QByteArray& payload) {
    return DataFrame("{250,dat,", payload, "}\n");
}
QByteArray Frame6290(const QByteArray& payload) {
    return DataFrame("{102,dat,", payload, "}\r");
}

TEST(FramedReply, FrameDeliveredOnceWhetherSplitOrWhole) {
    const QByteArray frame = Frame6290(QByteArray("\x01\x02payload", 9));
    for (bool bytewise : {true, false}) {
        TestLinkClock clock;
        Recorder r(clock, kFormat6290);
        bytewise ? r.FeedBytewise(frame) : r.Feed(frame);
        ASSERT_EQ(r.replies.size(), 1u) << bytewise;
        EXPECT_EQ(r.replies[0], frame);
        // The timer goes off before the handler runs.
        ASSERT_EQ(r.timer_calls.size(), 1u);
        EXPECT_EQ(r.timer_calls[0], std::make_pair(false, 1000));
        EXPECT_EQ(r.timer_at_delivery, 1u);
        EXPECT_TRUE(CheckFrameCrc(r.BufferSerie.data(), r.Received, 0));
    }
}

TEST(FramedReply, TheHexExampleOfTheHeaderChecks) {
    const QByteArray frame = QByteArray::fromHex("7b3130322c6461742c0200002c01020c067d0d");
    EXPECT_EQ(frame, Frame6290(QByteArray("\x01\x02", 2)));
    EXPECT_TRUE(CheckFrameCrc(frame.constData(), uint32_t(frame.size()), 0));
}

TEST(FramedReply, EmptyPayloadIsASeventeenByteFrame) {
    TestLinkClock clock;
    Recorder r(clock, kFormat718);
    const QByteArray frame = Frame718({});
    // 17 bytes are the 9 header bytes, the 2 terminator bytes, and 6 bytes that DataFrame adds on
    // its own.
    ASSERT_EQ(frame.size(), 17);
    r.Feed(frame);
    ASSERT_EQ(r.replies.size(), 1u);
    EXPECT_TRUE(CheckFrameCrc(r.BufferSerie.data(), r.Received, 0));
}

TEST(FramedReply, ChainedFramesWaitForTheLast) {
    TestLinkClock clock;
    Recorder r(clock, kFormat718);
    // With five frames expected, one reply is delivered only after the fifth, and ExpectedLength
    // then covers all five.
    r.FramesExpected = 5;
    QByteArray all;
    for (int i = 0; i < 5; ++i)
        all += Frame718(QByteArray(20 + i, char('a' + i)));
    // Subtracting the length of the last frame (24 'e' bytes) puts the cut exactly at the end of
    // the fourth frame.
    const qsizetype four = all.size() - Frame718(QByteArray(24, 'e')).size();
    r.Feed(all.left(four));
    EXPECT_TRUE(r.replies.empty()); // four frames end in the terminator too
    r.FeedBytewise(all.mid(four));
    ASSERT_EQ(r.replies.size(), 1u);
    EXPECT_EQ(r.replies[0], all);
    EXPECT_EQ(r.ExpectedLength, uint32_t(all.size()));
}

TEST(FramedReply, LengthBytesThatLookLikeTheTerminatorAreNotAShortAnswer) {
    // L = 0x0A7D: its low bytes are "}\n", at positions 10 and 11.
    const QByteArray payload(0x0A7D, 'x');
    const QByteArray frame = Frame718(payload);
    ASSERT_EQ(frame.mid(9, 2), QByteArray("}\n"));
    TestLinkClock clock;
    Recorder r(clock, kFormat718);
    // These 14 bytes already include the "}\n" at offsets 9 and 10; they must be read as length
    // bytes, not as the end of a short answer.
    r.Feed(frame.left(14));
    EXPECT_TRUE(r.replies.empty());
    r.Feed(frame.mid(14));
    ASSERT_EQ(r.replies.size(), 1u);
    EXPECT_EQ(r.replies[0].size(), frame.size());
}

TEST(FramedReply, NoiseBeforeAFrameIsDroppedInOneStep) {
    const QByteArray frame = Frame6290(QByteArray(30, 'p'));
    // The noise samples are line ends with 0xff and a NUL, braces with stray text ending in an
    // open brace, and forty open braces; each must be skipped by a single Feed.
    for (const QByteArray& noise :
         {QByteArray("\r\n\xff\x00zz", 6), QByteArray("{x}garbage{1"), QByteArray(40, '\x7b')}) {
        TestLinkClock clock;
        Recorder r(clock, kFormat6290);
        r.Feed(noise + frame);
        ASSERT_EQ(r.replies.size(), 1u) << noise.toHex().constData();
        EXPECT_EQ(r.replies[0], frame);
    }
}

TEST(FramedReply, ExcessBytesAreLoggedNotDelivered) {
    TestLinkClock clock;
    Recorder r(clock, kFormat718);
    const QByteArray frame = Frame718(QByteArray(10, 'q'));
    // Bytes after a complete frame reject the whole input: nothing is delivered, one line is
    // logged, and the timer is left alone.
    r.Feed(frame + "xx}\n");
    EXPECT_TRUE(r.replies.empty());
    EXPECT_EQ(r.log, std::vector<std::string>{"Too many bytes received"});
    EXPECT_TRUE(r.timer_calls.empty());
}

TEST(FramedReply, BadCrcIsDeliveredAndFailsTheCheck) {
    TestLinkClock clock;
    Recorder r(clock, kFormat6290);
    QByteArray frame = Frame6290(QByteArray(12, 'c'));
    // The frame still ends at its expected length, so it is delivered; only the CRC check fails.
    frame[20] = 'X';
    r.Feed(frame);
    ASSERT_EQ(r.replies.size(), 1u);
    EXPECT_FALSE(CheckFrameCrc(r.BufferSerie.data(), r.Received, 0));
    // The check never reads past what arrived.
    EXPECT_FALSE(CheckFrameCrc(frame.constData(), 20, 0));
    EXPECT_FALSE(CheckFrameCrc(frame.constData(), 5, 0));
}

// One short text, fed byte by byte to the given format, and whether it must produce a delivery.
struct ShortCase {
    const FramedReplyFormat* format;
    const char* text;
    bool delivered;
};

TEST(FramedReply, ShortAnswers) {
    // The 718 accepts "}\n" as the end of a short answer, while the 6290 needs "}\r\n". Text
    // without its terminator, or a header with no payload, is never delivered.
    const ShortCase cases[] = {
        {&kFormat718, "{ok}\n", true},         {&kFormat6290, "{busy}\r\n", true},
        {&kFormat6290, "{busy}\r", false}, // waits for the line feed
        {&kFormat6290, "{fail}\r\n", true},    {&kFormat718, "{ok}", false},
        {&kFormat6290, "{102,dat}", false},    // a short text that is no answer
        {&kFormat718, "\x01\x02{ok}\n", true}, // an echo before it
    };
    for (const ShortCase& c : cases) {
        TestLinkClock clock;
        Recorder r(clock, *c.format);
        r.FeedBytewise(c.text);
        EXPECT_EQ(r.replies.size(), c.delivered ? 1u : 0u) << c.text;
        EXPECT_TRUE(r.timer_calls.empty()) << c.text; // short answers leave the timer running
    }
}

TEST(FramedReply, ShortReplyThatIsNoAnswerNeverArrives) {
    TestLinkClock clock;
    Recorder r(clock, kFormat6290);
    // A data header with a few bytes and the 6290 terminator is neither a full frame nor a short
    // answer, so it is never delivered.
    r.Feed("{102,dat,\x05\x00\x00,ab}\r");
    EXPECT_TRUE(r.replies.empty());
}

TEST(FramedReply, AReplyTooLongForTheBufferIsDroppedUntilTheNextRequest) {
    TestLinkClock clock;
    Recorder r(clock, kFormat718);
    const QByteArray big = Frame718(QByteArray(33000, 'z'));
    for (qsizetype at = 0; at < big.size(); at += 1024)
        r.Feed(big.mid(at, 1024));
    EXPECT_TRUE(r.replies.empty());
    EXPECT_LE(r.Received, Protocolo::kBufferSize - 1);
    // Only after Reset does a new frame get delivered again.
    r.Reset();
    r.Feed(Frame718("ok"));
    EXPECT_EQ(r.replies.size(), 1u);
}

} // namespace
} // namespace senvora::sim
