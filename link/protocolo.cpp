// The base of every instrument conversation; the wire formats are in each class's file.

#include "link/protocolo.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

namespace senvora {

// Multiplies before dividing to keep the fraction: done 3 of total 7 gives 300 / 7 = 42. Only a
// done above UINT64_MAX / 100 is divided first, and a done past total clamps to 100.
std::int32_t PercentOf(std::uint64_t done, std::uint64_t total) {
    if (total == 0)
        return 0;
    // done * 100 would overflow only for counts no instrument holds; divide first then.
    const std::uint64_t percent =
        done <= UINT64_MAX / 100 ? done * 100 / total : done / total * 100;
    return static_cast<std::int32_t>(std::min<std::uint64_t>(percent, 100));
}

Protocolo::Protocolo(LinkClock& clock, CategoryFunction category_function)
    : clock_(clock), category_(category_function) {}

Protocolo::~Protocolo() = default;

// Clearing discarding_ and completed_ lets the resend after an overflow be read, and lets a
// completed object be started again.
void Protocolo::Reset() {
    Received = 0;
    discarding_ = false;
    completed_ = false;
}

void Protocolo::SendCommand(const std::string&, std::uint32_t) {}

void Protocolo::Finish() {}

void Protocolo::StopEarly() {}

void Protocolo::AttachCallbacks(std::function<void(const std::string&)> on_log,
                                std::function<void(const DownloadProgress*)> on_progress,
                                std::function<void(const std::string&)> on_send) {
    OnLog = std::move(on_log);
    OnProgress = std::move(on_progress);
    OnSend = std::move(on_send);
    ExpectedTotal = 0;
    TotalBytes = 0;
    Received = 0;
    ErrorCount = 0;
    Retries = 0;
    Progress = DownloadProgress{};
    Timeout = 5000;
    // StartTime is taken here, so UpdateSpeed measures from the attach and not from Start.
    StartTime = static_cast<std::int32_t>(clock_.ElapsedSeconds());
}

void Protocolo::UpdateSpeed() {
    const std::int64_t elapsed = clock_.ElapsedSeconds() - StartTime;
    // Whole bytes over whole seconds: 2999 bytes after 2 s gives 1499. Before the first full
    // second it gives 0 instead of dividing by zero.
    Progress.Speed = elapsed <= 0 ? 0.0
                                  : static_cast<double>(static_cast<std::uint64_t>(TotalBytes) /
                                                        static_cast<std::uint64_t>(elapsed));
}

void Protocolo::Abandon() {
    // This check keeps a port lost after the end from reporting a second completion.
    if (completed_)
        return;
    Log("Port lost");
    SetTimer(false, 1000);
    Complete(kConversationFailed);
}

bool Protocolo::AppendReceived(const char* bytes, std::size_t count) {
    if (discarding_)
        return false;
    // The test is written as a subtraction so it cannot wrap, because Received never exceeds
    // kBufferSize - 1. With Received 31990, 9 bytes fit and 10 are dropped, which keeps the NUL
    // byte free.
    if (count > kBufferSize - 1 - Received) {
        qCWarning(category()) << "reply of more than" << kBufferSize - 1
                              << "bytes dropped; waiting for the resend";
        Log("Reply too long, dropped");
        discarding_ = true;
        return false;
    }
    std::memcpy(BufferSerie.data() + Received, bytes, count);
    Received += static_cast<std::uint32_t>(count);
    qCDebug(category()) << "rx" << QByteArray(bytes, static_cast<qsizetype>(count)).toHex(' ');
    return true;
}

std::string Protocolo::ReceivedText() const {
    const char* begin = BufferSerie.data();
    const char* end = static_cast<const char*>(std::memchr(begin, '\0', Received));
    return std::string(begin, end ? end : begin + Received);
}

void Protocolo::Log(const std::string& text) {
    qCInfo(category()).noquote() << QString::fromLatin1(text.data(), qsizetype(text.size()));
    if (OnLog)
        OnLog(text);
}

void Protocolo::SendText(const std::string& text) {
    qCDebug(category()) << "tx" << QByteArray(text.data(), qsizetype(text.size())).toHex(' ');
    if (OnSend)
        OnSend(text);
}

void Protocolo::SetTimer(bool enable, std::int32_t ms) {
    if (OnSetTimer)
        OnSetTimer(enable, ms);
}

void Protocolo::ShowProgress() {
    if (OnProgress)
        OnProgress(&Progress);
}

void Protocolo::Complete(std::uint8_t code) {
    // completed_ is set before the callback, so Completed() already holds while the owner handles
    // the end, and a Reset the owner makes inside that call stays in effect.
    completed_ = true;
    qCDebug(category()) << "completed with" << Qt::hex << code;
    if (OnCompleted)
        OnCompleted(code);
}

void Protocolo::Later(int ms, std::function<void()> step) {
    // The guard drops the step if the object has gone. The completed_ check drops it if the
    // conversation has ended, unless a Reset has cleared the flag since.
    clock_.After(ms, life_.Guard([this, step = std::move(step)] {
        if (!completed_)
            step();
    }));
}

} // namespace senvora
