#pragma once
// The TORVIK command engine: a command is "?" and a letter (and for some commands one more
// character). The instrument echoes every character but the last and answers the last one
// with the reply, so a command goes out one character at a time, each after the echo of the
// one before and at least 25 ms after it.
//
//   PC  3f                 "?"
//   IN  3f                 echo
//   PC  49                 "I"          (25 ms later)
//   IN  30 30 35           the reply: ExpectedLength 4 counts the echo and the reply
//
// A command whose awaited length is its length minus one has no reply of its own ("?B"): its
// handler runs once the port has taken the last character, after an erase's "B" once that
// character has had time to leave the adapter, and after a restart's "E" one second later;
// a character the port refused, or a line that went meanwhile, leaves the command not done.
// The plain block download ("?V") answers with "?", an 8-byte header and the data.

#include "link/protocolo.h"

namespace senvora {

Q_DECLARE_LOGGING_CATEGORY(lcTorvik)

// Completion code of a conversation whose answer kept failing its layout check: nothing that
// came of it may be used.
inline constexpr std::uint8_t kUnreadableAnswer = 0xFE;

class ProtocoloTORVIK : public Protocolo {
public:
    using Handler = void (ProtocoloTORVIK::*)();

    explicit ProtocoloTORVIK(LinkClock& clock, CategoryFunction category = lcTorvik);

    void Reset() override;
    void Receive(const char* bytes, std::size_t count) override;
    void Start() override;
    void RetryLast() override;
    void SendCommand(const std::string& text, std::uint32_t expected_length) override;
    void Finish() override;
    // An expiry while the try under way waits only on itself (TryUnderWay) is no time-out:
    // nothing goes out and nothing is counted.
    bool OnTimeout() override;
    // The command's own time (TryTime) and then the answer's.
    std::int32_t RetryWait() const override { return TryTime() + kAnswerWait; }
    virtual void EraseAndRestart();
    virtual void EraseAndFinish();
    virtual void RepeatErase();
    virtual void OnEraseDone();

    // The character sender; also the reply handler while echoes are awaited.
    void SendNextChar();
    // The characters of the command under way that have not gone out yet, when some have and
    // the instrument echoed each of them, or the echo of the last one out may still be on its
    // way: the instrument then waits for the rest, and would take the first character of any
    // other command as part of this one. Empty when no command stands part way, or when an echo
    // is overdue (the line is dead, or the instrument did not take the character).
    std::string UnsentRest() const;
    // The try under way has had every echo it awaited and waits only on itself (a character's
    // pacing, the wait after a restart's "E" or an erase's "B"): it ends by itself, and a retry
    // meanwhile would repeat a command the instrument has taken.
    bool TryUnderWay() const;
    // Some try of the command last set up had every character but its last echoed, the port
    // took its last, and the line did not go during the command's wait after it: for a command
    // without a reply of its own ("?B", "?E") that is all the instrument confirms. Kept when
    // the conversation ends or is reset (the owner ending the wait early), until the next
    // command.
    bool CommandEchoed() const { return echoed_; }
    // The last character of a command without a reply of its own goes back to not sent when the
    // port refused it, or when the line goes before the command's wait has ended.
    void WriteRefused() override;
    void Abandon() override;

    static constexpr std::uint32_t kFullMemory = 130304;
    static constexpr int kPacing = 25;        // ms between characters
    static constexpr int kRestartWait = 1000; // ms after the "E" of a restart
    // How long an echo may take, adapter latency included, before it counts as overdue; also
    // the wait after an erase's "B", for a character the adapter still holds when it is
    // pulled: an erase told done that did not happen is found out only in the field.
    static constexpr int kEchoOnItsWay = 100;
    // A command goes out once and again after each of its first three time-outs or unreadable
    // answers.
    static constexpr std::int32_t kRetryLimit = 3;
    // After an unreadable answer, the line must stay quiet this long (ms) before the command
    // goes out again; a settling answer waits as long.
    static constexpr int kQuietBeforeAsking = 50;

    // A complete answer waits until the line has been quiet for kQuietBeforeAsking before its
    // handler runs, so that a byte too many (a stray byte in front shifts the last one out)
    // is in the buffer when the handler looks. Echoes never wait.
    bool SettleReplies = false;

    std::uint32_t DataSize = 0;
    std::int32_t CharIndex = 32000;
    bool HeaderReceived = false;
    bool EchoOnlyReply = false;
    Handler SavedHandler = nullptr;
    std::uint32_t SavedLength = 0;
    Handler ReplyHandler = nullptr;

protected:
    // Sets up a command and sends its first character; keep_retries for a step of a chain
    // that counts its retries across commands.
    void Command(const std::string& text, std::uint32_t expected, std::int32_t wait,
                 Handler handler, bool keep_retries = false);
    template <class Derived> static Handler As(void (Derived::*handler)()) {
        return static_cast<Handler>(handler);
    }
    void CallHandler();
    // Sends the command again from its first character, with its own reply handler.
    void ResendCommand();
    // The one place that decides whether the awaited command may go out again (after a
    // time-out or an answer that failed its check): counts the attempt, false past the limit.
    bool RetryAllowed();
    // After an answer that failed its check: what follows is ignored until the line has been
    // quiet for kQuietBeforeAsking, then the command goes out again from its first character.
    // A line that never goes quiet is left to the response timer.
    void AskAgain();

    void OnIntervalReply();
    void RequestBlockData();
    void OnBlockData();

private:
    // EchoFailed and Quiet ignore every received byte until the command goes out again;
    // Settling keeps them behind the complete answer.
    enum class Sending { Idle, CharWaiting, EchoOnlyWait, EchoFailed, Quiet, Settling };
    void SendWaitingChar(std::uint64_t generation);
    void EchoMismatch();
    // The command under way is answered by the echo of its last character alone.
    bool EchoOnly() const;
    // The command's own wait after its last character: a restart's and an erase's.
    std::int32_t WaitAfterLast() const;
    // The end of that wait: the handler runs when the last character counts as sent.
    void EndEchoOnlyWait();
    // How long one try of the command under way takes from its start until its handler runs,
    // echoes and answer aside: the pacing of its characters and its wait after the last one.
    std::int32_t TryTime() const;

    Sending sending_ = Sending::Idle;
    std::uint64_t generation_ = 0;
    // When the last character went out (link clock, ms).
    std::int64_t char_sent_at_ = 0;
    bool echoed_ = false;
    // The port refused the last character sent.
    bool last_refused_ = false;
};

} // namespace senvora
