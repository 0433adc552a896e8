#pragma once
// Identification of the instrument on a freshly opened port: two probes, each ending with
// exactly one instrument code through OnCompleted (also left in Config.Tipo).
//
// - StartTorvikProbe: the TORVIK family (the KQ6480 recorder and its relatives), on the port at
//   500000 baud with DTR and RTS raised. Also stores the memory size in Config.Me.
// - StartFramedProbe: the framed-protocol instruments (718, 6290, K7R/K7S, busy), on the port at
//   115200 baud without handshake lines.
// The owner sets Restarts := 0 before a probe. Codes: '1' '3' 'F' (downloadable), 'N' 'R' 'T'
// 'a' 'A' 'P' (recognised, not downloaded), 't' 's' (recognised, treated as nothing found),
// 'L' (busy), '?' (nothing recognised or no answer).

#include "link/protocolo.h"

namespace senvora {

Q_DECLARE_LOGGING_CATEGORY(lcIdent)

class ProtocoloIdent : public Protocolo {
public:
    explicit ProtocoloIdent(LinkClock& clock);

    void Receive(const char* bytes, std::size_t count) override;
    // The dialog calls the probes directly.
    void Start() override {}
    void RetryLast() override {}
    bool OnTimeout() override;

    void StartTorvikProbe();
    void StartFramedProbe();

    std::int32_t OkCount = 0;  // "{ok}" answers of the framed probe
    std::int32_t Restarts = 0; // framed probe restarts after an unrecognised directory answer
    void (ProtocoloIdent::*ReplyHandler)() = nullptr;

    // The "{ok}" answers before the directory request, and the resends of a command.
    static constexpr std::int32_t kWakeAnswers = 11;
    static constexpr std::int32_t kSendLimit = 5;
    static constexpr std::int32_t kRestartLimit = 5;

private:
    // Reply handlers, in their table order.
    void OnProbeEcho();
    void DecodeTorvikId();
    void OnWakeReply();
    void OnDirectoryReply();
    void OnVersionReply();

    void Identified(char code);
};

} // namespace senvora
