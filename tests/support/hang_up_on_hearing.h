#pragma once
// A pseudo-terminal behind COM<n> whose instrument end listens on a thread of its own and hangs
// up (closes, as an unplugged USB adapter leaves the program's end) once it has heard a chosen
// text and a chosen delay has passed. The pull so comes while the program's thread may be held
// in a wait that runs no events, where an instrument on the event loop could not act.

#include "platform/settings.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <utility>

#include <poll.h>
#include <pty.h>
#include <unistd.h>

namespace senvora {

class HangUpOnHearing {
public:
    using Clock = std::chrono::steady_clock;

    HangUpOnHearing(int com_number, QByteArray cue,
                    std::chrono::milliseconds delay = std::chrono::milliseconds(0))
        : com_number_(com_number), cue_(std::move(cue)), delay_(delay) {
        char name[256] = {};
        // The slave stays open here too: with no slave open, the master reads EIO without end.
        if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
            master_ = slave_ = -1;
            return;
        }
        OpenSettings()->setValue(Key(), QString::fromLocal8Bit(name));
        listener_ = std::thread([this] { Listen(); });
    }
    ~HangUpOnHearing() {
        stop_ = true;
        if (listener_.joinable())
            listener_.join();
        if (master_ >= 0)
            ::close(master_);
        if (slave_ >= 0) {
            ::close(slave_);
            OpenSettings()->remove(Key());
        }
    }
    HangUpOnHearing(const HangUpOnHearing&) = delete;
    HangUpOnHearing& operator=(const HangUpOnHearing&) = delete;

    bool IsReady() const { return slave_ >= 0; }
    // When the instrument's end went; nothing while it is still there.
    std::optional<Clock::time_point> PulledAt() const {
        const Clock::rep at = pulled_at_;
        if (at == 0)
            return std::nullopt;
        return Clock::time_point(Clock::duration(at));
    }

private:
    QString Key() const { return QStringLiteral("Ports/COM%1").arg(com_number_); }

    void Listen() {
        QByteArray heard;
        while (!stop_ && !heard.contains(cue_)) {
            pollfd fd{master_, POLLIN, 0};
            if (::poll(&fd, 1, 20) <= 0)
                continue;
            char chunk[256];
            const ssize_t n = ::read(master_, chunk, sizeof chunk);
            if (n > 0)
                heard.append(chunk, n);
        }
        if (stop_)
            return;
        std::this_thread::sleep_for(delay_);
        // Taken before the close, so that an end measured from it is never measured short.
        pulled_at_ = Clock::now().time_since_epoch().count();
        ::close(master_);
        master_ = -1;
    }

    int com_number_;
    QByteArray cue_;
    std::chrono::milliseconds delay_;
    int master_ = -1;
    int slave_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<Clock::rep> pulled_at_{0};
    std::thread listener_;
};

} // namespace senvora
