/*
 * Counts misses between replies of use and decides, for each miss, whether to resend or to end.
 * Restart and Answered reset the same state, so the 30 s window runs from whichever was called
 * last.
 */
#include "link/framed_retry.h"

namespace senvora {

void FramedRetry::Restart() {
    Answered();
}

void FramedRetry::Answered() {
    last_use_ms_ = clock_.ElapsedMilliseconds();
    unanswered_ = 0;
    misses_ = 0;
    bad_check_ = false;
    unusable_ = false;
}

bool FramedRetry::Again(DownloadFailure::Kind miss) {
    using Kind = DownloadFailure::Kind;
    ++misses_;
    if (miss == Kind::kNoAnswer) {
        // Only time-outs in a row count; the fifth ends the download at once.
        if (++unanswered_ >= kUnansweredLimit) {
            ended_ = Kind::kNoAnswer;
            return false;
        }
    } else {
        // Any reply, even one of no use, clears the run of time-outs.
        unanswered_ = 0;
        bad_check_ = bad_check_ || miss == Kind::kBadCheck;
        unusable_ = unusable_ || miss == Kind::kUnusable;
    }
    // The time limit is checked on every miss, including time-outs under the count limit.
    if (clock_.ElapsedMilliseconds() - last_use_ms_ < kNoUsefulReplyMs)
        return true;
    // Damaged frames say more about the line than the silences between them.
    ended_ = bad_check_ ? Kind::kBadCheck : unusable_ ? Kind::kUnusable : Kind::kNoAnswer;
    return false;
}

} // namespace senvora
