#pragma once
// A transport whose far end is a simulated instrument on the test clock: what the program
// writes goes to the instrument, and its answers arrive after a latency, whole or in pieces,
// each piece its own received-data event. Tests can also inject bytes of their own (noise,
// late bytes) and make the line vanish.

#include "link/transport.h"
#include "tests/sim/instruments.h"
#include "tests/sim/test_link_clock.h"

#include <vector>

namespace senvora::sim {

class ScriptedPeer : public Transport {
public:
    explicit ScriptedPeer(TestLinkClock& clock, SimInstrument* instrument = nullptr);

    void SetInstrument(SimInstrument* instrument) { instrument_ = instrument; }
    // Answers arrive this many ms after the write.
    int latency_ms = 2;
    // Answers arrive in pieces of this many bytes (0: whole), one ms apart.
    int piece_bytes = 0;

    // Bytes arriving from the line after delay_ms, in pieces as above.
    void Inject(const QByteArray& bytes, int delay_ms = 1);
    // The device goes: the transport closes and the owner is told.
    void Vanish();

    bool IsOpen() const override { return open_; }
    void Purge() override;
    bool Write(const QByteArray& bytes) override;
    qint64 BytesToWrite() const override { return 0; }
    qint64 Read(char* buffer, qint64 max_size) override;

    // Every Write, in order, and when it happened.
    std::vector<QByteArray> writes;
    std::vector<std::int64_t> write_times;
    int purges = 0;
    // Makes Write fail.
    bool refuse_writes = false;
    // Everything written, joined.
    QByteArray Written() const;

private:
    TestLinkClock& clock_;
    SimInstrument* instrument_;
    QByteArray input_;
    bool open_ = true;
    LifeToken life_;
};

} // namespace senvora::sim
