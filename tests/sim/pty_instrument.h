#pragma once
// A simulated instrument behind a pseudo-terminal: the program opens COM<n> as usual and the
// COM-number map leads it to the terminal's slave side; the instrument model hears on the
// master side what the program wrote and answers there. Runs on the Qt event loop of the
// thread that made it.

#include "tests/sim/instruments.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class QSocketNotifier;

namespace senvora::sim {

// Runs the event loop until done() or limit_ms of real time have passed; done()'s last value.
bool RunEventsUntil(const std::function<bool()>& done, int limit_ms);

class PtyInstrument : public QObject {
    Q_OBJECT
public:
    // Maps COM<com_number> to the slave side ("Ports/COM<n>" in the settings). instrument may
    // be nullptr (silence) and stays the caller's.
    PtyInstrument(SimInstrument* instrument, int com_number);
    ~PtyInstrument() override;

    bool IsReady() const { return master_ >= 0; }
    QString SlavePath() const { return slave_path_; }
    int ComNumber() const { return com_number_; }
    void SetInstrument(SimInstrument* instrument) { instrument_ = instrument; }
    // Names the device in the settings ("Ports/Names/<slave path>"), so the port listing shows
    // it with that name although the system does not enumerate pseudo-terminals.
    void SetDeviceName(const QString& name);

    // Everything the program wrote so far.
    QByteArray Heard() const { return heard_; }
    // Runs the event loop until everything the program wrote before this call has reached the
    // instrument: a marker written now behind it on the same line has come through. False when
    // it has not within limit_ms of real time.
    bool Settle(int limit_ms = 20000);
    // Bytes from the instrument's side that no request asked for.
    void SendUnasked(const QByteArray& bytes);
    // How many bytes the instrument's side has put on the line, answers and unasked ones.
    qint64 Sent() const { return sent_; }
    // The device goes, as an unplugged USB adapter does.
    void Vanish();
    // The instrument's side stops reading (true) or reads again: meanwhile what the program
    // writes fills the line and then waits in the program's port.
    void Hold(bool hold);

private:
    void OnReadable();
    // Hands the bytes read on to the instrument, less any settle marker among them.
    void Take(QByteArray bytes);

    SimInstrument* instrument_;
    int com_number_;
    int master_ = -1;
    int slave_ = -1;
    QString slave_path_;
    QSocketNotifier* notifier_ = nullptr;
    QByteArray heard_;
    qint64 sent_ = 0;
    // The settle marker on its way (empty when none), the bytes kept back that may begin it,
    // and the number of markers sent.
    QByteArray marker_;
    QByteArray held_;
    int markers_ = 0;
};

} // namespace senvora::sim
