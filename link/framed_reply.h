#pragma once
// The replies of the framed instruments (the 718 clamp and the 6290 logger).
//
// A data frame, all numbers little-endian:
//   offset 0   9 bytes  prefix "{250,dat," (718) or "{102,dat," (6290)
//   offset 9   3 bytes  payload length L
//   offset 12  1 byte   ","
//   offset 13  L bytes  payload
//   13 + L     2 bytes  CRC-16/UMTS of the payload, low byte first
//   15 + L     2 bytes  "}\n" (718) or "}\r" (6290)
// One exchange with a 6290: a two-byte payload 01 02, whose CRC is 0x060C:
//   PC  7b 31 30 32 2c 72 65 63 2c 72 65 63 30 7d 0d          "{102,rec,rec0}\r"
//   IN  7b 31 30 32 2c 64 61 74 2c 02 00 00 2c 01 02 0c 06 7d 0d
// Short answers are text in braces: "{ok}\n" from the 718, "{ok}", "{busy}", "{empty}" and
// "{fail}" followed by "\r\n" from the 6290. A 718 batch reply chains several frames back to
// back, each with its own head.

#include "link/download_protocols.h"
#include "link/framed_retry.h"
#include "link/protocolo.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace senvora {

struct FramedReplyFormat {
    std::string_view prefix;
    std::string_view terminator;
    std::string_view short_terminator;
    std::uint32_t alarm_level; // Received above this is logged
    const char* excess_message;
    std::int32_t complete_timer_ms; // the interval set with the timer off on a whole frame
};

inline constexpr FramedReplyFormat kFormat718{
    "{250,dat,", "}\n", "}\n", 31000, "Too many bytes received", 2000};
inline constexpr FramedReplyFormat kFormat6290{
    "{102,dat,", "}\r", "}\r\n", 7000, "Too Many Bytes received", 1000};

inline constexpr std::uint32_t kFrameOverhead = 17; // head 13, CRC 2, terminator 2
inline constexpr std::uint32_t kFrameHead = 13;

enum class ReplyState {
    kWaiting,     // not whole yet
    kShortAnswer, // a text answer in braces
    kFrames,      // the expected frames, exactly
    kExcess,      // more bytes than the frames hold, ending in the terminator
};

struct ReplyAssembly {
    ReplyState state = ReplyState::kWaiting;
    std::uint32_t drop = 0;         // stray bytes at the front to remove before anything else
    std::uint32_t reply_length = 0; // all chained frames, once their lengths are known
};

// Decides what the received bytes hold. Stray bytes in front of the first "{" (and a "{" that
// starts neither the prefix nor a short answer) are reported in drop; the rest of the answer
// is about the data behind them. Reads nothing at or past data + received.
ReplyAssembly AssembleReply(const FramedReplyFormat& format, const char* data,
                            std::uint32_t received, int frames_expected);

// The payload length of the frame at offset, or -1 when its head has not all arrived.
std::int64_t FrameLength(const char* data, std::uint32_t received, std::uint32_t offset);

// True when the frame at offset has arrived up to its CRC and the CRC matches its payload.
bool CheckFrameCrc(const char* data, std::uint32_t received, std::uint32_t offset);

// The reply assembly of both framed classes: appends, drops stray bytes, and calls
// OnReplyComplete for a short answer or the whole set of frames. Also their retries: every
// time-out and every reply of no use goes through FramedRetry.
class ProtocoloFramed : public Protocolo, public RetryingDownload {
public:
    // request_wait_ms: the response wait armed with each request, and with a resend after a
    // reply of no use.
    ProtocoloFramed(LinkClock& clock, CategoryFunction category_function,
                    const FramedReplyFormat& format, std::int32_t request_wait_ms = 1000);

    void Receive(const char* bytes, std::size_t count) override;
    // The request again, or the end of the download past the retry limits.
    bool OnTimeout() override;

    // Frames in the reply to the last request (1, or a 718 batch).
    std::int32_t FramesExpected = 1;
    const DownloadFailure& Failure() const override { return failure_; }

protected:
    virtual void OnReplyComplete() = 0;
    virtual bool Waiting() const = 0; // a reply handler is installed
    const FramedReplyFormat& format() const { return format_; }
    std::int32_t RequestWait() const { return request_wait_ms_; }

    // A download begins, or goes on after the user's choice.
    void RestartRetries() { retry_.Restart(); }
    // A reply of use came.
    void Answered();
    // What is wrong with the received reply that its handler could not use.
    DownloadFailure::Kind ReplyMiss() const;
    // The reply was of no use: the request goes out again at once, or the download ends.
    void ResendAfterBadReply(DownloadFailure::Kind miss);
    // The retry limits are reached: "Too many retries", then Fail.
    virtual void GiveUp();
    // Ends the download without its data.
    void Fail(const DownloadFailure& failure);

private:
    bool Again(DownloadFailure::Kind miss);

    const FramedReplyFormat& format_;
    std::int32_t request_wait_ms_;
    FramedRetry retry_;
    DownloadFailure failure_;
};

} // namespace senvora
