/*
 * Simulates the recorder byte by byte. Outside a transfer, "?" starts a command that is echoed,
 * collected in pending_ and, once complete, answered by Command from the public state; "C" starts
 * an XMODEM-1K transfer in which ACK, NAK and CAN drive SendPacket. SendPacket frames 1024-byte
 * blocks of memory padded with 0x1A, adds the CRC and applies the fault options. The sets faulted_
 * and lost_ make each first-sending fault and each lost ACK happen once per packet.
 */
#include "tests/sim/recorder6480.h"

#include "link/crc16.h"

#include <cstdio>

namespace senvora::sim {

namespace {

// Three digits whose top bits carry the type: b1 in the first, b3 in the third.
QByteArray Digits(int value, std::uint8_t b1, std::uint8_t b3) {
    // value % 1000 keeps three digits; 7 with b1 0x40 and b3 0xC0 gives '0' | 0x40 = 'p', then
    // '0', then '7' | 0xC0.
    char text[8];
    std::snprintf(text, sizeof text, "%03d", value % 1000);
    QByteArray digits(text, 3);
    digits[0] = static_cast<char>(static_cast<std::uint8_t>(digits[0]) | b1);
    digits[2] = static_cast<char>(static_cast<std::uint8_t>(digits[2]) | b3);
    return digits;
}

QByteArray Field(int value, int width) {
    char text[16];
    // A value wider than width is cut to its first width characters, since only width bytes are
    // taken: memory of 12345678 bytes reads "1234567" at width 7.
    std::snprintf(text, sizeof text, "%0*d", width, value);
    return QByteArray(text, width);
}

// Any type not listed, the default '1' included, gets b1 0x80 and b3 0x40.
void TypeBits(char type, std::uint8_t& b1, std::uint8_t& b3) {
    switch (type) {
    case 'R':
        b1 = 0x00, b3 = 0x00;
        return;
    case 't':
        b1 = 0x40, b3 = 0x40;
        return;
    case 's':
        b1 = 0x40, b3 = 0xC0;
        return;
    case 'T':
        b1 = 0x40, b3 = 0x00;
        return;
    case 'H':
        b1 = 0x80, b3 = 0x00;
        return;
    case 'N':
        b1 = 0xC0, b3 = 0x00;
        return;
    default:
        b1 = 0x80, b3 = 0x40;
        return;
    }
}

// Commands of three characters: the second character is one of these.
bool ThreeCharacters(char second) {
    return std::string("ijrOWCPpQq").find(second) != std::string::npos;
}

} // namespace

Recorder6480::Recorder6480(char recorder_type) : type(recorder_type) {}

int Recorder6480::PacketCount() const {
    // Rounds up to whole 1024-byte packets, so 2500 bytes give 3 and empty memory 0; packet_delta
    // then shifts the count, adding padding packets or ending early.
    const long long whole = (memory.size() + 1023) / 1024;
    return static_cast<int>(whole) + packet_delta;
}

void Recorder6480::Hear(const QByteArray& bytes, const Answer& answer) {
    for (const char c : bytes) {
        // Checked before every byte, so deafness can begin in the middle of one write.
        if (deaf && deaf(*this))
            return;
        if (in_transfer_) {
            // Any other byte resets the run, so only two consecutive CANs end the transfer.
            cans_ = c == 0x18 ? cans_ + 1 : 0;
            if (cans_ == 2) {
                in_transfer_ = false;
                ++cancels;
                cans_ = 0;
            } else if (c == 0x06) {
                // An ACK while current_ is past the count is the ACK of the EOT and completes the
                // transfer.
                if (current_ > PacketCount()) {
                    in_transfer_ = false;
                    transfer_done = true;
                    continue;
                }
                // insert(...).second is true only the first time, so the packet is resent once and
                // its next ACK moves on.
                if (lose_ack_of.count(current_) != 0 && lost_.insert(current_).second) {
                    SendPacket(current_, answer);
                    continue;
                }
                SendPacket(current_ + 1, answer);
            } else if (c == 0x15) {
                ++naks;
                // A NAK before any packet asks for packet 1; otherwise the current packet goes
                // again.
                SendPacket(current_ == 0 ? 1 : current_, answer);
            } else if (c == 'C' && current_ == 0) {
                SendPacket(1, answer);
            }
            continue;
        }
        if (pending_.empty()) {
            if (c == '?') {
                pending_ = "?";
                answer("?");
            } else if (c == 'C') {
                ++starts;
                // The first "C" still counts in starts but begins no transfer, as if lost.
                if (ignore_first_c && starts == 1)
                    continue;
                in_transfer_ = true;
                current_ = 0;
                SendPacket(1, answer);
            }
            continue;
        }
        pending_ += c;
        // At two characters, a listed second character marks a three-character command, echoed
        // while the third is awaited; any other second character completes a two-character command
        // without being echoed.
        if (pending_.size() == 2 && ThreeCharacters(c)) {
            answer(QByteArray(1, c));
            continue;
        }
        const std::string command = pending_;
        pending_.clear();
        commands.push_back(command);
        Command(command, answer);
    }
}

void Recorder6480::Command(const std::string& command, const Answer& line) {
    auto stray = stray_before.find(command);
    // Each use lowers the count, so an entry {"?I", 2} prefixes only the first two answers to
    // "?I".
    const bool with_stray = stray != stray_before.end() && stray->second > 0;
    if (with_stray)
        --stray->second;
    // The prefix applies to every answer of this command, the "!" of echo_only included.
    const Answer answer = [&](const QByteArray& bytes) {
        line(with_stray ? kStrayByte + bytes : bytes);
    };
    std::uint8_t b1 = 0, b3 = 0;
    TypeBits(type, b1, b3);
    auto echo_only = [&] {
        if (answer_echo_only)
            answer("!");
    };
    if (command == "?I") {
        answer(Digits(minutes, b1, b3));
    } else if (command == "?J") {
        answer(Digits(seconds, b1, b3));
    } else if (command == "?v") {
        answer(Field(static_cast<int>(memory.size()), 7));
    } else if (command == "?V") {
        // Sent least significant byte first: 0x012345 goes out as 45 23 01 00.
        const auto size =
            static_cast<std::uint32_t>(announced_size >= 0 ? announced_size : memory.size());
        QByteArray le(4, '\0');
        for (int i = 0; i < 4; ++i)
            le[i] = static_cast<char>((size >> (8 * i)) & 0xFF);
        answer(le);
    } else if (command == "?R") {
        QByteArray reply;
        // With the default fields the reply is "013:005:009/024 012/008".
        const char separators[] = "::/ / ";
        for (int i = 0; i < 6; ++i) {
            reply += Field(clock_fields[i], 3);
            if (i < 5)
                reply += separators[i];
        }
        answer(reply);
    } else if (command == "?WQ") {
        answer(Field(channel_mask, 3));
    } else if (command == "?CQ") {
        answer(Field(second_mask, 3));
    } else if (command == "?i1" || command == "?i2") {
        answer(Field(dip, 3));
    } else if (command == "?j1" || command == "?j2") {
        answer(Field(swell, 3));
    } else if (command == "?r1" || command == "?r2") {
        answer(Field(threshold, 3));
    } else if (command == "?O0") {
        answer(Field(current_primary, 3));
    } else if (command == "?O2") {
        answer(Field(current_secondary, 3));
    } else if (command == "?O1") {
        answer(Field(voltage_primary, 3));
    } else if (command == "?O3") {
        answer(Field(voltage_secondary, 4));
    } else if (command.rfind("?O", 0) == 0) {
        answer(Field(1, 3));
    } else if (command == "?B") {
        ++erases;
        memory.clear();
        echo_only();
    } else if (command == "?E") {
        ++restarts;
        echo_only();
    } else if (command == "?T" || command == "?t") {
        // The steps change the values "?I", "?J", "?i" and "?j" read back, with no bound on them.
        minutes += command[1] == 'T' ? 1 : -1;
        echo_only();
    } else if (command == "?U" || command == "?u") {
        seconds += command[1] == 'U' ? 1 : -1;
        echo_only();
    } else if (command == "?P1" || command == "?p1") {
        dip += command[1] == 'P' ? 1 : -1;
        echo_only();
    } else if (command == "?Q1" || command == "?q1") {
        swell += command[1] == 'Q' ? 1 : -1;
        echo_only();
    }
}

void Recorder6480::SendPacket(int number, const Answer& answer) {
    // current_ is set even when stalling or sending EOT, so later ACKs and NAKs refer to this
    // number.
    current_ = number;
    // With stall_after 2, packets 1 and 2 go out and packet 3 and later get no answer.
    if (stall_after >= 0 && number > stall_after)
        return;
    // Past the last packet the EOT goes instead; its ACK then finds current_ beyond the count and
    // ends the transfer.
    if (number > PacketCount()) {
        answer(QByteArray(1, 0x04));
        if (repeat_eot)
            answer(QByteArray(1, 0x04));
        return;
    }
    QByteArray data(1024, 0x1A);
    // Packet n carries memory from byte (n - 1) * 1024; a partial last block and packets beyond
    // memory keep the 0x1A padding.
    const qsizetype at = static_cast<qsizetype>(number - 1) * 1024;
    if (at < memory.size())
        data.replace(0, std::min<qsizetype>(1024, memory.size() - at), memory.mid(at, 1024));
    QByteArray packet;
    packet += static_cast<char>(0x02);
    // Number and complement wrap at 256: packet 257 goes out as 1 and 254.
    packet += static_cast<char>(number & 0xFF);
    packet += static_cast<char>(255 - (number & 0xFF));
    packet += data;
    std::uint16_t crc =
        ComputeCrc16Xmodem(0, reinterpret_cast<const std::uint8_t*>(data.constData()), 1024);
    // faulted_ records packets sent at least once, so drop_byte_in and corrupt_crc_in hit only the
    // first sending, while spoil_every counts resends too.
    const bool first_sending = faulted_.insert(number).second;
    ++sent_;
    if ((first_sending && corrupt_crc_in.count(number) != 0) ||
        (spoil_every > 0 && sent_ % spoil_every == 0))
        crc ^= 0x0101;
    packet += static_cast<char>(crc >> 8);
    packet += static_cast<char>(crc & 0xFF);
    if (first_sending && drop_byte_in.count(number) != 0)
        packet.remove(500, 1);
    answer(packet);
}

} // namespace senvora::sim
