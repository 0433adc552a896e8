#pragma once
// A Hayes modem layer: dials a number and waits for "CONNECT", hangs up and waits for "OK".
// Nothing in the program starts it; it is kept complete for a dial-up route.
//
// Completion codes are the bytes 1 (command done) and 0 (the modem answered an error word),
// or kConversationFailed after the fourth time-out.

#include "link/protocolo.h"

namespace senvora {

Q_DECLARE_LOGGING_CATEGORY(lcModem)

class ProtocoloMODEM : public Protocolo {
public:
    explicit ProtocoloMODEM(LinkClock& clock);

    void Receive(const char* bytes, std::size_t count) override;
    void Start() override {}
    void RetryLast() override;
    bool OnTimeout() override;

    void Dial();
    void HangUp();

    std::string PhoneNumber;
    std::string ExpectedText; // "CONNECT" or "OK"
    void (ProtocoloMODEM::*ReplyHandler)() = nullptr;

    static constexpr std::int32_t kDialWait = 60000;
    static constexpr std::int32_t kHangUpWait = 4000;
    // A command goes out once and is resent at most three times.
    static constexpr std::int32_t kSendLimit = 4;

private:
    void OnConnect();
    void OnHungUp();
    void Command(std::int32_t wait, const char* line, const char* expected,
                 void (ProtocoloMODEM::*handler)(), std::string request);
};

} // namespace senvora
