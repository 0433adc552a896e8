/*
 * Forwards bytes one at a time so the pull can fall between any two; once pulled, the rest of
 * every call is dropped.
 */
#include "tests/sim/pulled_line.h"

namespace senvora::sim {

void PulledLine::Hear(const QByteArray& bytes, const Answer& answer) {
    for (const char byte : bytes) {
        if (!pulled_ && Due && Due(byte)) {
            pulled_ = true;
            if (Pull)
                Pull();
        }
        if (pulled_)
            return;
        instrument_.Hear(QByteArray(1, byte), answer);
    }
}

} // namespace senvora::sim
