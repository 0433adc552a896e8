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
#include <optional>
#include <thread>
#include <utility>
#include <vector>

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
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(PlugLine()); }
    void TearDown() override {
        OpenSettings()->remove("Ports");
        if (master_ >= 0)
            close(master_);
        close(slave_);
    }

    // A fresh pseudo-terminal under COM7, as an adapter plugged in again; the last one's ends
    // close.
    void PlugLine() {
        if (master_ >= 0)
            close(master_);
        if (slave_ >= 0)
            close(slave_);
        char name[256] = {};
        ASSERT_EQ(openpty(&master_, &slave_, name, nullptr, nullptr), 0);
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        OpenSettings()->setValue(QStringLiteral("Ports/COM%1").arg(kInstrumentCom),
                                 QString::fromLocal8Bit(name));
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
    // Runs the event loop until all that was posted before has been delivered.
    static void PumpPosted() {
        bool reached = false;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { reached = true; }, Qt::QueuedConnection);
        ASSERT_TRUE(PumpUntil([&] { return reached; }));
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

// The wait's clock and poll as the port calls them, recorded, with the system's underneath, so
// that signals and hang-ups reach the wait as they would. The clock can be made to jump, as if
// the waiting thread had been held up.
class WatchedWait : public WaitCalls {
public:
    struct PollCall {
        int fd = -1;
        int timeout_ms = 0;
        Clock::time_point now; // the clock as the wait read it last before the poll
        int result = 0;
        int error = 0; // when the result is negative
    };

    // Forgets the last wait; the next lasts ms. Its second look at the clock finds only
    // held_up_until_left of it left, when given.
    void Begin(int ms, std::optional<Clock::duration> held_up_until_left = std::nullopt) {
        length_ = std::chrono::milliseconds(ms);
        held_up_until_left_ = held_up_until_left;
        shift_ = {};
        readings_.clear();
        polls_.clear();
        started_ = 0;
        interrupted_ = 0;
    }
    Clock::time_point Until() const { return readings_.front() + length_; }
    const std::vector<PollCall>& Polls() const { return polls_; }
    // Polls begun so far in this wait, and those of them that a signal interrupted; read from
    // any thread.
    int Started() const { return started_; }
    int Interrupted() const { return interrupted_; }

    Clock::time_point Now() override {
        Clock::time_point now = WaitCalls::Now() + shift_;
        if (readings_.size() == 1 && held_up_until_left_) {
            const Clock::time_point held_up_until = Until() - *held_up_until_left_;
            shift_ += held_up_until - now;
            now = held_up_until;
        }
        readings_.push_back(now);
        return now;
    }
    int Poll(pollfd& fd, int timeout_ms) override {
        PollCall call{fd.fd, timeout_ms,
                      readings_.empty() ? Clock::time_point{} : readings_.back()};
        ++started_;
        call.result = WaitCalls::Poll(fd, timeout_ms);
        const int error = errno;
        if (call.result < 0)
            call.error = error;
        if (call.result < 0 && error == EINTR)
            ++interrupted_;
        polls_.push_back(call);
        errno = error;
        return call.result;
    }

private:
    Clock::duration length_{};
    std::optional<Clock::duration> held_up_until_left_;
    Clock::duration shift_{};
    std::vector<Clock::time_point> readings_;
    std::vector<PollCall> polls_;
    std::atomic<int> started_{0};
    std::atomic<int> interrupted_{0};
};

// What breaks into a wait, from a thread of its own while the port's thread is held in it.
struct Breaks {
    // Signals that interrupt a poll of the wait, as a timer's or a child process's does; one is
    // sent every 20 ms, the first `first` after the wait's first poll began, until that many
    // have.
    int interrupts = 0;
    std::chrono::milliseconds first{0};
    // Then the far end closes, as a pulled USB adapter leaves the line.
    bool pull = false;
};

// A port whose waits are watched, and SIGUSR1 handled without SA_RESTART, so that a signal
// interrupts a poll.
class LineWaitTest : public HungUpLineTest {
protected:
    static constexpr int kLongWait = 5000;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(HungUpLineTest::SetUp());
        struct sigaction ignored {};
        ignored.sa_handler = [](int) {};
        ASSERT_EQ(sigaction(SIGUSR1, &ignored, &previous_), 0);
    }
    void TearDown() override {
        sigaction(SIGUSR1, &previous_, nullptr);
        HungUpLineTest::TearDown();
    }

    void OpenWatched(SerialPort& port) {
        port.SetWaitCalls(&watched_);
        ASSERT_NO_FATAL_FAILURE(OpenCountingLosses(port));
    }

    // Holds this thread in port's wait of ms while `breaks` come; how long it held it.
    std::chrono::steady_clock::duration WaitWith(SerialPort& port, int ms, Breaks breaks) {
        watched_.Begin(ms);
        std::atomic<bool> done{false};
        const pthread_t sleeper = pthread_self();
        std::thread breaker([&] {
            while (!done && watched_.Started() == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(breaks.first);
            while (!done && watched_.Interrupted() < breaks.interrupts) {
                pthread_kill(sleeper, SIGUSR1);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            if (breaks.pull && !done)
                HangUp();
        });
        const auto began = std::chrono::steady_clock::now();
        port.SleepUnlessHungUp(ms);
        const auto held = std::chrono::steady_clock::now() - began;
        done = true;
        breaker.join();
        return held;
    }

    // Each poll of the last wait was given the time left on the clock as the wait last read it,
    // rounded up to the millisecond: never more, and never 0 while time is left, which would spin
    // through the last fraction of a millisecond. Only a signal makes the wait poll again. The
    // first poll that breaks this is the one told.
    void ExpectEachPollGivenTheTimeLeft() const {
        const auto& polls = watched_.Polls();
        ASSERT_FALSE(polls.empty());
        for (std::size_t i = 0; i < polls.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "poll " << i);
            ASSERT_EQ(polls[i].timeout_ms,
                      std::chrono::ceil<std::chrono::milliseconds>(watched_.Until() - polls[i].now)
                          .count());
            if (i + 1 < polls.size()) {
                ASSERT_EQ(polls[i].error, EINTR);
            }
        }
    }

    WatchedWait watched_;
    struct sigaction previous_ {};
};

// On a line that stays, the wait lasts its whole time, however often a signal breaks into it
// and whatever the instrument sends meanwhile (the instrument needs the quiet), and no longer:
// after a signal it goes on for the time left.
TEST_F(LineWaitTest, ASleepOnALiveLineLastsItsWholeTimeAndNoLonger) {
    struct Case {
        const char* name;
        int ms;
        Breaks breaks;
    };
    const Case cases[] = {
        {"quiet", 300, {}},
        {"one signal", 1000, {.interrupts = 1, .first = std::chrono::milliseconds(100)}},
        {"five signals", 1000, {.interrupts = 5, .first = std::chrono::milliseconds(100)}},
    };
    SerialPort port;
    ASSERT_NO_FATAL_FAILURE(OpenWatched(port));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SendFromInstrument("answer");
        const auto held = WaitWith(port, c.ms, c.breaks);
        EXPECT_GE(held, std::chrono::milliseconds(c.ms));
        EXPECT_TRUE(port.IsOpen());
        EXPECT_GE(watched_.Interrupted(), c.breaks.interrupts);
        ExpectEachPollGivenTheTimeLeft();
        EXPECT_EQ(watched_.Polls().back().result, 0);
    }
    ASSERT_NO_FATAL_FAILURE(PumpPosted());
    EXPECT_EQ(lost_, 0);
}

