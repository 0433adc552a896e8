/*
 * Puts a simulated instrument behind a pseudo-terminal. The constructor opens the pair, makes the
 * slave raw, maps the COM number to the slave path in the settings, and watches the nonblocking
 * master with a socket notifier. Each readable signal drains the master into Take, which strips
 * any settle marker and hands the rest to the instrument; its answers go back onto the master
 * through SendUnasked. Settle writes a numbered marker on the slave side and runs the event loop
 * until Take has seen it. The destructor removes the settings entries, calls Vanish and closes the
 * slave.
 */
#include "tests/sim/pty_instrument.h"

#include "platform/settings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace senvora::sim {

// Checks done() between event-loop passes of up to 20 ms, each followed by a 2 ms sleep, so the
// limit is measured in real time; the final call decides the result, so a condition met on the
// last pass still returns true.
bool RunEventsUntil(const std::function<bool()>& done, int limit_ms) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < limit_ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return done();
}

PtyInstrument::PtyInstrument(SimInstrument* instrument, int com_number)
    : instrument_(instrument), com_number_(com_number) {
    char name[256] = {};
    // On failure both descriptors stay -1, so IsReady is false and SendUnasked, Settle and Vanish
    // do nothing; no notifier or settings entry is made.
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
        master_ = slave_ = -1;
        return;
    }
    // The slave stays open here too: with no slave open, the master reads EIO without end.
    termios raw{};
    tcgetattr(slave_, &raw);
    // Raw mode keeps the terminal line discipline from echoing, translating or line-buffering, so
    // the instrument hears the bytes exactly as written.
    cfmakeraw(&raw);
    tcsetattr(slave_, TCSANOW, &raw);
    // Non-blocking lets OnReadable read until the master is empty without stalling the event loop.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    slave_path_ = QString::fromLocal8Bit(name);
    notifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { OnReadable(); });
    OpenSettings()->setValue(QStringLiteral("Ports/COM%1").arg(com_number_), slave_path_);
}

PtyInstrument::~PtyInstrument() {
    auto settings = OpenSettings();
    settings->remove(QStringLiteral("Ports/COM%1").arg(com_number_));
    if (!slave_path_.isEmpty())
        settings->remove(QStringLiteral("Ports/Names") + slave_path_);
    Vanish();
    if (slave_ >= 0)
        ::close(slave_);
}

void PtyInstrument::SetDeviceName(const QString& name) {
    OpenSettings()->setValue(QStringLiteral("Ports/Names") + slave_path_, name);
}

void PtyInstrument::SendUnasked(const QByteArray& bytes) {
    if (master_ < 0)
        return;
    // sent_ grows by what write reports, so Sent counts only bytes that reached the line.
    const ssize_t n = ::write(master_, bytes.constData(), std::size_t(bytes.size()));
    if (n < 0)
        qWarning("pty instrument: write failed (%d)", errno);
    else
        sent_ += n;
}

void PtyInstrument::Vanish() {
    if (master_ < 0)
        return;
    delete notifier_;
    notifier_ = nullptr;
    ::close(master_);
    master_ = -1;
}

void PtyInstrument::Hold(bool hold) {
    if (notifier_ != nullptr)
        notifier_->setEnabled(!hold);
}

bool PtyInstrument::Settle(int limit_ms) {
    if (master_ < 0 || slave_ < 0)
        return false;
    // Written on the program's side of the line, the marker comes through after the bytes the
    // program wrote before it.
    marker_ = "\x01settled " + QByteArray::number(++markers_) + '\x01';
    if (::write(slave_, marker_.constData(), std::size_t(marker_.size())) != marker_.size()) {
        marker_.clear();
        return false;
    }
    return RunEventsUntil([this] { return marker_.isEmpty(); }, limit_ms);
}

void PtyInstrument::OnReadable() {
    char buffer[4096];
    for (;;) {
        // Stops when nothing is left (a nonblocking read then gives -1) or on end or error; chunks
        // reach Take in arrival order.
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0)
            return;
        Take(QByteArray(buffer, qsizetype(n)));
    }
}

void PtyInstrument::Take(QByteArray bytes) {
    if (!marker_.isEmpty()) {
        held_.append(bytes);
        const qsizetype at = held_.indexOf(marker_);
        if (at >= 0) {
            // The bytes on either side of the marker are joined, so the instrument never hears the
            // marker.
            bytes = held_.left(at) + held_.mid(at + marker_.size());
            held_.clear();
            marker_.clear();
        } else {
            // The end may be the marker's beginning: it waits for the rest.
            const qsizetype keep = std::min(held_.size(), marker_.size() - 1);
            bytes = held_.left(held_.size() - keep);
            held_ = held_.right(keep);
        }
    }
    // A read made only of held-back bytes hands nothing on.
    if (bytes.isEmpty())
        return;
    heard_.append(bytes);
    if (instrument_)
        instrument_->Hear(bytes, [this](const QByteArray& answer) { SendUnasked(answer); });
}

} // namespace senvora::sim
