/*
 * Decides what a framed instrument's received bytes hold and drives the retries around them.
 * Receive appends bytes, lets AssembleReply name the stray bytes to drop and size the chained
 * frames, then hands a short answer or the exact frames to OnReplyComplete. A time-out or a reply
 * of no use goes through Again to FramedRetry, which either has the last request sent again or
 * leads to GiveUp and Fail, completing with kConversationFailed. FrameLength and CheckFrameCrc
 * read a head and CRC at any offset, so chained frames are checked in place.
 */
#include "link/framed_reply.h"

#include "link/crc16.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace senvora {

namespace {

// The size check comes first, so memcmp never reads past received.
bool BeginsWith(const char* data, std::uint32_t received, std::string_view text) {
    return received >= text.size() && std::memcmp(data, text.data(), text.size()) == 0;
}

bool EndsWith(const char* data, std::uint32_t received, std::string_view text) {
    return received >= text.size() &&
           std::memcmp(data + received - text.size(), text.data(), text.size()) == 0;
}

// A short answer is whole when its terminator's "}" is among the first 14 characters of the
// text (up to the first NUL).
bool IsShortAnswer(const FramedReplyFormat& format, const char* data, std::uint32_t received) {
    // The search stops at the first NUL, so bytes after it cannot make a short answer.
    const std::uint32_t text_end =
        static_cast<std::uint32_t>(std::find(data, data + received, '\0') - data);
    const std::string_view text(data, text_end);
    const std::size_t at = text.find(format.short_terminator);
    return at != std::string_view::npos && at < 14;
}

// Could these bytes (a "{" first) still grow into the prefix or a short answer?
bool CouldBeReply(const FramedReplyFormat& format, const char* data, std::uint32_t received) {
    // Only the bytes arrived so far are compared, so a partial prefix such as "{250," still
    // counts.
    const std::uint32_t compare = std::min<std::uint32_t>(received, format.prefix.size());
    if (std::memcmp(data, format.prefix.data(), compare) == 0 ||
        IsShortAnswer(format, data, received))
        return true;
    // Short answers hold their terminator within 14 characters plus its own length.
    return received < 14 + format.short_terminator.size();
}

} // namespace

std::int64_t FrameLength(const char* data, std::uint32_t received, std::uint32_t offset) {
    // received is checked before the subtraction so that received - kFrameHead cannot wrap.
    if (received < kFrameHead || offset > received - kFrameHead)
        return -1;
    const auto* b = reinterpret_cast<const std::uint8_t*>(data + offset);
    // A 24-bit little-endian length at head bytes 9 to 11; e.g. 02 00 00 gives 2.
    return b[9] | (b[10] << 8) | (b[11] << 16);
}

bool CheckFrameCrc(const char* data, std::uint32_t received, std::uint32_t offset) {
    const std::int64_t length = FrameLength(data, received, offset);
    // Needs the head, the payload and both CRC bytes; the sum is 64-bit, so a large length cannot
    // wrap it.
    if (length < 0 || offset + kFrameHead + std::uint64_t(length) + 2 > received)
        return false;
    const auto* payload = reinterpret_cast<const std::uint8_t*>(data + offset + kFrameHead);
    // Payloads fit the 32000-byte buffer, so the 16-bit count of the CRC routine holds them.
    const std::uint16_t crc = ComputeCrc16Umts(0, payload, static_cast<std::uint16_t>(length));
    // Low byte first: for the payload 01 02 the bytes 0c 06 give 0x060C.
    const std::uint16_t stored = payload[length] | (payload[length + 1] << 8);
    return crc == stored;
}

ReplyAssembly AssembleReply(const FramedReplyFormat& format, const char* data,
                            std::uint32_t received, int frames_expected) {
    ReplyAssembly result;
    // Stray bytes go in one step: up to the next "{" that may begin a reply.
    std::uint32_t start = 0;
    for (;;) {
        const char* brace =
            static_cast<const char*>(std::memchr(data + start, '{', received - start));
        if (brace == nullptr) {
            // No "{" at all: every byte is dropped.
            start = received;
            break;
        }
        start = static_cast<std::uint32_t>(brace - data);
        // A "{" that cannot grow into a reply is skipped and the search goes on after it; one that
        // could is kept at the front.
        if (CouldBeReply(format, brace, received - start))
            break;
        ++start;
    }
    result.drop = start;
    data += start;
    received -= start;
    // Everything was stray, so the state stays kWaiting with only drop set.
    if (received == 0)
        return result;

    const bool framed = BeginsWith(data, received, format.prefix);
    // Bytes that do not begin with the prefix can only be a short answer, or more is awaited.
    if (!framed) {
        if (IsShortAnswer(format, data, received))
            result.state = ReplyState::kShortAnswer;
        return result;
    }
    // The lengths of all chained frames, as far as their heads have arrived.
    std::uint64_t length = 0;
    // At least one frame is summed even when frames_expected is 0 or less. Each head gives its
    // payload, and the next head starts payload + 17 bytes on; e.g. payloads 2 and 5 total 19 + 22
    // = 41.
    for (int frame = 0; frame < std::max(frames_expected, 1); ++frame) {
        if (length > received)
            return result;
        const std::int64_t payload =
            FrameLength(data, received, static_cast<std::uint32_t>(length));
        if (payload < 0)
            return result;
        length += std::uint64_t(payload) + kFrameOverhead;
    }
    if (length > Protocolo::kBufferSize)
        return result; // cannot arrive whole; the time-out resends
    result.reply_length = static_cast<std::uint32_t>(length);
    // The terminator must end the data and all frames must be in; more bytes than that, still
    // ending in the terminator, count as excess.
    if (!EndsWith(data, received, format.terminator) || received < length)
        return result;
    result.state = received == length ? ReplyState::kFrames : ReplyState::kExcess;
    return result;
}