// However little of the wait is left, it sleeps through it in one poll: a thread held up until
// a fraction of a millisecond before the end does not spin through that fraction.
TEST_F(LineWaitTest, ASleepNeverSpins) {
    using std::chrono::microseconds;
    using std::chrono::nanoseconds;
    const nanoseconds lefts[] = {nanoseconds(1), microseconds(500), microseconds(1000),
                                 microseconds(1500)};
    SerialPort port;
    ASSERT_NO_FATAL_FAILURE(OpenWatched(port));
    for (const nanoseconds left : lefts) {
        SCOPED_TRACE(::testing::Message() << left.count() << " ns left");
        watched_.Begin(5, left);
        port.SleepUnlessHungUp(5);
        ExpectEachPollGivenTheTimeLeft();
        EXPECT_EQ(watched_.Polls().size(), 1u);
        EXPECT_TRUE(port.IsOpen());
    }
}

// A signal does not turn the rest of the wait into a plain sleep: the line pulled after one or
// more signals still ends it at once, with the line lost.
TEST_F(LineWaitTest, ASleepThatSignalsInterruptedStillEndsAtOnceWhenTheLineHangsUp) {
    for (const int interrupts : {1, 3}) {
        SCOPED_TRACE(::testing::Message() << interrupts << " signals before the pull");
        ASSERT_NO_FATAL_FAILURE(PlugLine());
        SerialPort port;
        lost_ = 0;
        ASSERT_NO_FATAL_FAILURE(OpenWatched(port));
        const auto held = WaitWith(port, kLongWait, {.interrupts = interrupts, .pull = true});
        EXPECT_FALSE(port.IsOpen());
        EXPECT_LT(held, std::chrono::milliseconds(kLongWait));
        EXPECT_GE(watched_.Interrupted(), interrupts);
        ExpectEachPollGivenTheTimeLeft();
        const auto& polls = watched_.Polls();
        ASSERT_FALSE(polls.empty());
        EXPECT_GT(polls.back().result, 0); // the hang-up, seen by a poll of the line
        for (const auto& poll : polls)
            EXPECT_EQ(poll.fd, polls.front().fd);
        EXPECT_GE(polls.front().fd, 0);
        ASSERT_TRUE(PumpUntil([&] { return lost_ > 0; }));
        ASSERT_NO_FATAL_FAILURE(PumpPosted());
        EXPECT_EQ(lost_, 1);
    }
}

