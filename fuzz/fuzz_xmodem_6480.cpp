// A KQ6480 download whose XMODEM-1K transfer is a script of units from the input, sent on a
// clock that runs: the program's response timer fires between them as the program arms it,
// through the owner's session, as in the download dialog.
//
//   bytes 0..3  the data size the recorder announces, 32-bit little-endian
//   byte 4      chunk size, less one, in steps of four bytes: how the line hands bytes over
//   then units of three bytes: what, parameter, gap
//     gap         the clock runs gap x 125 ms before the unit is sent
//     what 0..2   bits 0-2, the unit: 0 the packet the program awaits, 1 the number of the
//                 last good packet again, 2 the awaited packet with a damaged CRC, 3 a packet
//                 numbered by the parameter, 4 EOT, 5 CAN, 6 a noise byte, 7 the awaited
//                 packet cut short after parameter x 4 bytes
//     what 3      packet data at or past the announced size are padding; a packet numbered
//                 by the parameter has a wrong complement instead
//     what 4      the packet holds 128 data bytes (SOH) instead of 1024 (STX)
//     what 5..7   the unit goes 2^n times, each built when its turn comes
//   Packet data are made from the parameter and the packet number.
//
// A small recorder of type 'R' answers the questions before the transfer. A size above its
// memory cannot be true: the conversation must end without a transfer, as an answer that
// could not be read, with nothing kept, erased or restarted. An empty memory is restarted
// without a transfer.
//
// The transfer is held against a model of its rule, written here from the rule's words:
//   - packets of 1024 and of 128 data bytes are judged alike, mixed as the sender likes;
//   - a good packet is stored and acknowledged; a repeat of the last good one, and a good
//     packet once the stored data fill the announced size in whole 1024-byte packets, are
//     acknowledged but bring nothing, and no more is stored than that size; a packet that
//     fails its number or CRC check is refused; a unit that starts with no known byte, a lone
//     CAN and whatever follows them, wait for the time-out, which asks again;
//   - "C" goes out at the start of the next whole second after the first wait is armed (on the
//     first of the program's looks at the clock, 10 ms apart, that falls in it);
//   - the time-out falls 5.5 s after the first wait is armed, 5 s after every judged packet
//     the transfer goes on from, and 1 s after a time-out that asks again; nothing else moves
//     it (a lone CAN neither), and no time-out falls once the transfer has ended;
//   - the progress shows the share of the announced size in whole 1024-byte packets that is
//     stored, and 100 % only once the stored data hold all of the announced size;
//   - the transfer gives up on the time-out that is the fifth in a row without any judged
//     packet in between (the first packet never coming included), or on any time-out or
//     packet of no use once 30 s have passed without a good packet; a good packet starts both
//     again. Giving up by time says why: damaged packets first, then packets of no use, else
//     nothing came;
//   - a give-up sends CAN CAN alone and hands nothing over; EOT hands over the stored data cut
//     to the announced size, whole only when they hold it all and nothing past it but padding,
//     in what was stored and in what a packet carried past the limit.
// A sender waits for an answer after a packet it cut short; noise does not wait.
#include "link/crc16.h"
#include "link/link_session.h"
#include "link/protocolo_6480.h"
#include "link/response_timer.h"
#include "link/transport.h"
#include "tests/sim/test_link_clock.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace senvora;
using Kind = DownloadFailure::Kind;

[[noreturn]] void Fault() {
    __builtin_trap();
}

void Expect(bool holds) {
    if (!holds)
        Fault();
}

// Echoes every character of a command but the last, which it answers: "?I" and "?J" with an
// interval of 5 minutes 0 seconds whose top bits say type 'R', "?V" with the data size. It
// remembers whether it was told to erase ("?B") or restart ("?E").
class RecorderR {
public:
    explicit RecorderR(std::uint32_t size) : size_(size) {}

    void Hear(const std::string& text) {
        for (const char c : text) {
            command_ += c;
            if (command_ == "?") {
                line_ += '?';
            } else if (command_ == "?I") {
                line_ += "005";
            } else if (command_ == "?J") {
                line_ += "000";
            } else if (command_ == "?V") {
                for (int k = 0; k < 4; ++k)
                    line_ += static_cast<char>((size_ >> (8 * k)) & 0xFF);
            } else if (command_ == "?B" || command_ == "?E") {
                touched_ = true;
            } else if (command_ == "C") {
                asked_for_memory_ = true;
            }
            if (command_ != "?")
                command_.clear();
        }
    }
    // What the recorder has said since the last call.
    std::string TakeLine() { return std::exchange(line_, {}); }
    bool AskedForMemory() const { return asked_for_memory_; }
    // Erased or restarted.
    bool Touched() const { return touched_; }

private:
    std::uint32_t size_;
    std::string command_;
    std::string line_;
    bool asked_for_memory_ = false;
    bool touched_ = false;
};

