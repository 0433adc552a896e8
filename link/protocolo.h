#pragma once
// The base of every conversation with an instrument. A protocol object owns neither the port
// nor a timer: its owner hands it every block of received bytes (Receive) and every expiry of
// the response timer (OnTimeout), and the object answers only through its callbacks. All of it
// runs on the UI thread.
//
// Writing a conversation on this base
// -----------------------------------
// - Derive from Protocolo; pass the owner's LinkClock and the class's logging category to the
//   constructor, call Reset and set the initial Config.Tipo in your constructor.
// - Keep a `void (YourClass::*ReplyHandler)()` and the class's reply handlers as parameterless
//   members. Receive appends through AppendReceived (which bounds BufferSerie: a reply that
//   cannot fit is dropped and logged, and every byte up to the next Reset is discarded, so the
//   time-out resends the command), decides when the reply is complete, stores a NUL behind it
//   and calls the handler.
// - Send a command in this order: set ReplyHandler, LastCommand, ExpectedLength (and Retries
//   := 0 for a new step); Reset(); SendText(LastCommand); SetTimer(true, wait). A handler
//   begins with SetTimer(false, ...).
// - End a conversation with Complete(code), exactly once. A retry limit ends with
//   Complete(kConversationFailed), never silently.
// - Waits: clock().Sleep blocks (nothing runs meanwhile); Later(ms, step) is a pumped wait, a
//   continuation that does nothing once the object has gone or has completed.
// - Never touch a port, a timer or a window; never delete yourself. Owners never delete the
//   object inside one of its callbacks (LinkSession::Retire deletes later).
//
// Owner's calling order for a conversation: Reset; AttachCallbacks(OnLog, OnProgress, OnSend);
// store OnSetTimer and OnCompleted (OnValue where used); Start (or the class's own entry
// operation); then Receive for every block of bytes (at most kMaxReceiveBlock at a time) and
// OnTimeout for every expiry until OnCompleted. A completed object is fed nothing more; the
// owner may start its next conversation from inside OnCompleted.

#include "link/link_clock.h"
#include "model/configuration.h"

#include <QLoggingCategory>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace senvora {

// The record handed to OnProgress; it stays the object's and is read during the call only.
struct DownloadProgress {
    std::int32_t Percent = 0; // 0 to 100, drives the progress bar
    std::int32_t Packets = 0; // packets or items received so far
    double Speed = 0;         // bytes per second (UpdateSpeed)
    double MemoryUsed = 0;    // percent of the instrument's memory that holds data
};

// The six callbacks of a protocol object, in their fixed order and meaning:
//   OnLog(text)             append one line to the owner's diagnostic log
//   OnProgress(progress)    show the progress now
//   OnCompleted(code)       the conversation has ended with this code (below)
//   OnValue(value)          one value read from the instrument (settings conversations only)
//   OnSetTimer(enable, ms)  stop the response timer, set its interval, start it when enable
//   OnSend(text)            write the bytes to the port
struct ProtocoloCallbacks {
    std::function<void(const std::string& text)> OnLog;
    std::function<void(const DownloadProgress* progress)> OnProgress;
    std::function<void(std::uint8_t code)> OnCompleted;
    std::function<void(std::int32_t value)> OnValue;
    std::function<void(bool enable, std::int32_t ms)> OnSetTimer;
    std::function<void(const std::string& text)> OnSend;
};

// Completion codes besides the instrument letters: the modem's 0 (error reply) and 1 (done),
// the KQ6480 erase's 0, and this one, outside every letter and 0/1, for a conversation that
// ended without an answer: a retry limit reached, or the port gone.
inline constexpr std::uint8_t kConversationFailed = 0xFF;

// The most bytes an owner hands to one Receive call.
inline constexpr std::size_t kMaxReceiveBlock = 1024;

// Whole percent of done in total: 0 for a zero total, clamped to 0..100, in 64 bits.
std::int32_t PercentOf(std::uint64_t done, std::uint64_t total);

class Protocolo : public ProtocoloCallbacks {
public:
    static constexpr std::size_t kBufferSize = 32000;
    // How long an answer may take to come back once a command is out (ms).
    static constexpr std::int32_t kAnswerWait = 1000;
    using CategoryFunction = const QLoggingCategory& (*)();

