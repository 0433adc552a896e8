/*
 * Write records each write and its test-clock time and hands it to the instrument, whose answers
 * go through Inject; Inject queues timed pieces on the clock that append to input_ and raise
 * DataArrived, and Read drains input_.
 */
#include "tests/sim/scripted_peer.h"

#include <algorithm>
#include <cstring>

namespace senvora::sim {

ScriptedPeer::ScriptedPeer(TestLinkClock& clock, SimInstrument* instrument)
    : clock_(clock), instrument_(instrument) {}

void ScriptedPeer::Inject(const QByteArray& bytes, int delay_ms) {
    // With piece_bytes 3, five bytes at delay 2 arrive as three bytes at 2 ms and two at 3 ms;
    // with 0 the whole answer is one piece, and the floor of 1 keeps the loop moving for empty
    // input.
    const qsizetype piece = piece_bytes > 0 ? piece_bytes : std::max<qsizetype>(bytes.size(), 1);
    int at = delay_ms;
    for (qsizetype from = 0; from < bytes.size(); from += piece, ++at) {
        clock_.After(at, life_.Guard([this, part = bytes.mid(from, piece)] {
            // Vanish leaves queued pieces on the clock; this check drops those falling due
            // afterwards.
            if (!open_)
                return;
            input_.append(part);
            if (DataArrived)
                DataArrived();
        }));
    }
}

void ScriptedPeer::Vanish() {
    open_ = false;
    // Bytes already arrived but not read are lost with the line.
    input_.clear();
    if (Lost)
        Lost();
}

void ScriptedPeer::Purge() {
    ++purges;
    input_.clear();
}

bool ScriptedPeer::Write(const QByteArray& bytes) {
    if (!open_ || refuse_writes)
        return false;
    writes.push_back(bytes);
    write_times.push_back(clock_.ElapsedMilliseconds());
    if (instrument_)
        instrument_->Hear(bytes, [this](const QByteArray& answer) { Inject(answer, latency_ms); });
    return true;
}

qint64 ScriptedPeer::Read(char* buffer, qint64 max_size) {
    const qint64 n = std::min<qint64>(max_size, input_.size());
    if (n <= 0)
        return 0;
    std::memcpy(buffer, input_.constData(), static_cast<std::size_t>(n));
    input_.remove(0, n);
    return n;
}

QByteArray ScriptedPeer::Written() const {
    QByteArray all;
    for (const QByteArray& w : writes)
        all.append(w);
    return all;
}

} // namespace senvora::sim
