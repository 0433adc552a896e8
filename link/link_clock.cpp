/*
 * Runs the link's waits and readings on the real clock. After gives each continuation to a precise
 * Qt single-shot timer owned by a private QObject, so destroying the clock drops whatever is still
 * pending. Sleep uses the installed sleeper, or else blocks the thread. Readings come from the
 * steady clock and from Qt's local time.
 */
#include "link/link_clock.h"

#include <QDateTime>
#include <QTimer>

#include <chrono>
#include <thread>

namespace senvora {

SystemLinkClock::SystemLinkClock() : context_(std::make_unique<QObject>()) {}

SystemLinkClock::~SystemLinkClock() = default;

void SystemLinkClock::After(int ms, std::function<void()> continuation) {
    // A negative delay is clamped to 0, which still runs from the event loop and not inside this
    // call.
    QTimer::singleShot(ms < 0 ? 0 : ms, Qt::PreciseTimer, context_.get(), std::move(continuation));
}

void SystemLinkClock::Sleep(int ms) {
    if (ms <= 0)
        return;
    if (sleeper_)
        sleeper_(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::int64_t SystemLinkClock::ElapsedMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int SystemLinkClock::MillisecondsOfDay() const {
    return QTime::currentTime().msecsSinceStartOfDay();
}

DateTime SystemLinkClock::LocalNow() const {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return EncodeDate(date.year(), date.month(), date.day()) +
           EncodeTime(time.hour(), time.minute(), time.second(), time.msec());
}

} // namespace senvora
