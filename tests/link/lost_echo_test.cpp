// Every TORVIK command the program sends, with the first character of its first try lost on the
// line (the recorder neither hears nor echoes it): the command goes out once more, the recorder
// takes it once, and it ends as a clean one does. A retry that came before the command it
// repeats could finish (its pacing, its echoes and the second after a restart's "E") would make
// the recorder take it again, or end a step it took as unanswered.
#include "link/protocolo_6480.h"
#include "link/protocolo_ident.h"
#include "tests/link/conversation_fixture.h"
#include "tests/sim/cut_line.h"
#include "tests/sim/recorder6480.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace senvora::sim {
namespace {

struct Rig : Conversation {
    Recorder6480 recorder;
    CutLine line{recorder};
    ProtocoloIdent ident{clock};
    Protocolo6480 protocol{clock};
    std::vector<std::int32_t> values;
    Rig() {
        recorder.memory = QByteArray(2500, 'm');
        peer.SetInstrument(&line);
    }
    void Drive(Protocolo& p) {
        Attach(p);
        p.OnValue = [this](std::int32_t v) { values.push_back(v); };
    }
};

struct LostEchoCase {
    const char* name;
    const char* command;
    std::function<void(Rig&)> start;
    // True once the next byte written is the command's first.
    std::function<bool(const Rig&)> due;
    // The code the conversation completes with; kValue: the step reports OnValue(0) instead.
    int code;
    // How long the echoes of the try that follows take to come back (ms).
    int retry_echo_ms = 2;
};

constexpr int kValue = -1;

bool Always(const Rig&) {
    return true;
}

std::function<void(Rig&)> Step(void (Protocolo6480::*step)()) {
    return [step](Rig& rig) {
        rig.Drive(rig.protocol);
        (rig.protocol.*step)();
    };
}

void Download(Rig& rig) {
    rig.Drive(rig.protocol);
    rig.protocol.Start();
}

std::function<bool(const Rig&)> After(const char* command) {
    return [command](const Rig& rig) {
        return !rig.recorder.commands.empty() && rig.recorder.commands.back() == command;
    };
}

void PrintTo(const LostEchoCase& c, std::ostream* os) {
    *os << c.name;
}

const LostEchoCase kCases[] = {
    {"Identification", "?I",
     [](Rig& rig) {
         rig.Drive(rig.ident);
         rig.ident.StartTorvikProbe();
     },
     // The wake-up goes first.
     [](const Rig& rig) { return rig.peer.writes.size() >= 2; }, '1'},
    {"DataSize", "?V", Download, After("?R"), '1'},
    {"RestartOfAnEmptyMemory", "?E",
     [](Rig& rig) {
         rig.recorder.memory.clear();
         Download(rig);
     },
     After("?V"), '1'},
    {"Erase", "?B", Step(&Protocolo6480::EraseMemory), Always, 0},
    {"Restart", "?E", Step(&Protocolo6480::RestartRecording), Always, '1'},
    // The echo comes late, yet in time: the second after the "E" is the restart's own.
    {"RestartWithASlowEcho", "?E", Step(&Protocolo6480::RestartRecording), Always, '1', 1200},
    {"MinutesUp", "?T", Step(&Protocolo6480::StepMinutesUp), Always, kValue},
    {"MinutesDown", "?t", Step(&Protocolo6480::StepMinutesDown), Always, kValue},
    {"SecondsUp", "?U", Step(&Protocolo6480::StepSecondsUp), Always, kValue},
    {"SecondsDown", "?u", Step(&Protocolo6480::StepSecondsDown), Always, kValue},
    {"DipUp", "?P1", Step(&Protocolo6480::StepDipUp), Always, kValue},
    {"DipDown", "?p1", Step(&Protocolo6480::StepDipDown), Always, kValue},
    {"SwellUp", "?Q1", Step(&Protocolo6480::StepSwellUp), Always, kValue},
    {"SwellDown", "?q1", Step(&Protocolo6480::StepSwellDown), Always, kValue},
};

class LostEchoTest : public ::testing::TestWithParam<LostEchoCase> {};

TEST_P(LostEchoTest, TheCommandGoesOutOnceMoreAndIsDoneOnce) {
    const LostEchoCase& c = GetParam();
    Rig rig;
    std::size_t lost_at = 0;
    rig.line.Cut = [&] {
        if (rig.line.lost > 0 || !c.due(rig))
            return false;
        lost_at = rig.peer.writes.size() - 1;
        rig.peer.latency_ms = c.retry_echo_ms;
        return true;
    };
    c.start(rig);
    ASSERT_TRUE(rig.clock.AdvanceUntil([&] { return rig.Done() || !rig.values.empty(); }, 60'000))
        << ::testing::PrintToString(rig.log);
    // Nothing more goes out once the command is done.
    const std::size_t writes = rig.peer.writes.size();
    rig.clock.Advance(10'000);
    EXPECT_EQ(rig.peer.writes.size(), writes);

    ASSERT_EQ(rig.line.lost, 1);
    const auto first_characters = std::count(rig.peer.writes.begin() + std::ptrdiff_t(lost_at),
                                             rig.peer.writes.end(), QByteArray("?"));
    EXPECT_EQ(first_characters, 2);
    EXPECT_EQ(std::count(rig.recorder.commands.begin(), rig.recorder.commands.end(), c.command), 1);
    if (c.code == kValue) {
        EXPECT_TRUE(rig.completions.empty());
        EXPECT_EQ(rig.values, std::vector<std::int32_t>{0});
    } else {
        EXPECT_EQ(rig.completions, std::vector<int>{c.code});
    }
}

INSTANTIATE_TEST_SUITE_P(EachCommand, LostEchoTest, ::testing::ValuesIn(kCases),
                         [](const auto& tp) { return std::string(tp.param.name); });

} // namespace
} // namespace senvora::sim
