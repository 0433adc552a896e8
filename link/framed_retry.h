#pragma once
// When a framed download (the 718 clamp, the 6290 logger) sends a request again, and when it
// gives up: the one place that decides it for both, and for the KQ6480's XMODEM transfer, where
// the request is the ACK, NAK or "C" that asks for the next packet.
//
// A request goes out again after every time-out and after every reply that is of no use (a
// frame that fails its check, a refusal, an answer other than the data asked for). The
// download gives up
//   - after kUnansweredLimit time-outs in a row: nothing at all came back to the request
//     (any reply, even one of no use, clears this count), or
//   - when kNoUsefulReplyMs have passed since the last reply of use, whatever came meanwhile,
//     so that a line on which every frame fails its check ends too.
// How it ended decides what the user is told.

#include "link/link_clock.h"

#include <cstdint>

namespace senvora {

// Why a framed download ended without its data.
struct DownloadFailure {
    enum class Kind {
        kNoAnswer,       // the requests went unanswered, or the port went
        kBadCheck,       // the frames kept failing their check
        kUnusable,       // the answers were not the data asked for (refusals, short items)
        kImpossibleSize, // the directory announced more than the memory can hold
    };
    Kind kind = Kind::kNoAnswer;
    std::uint64_t announced_bytes = 0; // kImpossibleSize: the size the directory announced
};

class FramedRetry {
public:
    static constexpr int kUnansweredLimit = 5;
    static constexpr std::int64_t kNoUsefulReplyMs = 30'000;

    explicit FramedRetry(const LinkClock& clock) : clock_(clock) {}

    // A download begins, or goes on after a pause that was the user's: nothing counted, and
    // the time without a reply of use starts now.
    void Restart();
    // A reply of use came: both limits start again.
    void Answered();
    // The awaited request brought nothing of use (kNoAnswer: it timed out); true when it is
    // to go out again, false when the download is to end with Ended().
    bool Again(DownloadFailure::Kind miss);

    // Misses since the last reply of use.
    bool Retrying() const { return misses_ > 0; }
    // Time-outs in a row of the awaited request.
    int Unanswered() const { return unanswered_; }
    // Why the download is to end, once Again said no.
    DownloadFailure::Kind Ended() const { return ended_; }

private:
    const LinkClock& clock_;
    std::int64_t last_use_ms_ = 0;
    int unanswered_ = 0;
    int misses_ = 0;
    bool bad_check_ = false; // since the last reply of use
    bool unusable_ = false;
    DownloadFailure::Kind ended_ = DownloadFailure::Kind::kNoAnswer;
};

} // namespace senvora
