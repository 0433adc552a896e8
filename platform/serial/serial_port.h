#pragma once
// The instrument's serial port: opened by COM number through the COM-number map of
// platform/serial/ports, 8 data bits, no parity, 1 stop bit, no flow control. Received bytes are
// announced on the thread that owns the object (the UI thread).

#include "platform/serial/wait_calls.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QObject>
#include <QSerialPort>
#include <QString>

namespace senvora {

// Open, close, refused line controls and port errors; the bytes in hex at debug level.
Q_DECLARE_LOGGING_CATEGORY(lcSerialPort)

// How the program drives the DTR or RTS line: held low, or raised while the port is open so
// the instrument may send.
enum class LineControl { Disabled, Handshake };

class SerialPort : public QObject {
    Q_OBJECT

public:
    explicit SerialPort(QObject* parent = nullptr);
    ~SerialPort() override;

    // The number n of "COMn"; takes effect at the next Open.
    void SetPortNumber(int number) { portNumber_ = number; }
    int PortNumber() const { return portNumber_; }

    // 57600, 115200, 500000 or any rate the device takes; applied at once when open.
    void SetBaudRate(qint32 baud);
    qint32 BaudRate() const { return baud_; }

    // Applied at once when open. A device that cannot drive the line (a pseudo-terminal) is
    // logged and otherwise ignored.
    void SetDtrControl(LineControl control);
    void SetRtsControl(LineControl control);

    // False when COMn names no device or the device cannot be opened; ErrorText() says why.
    bool Open();
    void Close();
    bool IsOpen() const { return port_.isOpen(); }
    // The device node opened last, e.g. "/dev/ttyUSB0".
    QString DevicePath() const { return devicePath_; }
    QString ErrorText() const { return errorText_; }

    // Discards unread input and output not yet sent.
    void Purge();
    // Discards unread input only; output already written still goes out.
    void DiscardInput();
    // Hands the bytes to the device at once as far as it takes them, the rest as it drains;
    // false when the port is closed or refused them.
    bool Write(const QByteArray& bytes);
    // Output handed to Write that the device has not taken yet.
    qint64 BytesToWrite() const;
    // Up to maxSize received bytes; the number read (0 when none or closed).
    qint64 Read(char* buffer, qint64 maxSize);
    // Holds the calling thread for ms milliseconds, as a plain sleep does, unless the open line
    // hangs up meanwhile: then it returns at once, and the line is lost as Lost tells.
    void SleepUnlessHungUp(int ms);
    // For tests: the clock and poll SleepUnlessHungUp runs on. Not owned; nullptr restores the
    // system's.
    void SetWaitCalls(WaitCalls* calls) { waitCalls_ = calls ? calls : &WaitCalls::System(); }

signals:
    // Bytes arrived; waiting is how many can be read now.
    void DataReceived(qint64 waiting);
    // The open device has gone (a USB adapter unplugged, the terminal hung up), whatever the
    // failing call left in errno; once per Open, from the event loop, never from inside a call
    // of the port's. The device is closed underneath at once: IsOpen is false, Write refuses,
    // and nothing reads a dead line meanwhile. Close stays harmless.
    void Lost();

private:
    void ApplyBaudRate();
    void ApplyLineControls();
    // A read, write or resource error: the line has gone, unless it is a momentary EAGAIN on a
    // descriptor that has not hung up. The library's own verdict follows errno, which a read of
    // a hung-up terminal (0 bytes) leaves as an earlier call set it.
    void OnPortError(QSerialPort::SerialPortError error);
    bool HungUp() const;
    // Closes the dead line underneath and queues Lost for this Open.
    void LoseLine(const QString& why);

    QSerialPort port_;
    int portNumber_ = 1;
    qint32 baud_ = 57600;
    LineControl dtr_ = LineControl::Disabled;
    LineControl rts_ = LineControl::Disabled;
    QString devicePath_;
    QString errorText_;
    bool lost_ = false;
    // A resource error was forgiven and no byte has arrived since.
    bool idleError_ = false;
    // Counts the Opens, so that a loss reported late never reaches a later Open.
    quint64 opened_ = 0;
    WaitCalls* waitCalls_ = &WaitCalls::System();
};

} // namespace senvora
