#pragma once
// The owner's side of the conversations on one port: the current protocol object, the
// response timer, and the rules every owner follows when it drives a protocol object.
//
// - Received data: read until the transport is empty, handing the current object at most
//   kMaxReceiveBlock bytes per Receive; with no current object (or a completed one) the bytes
//   go to OnUnexpectedData.
// - Timer expiry: stop the timer; r := OnTimeout() of the current object; SetTimer(r, w), with
//   w the object's RetryWait() (1000 ms unless the command it sent again takes longer).
//   An owner with another rule sets OnExpiry.
// - Send: purge both directions, then write; a failed write is reported to the current object
//   (WriteRefused) and to the owner (OnWriteFailed), and left to the protocol's time-out.
// - The transport gone: the timer stops, the current object is abandoned (it completes with
//   kConversationFailed), then OnPortLost.
// - Retire: an object leaves the session and is deleted from the event loop, never inside its
//   own callback.

#include "link/link_clock.h"
#include "link/protocolo.h"
#include "link/response_timer.h"
#include "link/transport.h"

#include <QByteArray>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace senvora {

class LinkSession {
public:
    LinkSession(Transport& transport, LinkClock& clock);
    ~LinkSession();
    LinkSession(const LinkSession&) = delete;
    LinkSession& operator=(const LinkSession&) = delete;

    // The object that receives the bytes and the expiries; nullptr for none. Not owned.
    void SetCurrent(Protocolo* protocol) { current_ = protocol; }
    Protocolo* Current() const { return current_; }

    // The OnSetTimer of the protocols: stop, set the interval, start when enable.
    void SetTimer(bool enable, int ms) { timer_.Set(enable, ms); }
    const ResponseTimer& Timer() const { return timer_; }
    // The OnSend of the protocols; false when the write failed.
    bool Send(const std::string& text);

    // Deletes the object from the event loop; it stops being current at once.
    void Retire(std::unique_ptr<Protocolo> protocol);

    // What the transport and the timer call; public so an owner can run them by hand.
    void ReadAvailable();
    void Expire();
    void TransportLost();

    Transport& transport() const { return transport_; }
    LinkClock& clock() const { return clock_; }

    std::function<void(const QByteArray& bytes)> OnUnexpectedData;
    std::function<void()> OnWriteFailed;
    std::function<void()> OnExpiry;
    std::function<void()> OnPortLost;

private:
    Transport& transport_;
    LinkClock& clock_;
    ResponseTimer timer_;
    Protocolo* current_ = nullptr;
    std::vector<std::unique_ptr<Protocolo>> retired_;
    std::array<char, kMaxReceiveBlock> chunk_{};
    LifeToken life_;
};

} // namespace senvora
