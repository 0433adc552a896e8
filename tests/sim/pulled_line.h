#pragma once
// A cable pulled at a chosen byte: each byte the program wrote reaches the instrument until Due
// holds before one; then Pull runs (it takes the device away, as PtyInstrument::Vanish does),
// and that byte and every one after it are lost.

#include "tests/sim/instruments.h"

#include <functional>

namespace senvora::sim {

class PulledLine : public SimInstrument {
public:
    // instrument stays the caller's.
    explicit PulledLine(SimInstrument& instrument) : instrument_(instrument) {}
    void Hear(const QByteArray& bytes, const Answer& answer) override;

    // Asked before each byte until it holds once. Unset: never.
    std::function<bool(char byte)> Due;
    std::function<void()> Pull;
    bool Pulled() const { return pulled_; }

private:
    SimInstrument& instrument_;
    bool pulled_ = false;
};

} // namespace senvora::sim
