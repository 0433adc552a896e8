#pragma once
// A protocol object driven as its owner drives it, over a scripted peer on the test clock,
// with every callback recorded.

#include "link/link_session.h"
#include "link/protocolo.h"
#include "tests/sim/scripted_peer.h"
#include "tests/sim/test_link_clock.h"

#include <string>
#include <vector>

namespace senvora::sim {

struct Conversation {
    TestLinkClock clock;
    ScriptedPeer peer{clock};
    LinkSession session{peer, clock};
    std::vector<std::string> log;
    std::vector<int> completions;
    std::vector<DownloadProgress> progress;
    std::vector<std::pair<bool, int>> timer_calls;

    // The owner's calling order, up to the entry operation.
    void Attach(Protocolo& protocol) {
        session.SetCurrent(&protocol);
        protocol.Reset();
        protocol.AttachCallbacks([this](const std::string& line) { log.push_back(line); },
                                 [this](const DownloadProgress* p) { progress.push_back(*p); },
                                 [this](const std::string& text) { session.Send(text); });
        protocol.OnSetTimer = [this](bool enable, int ms) {
            timer_calls.emplace_back(enable, ms);
            session.SetTimer(enable, ms);
        };
        protocol.OnCompleted = [this](std::uint8_t code) {
            completions.push_back(code);
            session.SetTimer(false, 1000);
        };
    }
    bool Done() const { return !completions.empty(); }
    // Runs the clock until the conversation completes or limit_ms pass.
    bool RunToEnd(std::int64_t limit_ms = 60'000) {
        return clock.AdvanceUntil([this] { return Done(); }, limit_ms);
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const std::string& l : log)
            n += l == line;
        return n;
    }
};

} // namespace senvora::sim
