/*
 * Adapts a SerialPort that the caller owns to the Transport interface. Each call is forwarded to
 * the port, and the port's data and loss signals reach the owner through the DataArrived and Lost
 * callbacks; a callback the owner has not set is skipped.
 */
#include "link/transport.h"

#include "platform/serial/serial_port.h"

namespace senvora {

SerialTransport::SerialTransport(SerialPort& port) : port_(port) {
    received_ = QObject::connect(&port_, &SerialPort::DataReceived, [this](qint64) {
        if (DataArrived)
            DataArrived();
    });
    lost_ = QObject::connect(&port_, &SerialPort::Lost, [this] {
        if (Lost)
            Lost();
    });
}

// Both connections are cut here because their lambdas capture this and would otherwise run after
// the object is gone.
SerialTransport::~SerialTransport() {
    QObject::disconnect(received_);
    QObject::disconnect(lost_);
}

bool SerialTransport::IsOpen() const {
    return port_.IsOpen();
}

void SerialTransport::Purge() {
    port_.Purge();
}

bool SerialTransport::Write(const QByteArray& bytes) {
    return port_.Write(bytes);
}

qint64 SerialTransport::BytesToWrite() const {
    return port_.BytesToWrite();
}

qint64 SerialTransport::Read(char* buffer, qint64 max_size) {
    return port_.Read(buffer, max_size);
}

} // namespace senvora
