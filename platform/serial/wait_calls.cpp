/*
 * The system's clock and poll: steady_clock now, ::poll of a single descriptor, and one shared
 * static instance.
 */
#include "platform/serial/wait_calls.h"

#include <poll.h>

namespace senvora {

WaitCalls::Clock::time_point WaitCalls::Now() {
    return Clock::now();
}

int WaitCalls::Poll(pollfd& fd, int timeout_ms) {
    return ::poll(&fd, 1, timeout_ms);
}

WaitCalls& WaitCalls::System() {
    static WaitCalls calls;
    return calls;
}

} // namespace senvora
