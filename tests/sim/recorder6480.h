#pragma once
// A KQ6480 recorder as the program hears it: TORVIK commands echoed character by character,
// the configuration replies for its type, a settings state the step commands change, and its
// memory sent over XMODEM-1K after "C", with fault options for the transfer. Two CAN in a row
// end the transfer, as they end a standard XMODEM sender's.

#include "tests/sim/instruments.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace senvora::sim {

class Recorder6480 : public SimInstrument {
public:
    explicit Recorder6480(char type = '1');
    void Hear(const QByteArray& bytes, const Answer& answer) override;

    // ---- State ----
    char type;
    int minutes = 0;
    int seconds = 1;
    int dip = 200;
    int swell = 250;
    int threshold = 5;
    int channel_mask = 1;
    int second_mask = 1;
    int clock_fields[6] = {13, 5, 9, 24, 12, 8}; // h m s day month year
    int current_primary = 100, current_secondary = 5, voltage_primary = 1, voltage_secondary = 1;
    QByteArray memory;
    // A size other than memory's to announce (-1: memory's own).
    long long announced_size = -1;

    // ---- What happened ----
    std::vector<std::string> commands; // every complete command, in order
    int erases = 0;
    int restarts = 0;
    int starts = 0; // "C" heard
    int naks = 0;
    bool transfer_done = false; // the EOT was acknowledged
    int cancels = 0;            // transfers ended by CAN CAN

    // ---- Fault options of the transfer (packet numbers count from 1) ----
    std::set<int> drop_byte_in;    // the first sending of these packets lacks a byte
    std::set<int> corrupt_crc_in;  // the first sending of these packets has a wrong CRC
    int spoil_every = 0;           // every n-th packet sent, resends counted, has a wrong CRC
    std::set<int> lose_ack_of;     // the ACK of these packets is lost once: sent again
    int stall_after = -1;          // stop answering after this many packets were sent
    int packet_delta = 0;          // packets sent beyond (+) or short of (-) the memory
    bool repeat_eot = false;       // sends EOT twice
    bool ignore_first_c = false;   // the first "C" is lost on the line
    bool answer_echo_only = false; // answers the last character of "?B"/"?E"/steps with a byte
    // Hears nothing more, and so answers nothing, from the moment this holds.
    std::function<bool(const Recorder6480&)> deaf;

    // ---- Fault options of the configuration answers ----
    // A stray byte goes before the answer to these commands, the given number of times.
    std::map<std::string, int> stray_before;
    static constexpr char kStrayByte = static_cast<char>(0xA5);

private:
    void Command(const std::string& command, const Answer& answer);
    void SendPacket(int number, const Answer& answer);
    int PacketCount() const;

    std::string pending_;
    bool in_transfer_ = false;
    int current_ = 0; // packet being sent, 0 before the first
    std::set<int> faulted_;
    std::set<int> lost_;
    int sent_ = 0; // packets sent, resends counted
    int cans_ = 0; // CAN heard in a row
};

} // namespace senvora::sim