// A loss belongs to the Open it was found in: the cable is pulled and the port finds it, the
// loss queued, and the adapter is plugged in again and the port opened before the event loop
// runs. The new Open hears nothing of the old loss, only of its own.
TEST_F(LineWaitTest, ALossFoundBeforeAnotherOpenNeverReachesIt) {
    const std::pair<const char*, std::function<void(SerialPort&)>> losses[] = {
        {"pulled during a wait",
         [this](SerialPort& port) { WaitWith(port, kLongWait, {.pull = true}); }},
        {"pulled before a wait",
         [this](SerialPort& port) {
             HangUp();
             port.SleepUnlessHungUp(kLongWait);
         }},
        {"pulled before a write",
         [this](SerialPort& port) {
             HangUp();
             EXPECT_FALSE(port.Write("?"));
         }},
    };
    SerialPort port;
    ASSERT_NO_FATAL_FAILURE(OpenWatched(port));
    for (const auto& [how, lose] : losses) {
        SCOPED_TRACE(how);
        lost_ = 0;
        lose(port);
        ASSERT_FALSE(port.IsOpen());
        ASSERT_EQ(lost_, 0);
        ASSERT_NO_FATAL_FAILURE(PlugLine());
        ASSERT_TRUE(port.Open());
        ASSERT_NO_FATAL_FAILURE(PumpPosted());
        EXPECT_EQ(lost_, 0);
        EXPECT_TRUE(port.IsOpen());
    }
    lost_ = 0;
    HangUp();
    ASSERT_TRUE(PumpUntil([&] { return lost_ > 0; }));
    ASSERT_NO_FATAL_FAILURE(PumpPosted());
    EXPECT_EQ(lost_, 1);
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

// Each Open judges its line afresh: what the port forgave or lost on it before is not held
// against the next.
TEST_P(ReadOfNothingTest, EachOpeningIsJudgedAfresh) {
    PortNotifications notifications(GetParam());
    SerialPort port;
    ASSERT_NO_FATAL_FAILURE(OpenStolenFrom(port));
    const bool forgiven = TakenForEagain(GetParam());
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(::testing::Message() << "opening " << opening);
        if (opening > 1) {
            ASSERT_TRUE(port.Open());
        }
        ASSERT_NO_FATAL_FAILURE(StealNextBytes(notifications, "stolen"));
        EXPECT_EQ(port.IsOpen(), forgiven);
        EXPECT_EQ(lost_, forgiven ? 0 : opening);
    }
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
