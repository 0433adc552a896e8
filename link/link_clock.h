#pragma once
// The waits and the clock the instrument conversations run on, behind one interface so that
// protocol tests run on a clock the test drives, without real time passing.
//
// Two kinds of wait exist. A pumped wait lets the program go on meanwhile: it is a scheduled
// continuation (After), never a nested event loop, so no received-data or timer event runs
// inside a caller's stack. A blocking wait (Sleep) holds the calling thread; nothing of the
// program runs meanwhile, and bytes arriving at a port wait there.

#include "platform/datetime.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace senvora {

class LinkClock {
public:
    virtual ~LinkClock() = default;

    // Runs continuation once, about ms milliseconds from now, from the event loop (never from
    // inside this call). A continuation still pending when the clock goes never runs; guard
    // against a shorter-lived receiver with a LifeToken.
    virtual void After(int ms, std::function<void()> continuation) = 0;
    // Holds the calling thread for ms milliseconds.
    virtual void Sleep(int ms) = 0;
    // Steady time since an arbitrary start; never CPU time and never the calendar.
    virtual std::int64_t ElapsedMilliseconds() const = 0;
    // The whole seconds of ElapsedMilliseconds.
    std::int64_t ElapsedSeconds() const { return ElapsedMilliseconds() / 1000; }
    // Milliseconds since local midnight, 0 to 86,399,999.
    virtual int MillisecondsOfDay() const = 0;
    // The local calendar date and time.
    virtual DateTime LocalNow() const = 0;
};

// The system's clock: continuations on the Qt event loop of the thread that made it.
class SystemLinkClock : public LinkClock {
public:
    SystemLinkClock();
    ~SystemLinkClock() override;

    void After(int ms, std::function<void()> continuation) override;
    void Sleep(int ms) override;
    std::int64_t ElapsedMilliseconds() const override;
    int MillisecondsOfDay() const override;
    DateTime LocalNow() const override;

    // What Sleep holds the thread with instead of a plain sleep, e.g. a wait that also watches
    // the line (a hang-up meanwhile must not wait for the sleep to end); unset: a plain sleep.
    void SetSleeper(std::function<void(int ms)> sleeper) { sleeper_ = std::move(sleeper); }

private:
    std::function<void(int ms)> sleeper_;
    // Context of the pending single-shot timers: they die with it.
    std::unique_ptr<QObject> context_;
};

// A flag shared with scheduled continuations, so that a continuation whose receiver has gone
// does nothing: the receiver holds the token, the continuation a Watch of it.
class LifeToken {
public:
    LifeToken() : alive_(std::make_shared<bool>(true)) {}
    ~LifeToken() { *alive_ = false; }
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;

    std::weak_ptr<bool> Watch() const { return alive_; }
    // The continuation, run only while the token lives.
    std::function<void()> Guard(std::function<void()> continuation) const {
        return [watch = Watch(), continuation = std::move(continuation)] {
            if (const auto alive = watch.lock(); alive && *alive)
                continuation();
        };
    }

private:
    std::shared_ptr<bool> alive_;
};

} // namespace senvora
