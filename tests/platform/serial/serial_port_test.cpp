#include "platform/serial/serial_port.h"
#include "platform/settings.h"
#include "tests/support/hang_up_on_hearing.h"
#include "tests/support/port_notifications.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <pty.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

namespace senvora {
namespace {

constexpr int kInstrumentCom = 7;

// Collects what the port logs while it lives.
class LogCapture {
public:
    LogCapture() { previous_ = qInstallMessageHandler(&LogCapture::Handle); }
    ~LogCapture() {
        qInstallMessageHandler(previous_);
        lines_.clear();
    }
    static const QStringList& Lines() { return lines_; }

private:
    static void Handle(QtMsgType, const QMessageLogContext& context, const QString& text) {
        lines_.append(QString::fromUtf8(context.category) + ": " + text);
    }
    static inline QStringList lines_;
    QtMessageHandler previous_ = nullptr;
};

// The instrument's end of a pseudo-terminal whose other end is mapped to COM7.
class PseudoTerminalTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[256] = {};
        ASSERT_EQ(openpty(&master_, &slave_, name, nullptr, nullptr), 0);
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        OpenSettings()->setValue(QStringLiteral("Ports/COM%1").arg(kInstrumentCom),
                                 QString::fromLocal8Bit(name));
    }
    void TearDown() override {
        OpenSettings()->remove("Ports");
        if (master_ >= 0)
            close(master_);
        close(slave_);
    }

    // Runs the event loop until done() holds; false when it never did.
    static bool PumpUntil(const std::function<bool()>& done) {
        QDeadlineTimer deadline(10000);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }

    QByteArray ReadAtInstrument(qsizetype count) {
        QByteArray got;
        PumpUntil([&] {
            pollfd fd{master_, POLLIN, 0};
            if (poll(&fd, 1, 10) > 0) {
                char chunk[4096];
                const ssize_t n = read(master_, chunk, sizeof chunk);
                if (n > 0)
                    got.append(chunk, n);
            }
            return got.size() >= count;
        });
        return got;
    }

    void SendFromInstrument(const QByteArray& bytes) {
        ASSERT_EQ(write(master_, bytes.data(), bytes.size()), bytes.size());
    }

    // Opens `port` on the instrument's end at `baud` and waits until `stale` has arrived
    // unread; arrived_ turns true again on each later arrival.
    void OpenWithUnreadInput(SerialPort& port, qint32 baud, const QByteArray& stale) {
        QObject::connect(&port, &SerialPort::DataReceived, [this] { arrived_ = true; });
        port.SetPortNumber(kInstrumentCom);
        port.SetBaudRate(baud);
        ASSERT_TRUE(port.Open());
        SendFromInstrument(stale);
        ASSERT_TRUE(PumpUntil([this] { return arrived_; }));
    }

    static QByteArray EveryByteValue() {
        QByteArray bytes;
        for (int i = 0; i < 256; ++i)
            bytes.append(static_cast<char>(i)); // NUL, XON/XOFF, CR, LF, DEL must all pass
        return bytes;
    }

    int master_ = -1;
    int slave_ = -1;
    bool arrived_ = false;
};

TEST_F(PseudoTerminalTest, RoundTripAt500000BaudByComNumber) {
    SerialPort port;
    qint64 announced = 0;
    QObject::connect(&port, &SerialPort::DataReceived,
                     [&](qint64 waiting) { announced = waiting; });
    port.SetPortNumber(kInstrumentCom);
    port.SetBaudRate(500000);
    port.SetDtrControl(LineControl::Handshake); // refused by the pty: logged, not fatal
    port.SetRtsControl(LineControl::Handshake);
    {
        LogCapture log;
        ASSERT_TRUE(port.Open()) << port.ErrorText().toStdString();
        EXPECT_EQ(
            LogCapture::Lines().filter(QRegularExpression("^senvora.serial: .*raise DTR")).size(),
            1)
            << LogCapture::Lines().join('\n').toStdString();
    }

    termios settings{};
    ASSERT_EQ(tcgetattr(master_, &settings), 0);
    EXPECT_EQ(cfgetospeed(&settings), B500000);

    const QByteArray out = EveryByteValue() + QByteArray("?I");
    ASSERT_TRUE(port.Write(out));
    EXPECT_EQ(ReadAtInstrument(out.size()), out);
    EXPECT_TRUE(PumpUntil([&] { return port.BytesToWrite() == 0; }));

    const QByteArray in = EveryByteValue();
    SendFromInstrument(in);
    QByteArray received;
    ASSERT_TRUE(PumpUntil([&] {
        char chunk[65536];
        if (announced > 0)
            received.append(chunk, port.Read(chunk, sizeof chunk - 1));
        announced = 0;
        return received.size() >= in.size();
    }));
    EXPECT_EQ(received, in);
}