// The line: what the program writes, when, and the bytes it reads, at most chunk at a time.
class Line : public Transport {
public:
    explicit Line(const LinkClock& clock) : clock_(clock) {}

    bool IsOpen() const override { return true; }
    void Purge() override { input_.clear(); }
    bool Write(const QByteArray& bytes) override {
        writes.push_back(bytes.toStdString());
        write_times.push_back(clock_.ElapsedMilliseconds());
        if (listener)
            listener(writes.back());
        return true;
    }
    qint64 BytesToWrite() const override { return 0; }
    qint64 Read(char* buffer, qint64 max_size) override {
        const std::size_t n = std::min({static_cast<std::size_t>(max_size), chunk, input_.size()});
        std::memcpy(buffer, input_.data(), n);
        input_.erase(0, n);
        return static_cast<qint64>(n);
    }
    void Deliver(const std::string& bytes) {
        input_ += bytes;
        if (DataArrived)
            DataArrived();
    }

    std::size_t chunk = kMaxReceiveBlock;
    std::function<void(const std::string&)> listener;
    std::vector<std::string> writes;
    std::vector<std::int64_t> write_times;

private:
    const LinkClock& clock_;
    std::string input_;
};

// What a type 'R' recorder holds.
constexpr std::uint32_t kMemoryR = 2162688;
constexpr std::size_t kHeaderBytes = 5;
constexpr std::size_t kUnitBytes = 3;
constexpr std::int64_t kGapStepMs = 125;
constexpr std::size_t kPacketData = 1024, kShortPacketData = 128;
constexpr std::uint8_t kSoh = 0x01, kStx = 0x02, kEot = 0x04, kAck = 0x06, kNak = 0x15, kCan = 0x18,
                       kPadding = 0x1A;

// When the program's time-outs fall.
namespace wait {
constexpr std::int64_t kFirstPacketMs = 5'500;
// "C" waits for the next whole second, looking at the clock this often.
constexpr std::int64_t kWholeSecondMs = 1'000;
constexpr std::int64_t kLookMs = 10;
constexpr std::int64_t kAfterPacketMs = 5'000;
constexpr std::int64_t kAfterTimeOutMs = 1'000;
} // namespace wait

// The rule the transfer gives up by, and what it must have done by when.
class GiveUpRule {
public:
    static constexpr int kTimeOutsInARow = 5;
    static constexpr std::int64_t kWithoutGoodPacketMs = 30'000;
    // The longest the program waits for a unit before its time-out: the first wait after "C".
    static constexpr std::int64_t kLongestWaitMs = wait::kFirstPacketMs;

    void Begin(std::int64_t now) { Good(now); }
    void Good(std::int64_t now) {
        last_good_ = now;
        time_outs_ = 0;
        damaged_ = false;
        useless_ = false;
    }
    // A time-out: the kind of failure when the transfer gives up on it.
    std::optional<Kind> TimedOut(std::int64_t now) {
        if (++time_outs_ >= kTimeOutsInARow)
            return Kind::kNoAnswer;
        return Late(now);
    }
    // A packet that brought nothing: damaged (number or CRC) or of no use (repeat, surplus).
    std::optional<Kind> Missed(bool damaged, std::int64_t now) {
        time_outs_ = 0;
        (damaged ? damaged_ : useless_) = true;
        return Late(now);
    }
    // By then the transfer has ended, whatever came.
    std::int64_t Deadline() const { return last_good_ + kWithoutGoodPacketMs + kLongestWaitMs; }

private:
    std::optional<Kind> Late(std::int64_t now) const {
        if (now - last_good_ < kWithoutGoodPacketMs)
            return std::nullopt;
        return damaged_ ? Kind::kBadCheck : useless_ ? Kind::kUnusable : Kind::kNoAnswer;
    }

    std::int64_t last_good_ = 0;
    int time_outs_ = 0;
    bool damaged_ = false;
    bool useless_ = false;
};

