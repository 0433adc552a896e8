/*
 * Tests ProtocoloMODEM's dial and hang-up commands through the Conversation fixture. Each test
 * checks the command text written, the timer it arms, and how modem replies complete it with 1, 0
 * or the failure code. Replies are injected as raw text, and the fake clock is advanced so the
 * session delivers them.
 */
#include "link/protocolo_modem.h"
#include "tests/link/conversation_fixture.h"

#include <gtest/gtest.h>

namespace senvora::sim {
namespace {

// Attaches the modem to the session and gives it the number that Dial writes after "ATDT".
struct ModemConversation : Conversation {
    ProtocoloMODEM modem{clock};
    ModemConversation() {
        Attach(modem);
        modem.PhoneNumber = "55501";
    }
};

// Dial arms a 60 s timer. "CONNECT" completes with 1 only once the following line end arrives, and
// the whole reply is then logged and the timer stopped.
TEST(Modem, DialWaitsForTheLineEndAfterConnect) {
    ModemConversation conv;
    conv.modem.Dial();
    EXPECT_EQ(conv.peer.Written(), QByteArray("ATDT55501\r"));
    EXPECT_EQ(conv.timer_calls.front(), std::make_pair(true, 60000));
    EXPECT_EQ(conv.log, std::vector<std::string>{"Modem Initialisation OK. Now Dialing..."});
    conv.peer.Inject("\r\nCONNECT 9600", 1);
    conv.clock.Advance(5);
    EXPECT_FALSE(conv.Done());
    conv.peer.Inject("\r\n", 1);
    conv.clock.Advance(5);
    EXPECT_EQ(conv.completions, std::vector<int>{1});
    EXPECT_EQ(conv.log.back(), "\r\nCONNECT 9600\r\n");
    EXPECT_FALSE(conv.session.Timer().IsActive());
}

// Hang-up arms a 4 s timer. The echoed command followed by "OK" and a line end completes with 1.
TEST(Modem, HangUpCompletesOnOk) {
    ModemConversation conv;
    conv.modem.HangUp();
    EXPECT_EQ(conv.peer.Written(), QByteArray("ATH\r"));
    EXPECT_EQ(conv.timer_calls.front(), std::make_pair(true, 4000));
    conv.peer.Inject("ATH\r\r\nOK\r\n", 1);
    conv.clock.Advance(5);
    EXPECT_EQ(conv.completions, std::vector<int>{1});
    EXPECT_EQ(conv.log, std::vector<std::string>{"Modem control recovered..."});
}

struct ErrorCase {
    const char* reply;
    const char* word;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.word;
}

class ModemErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// Each error word followed by a line end completes with 0, logs "Response= " with the word, and
// stops the timer. Two minutes later nothing more has been written.
TEST_P(ModemErrorTest, ErrorWordWithLineEndCompletesWithZeroAndStopsTheTimer) {
    ModemConversation conv;
    conv.modem.Dial();
    conv.peer.Inject(GetParam().reply, 1);
    conv.clock.Advance(5);
    EXPECT_EQ(conv.completions, std::vector<int>{0});
    EXPECT_EQ(conv.log.back(), std::string("Response= ") + GetParam().word);
    EXPECT_FALSE(conv.session.Timer().IsActive());
    // No redial after a reported failure.
    conv.clock.Advance(120'000);
    EXPECT_EQ(conv.peer.writes.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EachWord, ModemErrorTest,
                         ::testing::Values(ErrorCase{"\r\nERROR\r\n", "ERROR"},
                                           ErrorCase{"\r\nBUSY\r\n", "BUSY"},
                                           ErrorCase{"\r\nNO CARRIER\r\n", "NO CARRIER"},
                                           ErrorCase{"\r\nNO DIALTONE\r\n", "NO DIALTONE"},
                                           ErrorCase{"\r\nNO DIAL TONE\r\n", "NO DIAL TONE"}));

// An error word not yet followed by a line end leaves the conversation waiting.
TEST(Modem, ErrorWordWithoutLineEndWaits) {
    ModemConversation conv;
    conv.modem.Dial();
    conv.peer.Inject("\r\nNO CARRIER", 1);
    conv.clock.Advance(5);
    EXPECT_FALSE(conv.Done());
}

// An unanswered hang-up is sent four times with three retry lines. It then logs "Too many retries"
// and ends with kConversationFailed.
TEST(Modem, FourSendsThenTooManyRetriesEndsTheConversation) {
    ModemConversation conv;
    conv.modem.HangUp();
    ASSERT_TRUE(conv.RunToEnd());
    EXPECT_EQ(conv.completions, std::vector<int>{kConversationFailed});
    EXPECT_EQ(conv.peer.Written(), QByteArray("ATH\rATH\rATH\rATH\r"));
    EXPECT_EQ(conv.Count("Timeout. Retrying last command"), 3);
    EXPECT_EQ(conv.log.back(), "Too many retries");
    // 4000 ms for the command, then 1000 ms after each time-out.
    EXPECT_EQ(conv.peer.write_times[1] - conv.peer.write_times[0], 4000);
    EXPECT_EQ(conv.peer.write_times[3] - conv.peer.write_times[2], 1000);
}

// Two dial time-outs (at 60 s, then 1 s later) leave Retries at 2. HangUp resets it to 0 and then
// has its own three retries: five retry lines in all.
TEST(Modem, EachCommandHasItsOwnResends) {
    ModemConversation conv;
    conv.modem.Dial();
    conv.clock.Advance(60'000 + 1000); // two time-outs of the dial
    EXPECT_EQ(conv.modem.Retries, 2);
    conv.modem.HangUp();
    EXPECT_EQ(conv.modem.Retries, 0);
    ASSERT_TRUE(conv.RunToEnd());
    EXPECT_EQ(conv.Count("Timeout. Retrying last command"), 2 + 3);
}

// Forty thousand bytes with no line end are dropped once, Received stays under kBufferSize, and
// the dial stays open.
TEST(Modem, EndlessChatterStaysInsideTheBuffer) {
    ModemConversation conv;
    conv.modem.Dial();
    conv.peer.Inject(QByteArray(40000, 'A'), 1);
    conv.clock.Advance(5);
    EXPECT_FALSE(conv.Done());
    EXPECT_LT(conv.modem.Received, Protocolo::kBufferSize);
    EXPECT_EQ(conv.Count("Reply too long, dropped"), 1);
}

} // namespace
} // namespace senvora::sim
