// Which instrument answers on the port.
//
// TORVIK probe (500000 baud, 8N1, DTR and RTS raised). Wake-up, then two one-byte commands:
//   PC  20 2e 20 2e 20          " . . "  then at least one whole second of silence
//   PC  3f                      "?"      the instrument echoes it
//   IN  3f
//   PC  49                      "I"      three ID bytes follow
//   IN  80 12 34                top bits of byte 1: 10 = KQ6480 recorder ('1'); 00 and 01
//                               select the other TORVIK models by bytes 2 and 3 (table below)
//
// Framed probe (115200 baud, 8N1, no handshake lines). Text replies end with "}\n", "\r\n"
// or "}\r":
//   PC  0d                      "\r" eleven times, each answered by
//   IN  7b 6f 6b 7d 0d 0a       "{ok}\r\n"
//   PC  7b 31 30 30 2c 64 69 72 2c 7d 0d        "{100,dir,}\r"
//   IN  7b 32 35 30 2c ...      "{250,..." = 718 ('3'); "{busy}" = busy ('L');
//                               "{102,..." = a 6290 or K7 family member, asked further:
//   PC  56 43 3f 0d             "VC?\r"
//   IN  ... "Zarbo 6290" ...    6290 ('F'); else ", V3.x"/", V4.x" K7R R3 ('a'),
//                               ", V5.1x" K7S ('P'), other versions K7R ('A')
//
// Every command is sent at most five times, one time-out apart; then the code is '?'.

#include "link/protocolo_ident.h"
#include "model/instrument_codes.h"

#include <cctype>
#include <cstring>
#include <string_view>

