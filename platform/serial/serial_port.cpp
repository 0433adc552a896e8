#include "platform/serial/serial_port.h"

#include "platform/serial/ports.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <thread>

namespace senvora {

Q_LOGGING_CATEGORY(lcSerialPort, "senvora.serial", QtWarningMsg)

SerialPort::SerialPort(QObject* parent) : QObject(parent) {
    connect(&port_, &QSerialPort::readyRead, this, [this] {
        idleError_ = false;
        emit DataReceived(port_.bytesAvailable());
    });
    connect(&port_, &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError error) { OnPortError(error); });
}

SerialPort::~SerialPort() {
    Close();
}

void SerialPort::SetBaudRate(qint32 baud) {
    baud_ = baud;
    if (port_.isOpen())
        ApplyBaudRate();
}

void SerialPort::SetDtrControl(LineControl control) {
    dtr_ = control;
    if (port_.isOpen())
        ApplyLineControls();
}

void SerialPort::SetRtsControl(LineControl control) {
    rts_ = control;
    if (port_.isOpen())
        ApplyLineControls();
}

bool SerialPort::Open() {
    Close();
    errorText_.clear();
    lost_ = false;
    idleError_ = false;
    ++opened_;
    devicePath_ = QString::fromStdString(ComDevicePath(portNumber_, CurrentSerialDevices()));
    if (devicePath_.isEmpty()) {
        errorText_ = QStringLiteral("COM%1 names no serial device").arg(portNumber_);
        return false;
    }
    port_.setPortName(devicePath_);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    port_.setBaudRate(baud_);
    if (!port_.open(QIODevice::ReadWrite)) {
        errorText_ = QStringLiteral("%1: %2").arg(devicePath_, port_.errorString());
        qCWarning(lcSerialPort) << "cannot open COM" << portNumber_ << errorText_;
        port_.clearError();
        return false;
    }
    qCDebug(lcSerialPort) << "opened COM" << portNumber_ << devicePath_ << baud_ << "baud";
    ApplyLineControls();
    return true;
}

void SerialPort::Close() {
    if (!port_.isOpen())
        return;
    port_.close();
    qCDebug(lcSerialPort) << "closed" << devicePath_;
}

void SerialPort::Purge() {
    if (port_.isOpen())
        port_.clear(QSerialPort::AllDirections);
}

void SerialPort::DiscardInput() {
    if (port_.isOpen())
        port_.clear(QSerialPort::Input);
}

bool SerialPort::Write(const QByteArray& bytes) {
    if (!port_.isOpen())
        return false;
    qCDebug(lcSerialPort) << "tx" << bytes.toHex(' ');
    if (port_.write(bytes) != bytes.size())
        return false;
    port_.flush();
    // The flush is where a dead line shows first.
    return port_.isOpen();
}

qint64 SerialPort::BytesToWrite() const {
    return port_.isOpen() ? port_.bytesToWrite() : 0;
}

qint64 SerialPort::Read(char* buffer, qint64 maxSize) {
    if (!port_.isOpen() || maxSize <= 0)
        return 0;
    const qint64 n = port_.read(buffer, maxSize);
    if (n <= 0)
        return 0;
    qCDebug(lcSerialPort) << "rx" << QByteArray::fromRawData(buffer, n).toHex(' ');
    return n;
}

void SerialPort::OnPortError(QSerialPort::SerialPortError error) {
    const bool failed = error == QSerialPort::ReadError || error == QSerialPort::WriteError ||
                        error == QSerialPort::ResourceError;
    if (!failed || !port_.isOpen() || lost_)
        return;
    qCDebug(lcSerialPort) << devicePath_ << error << port_.errorString();
    // The library calls it a resource error when errno says EAGAIN or EIO, whoever set it; on a
    // descriptor that has not hung up that is a momentary EAGAIN, forgiven once until bytes
    // arrive again. Anything else, or the same again with nothing read between, is a dead line.
    if (error == QSerialPort::ResourceError && !idleError_ && !HungUp()) {
        idleError_ = true;
        // The library stops reading after a resource error; setting the buffer size starts it
        // again.
        port_.clearError();
        port_.setReadBufferSize(port_.readBufferSize());
        return;
    }
    LoseLine(port_.errorString());
}

void SerialPort::LoseLine(const QString& why) {
    qCWarning(lcSerialPort) << devicePath_ << "lost:" << why;
    lost_ = true;
    // Closing drops the read notifier, which a read error leaves armed: a hung-up terminal is
    // readable for ever and reads nothing.
    port_.close();
    QMetaObject::invokeMethod(
        this,
        [this, opened = opened_] {
            if (opened == opened_)
                emit Lost();
        },
        Qt::QueuedConnection);
}

void SerialPort::SleepUnlessHungUp(int ms) {
    using Clock = WaitCalls::Clock;
    const Clock::time_point until = waitCalls_->Now() + std::chrono::milliseconds(ms);
    // No events asked for: a hang-up is reported regardless, and bytes arriving do not cut the
    // quiet time short. A closed port's entry is ignored, which makes the poll a plain sleep.
    pollfd fd{port_.isOpen() ? static_cast<int>(port_.handle()) : -1, 0, 0};
    for (Clock::time_point now = waitCalls_->Now(); now < until; now = waitCalls_->Now()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now);
        const int ready = waitCalls_->Poll(fd, static_cast<int>(left.count()));
        if (ready > 0) {
            LoseLine(QStringLiteral("hung up"));
            return;
        }
        if (ready < 0 && errno != EINTR) {
            // A poll that cannot wait says nothing of the line: the wait still lasts its time.
            std::this_thread::sleep_until(until);
            return;
        }
    }
}

bool SerialPort::HungUp() const {
    pollfd fd{static_cast<int>(port_.handle()), POLLIN | POLLOUT, 0};
    if (fd.fd < 0)
        return true;
    if (::poll(&fd, 1, 0) < 0)
        return errno != EINTR;
    return (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void SerialPort::ApplyBaudRate() {
    if (!port_.setBaudRate(baud_)) {
        qCWarning(lcSerialPort) << devicePath_ << "refused" << baud_
                                << "baud:" << port_.errorString();
        port_.clearError();
    }
}

// A pseudo-terminal has no modem lines: the refusal is worth a log line, not a failed open.
void SerialPort::ApplyLineControls() {
    const auto drive = [this](const char* line, bool raise, bool ok) {
        if (!ok) {
            qCWarning(lcSerialPort) << devicePath_ << "cannot" << (raise ? "raise" : "lower")
                                    << line << "-" << port_.errorString();
            port_.clearError();
        }
    };
    const bool dtr = dtr_ == LineControl::Handshake;
    drive("DTR", dtr, port_.setDataTerminalReady(dtr));
    const bool rts = rts_ == LineControl::Handshake;
    drive("RTS", rts, port_.setRequestToSend(rts));
}

} // namespace senvora