// The receiving side as the rule sees it, and the checks of every step of the program.
class Transfer {
public:
    Transfer(Protocolo6480& protocol, Line& line, const ResponseTimer& timer,
             const std::vector<std::uint8_t>& completions, std::uint32_t announced)
        : protocol_(protocol), line_(line), timer_(timer), completions_(completions),
          announced_(announced),
          limit_((std::size_t{announced} + kPacketData - 1) / kPacketData * kPacketData) {}

    // "C" went out at now, its wait armed at armed.
    void Begin(std::int64_t armed, std::int64_t now) {
        const std::int64_t second = (armed / wait::kWholeSecondMs + 1) * wait::kWholeSecondMs;
        Expect(now >= second && now < second + wait::kLookMs);
        Armed(armed, wait::kFirstPacketMs);
        rule_.Begin(now);
    }
    // The clock has run to now: a time-out due by then has fallen.
    void Ran(std::int64_t now) const { Expect(ended_ || now < due_); }
    bool Ended() const { return ended_; }
    bool Blocked() const { return blocked_; }
    std::int64_t Deadline() const { return rule_.Deadline(); }
    // The number of the awaited packet, and of the last good one.
    std::uint8_t Awaited() const { return static_cast<std::uint8_t>(good_ + 1); }
    std::uint8_t LastGood() const { return static_cast<std::uint8_t>(good_); }
    // Bytes stored so far.
    std::size_t Stored() const { return stored_.size(); }

    // The response timer has fired: the program's handler runs inside.
    void TimeOut(std::int64_t now, const std::function<void()>& expire) {
        Expect(!ended_ && now == due_);
        const std::size_t before = line_.writes.size();
        const std::optional<Kind> verdict = rule_.TimedOut(now);
        blocked_ = false;
        expire();
        if (verdict) {
            GaveUp(*verdict, before);
            return;
        }
        // The request again: "C" while no packet has been answered, else NAK.
        Answered(before, answered_packet_ ? kNak : 'C');
        Armed(now, wait::kAfterTimeOutMs);
    }

    // A unit that starts with a byte the receiver does not judge, or a packet cut short.
    void Unjudged(std::uint8_t first, const std::string& bytes) {
        const std::size_t before = line_.writes.size();
        line_.Deliver(bytes);
        Expect(line_.writes.size() == before && completions_.empty());
        if (first != kStx && first != kSoh)
            blocked_ = true;
    }

    void Eot() {
        const std::size_t before = line_.writes.size();
        line_.Deliver(std::string(1, static_cast<char>(kEot)));
        if (blocked_)
            return Expect(line_.writes.size() == before && completions_.empty());
        ended_ = true;
        Expect(line_.writes.size() == before + 1 &&
               line_.writes.back() == std::string(1, static_cast<char>(kAck)));
        Expect(completions_ == std::vector<std::uint8_t>{'R'} && !timer_.IsActive());
        const bool past =
            cut_data_ ||
            std::any_of(stored_.begin() + static_cast<std::ptrdiff_t>(
                                              std::min<std::size_t>(stored_.size(), announced_)),
                        stored_.end(), [](std::uint8_t byte) { return byte != kPadding; });
        const DownloadExtent extent = surplus_ > 0 || past ? DownloadExtent::PastAnnouncedSize
                                      : stored_.size() < announced_ ? DownloadExtent::EndedEarly
                                                                    : DownloadExtent::Whole;
        std::vector<std::uint8_t> image = stored_;
        image.resize(std::min<std::size_t>(image.size(), announced_));
        Expect(protocol_.Image == image && protocol_.Extent() == extent);
    }

