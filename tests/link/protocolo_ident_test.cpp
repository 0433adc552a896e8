/*
 * Tests ProtocoloIdent's two identification probes over the Conversation fixture. The first is a
 * question-mark probe: it writes a wake-up, waits, sends "?" and, after the echo, "I", then reads
 * ID bytes. The second is a framed probe: it sends carriage-return wake-ups, a directory request
 * and, for some directory replies, a "VC?" version request. Parameterised suites map each
 * simulated instrument to its completion code, Config fields and log lines. Other tests pin
 * timing, resend and restart limits, answers split into pieces, oversize replies, and what happens
 * to bytes and timers once the object has completed or been retired.
 */
#include "link/protocolo_ident.h"
#include "tests/link/conversation_fixture.h"
#include "tests/sim/instruments.h"

#include <gtest/gtest.h>

namespace senvora::sim {
namespace {

// One row of the question-mark probe table, with the memory size expected in Config.Me.
struct TorvikCase {
    char letter; // what the simulated instrument's ID bytes stand for
    char code;   // what identification reports
    std::int32_t memory;
    const char* name_line; // nullptr: none
};

// Prints only the letter, so failing parameter values are reported briefly.
void PrintTo(const TorvikCase& c, std::ostream* os) {
    *os << std::string(1, c.letter);
}

class TorvikProbeTest : public ::testing::TestWithParam<TorvikCase> {};

// Checks the completion code, Config, the exact log lines and every byte written.
TEST_P(TorvikProbeTest, IdBytesNameTheInstrument) {
    const TorvikCase c = GetParam();
    Conversation conv;
    auto instrument = MakeTorvik(c.letter);
    conv.peer.SetInstrument(instrument.get());
    ProtocoloIdent ident(conv.clock);
    // Config.Tipo is preset so the test shows the probe always writes its own code, including '?'.
    ident.Config.Tipo = 'R'; // a previous identification's code must not leak through
    conv.Attach(ident);
    ident.StartTorvikProbe();
    ASSERT_TRUE(conv.RunToEnd());

    EXPECT_EQ(conv.completions, std::vector<int>{c.code});
    EXPECT_EQ(ident.Config.Tipo, c.code);
    EXPECT_EQ(ident.Config.Me, c.memory);
    const std::string memory_line = "Memory size =" + std::to_string(c.memory);
    std::vector<std::string> expected;
    if (c.name_line)
        expected.push_back(c.name_line);
    expected.push_back(memory_line);
    // The log holds the name line when there is one, then the memory line, e.g. "Memory size
    // =2162160" for letter '1'.
    EXPECT_EQ(conv.log, expected);
    // The wake-up followed by exactly one "?" and one "I": a clean answer needs no resend.
    EXPECT_EQ(conv.peer.Written(), QByteArray(" . . ?I"));
}

// The 'U' row answers with an ID the probe does not know: it logs "Unknown response" and reports
// '?' with memory 0. The '?' row reports '?' with no name line.
INSTANTIATE_TEST_SUITE_P(EveryLetter, TorvikProbeTest,
                         ::testing::Values(TorvikCase{'1', '1', 2162160, nullptr},
                                           TorvikCase{'N', 'N', 130304, "Pyxe R Detected"},
                                           TorvikCase{'R', 'R', 2162688, "QNS-1 Detected"},
                                           TorvikCase{'T', 'T', 1032234, "MultiTORVIK"},
                                           TorvikCase{'t', 't', 4324848, "TORVIK NT"},
                                           TorvikCase{'s', 's', 4324848, "TORVIK ST"},
                                           TorvikCase{'U', '?', 0, "Unknown response"},
                                           TorvikCase{'?', '?', 0, nullptr}),
                         [](const auto& tp) {
                             // gtest names allow only letters, digits and underscores, so '?' and
                             // 'U' become words. The case prefix keeps 't' and 'T' readable as
                             // different tests.
                             const char l = tp.param.letter;
                             return l == '?' ? std::string("Unassigned")
                                    : l == 'U'
                                        ? std::string("Unknown")
                                        : std::string(std::islower(l) ? "lower_" : "upper_") + l;
                         });

// The wake-up goes out at once, at 100.7 s. The question waits until the clock's whole second has
// moved on by two: from 100 to 102, a single 1300 ms sleep. A 1000 ms answer timer is then armed.
TEST(TorvikProbe, QuestionFollowsTheWakeUpAfterTheClocksSecondMovedOnByTwo) {
    Conversation conv;
    conv.clock.Advance(700); // 100.7 s: the wait runs to 102.0 s
    auto instrument = MakeTorvik('1');
    conv.peer.SetInstrument(instrument.get());
    ProtocoloIdent ident(conv.clock);
    conv.Attach(ident);
    ident.StartTorvikProbe();
    ASSERT_EQ(conv.peer.writes.size(), 2u);
    EXPECT_EQ(conv.peer.write_times[0], 100'700);
    EXPECT_EQ(conv.peer.write_times[1], 102'000);
    EXPECT_EQ(conv.clock.Sleeps(), std::vector<int>{1300});
    EXPECT_EQ(conv.session.Timer().Interval(), 1000);
    EXPECT_TRUE(conv.session.Timer().IsActive());
}

TEST(TorvikProbe, AnswersInPiecesOrWholeGiveTheSameResult) {
    // Piece sizes 0, 1 and 2 deliver the answers in different splits; all must give the same '1'.
    for (const int piece : {0, 1, 2}) {
        Conversation conv;
        conv.peer.piece_bytes = piece;
        auto instrument = MakeTorvik('1');
        conv.peer.SetInstrument(instrument.get());
        ProtocoloIdent ident(conv.clock);
        conv.Attach(ident);
        ident.StartTorvikProbe();
        ASSERT_TRUE(conv.RunToEnd()) << "pieces of " << piece;
        EXPECT_EQ(conv.completions, std::vector<int>{'1'}) << "pieces of " << piece;
    }
}

// Each echo other than '?' is logged and the "?" is resent. After five sends the probe ends with
// '?' and never asks "I".
TEST(TorvikProbe, WrongEchoIsLoggedAndEndsWithNothingAfterFiveSends) {
    Conversation conv;
    auto instrument = MakeTorvik('1');
    instrument->echo = 'x';
    conv.peer.SetInstrument(instrument.get());
    ProtocoloIdent ident(conv.clock);
    conv.Attach(ident);
    ident.StartTorvikProbe();
    ASSERT_TRUE(conv.RunToEnd());
    EXPECT_EQ(conv.completions, std::vector<int>{'?'});
    EXPECT_EQ(instrument->questions, 5);
    EXPECT_EQ(instrument->identifications, 0);
    EXPECT_EQ(conv.Count("MandaI con BufferSerie[0]!='?'"), 5);
    for (int attempt = 1; attempt <= 5; ++attempt)
        EXPECT_EQ(conv.Count("No response on attempt " + std::to_string(attempt)), 1);
}

// Answers "I" only from its second time on, like an instrument that missed the first one.
class DeafToFirstI : public SimInstrument {
public:
    // Answers every '?' at once, but answers 'I' only when its running count of 'I's exceeds one.
    void Hear(const QByteArray& bytes, const Answer& answer) override {
        for (const char c : bytes) {
            if (c == '?')
                answer("?");
            else if (c == 'I' && ++is_ > 1)
                answer(TorvikIdBytes('T'));
        }
    }
    // Number of 'I' bytes heard so far.
    int is_ = 0;
};

// After the first "I" times out, the probe starts again from "?". The bytes written end in "?I?I",
// and one no-response line is logged.
TEST(TorvikProbe, ATimedOutIdRequestAsksFromTheQuestionMarkAgain) {
    Conversation conv;
    DeafToFirstI instrument;
    conv.peer.SetInstrument(&instrument);
    ProtocoloIdent ident(conv.clock);
    conv.Attach(ident);
    ident.StartTorvikProbe();
    ASSERT_TRUE(conv.RunToEnd());
    EXPECT_EQ(conv.completions, std::vector<int>{'T'});
    EXPECT_EQ(conv.peer.Written(), QByteArray(" . . ?I?I"));
    EXPECT_EQ(conv.Count("No response on attempt 1"), 1);
}

// With no answer, the wake-up is followed by five "?" and then completion with '?'.
TEST(TorvikProbe, SilenceEndsWithNothingAfterFiveSendsOfTheQuestion) {
    Conversation conv;
    SilentInstrument silent;
    conv.peer.SetInstrument(&silent);
    ProtocoloIdent ident(conv.clock);
    conv.Attach(ident);
    ident.StartTorvikProbe();
    ASSERT_TRUE(conv.RunToEnd());
    EXPECT_EQ(conv.completions, std::vector<int>{'?'});
    EXPECT_EQ(conv.peer.Written(), QByteArray(" . . ?????"));
    EXPECT_EQ(conv.log.back(), "No response on attempt 5");
    // Nothing more goes out once it has ended.
    conv.clock.Advance(20'000);
    // Still six writes (the wake-up and five questions) after 20 s: no timer keeps running after
    // completion.
    EXPECT_EQ(conv.peer.writes.size(), 6u);
    EXPECT_EQ(conv.completions.size(), 1u);
}

// One row of the framed probe table: the simulator factory, the expected code, the last log line,
// and whether "VC?" must be sent.
struct FramedCase {
    const char* name;
    std::unique_ptr<FramedInstrument> (*make)();
    char code;
    const char* last_line; // nullptr: no line after the wake-up answers
    bool asks_version;
};

void PrintTo(const FramedCase& c, std::ostream* os) {
    *os << c.name;
}

class FramedProbeTest : public ::testing::TestWithParam<FramedCase> {};

// Each instrument hears eleven empty wake-up lines and one directory request. The generic
// detection line is logged once for each wake-up answer.
TEST_P(FramedProbeTest, DirectoryAndBannerNameTheInstrument) {
    const FramedCase& c = GetParam();
    Conversation conv;
    auto instrument = c.make();
    conv.peer.SetInstrument(instrument.get());
    ProtocoloIdent ident(conv.clock);
    conv.Attach(ident);
    ident.Restarts = 0;
    ident.StartFramedProbe();
    ASSERT_TRUE(conv.RunToEnd());
    EXPECT_EQ(conv.completions, std::vector<int>{c.code});
    EXPECT_EQ(ident.Config.Tipo, c.code);
    EXPECT_EQ(instrument->heard[""], 11);
    EXPECT_EQ(instrument->heard["{100,dir,}"], 1);
    EXPECT_EQ(instrument->heard["VC?"], c.asks_version ? 1 : 0);
    EXPECT_EQ(conv.Count("Zarbo instrument detected"), 11);
    if (c.last_line)
        EXPECT_EQ(conv.log.back(), c.last_line);
    else
        EXPECT_EQ(conv.log.back(), "Zarbo instrument detected");
}

// For the banner rows, the banner text chooses the code. Versions 3.10 and 4.02 give 'a'. 5.12,
// and 5.19 written with 'R', give 'P'. 5.25, and a bare 5, give 'A'. A banner naming the 6290
// gives 'F' whatever its version. An unknown banner gives '?'.
INSTANTIATE_TEST_SUITE_P(
    EachInstrument, FramedProbeTest,
    ::testing::Values(
        FramedCase{"Clamp718", MakeClamp718, '3', "Zarbo 718 Detected", false},
        FramedCase{"Logger6290", MakeLogger6290, 'F', "ZB6290 Detected", true},
        FramedCase{"Busy", MakeBusyFramed, 'L', nullptr, false},
        FramedCase{"K7R3", [] { return MakeK7("Corvant K7, V3.10\r\n"); }, 'a', "K7R R3.x", true},
        FramedCase{"K7R4", [] { return MakeK7("Corvant K7, V4.02\r\n"); }, 'a', "K7R R3.x", true},
        FramedCase{"K7S", [] { return MakeK7("Corvant K7, V5.12\r\n"); }, 'P',
                   "Corvant K7S Detected", true},
        FramedCase{"K7R", [] { return MakeK7("Corvant K7, V5.25\r\n"); }, 'A',
                   "Corvant K7R Detected", true},
        FramedCase{"RevisionMarker", [] { return MakeK7("Corvant K7, R5.19\r\n"); }, 'P',
                   "Corvant K7S Detected", true},
        FramedCase{"MissingDigits", [] { return MakeK7("Corvant K7, V5\r\n"); }, 'A',
                   "Corvant K7R Detected", true},
        FramedCase{"SixTwoNineZeroWins", [] { return MakeK7("Zarbo 6290, V3.10\r\n"); }, 'F',
                   "ZB6290 Detected", true},
        FramedCase{"UnknownBanner", [] { return MakeK7("Hello\r\n"); }, '?', nullptr, true}),
    [](const auto& tp) { return std::string(tp.param.name); });

// One-byte and seven-byte pieces must give the same 'F' as whole answers.
TEST(FramedProbe, AnswersInPiecesGiveTheSameResult) {
    for (const int piece : {1, 7}) {
        Conversation conv;
        conv.peer.piece_bytes = piece;
        auto instrument = MakeLogger6290();
        conv.peer.SetInstrument(instrument.get());
        ProtocoloIdent ident(conv.clock);
        conv.Attach(ident);
        ident.StartFramedProbe();
        ASSERT_TRUE(conv.RunToEnd()) << "pieces of " << piece;
        EXPECT_EQ(conv.completions, std::vector<int>{'F'}) << "pieces of " << piece;
    }
}

// A directory reply carrying both markers sends the probe on to ask for the banner. The banner
// then decides the code, here 'F'.
TEST(FramedProbe, DirectoryWithBothMarkersAsksForTheBanner) {
    Conversation conv;
    auto instrument = MakeK7("Zarbo 6290\r\n");
    instrument->answers["{100,dir,}"] = "{102,x}{busy}\r\n";
    conv.peer.SetInstrument(instrument.get());
    ProtocoloIdent ident(conv.clock);
    conv.Attach(ident);
    ident.StartFramedProbe();
    ASSERT_TRUE(conv.RunToEnd());
    EXPECT_EQ(conv.completions, std::vector<int>{'F'});
}

// With "VC?" never answered, the request is sent five times and the probe ends with '?'.
TEST(FramedProbe, UnansweredBannerRequestIsResentFiveTimesThenNothing) {
    Conversation conv;
    auto instrument = MakeK7("");
    instrument->answers.erase("VC?");
    conv.peer.SetInstrument(instrument.get());
    ProtocoloIdent ident(conv.clock);
    conv.Attach(ident);
    ident.StartFramedProbe();
    ASSERT_TRUE(conv.RunToEnd());
    EXPECT_EQ(conv.completions, std::vector<int>{'?'});
    EXPECT_EQ(instrument->heard["VC?"], 5);
}

// An unrecognised directory reply restarts the whole probe. The sixth directory request ends it
// with '?' and Restarts at 6. The larger run limit leaves room for the six wake-up sequences.
TEST(FramedProbe, UnrecognisedDirectoryRestartsAndTheSixthEndsWithNothing) {
    Conversation conv;
    auto instrument = MakeClamp718();
    instrument->answers["{100,dir,}"] = "{what}\r\n";
    conv.peer.SetInstrument(instrument.get());
    ProtocoloIdent ident(conv.clock);
    conv.Attach(ident);
    ident.Restarts = 0;
    ident.StartFramedProbe();
    ASSERT_TRUE(conv.RunToEnd(200'000));
    EXPECT_EQ(conv.completions, std::vector<int>{'?'});
    EXPECT_EQ(ident.Restarts, 6);
    EXPECT_EQ(instrument->heard["{100,dir,}"], 6);
    // Finished: later "{ok}" answers to the last wake-up change nothing.
    conv.clock.Advance(10'000);
    EXPECT_EQ(conv.completions.size(), 1u);
}

// Silence gives five carriage returns, then '?'. The first resend comes 1500 ms after the first
// send, and each later one 1000 ms after the previous one.
TEST(FramedProbe, SilenceGivesFiveAttemptsThenNothing) {
    Conversation conv;
    SilentInstrument silent;
    conv.peer.SetInstrument(&silent);
    ProtocoloIdent ident(conv.clock);
    conv.Attach(ident);
    ident.StartFramedProbe();
    ASSERT_TRUE(conv.RunToEnd());
    EXPECT_EQ(conv.completions, std::vector<int>{'?'});
    EXPECT_EQ(conv.peer.Written(), QByteArray("\r\r\r\r\r"));
    // 1500 ms for the first send, 1000 ms after each time-out.
    EXPECT_EQ(conv.peer.write_times[1] - conv.peer.write_times[0], 1500);
    EXPECT_EQ(conv.peer.write_times[2] - conv.peer.write_times[1], 1000);
}

// Stray bytes arriving before the first answer cost one extra wake-up: twelve heard instead of
// eleven.
TEST(FramedProbe, NoiseBeforeAnAnswerCostsOneResend) {
    Conversation conv;
    auto instrument = MakeClamp718();
    conv.peer.SetInstrument(instrument.get());
    ProtocoloIdent ident(conv.clock);
    conv.Attach(ident);
    ident.StartFramedProbe();
    conv.peer.Inject(QByteArray("\x01\xfe zz", 5), 1);
    ASSERT_TRUE(conv.RunToEnd());
    EXPECT_EQ(conv.completions, std::vector<int>{'3'});
    EXPECT_EQ(instrument->heard[""], 12);
}

// A reply longer than the buffer is logged once and dropped. The next resend still leads to '3'.
TEST(FramedProbe, OversizedReplyIsDroppedWithoutOverrunAndTheResendRecovers) {
    Conversation conv;
    auto instrument = MakeClamp718();
    conv.peer.SetInstrument(instrument.get());
    ProtocoloIdent ident(conv.clock);
    conv.Attach(ident);
    ident.StartFramedProbe();
    conv.peer.Inject(QByteArray(65535, 'x'), 1);
    ASSERT_TRUE(conv.RunToEnd());
    EXPECT_EQ(conv.completions, std::vector<int>{'3'});
    EXPECT_EQ(conv.Count("Reply too long, dropped"), 1);
}

// With no session, 65535 bytes are handed straight to Receive, then a line end. The reply is
// dropped once, Received is back at 0, and the probe has not completed.
TEST(FramedProbe, OneHugeBlockHandedStraightToReceiveStaysInsideTheBuffer) {
    TestLinkClock clock;
    ProtocoloIdent ident(clock);
    std::vector<std::string> log;
    ident.AttachCallbacks([&](const std::string& l) { log.push_back(l); }, nullptr, nullptr);
    ident.StartFramedProbe();
    const std::string block(65535, '}');
    ident.Receive(block.data(), block.size());
    ident.Receive("\r\n", 2);
    EXPECT_EQ(ident.Received, 0u);
    EXPECT_EQ(log, std::vector<std::string>{"Reply too long, dropped"});
    EXPECT_FALSE(ident.Completed());
}

// After completion, injected bytes go to the session's OnUnexpectedData. A timer left running by
// the owner neither logs a time-out nor changes the result.
TEST(Identification, BytesAfterTheEndGoNowhereAndExpiriesAreIgnored) {
    Conversation conv;
    auto instrument = MakeTorvik('1');
    conv.peer.SetInstrument(instrument.get());
    ProtocoloIdent ident(conv.clock);
    conv.Attach(ident);
    std::vector<QByteArray> unexpected;
    conv.session.OnUnexpectedData = [&](const QByteArray& b) { unexpected.push_back(b); };
    ident.StartTorvikProbe();
    ASSERT_TRUE(conv.RunToEnd());
    conv.session.SetTimer(true, 1000); // an owner that forgot to stop it
    conv.peer.Inject("\xc0\xc0\xc0", 5);
    conv.clock.Advance(5000);
    EXPECT_EQ(conv.completions, std::vector<int>{'1'});
    EXPECT_EQ(ident.Config.Tipo, '1');
    EXPECT_EQ(unexpected, std::vector<QByteArray>{QByteArray("\xc0\xc0\xc0")});
    EXPECT_EQ(conv.Count("No response on attempt 1"), 0);
}

// Counts its own deletion, to see the owner's delete-later happen.
class CountedIdent : public ProtocoloIdent {
public:
    // Holds a reference to the caller's counter, which must outlive this object.
    CountedIdent(LinkClock& clock, int& deleted) : ProtocoloIdent(clock), deleted_(deleted) {}
    ~CountedIdent() override { ++deleted_; }

private:
    int& deleted_;
};

class EchoOnly : public SimInstrument {
public:
    // Answers only the question mark, so the test decides when the ID bytes arrive.
    void Hear(const QByteArray& bytes, const Answer& answer) override {
        if (bytes.contains('?'))
            answer("?");
    }
};

// The owner retires the object from inside OnCompleted. Deletion still happens once, the session
// no longer has a current conversation, and the extra bytes reach the owner.
TEST(Identification, OwnerRetiringTheObjectInsideItsCompletionIsSafe) {
    Conversation conv;
    int deleted = 0;
    auto owned = std::make_unique<CountedIdent>(conv.clock, deleted);
    CountedIdent* ident = owned.get();
    conv.Attach(*ident);
    ident->OnCompleted = [&](std::uint8_t code) {
        conv.completions.push_back(code);
        conv.session.Retire(std::move(owned));
    };
    std::vector<QByteArray> unexpected;
    conv.session.OnUnexpectedData = [&](const QByteArray& b) { unexpected.push_back(b); };
    EchoOnly echo_only;
    conv.peer.SetInstrument(&echo_only);
    ident->StartTorvikProbe();
    // The instrument echoes; then the ID bytes and 2000 more arrive at once: what follows the
    // completion goes to the owner, not to the retired object.
    conv.clock.Advance(5);
    conv.peer.Inject(TorvikIdBytes('1') + QByteArray(2000, 'z'), 1);
    conv.clock.Advance(5);
    EXPECT_EQ(conv.completions, std::vector<int>{'1'});
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(conv.session.Current(), nullptr);
    qsizetype rest = 0;
    for (const QByteArray& b : unexpected)
        rest += b.size();
    // At most one 1024-byte block can reach the object before it completes, so at least 2000 −
    // 1024 = 976 bytes must go to the owner.
    EXPECT_GE(rest, 2000 - 1024);
}

} // namespace
} // namespace senvora::sim