ProtocoloFramed::ProtocoloFramed(LinkClock& clock, CategoryFunction category_function,
                                 const FramedReplyFormat& format, std::int32_t request_wait_ms)
    : Protocolo(clock, category_function), format_(format), request_wait_ms_(request_wait_ms),
      retry_(clock) {}

void ProtocoloFramed::Receive(const char* bytes, std::size_t count) {
    // Bytes arriving with no handler installed, or refused by AppendReceived, are not counted in
    // TotalBytes.
    if (!Waiting() || !AppendReceived(bytes, count))
        return;
    TotalBytes += static_cast<std::uint32_t>(count);
    if (Received > format_.alarm_level)
        Log("Alarma");
    const ReplyAssembly reply =
        AssembleReply(format_, BufferSerie.data(), Received, FramesExpected);
    // Stray bytes are shifted out so the buffer always starts at the candidate reply, which
    // FrameLength and ReplyMiss read at offset 0.
    if (reply.drop > 0) {
        std::memmove(BufferSerie.data(), BufferSerie.data() + reply.drop, Received - reply.drop);
        Received -= reply.drop;
    }
    TerminateReceived();
    // Set on every call; it stays 0 until every frame head has arrived.
    ExpectedLength = reply.reply_length;
    switch (reply.state) {
    case ReplyState::kWaiting:
        return;
    case ReplyState::kShortAnswer:
        OnReplyComplete();
        return;
    case ReplyState::kFrames:
        // A whole frame set turns the timer off before the handler runs.
        SetTimer(false, format_.complete_timer_ms);
        OnReplyComplete();
        return;
    case ReplyState::kExcess:
        // Only logged: no handler runs, so the reply is left pending.
        Log(format_.excess_message);
        return;
    }
}

bool ProtocoloFramed::Again(DownloadFailure::Kind miss) {
    // Past the retry limits the download ends here and the caller must not resend.
    if (!retry_.Again(miss)) {
        GiveUp();
        return false;
    }
    if (OnRetrying)
        OnRetrying(true);
    return true;
}

bool ProtocoloFramed::OnTimeout() {
    if (!Again(DownloadFailure::Kind::kNoAnswer))
        return false;
    RetryLast();
    return true;
}

// OnRetrying(false) is reported only when a retry had been running, not after every reply.
void ProtocoloFramed::Answered() {
    const bool was_retrying = retry_.Retrying();
    retry_.Answered();
    if (was_retrying && OnRetrying)
        OnRetrying(false);
}

// A frame whose CRC fails, or whose CRC has not all arrived, counts as kBadCheck; anything else as
// kUnusable.
DownloadFailure::Kind ProtocoloFramed::ReplyMiss() const {
    const bool frame = BeginsWith(BufferSerie.data(), Received, format_.prefix);
    return frame && !CheckFrameCrc(BufferSerie.data(), Received, 0)
               ? DownloadFailure::Kind::kBadCheck
               : DownloadFailure::Kind::kUnusable;
}

// ErrorCount grows even when this miss ends the download.
void ProtocoloFramed::ResendAfterBadReply(DownloadFailure::Kind miss) {
    ++ErrorCount;
    if (!Again(miss))
        return;
    // A whole frame stopped the timer; the resend needs its own wait.
    SetTimer(true, request_wait_ms_);
    RetryLast();
}

void ProtocoloFramed::GiveUp() {
    Log("Too many retries");
    // The message names the limit that ended it: five time-outs in a row, or 30 s without a reply
    // of use.
    Log(retry_.Unanswered() >= FramedRetry::kUnansweredLimit
            ? "No reply to " + std::to_string(FramedRetry::kUnansweredLimit) + " requests"
            : "No reply of use for " + std::to_string(FramedRetry::kNoUsefulReplyMs / 1000) + " s");
    Fail({retry_.Ended(), 0});
}

void ProtocoloFramed::Fail(const DownloadFailure& failure) {
    failure_ = failure;
    SetTimer(false, 1000);
    Complete(kConversationFailed);
}

} // namespace senvora
