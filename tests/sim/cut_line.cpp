/*
 * Forwards bytes one at a time to the wrapped instrument, and drops and counts each byte while Cut
 * returns true.
 */
#include "tests/sim/cut_line.h"

namespace senvora::sim {

void CutLine::Hear(const QByteArray& bytes, const Answer& answer) {
    for (const char byte : bytes) {
        if (Cut && Cut()) {
            ++lost;
            continue;
        }
        instrument_.Hear(QByteArray(1, byte), answer);
    }
}

} // namespace senvora::sim
