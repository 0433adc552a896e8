#include "link/link_session.h"

namespace senvora {

LinkSession::LinkSession(Transport& transport, LinkClock& clock)
    : transport_(transport), clock_(clock), timer_(clock, [this] {
          if (OnExpiry)
              OnExpiry();
          else
              Expire();
      }) {
    transport_.DataArrived = [this] { ReadAvailable(); };
    transport_.Lost = [this] { TransportLost(); };
}

LinkSession::~LinkSession() {
    transport_.DataArrived = nullptr;
    transport_.Lost = nullptr;
}

bool LinkSession::Send(const std::string& text) {
    transport_.Purge();
    const bool written = transport_.Write(QByteArray(text.data(), qsizetype(text.size())));
    if (written)
        return true;
    if (current_ != nullptr)
        current_->WriteRefused();
    if (OnWriteFailed)
        OnWriteFailed();
    return false;
}

void LinkSession::Retire(std::unique_ptr<Protocolo> protocol) {
    if (!protocol)
        return;
    if (current_ == protocol.get())
        current_ = nullptr;
    // Kept here and deleted when the event loop comes back: the caller may be running inside
    // one of the object's own callbacks. A session that goes first deletes them with itself.
    retired_.push_back(std::move(protocol));
    clock_.After(0, life_.Guard([this] { retired_.clear(); }));
}

void LinkSession::ReadAvailable() {
    // The session may go inside a callback (the owner closes); the watch tells.
    const auto alive = life_.Watch();
    for (;;) {
        const qint64 n = transport_.Read(chunk_.data(), qint64(chunk_.size()));
        if (n <= 0)
            return;
        Protocolo* target = current_;
        if (target == nullptr || target->Completed()) {
            if (OnUnexpectedData)
                OnUnexpectedData(QByteArray(chunk_.data(), qsizetype(n)));
        } else {
            target->Receive(chunk_.data(), static_cast<std::size_t>(n));
        }
        if (alive.expired())
            return;
    }
}

void LinkSession::Expire() {
    timer_.Set(false, 1000);
    Protocolo* target = current_;
    if (target == nullptr || target->Completed())
        return;
    const auto alive = life_.Watch();
    const bool again = target->OnTimeout();
    // A conversation that ended inside OnTimeout left the timer to its owner's completion
    // handler, which may already have started the next one.
    if (alive.expired() || current_ != target || target->Completed())
        return;
    timer_.Set(again, target->RetryWait());
}

void LinkSession::TransportLost() {
    timer_.Set(false, 1000);
    const auto alive = life_.Watch();
    if (current_ != nullptr)
        current_->Abandon();
    if (!alive.expired() && OnPortLost)
        OnPortLost();
}

} // namespace senvora
