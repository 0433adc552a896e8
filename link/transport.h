#pragma once
// The byte path under a conversation: what the owner of a conversation writes, reads and is
// told. One implementation is the instrument's serial port; tests use a scripted peer.

#include <QByteArray>
#include <QObject>

#include <functional>

namespace senvora {

class SerialPort;

class Transport {
public:
    virtual ~Transport() = default;

    virtual bool IsOpen() const = 0;
    // Discards unread input and output not yet sent.
    virtual void Purge() = 0;
    // False when the bytes could not be handed over.
    virtual bool Write(const QByteArray& bytes) = 0;
    // Output written but not yet taken by the device.
    virtual qint64 BytesToWrite() const = 0;
    // Up to max_size received bytes; the number read, 0 when none.
    virtual qint64 Read(char* buffer, qint64 max_size) = 0;

    // Set by the owner: bytes are waiting to be read (called from the event loop).
    std::function<void()> DataArrived;
    // Set by the owner: the device has gone (a USB adapter unplugged, a peer that hung up).
    std::function<void()> Lost;
};

// The instrument's serial port as a transport; the port stays the caller's.
class SerialTransport : public Transport {
public:
    explicit SerialTransport(SerialPort& port);
    ~SerialTransport() override;

    bool IsOpen() const override;
    void Purge() override;
    bool Write(const QByteArray& bytes) override;
    qint64 BytesToWrite() const override;
    qint64 Read(char* buffer, qint64 max_size) override;

private:
    SerialPort& port_;
    QMetaObject::Connection received_;
    QMetaObject::Connection lost_;
};

} // namespace senvora
