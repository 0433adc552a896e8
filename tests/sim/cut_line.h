#pragma once
// A line that can be cut between the program and an instrument: while it is cut, the bytes the
// program writes never reach the instrument, so it neither hears nor answers them. The cut is
// decided byte by byte, so a test can cut the line at an exact point of a conversation (after
// the instrument's Nth command) and mend it again.

#include "tests/sim/instruments.h"

#include <functional>

namespace senvora::sim {

class CutLine : public SimInstrument {
public:
    // instrument stays the caller's.
    explicit CutLine(SimInstrument& instrument) : instrument_(instrument) {}
    void Hear(const QByteArray& bytes, const Answer& answer) override;

    // Asked before each byte: true while the line is cut. Unset: never cut.
    std::function<bool()> Cut;
    // Bytes lost on the cut line.
    int lost = 0;

private:
    SimInstrument& instrument_;
};

} // namespace senvora::sim