namespace senvora {

Q_LOGGING_CATEGORY(lcIdent, "senvora.link.ident", QtWarningMsg)

namespace {

struct TorvikModel {
    const char* line; // nullptr: no name line
    char code;
    std::int32_t memory;
};

constexpr TorvikModel kPyxeR{"Pyxe R Detected", 'N', 130304};
constexpr TorvikModel kQns1{"QNS-1 Detected", 'R', 2162688};
constexpr TorvikModel kMultiTorvik{"MultiTORVIK", 'T', 1032234};
constexpr TorvikModel kTorvikNt{"TORVIK NT", 't', 4324848};
constexpr TorvikModel kTorvikSt{"TORVIK ST", 's', 4324848};
constexpr TorvikModel kRecorder6480{nullptr, '1', 2162160};
// ID bits the table gives no instrument: nothing recognised.
constexpr TorvikModel kUnassigned{nullptr, '?', 0};
constexpr TorvikModel kUnknown{"Unknown response", '?', 0};

int TopBits(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) >> 6;
}

const TorvikModel& ModelOf(char b1, char b2, char b3) {
    switch (TopBits(b1)) {
    case 0:
        return TopBits(b2) == 0 ? kPyxeR : kQns1;
    case 1:
        switch (TopBits(b3)) {
        case 0:
            return kMultiTorvik;
        case 1:
            return kTorvikNt;
        case 3:
            return kTorvikSt;
        default:
            return kUnassigned;
        }
    case 2:
        return kRecorder6480;
    default:
        return kUnknown;
    }
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// The characters [from, from + count) of text read as a whole number: 0 when none is there or
// they are not all digits.
int NumberAt(const std::string& text, std::size_t from, std::size_t count) {
    if (from >= text.size())
        return 0;
    const std::string digits = text.substr(from, count);
    int value = 0;
    for (const char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

ProtocoloIdent::ProtocoloIdent(LinkClock& clock) : Protocolo(clock, lcIdent) {
    Reset();
    Config.Tipo = instrument::kNone;
}

void ProtocoloIdent::Receive(const char* bytes, std::size_t count) {
    if (ReplyHandler == nullptr || !AppendReceived(bytes, count))
        return;
    if (ExpectedLength > 0) {
        if (Received < ExpectedLength)
            return;
        TerminateReceived();
        (this->*ReplyHandler)();
        return;
    }
    TerminateReceived();
    const std::string_view tail(BufferSerie.data() + (Received < 2 ? 0 : Received - 2),
                                Received < 2 ? Received : 2);
    if (tail == "}\n" || tail == "\r\n" || tail == "}\r")
        (this->*ReplyHandler)();
}

bool ProtocoloIdent::OnTimeout() {
    ++Retries;
    Log("No response on attempt " + std::to_string(Retries));
    if (Retries < kSendLimit) {
        if (ReplyHandler == &ProtocoloIdent::DecodeTorvikId) {
            // The answer to a lone "I" lacks the echoed '?' in front and could never be
            // accepted: a retry asks from the "?" again.
            ReplyHandler = &ProtocoloIdent::OnProbeEcho;
            ExpectedLength = 1;
            LastCommand = "?";
        }
        Reset();
        SendText(LastCommand);
        return true;
    }
    ExpectedLength = 0;
    Identified('?');
    return false;
}

void ProtocoloIdent::StartTorvikProbe() {
    ReplyHandler = &ProtocoloIdent::OnProbeEcho;
    SetTimer(false, 2000);
    ExpectedLength = 1;
    Reset();
    Retries = 0;
    LastCommand = "?";
    SendText(" . . ");
    StartTime = static_cast<std::int32_t>(clock().ElapsedSeconds());
    // The instrument needs a quiet line after the wake-up: until the clock's second has moved
    // on by two.
    const std::int64_t until_ms = (static_cast<std::int64_t>(StartTime) + 2) * 1000;
    clock().Sleep(static_cast<int>(until_ms - clock().ElapsedMilliseconds()));
    SendText(LastCommand);
    SetTimer(true, 1000);
}

void ProtocoloIdent::OnProbeEcho() {
    if (BufferSerie[0] != '?') {
        Log("MandaI con BufferSerie[0]!='?'");
        return;
    }
    // The '?' stays at position 0; the three ID bytes follow it. The timer keeps running.
    ExpectedLength = 4;
    LastCommand = "I";
    ReplyHandler = &ProtocoloIdent::DecodeTorvikId;
    SendText(LastCommand);
}

void ProtocoloIdent::DecodeTorvikId() {
    if (BufferSerie[0] != '?') {
        Config.Tipo = instrument::kNone;
        return;
    }
    const TorvikModel& model = ModelOf(BufferSerie[1], BufferSerie[2], BufferSerie[3]);
    if (model.line != nullptr)
        Log(model.line);
    Config.Tipo = model.code;
    Config.Me = model.memory;
    Log("Memory size =" + std::to_string(Config.Me));
    Complete(static_cast<std::uint8_t>(Config.Tipo));
}

void ProtocoloIdent::StartFramedProbe() {
    ReplyHandler = &ProtocoloIdent::OnWakeReply;
    SetTimer(false, 1000);
    Retries = 0;
    ExpectedLength = 0;
    Reset();
    OkCount = 0;
    LastCommand = "\r";
    // Start on a fresh second of the clock.
    const std::int64_t now_ms = clock().ElapsedMilliseconds();
    clock().Sleep(static_cast<int>(1000 - now_ms % 1000));
    SendText(LastCommand);
    SetTimer(true, 1500);
}

void ProtocoloIdent::OnWakeReply() {
    if (std::strncmp(BufferSerie.data(), "{ok}", 4) != 0)
        return;
    SetTimer(false, 1000);
    Log("Zarbo instrument detected");
    Retries = 0;
    ++OkCount;
    if (OkCount >= kWakeAnswers) {
        ReplyHandler = &ProtocoloIdent::OnDirectoryReply;
        LastCommand = "{100,dir,}\r";
    }
    ExpectedLength = 0;
    Reset();
    SendText(LastCommand);
    SetTimer(true, 1000);
}

void ProtocoloIdent::OnDirectoryReply() {
    SetTimer(false, 1000);
    const std::string text = ReceivedText();
    if (Contains(text, "{250,")) {
        Log("Zarbo 718 Detected");
        Identified('3');
    } else if (Contains(text, "{102,")) {
        Retries = 0;
        ReplyHandler = &ProtocoloIdent::OnVersionReply;
        LastCommand = "VC?\r";
        ExpectedLength = 0;
        Reset();
        SendText(LastCommand);
        // The banner gets the same wait and send limit as every other command.
        SetTimer(true, 1000);
    } else if (Contains(text, "{busy}")) {
        Identified('L');
    } else {
        // Restarts is the owner's count across restarts; StartFramedProbe leaves it.
        StartFramedProbe();
        ++Restarts;
        if (Restarts > kRestartLimit)
            Identified('?');
    }
}

void ProtocoloIdent::OnVersionReply() {
    SetTimer(false, 1000);
    const std::string text = ReceivedText();
    if (Contains(text, "Zarbo 6290")) {
        Log("ZB6290 Detected");
        Identified('F');
        return;
    }
    std::size_t marker = text.find(", V");
    if (marker == std::string::npos)
        marker = text.find(", R");
    if (marker == std::string::npos) {
        Identified('?');
        return;
    }
    // ", V3.10": the major digit, then the two digits after the point.
    char code = 'A';
    const int major = NumberAt(text, marker + 3, 1);
    if (major == 3 || major == 4) {
        Log("K7R R3.x");
        code = 'a';
    } else if (const int minor = NumberAt(text, marker + 5, 2); minor >= 10 && minor <= 19) {
        Log("Corvant K7S Detected");
        code = 'P';
    } else {
        Log("Corvant K7R Detected");
    }
    Identified(code);
}

void ProtocoloIdent::Identified(char code) {
    Config.Tipo = code;
    Complete(static_cast<std::uint8_t>(code));
}

} // namespace senvora