TEST_F(PseudoTerminalTest, PurgeDiscardsUnreadInput) {
    SerialPort port;
    ASSERT_NO_FATAL_FAILURE(OpenWithUnreadInput(port, 115200, "stale reply"));
    port.Purge();
    char chunk[64];
    EXPECT_EQ(port.Read(chunk, sizeof chunk), 0);

    SendFromInstrument("{ok}");
    arrived_ = false;
    ASSERT_TRUE(PumpUntil([&] { return arrived_; }));
    EXPECT_EQ(QByteArray(chunk, port.Read(chunk, sizeof chunk)), "{ok}");
}

TEST_F(PseudoTerminalTest, DiscardInputKeepsTheOutputJustWritten) {
    SerialPort port;
    ASSERT_NO_FATAL_FAILURE(OpenWithUnreadInput(port, 500000, "stale echo"));
    // More than the terminal takes at once, so that part of it still waits to be sent.
    const QByteArray command = EveryByteValue().repeated(1024);
    ASSERT_TRUE(port.Write(command));
    ASSERT_GT(port.BytesToWrite(), 0);
    port.DiscardInput();
    char chunk[64];
    EXPECT_EQ(port.Read(chunk, sizeof chunk), 0);
    EXPECT_EQ(ReadAtInstrument(command.size()), command);
}

TEST_F(PseudoTerminalTest, ClosedPortRefusesWritesAndCanReopen) {
    SerialPort port;
    port.SetPortNumber(kInstrumentCom);
    EXPECT_FALSE(port.Write("x"));
    ASSERT_TRUE(port.Open());
    port.Close();
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(port.Write("x"));
    ASSERT_TRUE(port.Open());
    EXPECT_TRUE(port.IsOpen());
}

