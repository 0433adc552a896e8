#pragma once
// A protocol object wired to its session in the owner's calling order, as the download dialog
// wires it: its bytes sent through the session, its response timer the session's, each
// completion stopping the timer and kept; its log lines kept when a list is given.

#include "link/link_session.h"
#include "link/protocolo.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace senvora::sim {

inline void AttachAsOwner(LinkSession& session, Protocolo& protocol, std::vector<int>& completions,
                          std::vector<std::string>* log = nullptr) {
    session.SetCurrent(&protocol);
    protocol.Reset();
    std::function<void(const std::string&)> on_log;
    if (log != nullptr)
        on_log = [log](const std::string& line) { log->push_back(line); };
    protocol.AttachCallbacks(std::move(on_log), nullptr,
                             [&session](const std::string& text) { session.Send(text); });
    protocol.OnSetTimer = [&session](bool enable, int ms) { session.SetTimer(enable, ms); };
    protocol.OnCompleted = [&session, &completions](std::uint8_t code) {
        session.SetTimer(false, 1000);
        completions.push_back(code);
    };
}

} // namespace senvora::sim
