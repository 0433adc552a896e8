// Any bytes as the XMODEM-1K transfer of a KQ6480 download, fed in chunks to the recorder's
// protocol object once it has asked for the memory:
//
//   bytes 0..3  the data size the recorder announces, 32-bit little-endian
//   byte 4      chunk size, less one, in steps of four bytes
//   byte 5      bit 0: send the rest as packets (below); bit 1: send every packet twice
//   bytes 6..   the line after the program's "C", or the data to send as packets
//
// A small recorder of type 'R' answers the questions before the transfer, on the test clock.
// A size above its memory cannot be true: the conversation must end without a transfer, as an
// answer that could not be read, with nothing kept, erased or restarted. Otherwise the packet
// assembly must never read outside what has arrived; the download must end with the
// recorder's letter or a failure, never hold more than was announced, and call itself whole
// only when it holds every announced byte (a whole download may be erased on the instrument).
// Data sent as packets (1024 bytes each, the last one padded, then EOT; each unit handed over in
// chunks before the next, as a sender waits for the answer) must arrive exactly: the padded data
// up to the announced size, repeats stored once.
#include "link/crc16.h"
#include "link/protocolo_6480.h"
#include "tests/sim/test_link_clock.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace senvora;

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

// What a type 'R' recorder holds.
constexpr std::uint32_t kMemoryR = 2162688;
constexpr std::size_t kHeaderBytes = 6;
constexpr std::size_t kPacketData = 1024;
constexpr std::uint8_t kPadding = 0x1A;

std::string Packet(std::uint8_t number, const std::uint8_t* data, std::size_t size) {
    std::string packet(1, static_cast<char>(xmodem::kStx));
    packet += static_cast<char>(number);
    packet += static_cast<char>(255 - number);
    std::uint8_t block[kPacketData];
    std::fill(std::begin(block), std::end(block), kPadding);
    std::copy(data, data + size, block);
    packet.append(reinterpret_cast<const char*>(block), kPacketData);
    const std::uint16_t crc = ComputeCrc16Xmodem(0, block, kPacketData);
    packet += static_cast<char>(crc >> 8);
    packet += static_cast<char>(crc & 0xFF);
    return packet;
}

// The units of a clean transfer of the data, each packet `copies` times, then EOT.
std::vector<std::string> Packets(const std::uint8_t* data, std::size_t size, int copies) {
    std::vector<std::string> units;
    std::uint8_t number = 1;
    for (std::size_t at = 0; at < size; at += kPacketData, ++number) {
        const std::string packet = Packet(number, data + at, std::min(kPacketData, size - at));
        for (int copy = 0; copy < copies; ++copy)
            units.push_back(packet);
    }
    units.emplace_back(1, static_cast<char>(xmodem::kEot));
    return units;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeaderBytes)
        return 0;
    std::uint32_t announced = 0;
    std::memcpy(&announced, data, sizeof announced); // the fuzzers run on little-endian machines
    const std::size_t chunk =
        std::min<std::size_t>(4 * (std::size_t{data[4]} + 1), kMaxReceiveBlock);

    sim::TestLinkClock clock;
    RecorderR recorder(announced);
    Protocolo6480 protocol(clock);
    std::vector<std::uint8_t> completions;
    protocol.Reset();
    protocol.AttachCallbacks([](const std::string&) {}, [](const DownloadProgress*) {},
                             [&](const std::string& text) { recorder.Hear(text); });
    protocol.OnSetTimer = [](bool, std::int32_t) {};
    protocol.OnCompleted = [&](std::uint8_t code) { completions.push_back(code); };
    protocol.Start();
    for (int step = 0; step < 1000 && !recorder.AskedForMemory() && completions.empty(); ++step) {
        const std::string line = recorder.TakeLine();
        if (line.empty())
            clock.Advance(25);
        else
            protocol.Receive(line.data(), line.size());
    }
    if (announced > kMemoryR) {
        if (recorder.AskedForMemory() || recorder.Touched() ||
            completions != std::vector<std::uint8_t>{kUnreadableAnswer} || !protocol.Image.empty())
            __builtin_trap();
        return 0;
    }
    if (!recorder.AskedForMemory()) {
        // Only an empty memory is restarted without a transfer.
        if (announced != 0)
            __builtin_trap();
        return 0;
    }

    const bool as_packets = (data[5] & 1) != 0;
    const auto* payload = data + kHeaderBytes;
    const std::size_t length = size - kHeaderBytes;
    const std::vector<std::string> units =
        as_packets
            ? Packets(payload, length, (data[5] & 2) != 0 ? 2 : 1)
            : std::vector<std::string>{std::string(reinterpret_cast<const char*>(payload), length)};
    for (const std::string& unit : units)
        for (std::size_t at = 0; at < unit.size() && !protocol.Completed(); at += chunk)
            protocol.Receive(unit.data() + at, std::min(chunk, unit.size() - at));
    // A line that stops short runs into the response timer until the retries are spent.
    for (int expiry = 0; expiry < 16 && !protocol.Completed(); ++expiry)
        protocol.OnTimeout();

    if (completions.size() > 1)
        __builtin_trap();
    if (as_packets) {
        std::vector<std::uint8_t> expected(payload, payload + length);
        expected.resize((length + kPacketData - 1) / kPacketData * kPacketData, kPadding);
        expected.resize(std::min<std::size_t>(expected.size(), announced));
        if (completions != std::vector<std::uint8_t>{'R'} || protocol.Image != expected)
            __builtin_trap();
    }
    if (!completions.empty() && completions[0] == 'R') {
        if (protocol.Image.size() > announced ||
            (protocol.Extent() == DownloadExtent::EndedEarly) !=
                (protocol.Image.size() < announced))
            __builtin_trap();
    } else if (!completions.empty() && completions[0] != kConversationFailed) {
        __builtin_trap();
    }
    return 0;
}
