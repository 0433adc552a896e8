// Hayes modem commands. Text both ways; a reply word counts once "\r\n" follows it.
//   PC  41 54 44 54 35 35 35 30 31 0d           "ATDT55501\r"   (up to 60 s)
//   IN  0d 0a 43 4f 4e 4e 45 43 54 0d 0a        "\r\nCONNECT\r\n"
//   PC  41 54 48 0d                             "ATH\r"         (up to 4 s)
//   IN  0d 0a 4f 4b 0d 0a                       "\r\nOK\r\n"
// Error words: "ERROR", "BUSY", "NO CARRIER", "NO DIALTONE", "NO DIAL TONE".

#include "link/protocolo_modem.h"

#include <cstring>

namespace senvora {

Q_LOGGING_CATEGORY(lcModem, "senvora.link.modem", QtWarningMsg)

namespace {

constexpr const char* kErrorWords[] = {"ERROR", "BUSY", "NO CARRIER", "NO DIALTONE",
                                       "NO DIAL TONE"};

// The word occurs, and a line end follows somewhere after its first character.
bool LineWith(const std::string& text, const std::string& word) {
    const std::size_t at = text.find(word);
    return at != std::string::npos && text.find("\r\n", at + 1) != std::string::npos;
}

} // namespace

ProtocoloMODEM::ProtocoloMODEM(LinkClock& clock) : Protocolo(clock, lcModem) {
    Reset();
}

void ProtocoloMODEM::Dial() {
    Command(kDialWait, "Modem Initialisation OK. Now Dialing...", "CONNECT",
            &ProtocoloMODEM::OnConnect, "ATDT" + PhoneNumber + "\r");
}

void ProtocoloMODEM::HangUp() {
    Command(kHangUpWait, "Modem control recovered...", "OK", &ProtocoloMODEM::OnHungUp, "ATH\r");
}

void ProtocoloMODEM::Command(std::int32_t wait, const char* line, const char* expected,
                             void (ProtocoloMODEM::*handler)(), std::string request) {
    SetTimer(true, wait);
    Reset();
    Log(line);
    ExpectedText = expected;
    ReplyHandler = handler;
    ExpectedLength = 0;
    // Each command has its own resends.
    Retries = 0;
    LastCommand = std::move(request);
    SendText(LastCommand);
}

void ProtocoloMODEM::Receive(const char* bytes, std::size_t count) {
    if (ReplyHandler == nullptr || !AppendReceived(bytes, count))
        return;
    TerminateReceived();
    const std::string text = ReceivedText();
    if (LineWith(text, ExpectedText)) {
        (this->*ReplyHandler)();
        return;
    }
    for (const char* word : kErrorWords) {
        if (LineWith(text, word)) {
            // A reported failure needs no resend: the timer stops with it.
            SetTimer(false, 2000);
            Log(std::string("Response= ") + word);
            Complete(0);
            return;
        }
    }
}

void ProtocoloMODEM::OnConnect() {
    SetTimer(false, 2000);
    Log(ReceivedText());
    Complete(1);
}

void ProtocoloMODEM::OnHungUp() {
    SetTimer(false, 2000);
    Complete(1);
}

void ProtocoloMODEM::RetryLast() {
    Log("Timeout. Retrying last command");
    Reset();
    SendText(LastCommand);
}

bool ProtocoloMODEM::OnTimeout() {
    ++Retries;
    if (Retries < kSendLimit) {
        RetryLast();
        return true;
    }
    Log("Too many retries");
    Complete(kConversationFailed);
    return false;
}

} // namespace senvora
