/*
 * Wraps a transport: the constructor relays its DataArrived and Lost to this wrapper's own, Write
 * refuses the chosen payload, and Read counts what passes; the destructor clears the relays before
 * the wrapper goes.
 */
#include "tests/sim/refusing_port.h"

namespace senvora::sim {

RefusingPort::RefusingPort(Transport& port) : port_(port) {
    port_.DataArrived = [this] {
        if (DataArrived)
            DataArrived();
    };
    port_.Lost = [this] {
        if (Lost)
            Lost();
    };
}

RefusingPort::~RefusingPort() {
    port_.DataArrived = nullptr;
    port_.Lost = nullptr;
}

void RefusingPort::Refuse(const QByteArray& bytes, int times) {
    refuse_ = bytes;
    refusals_left_ = times;
}

bool RefusingPort::Write(const QByteArray& bytes) {
    // A negative count such as kEvery never reaches zero, so refusal goes on; a positive one
    // counts down.
    if (refusals_left_ != 0 && bytes == refuse_) {
        if (refusals_left_ > 0)
            --refusals_left_;
        ++refused;
        return false;
    }
    ++taken;
    return port_.Write(bytes);
}

qint64 RefusingPort::Read(char* buffer, qint64 max_size) {
    const qint64 n = port_.Read(buffer, max_size);
    bytes_read += n;
    return n;
}

} // namespace senvora::sim
