/*
 * Simple simulated instruments and a framing helper for the link tests. TorvikInstrument answers
 * single bytes, echoing on '?' and sending its identification on 'I'. FramedInstrument collects
 * '\r'-terminated lines and answers from a fixed map. DataFrame builds the framed answers used by
 * the directory helpers and the framed simulators, and the Make functions assemble ready-made
 * instruments.
 */
#include "tests/sim/instruments.h"

#include "link/crc16.h"

namespace senvora::sim {

void TorvikInstrument::Hear(const QByteArray& bytes, const Answer& answer) {
    for (const char c : bytes) {
        // Each '?' and each 'I' is counted and answered at once, so a multi-byte write gets one
        // answer per matching byte; other bytes are ignored.
        if (c == '?') {
            ++questions;
            answer(QByteArray(1, echo));
        } else if (c == 'I') {
            ++identifications;
            answer(id_);
        }
    }
}

QByteArray TorvikIdBytes(char letter) {
    switch (letter) {
    case '1':
        return QByteArray("\x80\x12\x34", 3);
    case 'N':
        return QByteArray("\x00\x00\x00", 3);
    case 'R':
        return QByteArray("\x00\x40\x00", 3);
    case 'T':
        return QByteArray("\x40\x00\x00", 3);
    case 't':
        return QByteArray("\x40\x00\x7f", 3);
    case 's':
        return QByteArray("\x40\x00\xc0", 3);
    case 'U':
        return QByteArray("\xc0\x00\x00", 3);
    // Any other letter gets this default identification.
    default:
        return QByteArray("\x40\x00\x80", 3);
    }
}

std::unique_ptr<TorvikInstrument> MakeTorvik(char letter) {
    return std::make_unique<TorvikInstrument>(TorvikIdBytes(letter));
}

void FramedInstrument::Hear(const QByteArray& bytes, const Answer& answer) {
    for (const char c : bytes) {
        if (c != '\r') {
            line_.append(c);
            continue;
        }
        const QByteArray line = line_;
        line_.clear();
        // Every line is counted, answered or not, and lines missing from answers get no reply.
        ++heard[line];
        const auto found = answers.find(line);
        if (found != answers.end())
            answer(found->second);
    }
}

QByteArray DataFrame(const QByteArray& prefix, const QByteArray& payload,
                     const QByteArray& terminator) {
    // The frame is the prefix, a 24-bit little-endian length, a comma, the payload, the CRC low
    // byte first and the terminator; a 1682-byte payload has length bytes 92 06 00.
    QByteArray frame = prefix;
    const auto length = static_cast<std::uint32_t>(payload.size());
    frame.append(char(length & 0xFF));
    frame.append(char((length >> 8) & 0xFF));
    frame.append(char((length >> 16) & 0xFF));
    frame.append(',');
    frame.append(payload);
    // The CRC covers the payload only and starts from 0.
    const std::uint16_t crc =
        ComputeCrc16Umts(0, reinterpret_cast<const std::uint8_t*>(payload.constData()),
                         static_cast<std::uint16_t>(payload.size()));
    frame.append(char(crc & 0xFF));
    frame.append(char(crc >> 8));
    frame.append(terminator);
    return frame;
}

QByteArray Directory718() {
    QByteArray payload(38, '\0');
    payload[0] = 1; // firmware 1.2
    payload[2] = 2;
    payload.replace(4, 8, "CLAMP718");
    return DataFrame("{250,dat,", payload, "}\n");
}

QByteArray Directory6290() {
    QByteArray payload(46, '\0');
    payload[0] = 102; // magic
    payload[2] = 5;   // version
    return DataFrame("{102,dat,", payload, "}\r");
}

namespace {

std::unique_ptr<FramedInstrument> Framed(const QByteArray& directory) {
    auto instrument = std::make_unique<FramedInstrument>();
    // The empty line, meaning a bare '\r', is the wake call, and the directory request gets the
    // given frame.
    instrument->answers[""] = "{ok}\r\n";
    instrument->answers["{100,dir,}"] = directory;
    return instrument;
}

} // namespace

std::unique_ptr<FramedInstrument> MakeClamp718() {
    return Framed(Directory718());
}

std::unique_ptr<FramedInstrument> MakeLogger6290() {
    auto instrument = Framed(Directory6290());
    instrument->answers["VC?"] = "Zarbo 6290 logger, V2.05\r\n";
    return instrument;
}

std::unique_ptr<FramedInstrument> MakeK7(const QByteArray& banner) {
    auto instrument = Framed(Directory6290());
    instrument->answers["VC?"] = banner;
    return instrument;
}

std::unique_ptr<FramedInstrument> MakeBusyFramed() {
    // The directory request is answered with "{busy}\r\n" instead of a frame.
    return Framed("{busy}\r\n");
}

} // namespace senvora::sim