    Protocolo(LinkClock& clock, CategoryFunction category_function);
    virtual ~Protocolo();
    Protocolo(const Protocolo&) = delete;
    Protocolo& operator=(const Protocolo&) = delete;

    // ---- The seven operations, in their order ----
    // Received := 0; also ends the discarding after an overflow and the completed state, as
    // every command send and every conversation's start begins with it. Overrides call it.
    virtual void Reset();
    // Appends the bytes and calls the reply handler when the reply is complete.
    virtual void Receive(const char* bytes, std::size_t count) = 0;
    // Sends the first command of the class's conversation.
    virtual void Start() = 0;
    // Sends LastCommand again.
    virtual void RetryLast() = 0;
    virtual void SendCommand(const std::string& text, std::uint32_t expected_length);
    virtual void Finish();
    // A response-timer expiry; true when the owner is to start its timer again.
    virtual bool OnTimeout() = 0;
    // How long the owner waits, after an expiry that sent the command again, before the next
    // expiry: never less than that command takes to go out and be answered.
    virtual std::int32_t RetryWait() const { return kAnswerWait; }
    // The owner stops the conversation before its end (Cancel, the dialog closing) while the
    // port is still open: what the instrument has under way is ended the way it understands,
    // so that the next conversation starts clean. Reports nothing; nothing is fed in after it.
    virtual void StopEarly();

    // Stores the three callbacks and clears the counters and the progress record; Timeout :=
    // 5000; StartTime := now. Leaves OnCompleted, OnValue, OnSetTimer, ExpectedLength,
    // LastCommand, Config and Image as they were.
    void AttachCallbacks(std::function<void(const std::string&)> on_log,
                         std::function<void(const DownloadProgress*)> on_progress,
                         std::function<void(const std::string&)> on_send);
    // Progress.Speed := whole bytes per second since StartTime (0 within the first second).
    void UpdateSpeed();

    // True from Complete until the next Reset: the owner feeds the object nothing more.
    bool Completed() const { return completed_; }
    // Ends a running conversation with kConversationFailed (the port has gone); nothing when
    // it has completed already.
    virtual void Abandon();
    // The owner could not hand the bytes sent last to the port.
    virtual void WriteRefused() {}

    // ---- Members, in their order ----
    DownloadProgress Progress;
    std::uint32_t ExpectedTotal = 0;  // units that make 100 percent
    std::uint32_t ErrorCount = 0;     // reply errors (CRC, packet number), kept, not shown
    std::int32_t Retries = 0;         // time-outs counted for the awaited command
    std::int32_t StartTime = 0;       // whole seconds of the link clock
    std::uint32_t ExpectedLength = 0; // bytes that complete the reply; 0 = text mode
    std::uint32_t Received = 0;       // bytes held in BufferSerie
    std::uint32_t TotalBytes = 0;     // payload bytes of the whole conversation
    std::string LastCommand;
    std::array<char, kBufferSize> BufferSerie{};
    Configuration Config;
    double ClockOffset = 0; // days, PC time minus the instrument's clock
    std::vector<std::uint8_t> Image;
    std::int32_t Timeout = 5000; // ms

protected:
    LinkClock& clock() const { return clock_; }
    const QLoggingCategory& category() const { return category_(); }

    // Appends to BufferSerie behind Received, keeping one byte for the NUL. False when the
    // bytes are being discarded (this block overflowed, or an earlier one since the last
    // Reset); the overflow is logged once.
    bool AppendReceived(const char* bytes, std::size_t count);
    // Stores the NUL behind the received bytes.
    void TerminateReceived() { BufferSerie[Received] = '\0'; }
    // The received bytes up to the first NUL, as text.
    std::string ReceivedText() const;

    // Through the callbacks, each also written to the class's logging category.
    void Log(const std::string& text);
    void SendText(const std::string& text);
    void SetTimer(bool enable, std::int32_t ms);
    void ShowProgress();
    // Marks the conversation ended, then OnCompleted(code).
    void Complete(std::uint8_t code);
    // A pumped wait: step runs after ms unless the object has gone or completed by then.
    void Later(int ms, std::function<void()> step);

private:
    LinkClock& clock_;
    CategoryFunction category_;
    bool completed_ = false;
    bool discarding_ = false;
    LifeToken life_;
};

} // namespace senvora
