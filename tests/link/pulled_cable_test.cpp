// The recorder's erase ("?B") and restart ("?E") over a real port, with the adapter pulled
// after the recorder echoed the "?": the recorder answers neither with more than that echo, so
// the program has only its own port to go by. Whether the loss shows before the last letter
// goes out, in the write of that letter, or during the command's wait after it, the step is
// not done, and it ends at once, without a time-out, whatever errno the process holds.
#include "tests/link/recorder_step_fixture.h"
#include "tests/support/port_notifications.h"

#include <gtest/gtest.h>

namespace senvora::sim {
namespace {

constexpr int kCom = 4;

enum class Moment {
    BeforeTheLetter, // the program notices the hang-up before the letter is due
    InTheLetter,     // the letter is written to the dead line, and its wait ends first
    DuringTheWait,   // the letter went out; the line goes before the command's wait ends
};

struct PullCase {
    const char* name;
    void (Protocolo6480::*step)();
    Moment moment;
};

void PrintTo(const PullCase& c, std::ostream* os) {
    *os << c.name;
}

const PullCase kCases[] = {
    {"EraseBeforeTheLetter", &Protocolo6480::EraseMemory, Moment::BeforeTheLetter},
    {"EraseInTheLetter", &Protocolo6480::EraseMemory, Moment::InTheLetter},
    {"EraseDuringTheWait", &Protocolo6480::EraseMemory, Moment::DuringTheWait},
    {"RestartBeforeTheLetter", &Protocolo6480::RestartRecording, Moment::BeforeTheLetter},
    {"RestartInTheLetter", &Protocolo6480::RestartRecording, Moment::InTheLetter},
    {"RestartDuringTheWait", &Protocolo6480::RestartRecording, Moment::DuringTheWait},
};

class PulledCableTest : public RecorderStepTest<PullCase, kCom> {
protected:
    // Runs the port's events (not the link's clock) until done() holds.
    static bool Until(const std::function<bool()>& done) { return RunEventsUntil(done, 10000); }

    PortNotifications notifications; // ENOTTY before every read of the port
};

TEST_P(PulledCableTest, TheStepIsNotDoneAndEndsAtOnce) {
    const PullCase& c = GetParam();
    (protocol.*c.step)();
    const std::string letter = protocol.LastCommand.substr(1);
    // "?" goes out and comes back: the letter waits for its pacing.
    clock.Advance(ProtocoloTORVIK::kPacing);
    ASSERT_TRUE(Until([&] { return protocol.TryUnderWay() && protocol.UnsentRest() == letter; }));
    const std::int64_t wait =
        ProtocoloTORVIK::kPacing +
        (letter == "E" ? ProtocoloTORVIK::kRestartWait : ProtocoloTORVIK::kEchoOnItsWay);
    switch (c.moment) {
    case Moment::BeforeTheLetter:
        pty.Vanish();
        break;
    case Moment::InTheLetter:
        pty.Vanish();
        clock.Advance(wait);
        EXPECT_TRUE(completions.empty());
        break;
    case Moment::DuringTheWait:
        clock.Advance(ProtocoloTORVIK::kPacing);
        ASSERT_TRUE(pty.Settle());
        pty.Vanish();
        break;
    }
    // The link's clock stands still from here: only the loss itself can end the step.
    ASSERT_TRUE(Until([&] { return lost > 0; }));
    EXPECT_EQ(completions, std::vector<int>{kConversationFailed});
    EXPECT_FALSE(protocol.StepConfirmed());
    EXPECT_FALSE(serial.IsOpen());

    // Nothing follows: no retry, no completion, no read of the dead line.
    const int reads = notifications.Count();
    clock.Advance(20'000);
    RunEventsUntil([] { return false; }, 100);
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(notifications.Count(), reads);
    EXPECT_FALSE(protocol.StepConfirmed());
    if (c.moment != Moment::DuringTheWait) {
        EXPECT_EQ(recorder.erases + recorder.restarts, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(EachStepAndMoment, PulledCableTest, ::testing::ValuesIn(kCases),
                         [](const auto& tp) { return std::string(tp.param.name); });

// The same steps on a line that stays: done, and confirmed.
TEST_F(PulledCableTest, OnALineThatStaysEachStepIsDone) {
    for (auto step : {&Protocolo6480::EraseMemory, &Protocolo6480::RestartRecording}) {
        completions.clear();
        (protocol.*step)();
        for (int ms = 0; completions.empty() && ms < 3000; ms += 5) {
            clock.Advance(5);
            ASSERT_TRUE(pty.Settle());
        }
        EXPECT_EQ(completions, std::vector<int>{step == &Protocolo6480::EraseMemory ? 0 : '1'});
        EXPECT_TRUE(protocol.StepConfirmed());
    }
    EXPECT_EQ(recorder.erases, 1);
    EXPECT_EQ(recorder.restarts, 1);
    EXPECT_EQ(lost, 0);
}

} // namespace
} // namespace senvora::sim