    // A whole packet, of 1029 or 133 bytes.
    void Packet(const std::string& packet, bool crc_right, std::int64_t now) {
        const std::size_t before = line_.writes.size();
        line_.Deliver(packet);
        if (blocked_)
            return Expect(line_.writes.size() == before && completions_.empty());
        const auto number = static_cast<std::uint8_t>(packet[1]);
        const bool complement_right =
            static_cast<std::uint8_t>(packet[2]) == static_cast<std::uint8_t>(255 - number);
        std::optional<Kind> verdict;
        std::uint8_t answer = kAck;
        if (complement_right && good_ >= 1 && number == LastGood()) {
            verdict = rule_.Missed(false, now);
        } else if (!complement_right || number != Awaited() || !crc_right) {
            verdict = rule_.Missed(true, now);
            answer = kNak;
        } else if (++good_, stored_.size() >= limit_) {
            ++surplus_;
            verdict = rule_.Missed(false, now);
        } else {
            const std::size_t kept = std::min(packet.size() - 5, limit_ - stored_.size());
            const auto data = packet.begin() + 3;
            stored_.insert(stored_.end(), data, data + static_cast<std::ptrdiff_t>(kept));
            cut_data_ =
                cut_data_ ||
                std::any_of(data + static_cast<std::ptrdiff_t>(kept), packet.end() - 2,
                            [](char byte) { return static_cast<std::uint8_t>(byte) != kPadding; });
            rule_.Good(now);
            const std::int32_t percent =
                stored_.size() >= announced_
                    ? 100
                    : static_cast<std::int32_t>(stored_.size() * 100 / limit_);
            Expect(protocol_.Progress.Percent == percent);
        }
        if (verdict)
            return GaveUp(*verdict, before);
        answered_packet_ = true;
        Answered(before, answer);
        Armed(now, wait::kAfterPacketMs);
    }

private:
    void Answered(std::size_t before, std::uint8_t answer) {
        Expect(completions_.empty() && line_.writes.size() == before + 1 &&
               line_.writes.back() == std::string(1, static_cast<char>(answer)));
    }
    // The response timer runs with the wait, which ends at now + wait.
    void Armed(std::int64_t now, std::int64_t wait) {
        Expect(timer_.IsActive() && timer_.Interval() == wait);
        due_ = now + wait;
    }
    void GaveUp(Kind kind, std::size_t before) {
        ended_ = true;
        Expect(completions_ == std::vector<std::uint8_t>{kConversationFailed} &&
               !timer_.IsActive());
        Expect(line_.writes.size() == before + 1 &&
               line_.writes.back() == std::string(2, static_cast<char>(kCan)));
        Expect(protocol_.Failure().kind == kind && protocol_.Image.empty() &&
               protocol_.Extent() == DownloadExtent::EndedEarly);
    }

    Protocolo6480& protocol_;
    Line& line_;
    const ResponseTimer& timer_;
    const std::vector<std::uint8_t>& completions_;
    std::uint32_t announced_;
    // The announced size in whole 1024-byte packets; the recorder's memory is whole packets too.
    std::size_t limit_;
    GiveUpRule rule_;
    std::int64_t due_ = 0; // when the running wait ends
    std::vector<std::uint8_t> stored_;
    std::uint32_t good_ = 0; // good packets, surplus ones included
    std::uint32_t surplus_ = 0;
    bool cut_data_ = false; // a packet's data past the limit were not padding
    bool answered_packet_ = false;
    bool blocked_ = false; // the receiver holds bytes it will not judge before the time-out
    bool ended_ = false;
};

std::string PacketBytes(std::uint8_t number, std::uint8_t complement,
                        const std::vector<std::uint8_t>& data, std::uint16_t crc_flip) {
    const bool short_packet = data.size() == kShortPacketData;
    std::string packet{static_cast<char>(short_packet ? kSoh : kStx), static_cast<char>(number),
                       static_cast<char>(complement)};
    packet.append(data.begin(), data.end());
    const auto crc = static_cast<std::uint16_t>(
        ComputeCrc16Xmodem(0, data.data(), static_cast<std::uint16_t>(data.size())) ^ crc_flip);
    packet += static_cast<char>(crc >> 8);
    packet += static_cast<char>(crc & 0xFF);
    return packet;
}

// Runs the clock ms on.
void Run(sim::TestLinkClock& clock, const Transfer& transfer, std::int64_t ms) {
    clock.Advance(ms);
    transfer.Ran(clock.ElapsedMilliseconds());
}

