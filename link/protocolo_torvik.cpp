/*
 * Talks to the TORVIK instruments one character at a time. Command sets the reply handler aside,
 * and SendNextChar sends each character of LastCommand after kPacing and checks that the echo
 * matches exactly what was sent; the saved handler takes the reply only once the last character is
 * out. The sending_ state tells Receive, OnTimeout and the scheduled callbacks which phase is
 * under way, and generation_ rises with Reset and with each scheduling, so a callback left from an
 * abandoned phase does nothing. Start asks "?I" for the interval, then "?V" for an 8-byte header
 * carrying the data size, followed by the data in pieces of at most 1024 bytes gathered in Image.
 * Commands whose reply is only their echo ("?B", "?E") end after a fixed wait instead of a reply.
 */
#include "link/protocolo_torvik.h"

#include <algorithm>
#include <cstring>

namespace senvora {

Q_LOGGING_CATEGORY(lcTorvik, "senvora.link.torvik", QtWarningMsg)

ProtocoloTORVIK::ProtocoloTORVIK(LinkClock& clock, CategoryFunction category_function)
    : Protocolo(clock, category_function) {
    ProtocoloTORVIK::Reset();
    Config.Tipo = 'N';
}

void ProtocoloTORVIK::Reset() {
    Protocolo::Reset();
    // 32000 lies past the length of the commands sent here, so SendWaitingChar and UnsentRest do
    // nothing until SendNextChar sets the index to 1.
    CharIndex = 32000;
    sending_ = Sending::Idle;
    // A character still waiting to go out belongs to the command being abandoned.
    ++generation_;
}

void ProtocoloTORVIK::Command(const std::string& text, std::uint32_t expected, std::int32_t wait,
                              Handler handler, bool keep_retries) {
    // Handler and length are set first because SendNextChar moves them into SavedHandler and
    // SavedLength; keep_retries keeps the count across a resend.
    ReplyHandler = handler;
    ExpectedLength = expected;
    Reset();
    if (!keep_retries)
        Retries = 0;
    LastCommand = text;
    echoed_ = false;
    SetTimer(true, wait);
    SendNextChar();
}

void ProtocoloTORVIK::CallHandler() {
    if (ReplyHandler != nullptr)
        (this->*ReplyHandler)();
}

// Both starts a command and is the handler for each echo. Example "?V": after '?' comes back,
// CharIndex becomes 2, sent is 1, Received must be exactly 1 and equal "?", and ExpectedLength
// grows to 2 so the next echo calls this again.
void ProtocoloTORVIK::SendNextChar() {
    ++CharIndex;
    Log("   ");
    // Any handler other than this one marks the start of a new command.
    if (ReplyHandler != &ProtocoloTORVIK::SendNextChar) {
        EchoOnlyReply = false;
        SavedLength = ExpectedLength;
        ExpectedLength = 1;
        CharIndex = 1;
        SavedHandler = ReplyHandler;
        ReplyHandler = &ProtocoloTORVIK::SendNextChar;
    } else {
        // Exactly the characters sent so far must have come back, and nothing more.
        const std::size_t sent = static_cast<std::size_t>(CharIndex - 1);
        if (Received != sent || sent > LastCommand.size() ||
            std::memcmp(BufferSerie.data(), LastCommand.data(), sent) != 0) {
            EchoMismatch();
            return;
        }
        ExpectedLength += 1;
    }
    sending_ = Sending::CharWaiting;
    // The new generation cancels any send scheduled before it.
    const std::uint64_t generation = ++generation_;
    Later(kPacing, [this, generation] { SendWaitingChar(generation); });
}

// Example "?V": with 'V' waiting to go out (CharIndex 2), the rest is "V"; with '?' out and its
// echo due within kEchoOnItsWay it is also "V"; once the last character is out it is empty.
std::string ProtocoloTORVIK::UnsentRest() const {
    const auto length = static_cast<std::int32_t>(LastCommand.size());
    // Waiting to send character CharIndex means every one before it was echoed.
    if (sending_ == Sending::CharWaiting && CharIndex >= 2 && CharIndex <= length)
        return LastCommand.substr(static_cast<std::size_t>(CharIndex - 1));
    // Character CharIndex is out and its echo awaited.
    const bool echo_awaited =
        sending_ == Sending::Idle && ReplyHandler == &ProtocoloTORVIK::SendNextChar;
    if (echo_awaited && CharIndex >= 1 && CharIndex < length &&
        clock().ElapsedMilliseconds() - char_sent_at_ < kEchoOnItsWay)
        return LastCommand.substr(static_cast<std::size_t>(CharIndex));
    return {};
}

void ProtocoloTORVIK::SendWaitingChar(std::uint64_t generation) {
    // Stale callbacks, from an older generation or a changed state, do nothing.
    if (generation != generation_ || sending_ != Sending::CharWaiting)
        return;
    const auto length = static_cast<std::int32_t>(LastCommand.size());
    if (CharIndex < 1 || CharIndex > length) {
        sending_ = Sending::Idle;
        return;
    }
    const char character = LastCommand[static_cast<std::size_t>(CharIndex - 1)];
    const bool last = CharIndex == length;
    // The saved handler and length come back before the last character goes out, so the reply to
    // it reaches the real handler rather than SendNextChar.
    if (last) {
        // The reply handler takes over only once the last character is out.
        ReplyHandler = SavedHandler;
        ExpectedLength = SavedLength;
        EchoOnlyReply = EchoOnly();
    }
    // Only the last character of an echo-only command enters EchoOnlyWait, during which Receive
    // takes no bytes as a reply.
    sending_ = last && EchoOnlyReply ? Sending::EchoOnlyWait : Sending::Idle;
    char_sent_at_ = clock().ElapsedMilliseconds();
    // Sent unless the port refuses it or the line goes before the wait is over.
    echoed_ = echoed_ || (last && EchoOnlyReply);
    // Cleared just before the send, so only a refusal of this character counts.
    last_refused_ = false;
    SendText(std::string(1, character));
    if (!last || !EchoOnlyReply)
        return;
    const std::int32_t wait = WaitAfterLast();
    // Echo-only commands with no wait run their handler at once.
    if (wait <= 0) {
        EndEchoOnlyWait();
        return;
    }
    // A Reset or a new schedule before the wait ends cancels the handler call.
    const std::uint64_t wait_generation = ++generation_;
    Later(wait, [this, wait_generation] {
        if (wait_generation == generation_ && sending_ == Sending::EchoOnlyWait)
            EndEchoOnlyWait();
    });
}

void ProtocoloTORVIK::EndEchoOnlyWait() {
    if (last_refused_) {
        // Nothing reached the instrument: the response timer sends the command again.
        Log("Last character not sent");
        sending_ = Sending::EchoFailed;
        return;
    }
    // Otherwise the echo-only reply is taken as given and the saved handler runs.
    sending_ = Sending::Idle;
    CallHandler();
}

void ProtocoloTORVIK::WriteRefused() {
    // Earlier characters need no flag: a refused one shows as a missing echo, which the timer
    // handles.
    if (sending_ != Sending::EchoOnlyWait)
        return;
    last_refused_ = true;
    echoed_ = false;
}

void ProtocoloTORVIK::Abandon() {
    // The line went while the instrument may not have had the last character.
    if (!Completed() && sending_ == Sending::EchoOnlyWait)
        echoed_ = false;
    Protocolo::Abandon();
}

// Reads SavedLength, so it holds only once SendNextChar has saved it; "?B" with 1 expected gives 1
// + 1 == 2, an echo-only reply.
bool ProtocoloTORVIK::EchoOnly() const {
    return !LastCommand.empty() && SavedLength + std::size_t{1} == LastCommand.size();
}

std::int32_t ProtocoloTORVIK::WaitAfterLast() const {
    if (!EchoOnly())
        return 0;
    if (LastCommand.back() == 'E')
        return kRestartWait;
    return LastCommand == "?B" ? kEchoOnItsWay : 0;
}

// Example "?B": 2 * kPacing + kEchoOnItsWay.
std::int32_t ProtocoloTORVIK::TryTime() const {
    return static_cast<std::int32_t>(LastCommand.size()) * kPacing + WaitAfterLast();
}

// OnTimeout grants no retry while a character waits to go out or the echo-only wait runs.
bool ProtocoloTORVIK::TryUnderWay() const {
    return sending_ == Sending::CharWaiting || sending_ == Sending::EchoOnlyWait;
}

void ProtocoloTORVIK::EchoMismatch() {
    Log("Incorrect response from instrument");
    // The real handler and length come back so ResendCommand starts from the first character.
    ReplyHandler = SavedHandler;
    ExpectedLength = SavedLength;
    // Nothing more goes out and nothing is taken as a reply until the retry.
    sending_ = Sending::EchoFailed;
    ++generation_;
}

void ProtocoloTORVIK::Receive(const char* bytes, std::size_t count) {
    if (sending_ == Sending::Quiet) {
        // More of a shifted answer: the quiet starts again.
        AskAgain();
        return;
    }
    if (sending_ == Sending::EchoFailed || !AppendReceived(bytes, count))
        return;
    // While a character waits, only the echoes of the CharIndex - 1 characters already sent may be
    // there.
    if (sending_ == Sending::CharWaiting) {
        if (Received > static_cast<std::uint32_t>(CharIndex - 1))
            EchoMismatch();
        return;
    }
    if (sending_ == Sending::EchoOnlyWait)
        return;
    if (Received < ExpectedLength || ReplyHandler == nullptr)
        return;
    // The echo handler and unsettled replies are dispatched at once.
    if (!SettleReplies || ReplyHandler == &ProtocoloTORVIK::SendNextChar) {
        TerminateReceived();
        CallHandler();
        return;
    }
    // The answer is handed over once nothing more has come for a moment.
    sending_ = Sending::Settling;
    // Each new piece while settling schedules again under a new generation, so the quiet interval
    // restarts with every piece.
    const std::uint64_t generation = ++generation_;
    Later(kQuietBeforeAsking, [this, generation] {
        if (generation != generation_ || sending_ != Sending::Settling)
            return;
        sending_ = Sending::Idle;
        TerminateReceived();
        CallHandler();
    });
}

void ProtocoloTORVIK::Start() {
    Progress.MemoryUsed = 0;
    // "?I" expects 4 bytes; its reply goes to OnIntervalReply, which then asks for the data.
    Command("?I", 4, 1000, As(&ProtocoloTORVIK::OnIntervalReply));
}

void ProtocoloTORVIK::SendCommand(const std::string& text, std::uint32_t expected_length) {
    Command(text, expected_length, 1000, &ProtocoloTORVIK::Finish);
}

void ProtocoloTORVIK::Finish() {
    SetTimer(false, 1500);
    Complete(static_cast<std::uint8_t>(Config.Tipo));
}

// Command resets Retries, so each command gets kRetryLimit resends after its first try.
bool ProtocoloTORVIK::RetryAllowed() {
    ++Retries;
    return Retries <= kRetryLimit;
}

void ProtocoloTORVIK::AskAgain() {
    // After kQuietBeforeAsking with nothing received the command goes out again; Receive restarts
    // the quiet on any byte.
    Reset();
    sending_ = Sending::Quiet;
    const std::uint64_t generation = ++generation_;
    Later(kQuietBeforeAsking, [this, generation] {
        if (generation != generation_ || sending_ != Sending::Quiet)
            return;
        Reset();
        ResendCommand();
    });
}

bool ProtocoloTORVIK::OnTimeout() {
    if (TryUnderWay())
        return true;
    if (RetryAllowed()) {
        RetryLast();
        return true;
    }
    Log("Too many retries");
    SetTimer(false, 1000);
    Complete(kConversationFailed);
    return false;
}

void ProtocoloTORVIK::RetryLast() {
    Reset();
    Log("Retrying last command");
    // "?V" restarts through RequestBlockData, which clears HeaderReceived and TotalBytes, so the
    // download begins again from the header and Image is cleared when the new header arrives.
    if (LastCommand == "?V") {
        Log("Respuesta BlockSize");
        RequestBlockData();
        return;
    }
    ResendCommand();
}

void ProtocoloTORVIK::ResendCommand() {
    Log("Reintentando");
    if (SavedHandler == &ProtocoloTORVIK::SendNextChar || SavedHandler == nullptr)
        Log("OJO");
    ReplyHandler = SavedHandler;
    ExpectedLength = SavedLength;
    // With ReplyHandler back on the saved handler, SendNextChar treats this as a new start and
    // sets CharIndex to 1.
    CharIndex = 0;
    SendNextChar();
}

// Erase chain: "?B", "?B" again, then "?E", then Finish; EraseAndFinish sends one "?B" and
// finishes.
void ProtocoloTORVIK::EraseAndRestart() {
    Command("?B", 1, 5000, &ProtocoloTORVIK::RepeatErase);
}

void ProtocoloTORVIK::EraseAndFinish() {
    Command("?B", 1, 5000, &ProtocoloTORVIK::Finish);
}

void ProtocoloTORVIK::RepeatErase() {
    Command("?B", 1, 5000, &ProtocoloTORVIK::OnEraseDone);
}

void ProtocoloTORVIK::OnEraseDone() {
    Command("?E", 1, 5000, &ProtocoloTORVIK::Finish);
}

void ProtocoloTORVIK::OnIntervalReply() {
    int minutes = 0;
    // Up to three digits from index 1, stopping at the first non-digit; 15 minutes give 15 / 1440,
    // about 0.0104 days.
    for (int i = 1; i <= 3; ++i) {
        const char c = BufferSerie[static_cast<std::size_t>(i)];
        if (c < '0' || c > '9')
            break;
        minutes = minutes * 10 + (c - '0');
    }
    Config.Interval = minutes / 1440.0;
    RequestBlockData();
}

void ProtocoloTORVIK::RequestBlockData() {
    HeaderReceived = false;
    TotalBytes = 0;
    Reset();
    // "?" and the 8-byte header; the header's last byte is not data.
    ExpectedLength = 8;
    LastCommand = "?V";
    ReplyHandler = As(&ProtocoloTORVIK::OnBlockData);
    SetTimer(true, 1000);
    SendNextChar();
    Log("Requesting Measurements:");
}

void ProtocoloTORVIK::OnBlockData() {
    // Restarted on each piece, so the download fails only after a silence of one second.
    SetTimer(true, 1000);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(BufferSerie.data());
    if (!HeaderReceived) {
        const std::uint32_t h1 = bytes[1], h2 = bytes[2], h3 = bytes[3], h4 = bytes[4],
                            h5 = bytes[5], h6 = bytes[6];
        // Example: h2 = 2, h3 = 0, h4 = 1, h5 = 0, h6 = 16 gives 32768 + 512 + 0 - 16 = 33264
        // bytes; a nonzero h1 means the full memory.
        DataSize = h1 != 0 ? kFullMemory : h4 * 32768u + h2 * 256u + h3 - (h5 * 256u + h6);
        // A size past the memory (an unsigned wrap of the difference) cannot be true.
        DataSize = std::min(DataSize, kFullMemory);
        HeaderReceived = true;
        Progress.MemoryUsed = DataSize * 100.0 / kFullMemory;
        Log("Total expected data=" + std::to_string(DataSize));
        Image.clear();
        Image.reserve(DataSize);
        ExpectedLength = 1;
        // Data that came in the same reply as the header counts too.
        if (Received > 8) {
            TotalBytes += Received - 8;
            Image.insert(Image.end(), bytes + 8, bytes + Received);
        }
    } else {
        TotalBytes += Received;
        Progress.Percent = PercentOf(TotalBytes, DataSize);
        Progress.Packets = static_cast<std::int32_t>(TotalBytes / 1024);
        UpdateSpeed();
        ShowProgress();
        Image.insert(Image.end(), bytes, bytes + Received);
    }
    Reset();
    if (TotalBytes >= DataSize) {
        Log("Total received data=" + std::to_string(TotalBytes));
        // A last piece longer than needed is cut back to DataSize.
        if (Image.size() > DataSize)
            Image.resize(DataSize);
        SetTimer(false, 1000);
        Complete(static_cast<std::uint8_t>(Config.Tipo));
        return;
    }
    // Example: DataSize 3000 with no data after the header asks for 1024, 1024, then 952 bytes.
    ExpectedLength = std::min<std::uint32_t>(DataSize - TotalBytes, 1024);
}

} // namespace senvora