// The instrument's end closes, as an unplugged USB adapter leaves the program's end: the
// terminal hangs up, reads return nothing, and errno holds whatever came before.
class HungUpLineTest : public PseudoTerminalTest, public ::testing::WithParamInterface<int> {
protected:
    void OpenCountingLosses(SerialPort& port) {
        QObject::connect(&port, &SerialPort::Lost, [this] { ++lost_; });
        port.SetPortNumber(kInstrumentCom);
        port.SetBaudRate(500000);
        ASSERT_TRUE(port.Open());
    }
    void HangUp() {
        close(master_);
        master_ = -1;
    }
    // Runs the event loop for ms; what a dead line costs shows as notifications meanwhile.
    static void PumpFor(int ms) {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    int lost_ = 0;
};

TEST_P(HungUpLineTest, IsLostOnceAndNeverReadAgain) {
    PortNotifications notifications(GetParam());
    SerialPort port;
    ASSERT_NO_FATAL_FAILURE(OpenCountingLosses(port));
    HangUp();
    ASSERT_TRUE(PumpUntil([&] { return lost_ > 0; }));
    EXPECT_GE(notifications.Count(), 1);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(port.Write("?"));
    char chunk[16];
    EXPECT_EQ(port.Read(chunk, sizeof chunk), 0);

    const int before = notifications.Count();
    PumpFor(200);
    EXPECT_EQ(notifications.Count(), before);
    EXPECT_EQ(lost_, 1);
    // A later Open of the same number hears nothing of the old loss.
    port.Close();
    EXPECT_EQ(lost_, 1);
}

// ENOTTY and EINVAL the library takes for a read error, EAGAIN and EIO for a resource error.
INSTANTIATE_TEST_SUITE_P(WhateverErrnoSays, HungUpLineTest,
                         ::testing::Values(ENOTTY, EINVAL, EAGAIN, EIO),
                         [](const auto& tp) { return std::string(strerrorname_np(tp.param)); });

TEST_F(HungUpLineTest, AWriteToItIsRefusedAndTheLossFollowsFromTheEventLoop) {
    PortNotifications notifications;
    SerialPort port;
    ASSERT_NO_FATAL_FAILURE(OpenCountingLosses(port));
    HangUp();
    EXPECT_FALSE(port.Write("B"));
    EXPECT_EQ(lost_, 0);
    EXPECT_FALSE(port.IsOpen());
    ASSERT_TRUE(PumpUntil([&] { return lost_ > 0; }));
    PumpFor(50);
    EXPECT_EQ(lost_, 1);
}

// A wait that holds the thread (nothing of the program runs meanwhile) ends as soon as the line
// hangs up, already or during it, and the line is then lost as by any other sign of its end.
TEST_F(HungUpLineTest, ASleepEndsAtOnceOnALineThatHungUpBeforeIt) {
    PortNotifications notifications;
    SerialPort port;
    ASSERT_NO_FATAL_FAILURE(OpenCountingLosses(port));
    HangUp();
    QElapsedTimer slept;
    slept.start();
    port.SleepUnlessHungUp(3000);
    EXPECT_LT(slept.elapsed(), 1000);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(port.Write("?"));
    ASSERT_TRUE(PumpUntil([&] { return lost_ > 0; }));
    PumpFor(100);
    EXPECT_EQ(lost_, 1);
    EXPECT_EQ(notifications.Count(), 0);
}

TEST_F(HungUpLineTest, ASleepEndsAtOnceWhenTheLineHangsUpDuringIt) {
    PortNotifications notifications;
    HangUpOnHearing line(kInstrumentCom, "wake", std::chrono::milliseconds(200));
    ASSERT_TRUE(line.IsReady());
    SerialPort port;
    ASSERT_NO_FATAL_FAILURE(OpenCountingLosses(port));
    ASSERT_TRUE(port.Write("wake"));
    port.SleepUnlessHungUp(3000);
    const auto woke = HangUpOnHearing::Clock::now();
    const auto pulled = line.PulledAt();
    ASSERT_TRUE(pulled.has_value());
    EXPECT_LT(woke - *pulled, std::chrono::milliseconds(1000));
    EXPECT_FALSE(port.IsOpen());
    ASSERT_TRUE(PumpUntil([&] { return lost_ > 0; }));
    PumpFor(100);
    EXPECT_EQ(lost_, 1);
}

// On a line that stays, the wait lasts its whole time, however often a signal breaks into it
// and whatever the instrument sends meanwhile: the instrument needs the quiet.
TEST_F(HungUpLineTest, ASleepOnALiveLineLastsItsWholeTime) {
    struct sigaction ignored {};
    ignored.sa_handler = [](int) {};
    struct sigaction previous {};
    ASSERT_EQ(sigaction(SIGUSR1, &ignored, &previous), 0);
    SerialPort port;
    ASSERT_NO_FATAL_FAILURE(OpenCountingLosses(port));
    for (const bool interrupted : {false, true}) {
        SCOPED_TRACE(interrupted ? "signals arriving" : "quiet");
        std::atomic<bool> done{false};
        const pthread_t sleeper = pthread_self();
        std::thread interrupter([&] {
            while (interrupted && !done) {
                pthread_kill(sleeper, SIGUSR1);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        SendFromInstrument("answer");
        QElapsedTimer slept;
        slept.start();
        port.SleepUnlessHungUp(300);
        const qint64 elapsed = slept.elapsed();
        done = true;
        interrupter.join();
        EXPECT_GE(elapsed, 300);
        EXPECT_TRUE(port.IsOpen());
    }
    PumpFor(100);
    EXPECT_EQ(lost_, 0);
    sigaction(SIGUSR1, &previous, nullptr);
}

// The port is told it can read, but another reader of the terminal has taken the bytes: its
// read gets nothing, as after a hang-up, yet the descriptor has not hung up. What the library
// takes for EAGAIN is forgiven once, until bytes arrive again; a read error is a dead line.
class ReadOfNothingTest : public HungUpLineTest {
protected:
    // The other reader reads without waiting, as the port does.
    void OpenStolenFrom(SerialPort& port) {
        fcntl(slave_, F_SETFL, fcntl(slave_, F_GETFL) | O_NONBLOCK);
        ASSERT_NO_FATAL_FAILURE(OpenCountingLosses(port));
    }
    void StealNextBytes(PortNotifications& notifications, const char* text) {
        const int before = taken_;
        notifications.Before = [this] {
            char chunk[64];
            for (ssize_t n; (n = read(slave_, chunk, sizeof chunk)) > 0;)
                taken_ += int(n);
        };
        SendFromInstrument(text);
        ASSERT_TRUE(PumpUntil([&] { return taken_ == before + int(strlen(text)); }));
        notifications.Before = nullptr;
        PumpFor(50);
    }
    static bool TakenForEagain(int error) { return error == EAGAIN || error == EIO; }
    int taken_ = 0;
};

TEST_P(ReadOfNothingTest, OnALiveLineIsALossOnlyWhenNotTakenForEagain) {
    PortNotifications notifications(GetParam());
    SerialPort port;
    ASSERT_NO_FATAL_FAILURE(OpenStolenFrom(port));
    ASSERT_NO_FATAL_FAILURE(StealNextBytes(notifications, "stolen"));
    if (!TakenForEagain(GetParam())) {
        EXPECT_EQ(lost_, 1);
        EXPECT_FALSE(port.IsOpen());
        return;
    }
    EXPECT_EQ(lost_, 0);
    ASSERT_TRUE(port.IsOpen());
    // Bytes that arrive are read again, and a second read of nothing after them is forgiven too.
    QObject::connect(&port, &SerialPort::DataReceived, [this] { arrived_ = true; });
    SendFromInstrument("{ok}");
    ASSERT_TRUE(PumpUntil([&] { return arrived_; }));
    char chunk[16];
    EXPECT_EQ(QByteArray(chunk, port.Read(chunk, sizeof chunk)), "{ok}");
    EXPECT_TRUE(port.Write("?"));
    ASSERT_NO_FATAL_FAILURE(StealNextBytes(notifications, "again"));
    EXPECT_EQ(lost_, 0);
    EXPECT_TRUE(port.IsOpen());
}

// A line that is readable and reads nothing twice with no byte between is not momentary.
TEST_P(ReadOfNothingTest, TwiceWithNothingBetweenIsALoss) {
    PortNotifications notifications(GetParam());
    SerialPort port;
    ASSERT_NO_FATAL_FAILURE(OpenStolenFrom(port));
    ASSERT_NO_FATAL_FAILURE(StealNextBytes(notifications, "one"));
    if (lost_ == 0) {
        ASSERT_NO_FATAL_FAILURE(StealNextBytes(notifications, "two"));
    }
    EXPECT_EQ(lost_, 1);
    EXPECT_FALSE(port.IsOpen());
    const int before = notifications.Count();
    PumpFor(100);
    EXPECT_EQ(notifications.Count(), before);
}

INSTANTIATE_TEST_SUITE_P(WhateverErrnoSays, ReadOfNothingTest,
                         ::testing::Values(ENOTTY, EINVAL, EAGAIN, EIO),
                         [](const auto& tp) { return std::string(strerrorname_np(tp.param)); });

TEST(SerialPortTest, OpenFailsForMissingDeviceOrNumber) {
    OpenSettings()->setValue("Ports/COM8", "/nonexistent/senvora-tty");
    SerialPort port;
    port.SetPortNumber(8);
    EXPECT_FALSE(port.Open());
    EXPECT_TRUE(port.ErrorText().contains("/nonexistent/senvora-tty"));
    port.SetPortNumber(0); // an entry whose number did not parse
    EXPECT_FALSE(port.Open());
    EXPECT_FALSE(port.ErrorText().isEmpty());
    OpenSettings()->remove("Ports");
}

} // namespace
} // namespace senvora
