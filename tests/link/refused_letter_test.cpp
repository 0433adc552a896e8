// The recorder's erase ("?B") and restart ("?E") over a real port whose line stays up, with the
// port refusing the write of the command's last letter. The recorder answers neither with more
// than the echo of "?", so the program has only its port's word that the letter went out. A
// letter refused once goes out with a retry and counts then: the step is done once. A letter
// refused on every try leaves the step not done, and the recorder never had it.
#include "tests/link/recorder_step_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace senvora::sim {
namespace {

constexpr int kCom = 10;

struct RefusalCase {
    const char* name;
    void (Protocolo6480::*step)();
    char letter;
    int refusals;
    int code;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

const RefusalCase kCases[] = {
    {"EraseRefusedOnce", &Protocolo6480::EraseMemory, 'B', 1, 0},
    {"RestartRefusedOnce", &Protocolo6480::RestartRecording, 'E', 1, '1'},
    {"EraseRefusedEveryTime", &Protocolo6480::EraseMemory, 'B', RefusingPort::kEvery,
     kConversationFailed},
    {"RestartRefusedEveryTime", &Protocolo6480::RestartRecording, 'E', RefusingPort::kEvery,
     kConversationFailed},
};

class RefusedLetterTest : public RecorderStepTest<RefusalCase, kCom> {
protected:
    // Moves the link's clock on a millisecond at a time until done() or limit_ms. After a
    // millisecond in which the program wrote, the clock waits until the recorder has heard it and
    // the program has read every answer, so that a slow event loop never passes for a silent
    // recorder.
    bool RunUntil(const std::function<bool()>& done, std::int64_t limit_ms) {
        for (std::int64_t ms = 0; !done() && ms < limit_ms; ++ms) {
            const int taken = port.taken;
            clock.Advance(1);
            if (port.taken == taken)
                continue;
            if (!pty.Settle() ||
                !RunEventsUntil([this] { return port.bytes_read == pty.Sent(); }, 10000))
                return false;
        }
        return done();
    }
};

TEST_P(RefusedLetterTest, TheStepIsDoneOnceIfARetryGetsTheLetterOut) {
    const RefusalCase& c = GetParam();
    port.Refuse(QByteArray(1, c.letter), c.refusals);
    (protocol.*c.step)();
    ASSERT_TRUE(RunUntil([&] { return !completions.empty(); }, 60'000));
    const bool done = c.code != kConversationFailed;
    EXPECT_EQ(completions, std::vector<int>{c.code});
    EXPECT_EQ(protocol.StepConfirmed(), done);
    // A refused letter never reaches the recorder; the one the port took reached it once.
    const QByteArray heard = pty.Heard();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), c.letter), done ? 1 : 0);
    EXPECT_EQ(c.letter == 'B' ? recorder.erases : recorder.restarts, done ? 1 : 0);
    EXPECT_EQ(recorder.erases + recorder.restarts, done ? 1 : 0);
    if (done) {
        EXPECT_EQ(port.refused, 1);
    } else {
        EXPECT_GE(port.refused, 2); // every try that came as far as the letter
    }

    // The line stayed up, and nothing follows the end.
    const int writes = port.taken + port.refused;
    RunUntil([] { return false; }, 10'000);
    EXPECT_EQ(port.taken + port.refused, writes);
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_EQ(protocol.StepConfirmed(), done);
    EXPECT_EQ(lost, 0);
    EXPECT_TRUE(serial.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(EachStep, RefusedLetterTest, ::testing::ValuesIn(kCases),
                         [](const auto& tp) { return std::string(tp.param.name); });

} // namespace
} // namespace senvora::sim