// Sends one unit of the script.
void Send(Transfer& transfer, Line& line, sim::TestLinkClock& clock, std::uint32_t announced,
          std::uint8_t what, std::uint8_t parameter) {
    const int unit = what & 7;
    if (unit == 4)
        return transfer.Eot();
    if (unit == 5)
        return transfer.Unjudged(kCan, std::string(1, static_cast<char>(kCan)));
    if (unit == 6) {
        // Any byte that starts no unit.
        std::uint8_t noise = parameter;
        if (noise == kSoh || noise == kStx || noise == kEot || noise == kCan)
            noise = static_cast<std::uint8_t>(noise | 0x40);
        return transfer.Unjudged(noise, std::string(1, static_cast<char>(noise)));
    }
    std::uint8_t number = transfer.Awaited();
    if (unit == 1)
        number = transfer.LastGood();
    if (unit == 3)
        number = parameter;
    std::vector<std::uint8_t> data((what & 16) != 0 ? kShortPacketData : kPacketData);
    for (std::size_t i = 0; i < data.size(); ++i) {
        const bool padded = unit != 3 && (what & 8) != 0 && transfer.Stored() + i >= announced;
        data[i] = padded ? kPadding : static_cast<std::uint8_t>(parameter ^ number ^ (i * 13));
    }
    const auto complement =
        static_cast<std::uint8_t>(255 - number + (unit == 3 && (what & 8) != 0 ? 1 : 0));
    const std::uint16_t crc_flip = unit == 2 ? (parameter | 1) : 0;
    const std::string packet = PacketBytes(number, complement, data, crc_flip);
    if (unit != 7)
        return transfer.Packet(packet, crc_flip == 0, clock.ElapsedMilliseconds());
    // Cut short: the sender then waits for the receiver's answer.
    const std::size_t writes = line.writes.size();
    transfer.Unjudged(static_cast<std::uint8_t>(packet[0]),
                      packet.substr(0, std::size_t{parameter} * 4 % packet.size()));
    while (!transfer.Ended() && line.writes.size() == writes &&
           clock.ElapsedMilliseconds() <= transfer.Deadline())
        Run(clock, transfer, 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeaderBytes)
        return 0;
    std::uint32_t announced = 0;
    std::memcpy(&announced, data, sizeof announced); // the fuzzers run on little-endian machines

    sim::TestLinkClock clock;
    Line line(clock);
    line.chunk = std::min<std::size_t>(4 * (std::size_t{data[4]} + 1), kMaxReceiveBlock);
    LinkSession session(line, clock);
    RecorderR recorder(announced);
    line.listener = [&](const std::string& text) { recorder.Hear(text); };
    Protocolo6480 protocol(clock);
    std::vector<std::uint8_t> completions;
    Transfer transfer(protocol, line, session.Timer(), completions, announced);
    bool in_transfer = false;
    session.OnExpiry = [&] {
        if (!in_transfer)
            return session.Expire();
        transfer.TimeOut(clock.ElapsedMilliseconds(), [&] { session.Expire(); });
    };

    protocol.Reset();
    protocol.AttachCallbacks([](const std::string&) {}, [](const DownloadProgress*) {},
                             [&](const std::string& text) { session.Send(text); });
    std::int64_t armed = 0;
    protocol.OnSetTimer = [&](bool enable, std::int32_t ms) {
        if (enable)
            armed = clock.ElapsedMilliseconds();
        session.SetTimer(enable, ms);
    };
    protocol.OnCompleted = [&](std::uint8_t code) { completions.push_back(code); };
    session.SetCurrent(&protocol);
    protocol.Start();
    for (int step = 0; step < 1000 && !recorder.AskedForMemory() && completions.empty(); ++step) {
        const std::string said = recorder.TakeLine();
        if (said.empty())
            clock.Advance(25);
        else
            line.Deliver(said);
    }
    if (announced > kMemoryR) {
        Expect(!recorder.AskedForMemory() && !recorder.Touched() &&
               completions == std::vector<std::uint8_t>{kUnreadableAnswer} &&
               protocol.Image.empty());
        return 0;
    }
    if (!recorder.AskedForMemory()) {
        // Only an empty memory is restarted without a transfer.
        Expect(announced == 0);
        return 0;
    }

    line.listener = nullptr;
    Expect(line.writes.back() == "C");
    in_transfer = true;
    transfer.Begin(armed, line.write_times.back());
    for (std::size_t at = kHeaderBytes; at + kUnitBytes <= size && !transfer.Ended();
         at += kUnitBytes) {
        const std::uint8_t what = data[at];
        for (int copy = 0; copy < 1 << (what >> 5) && !transfer.Ended(); ++copy) {
            Run(clock, transfer, data[at + 2] * kGapStepMs);
            Expect(transfer.Ended() || clock.ElapsedMilliseconds() <= transfer.Deadline());
            if (!transfer.Ended())
                Send(transfer, line, clock, announced, what, data[at + 1]);
        }
    }
    // The sender falls quiet: the transfer must end by the rule.
    while (!transfer.Ended() && clock.ElapsedMilliseconds() <= transfer.Deadline())
        Run(clock, transfer, 100);
    Expect(transfer.Ended() && completions.size() == 1);
    // Nothing more goes out once it has ended.
    const std::size_t writes = line.writes.size();
    Run(clock, transfer, GiveUpRule::kWithoutGoodPacketMs);
    Expect(line.writes.size() == writes && completions.size() == 1);
    return 0;
}
