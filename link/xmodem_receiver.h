#pragma once
// The receiving side of XMODEM with CRC-16 (XMODEM-1K): the receiver starts the transfer with
// "C" and answers every packet with ACK or NAK.
//
//   packet  STX n 255-n  1024 data bytes  CRC-16/XMODEM (high byte first)    1029 bytes
//           SOH n 255-n   128 data bytes  CRC-16/XMODEM (high byte first)     133 bytes
//   end     EOT                                                                1 byte
//   cancel  CAN                                                                1 byte
//
// Packet numbers start at 1 and wrap from 255 to 0. A packet that repeats the last accepted
// one (its ACK was lost) is acknowledged again and not stored twice. The class only judges
// whole packets; reading them off the line and sending the answers is the caller's part.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace senvora {

namespace xmodem {
inline constexpr std::uint8_t kSoh = 0x01;
inline constexpr std::uint8_t kStx = 0x02;
inline constexpr std::uint8_t kEot = 0x04;
inline constexpr std::uint8_t kAck = 0x06;
inline constexpr std::uint8_t kNak = 0x15;
inline constexpr std::uint8_t kCan = 0x18;
inline constexpr std::uint8_t kStartCrc = 'C';
// What fills the last packet past the end of the data.
inline constexpr std::uint8_t kPadding = 0x1A;
inline constexpr std::size_t kLongPacket = 1029;
inline constexpr std::size_t kShortPacket = 133;
} // namespace xmodem

class XmodemReceiver {
public:
    enum class Verdict {
        Accepted,   // stored; answer ACK
        Repeated,   // the last accepted packet again; answer ACK
        Surplus,    // a good packet beyond the byte limit, dropped; answer ACK
        BadNumber,  // wrong number or complement; answer NAK
        BadCrc,     // answer NAK
        End,        // EOT; answer ACK, the transfer is over
        Cancelled,  // CAN; the sender gave up
        NotAPacket, // the first byte starts nothing known
    };

    // A new transfer: data beyond byte_limit are dropped; reserve bytes are set aside for the
    // image (never more than byte_limit).
    void Begin(std::size_t byte_limit, std::size_t reserve);

    // Bytes a unit that starts with this byte occupies: 1029, 133, 1 (EOT, CAN) or 0 when the
    // byte starts nothing.
    static std::size_t UnitLength(std::uint8_t first);

    // Judges one whole unit of UnitLength(bytes[0]) bytes (count must be at least that) and
    // stores an accepted packet's data.
    Verdict Examine(const std::uint8_t* bytes, std::size_t count);

    // Whether the verdict is answered with ACK (otherwise NAK, or nothing for Cancelled and
    // NotAPacket).
    static bool Acknowledged(Verdict verdict);

    // Packets accepted so far (not counting repeats and surplus).
    std::uint32_t Packets() const { return packets_; }
    // Good packets dropped because they came beyond the byte limit.
    std::uint32_t SurplusPackets() const { return sequence_ - packets_; }
    // The number the next packet must carry.
    std::uint8_t NextNumber() const { return static_cast<std::uint8_t>(sequence_ + 1); }
    std::uint32_t Errors() const { return errors_; }
    // Whether the data hold anything but padding past their first size bytes (or past the byte
    // limit, where a packet reached beyond it): the sender had more to send than that, or filled
    // with another byte than the padding one; the two cannot be told apart.
    bool DataPast(std::size_t size) const;
    const std::vector<std::uint8_t>& Image() const { return image_; }
    std::vector<std::uint8_t>& Image() { return image_; }

private:
    std::size_t byte_limit_ = 0;
    std::uint32_t packets_ = 0;
    std::uint32_t sequence_ = 0; // good packets so far, surplus ones included
    std::uint32_t errors_ = 0;
    bool dropped_data_ = false; // data (not padding) of an accepted packet cut at the limit
    std::vector<std::uint8_t> image_;
};

} // namespace senvora
