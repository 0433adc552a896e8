#pragma once
// The read notifications of the program's serial ports, as the event loop hands them over:
// counted, and each preceded by a chosen errno. A read of a hung-up terminal returns nothing
// and leaves errno as an earlier call set it, and the serial library judges the read by that
// errno; a test of a pulled cable sets it here, so that it holds whatever the process did
// before. Before, when set, runs first (to take away what the port was told it could read).

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QSerialPort>
#include <QSocketNotifier>

#include <cerrno>
#include <functional>

namespace senvora {

class PortNotifications : public QObject {
public:
    explicit PortNotifications(int stale_errno = ENOTTY) : stale_errno_(stale_errno) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PortNotifications() override { QCoreApplication::instance()->removeEventFilter(this); }

    // Read notifications handed to a serial port so far.
    int Count() const { return count_; }
    void SetErrno(int stale_errno) { stale_errno_ = stale_errno; }

    std::function<void()> Before;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* notifier = qobject_cast<QSocketNotifier*>(watched);
        if (event->type() == QEvent::SockAct && notifier != nullptr &&
            notifier->type() == QSocketNotifier::Read &&
            qobject_cast<QSerialPort*>(notifier->parent()) != nullptr) {
            ++count_;
            if (Before)
                Before();
            errno = stale_errno_;
        }
        return false;
    }

private:
    int stale_errno_;
    int count_ = 0;
};

} // namespace senvora
