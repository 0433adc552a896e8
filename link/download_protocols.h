#pragma once
// The download conversation that follows an identification, by instrument code, and the two
// questions a download may put to the user through its owner.
//
// Adding an instrument's download: implement the class on Protocolo (see protocolo.h), add
// its line to CreateDownloadProtocol, and derive it also from RecordingControl (a recorder
// that the owner may restart or erase after the download) or AreaChoice (an instrument whose
// user picks a recording area) where it asks that question.

#include "link/framed_retry.h"
#include "link/link_clock.h"
#include "link/protocolo.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace senvora {

// A new download object for '1' (KQ6480), '3' (718) or 'F' (6290); nullptr for any other code
// and for an instrument whose download is not built in.
std::unique_ptr<Protocolo> CreateDownloadProtocol(char code, LinkClock& clock);

// How a finished download compares with the size the recorder announced. Only a whole one may
// be erased: after an early end the recorder still holds what the program did not get, and what
// came past the size (anything but the padding byte) may be data cut off as well as a filler
// that cannot be told from data.
enum class DownloadExtent { Whole, EndedEarly, PastAnnouncedSize };

// A download that asks again while the instrument's answers are missing or of no use, and gives
// up by FramedRetry's rule.
class RetryingDownload {
public:
    virtual ~RetryingDownload() = default;
    // Told true each time a request goes out again, false when an answer of use ends that.
    std::function<void(bool retrying)> OnRetrying;
    // Why the download completed with kConversationFailed.
    virtual const DownloadFailure& Failure() const = 0;
};

// A recorder that reports '1' when its memory is downloaded and then waits for the owner's
// answer to "Download complete. Keep Measuring?".
class RecordingControl {
public:
    virtual ~RecordingControl() = default;
    // Restarts the recording; completes with '1'.
    virtual void RestartRecording() = 0;
    // Erases the memory; completes with 0, after which the owner restarts the recording.
    virtual void EraseMemory() = 0;
    virtual DownloadExtent Extent() const { return DownloadExtent::Whole; }
    // The size of the recorded data the recorder announced before the transfer.
    virtual std::uint32_t AnnouncedBytes() const { return 0; }
    // The recorder took the restart or erase asked for last in one of its tries, whether or not
    // the conversation reached its end after that.
    virtual bool StepConfirmed() const { return false; }
};

// An instrument whose download pauses for the choice of a recording area.
class AreaChoice {
public:
    virtual ~AreaChoice() = default;
    // Called with whether areas 1, 2 and 3 hold data; no request is outstanding meanwhile.
    std::function<void(bool area1, bool area2, bool area3)> OnChooseArea;
    // Goes on with the chosen area (1 to 3).
    virtual void StartAreaDownload(int area) = 0;
};

} // namespace senvora
