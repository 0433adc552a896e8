/*
 * Judges each whole XMODEM unit the caller hands over and builds the image from accepted packets.
 * Begin resets all counts and must precede the first Examine of a transfer. Examine checks the
 * number and its complement, then the CRC, and advances the sequence only on a good packet. Data
 * are kept only up to the byte limit, and DataPast reports whether anything but padding lay beyond
 * a given size.
 */
#include "link/xmodem_receiver.h"

#include "link/crc16.h"

#include <algorithm>

namespace senvora {

void XmodemReceiver::Begin(std::size_t byte_limit, std::size_t reserve) {
    byte_limit_ = byte_limit;
    packets_ = 0;
    sequence_ = 0;
    errors_ = 0;
    dropped_data_ = false;
    image_.clear();
    image_.reserve(std::min(reserve, byte_limit));
}

std::size_t XmodemReceiver::UnitLength(std::uint8_t first) {
    switch (first) {
    case xmodem::kStx:
        return xmodem::kLongPacket;
    case xmodem::kSoh:
        return xmodem::kShortPacket;
    case xmodem::kEot:
    case xmodem::kCan:
        return 1;
    default:
        return 0;
    }
}

bool XmodemReceiver::Acknowledged(Verdict verdict) {
    return verdict == Verdict::Accepted || verdict == Verdict::Repeated ||
           verdict == Verdict::Surplus || verdict == Verdict::End;
}

namespace {

bool HoldsData(const std::uint8_t* begin, const std::uint8_t* end) {
    return std::any_of(begin, end, [](std::uint8_t byte) { return byte != xmodem::kPadding; });
}

} // namespace

bool XmodemReceiver::DataPast(std::size_t size) const {
    return dropped_data_ ||
           (size < image_.size() && HoldsData(image_.data() + size, image_.data() + image_.size()));
}

XmodemReceiver::Verdict XmodemReceiver::Examine(const std::uint8_t* bytes, std::size_t count) {
    // An empty count, or one shorter than the unit (100 bytes of a 133-byte SOH packet), gives
    // NotAPacket.
    const std::size_t length = count == 0 ? 0 : UnitLength(bytes[0]);
    if (length == 0 || count < length)
        return Verdict::NotAPacket;
    if (bytes[0] == xmodem::kEot)
        return Verdict::End;
    if (bytes[0] == xmodem::kCan)
        return Verdict::Cancelled;

    const std::uint8_t number = bytes[1];
    // Because of sequence_ >= 1, a packet numbered 0 cannot pass as a repeat before anything was
    // accepted. After 256 good packets the repeat carries number 0.
    const bool complement_right = bytes[2] == static_cast<std::uint8_t>(255 - number);
    // The first check that decides gives the one answer of this packet.
    if (complement_right && sequence_ >= 1 && number == static_cast<std::uint8_t>(sequence_))
        return Verdict::Repeated;
    if (!complement_right || number != NextNumber()) {
        ++errors_;
        return Verdict::BadNumber;
    }
    // Subtracts three header bytes and two CRC bytes: 1029 leaves 1024 and 133 leaves 128.
    const std::size_t data_length = length - 5;
    const std::uint8_t* data = bytes + 3;
    const std::uint16_t crc =
        static_cast<std::uint16_t>((bytes[3 + data_length] << 8) | bytes[4 + data_length]);
    if (ComputeCrc16Xmodem(0, data, static_cast<std::uint16_t>(data_length)) != crc) {
        ++errors_;
        return Verdict::BadCrc;
    }
    // Counted even for surplus packets, so SurplusPackets is sequence_ minus packets_.
    ++sequence_;
    if (image_.size() >= byte_limit_)
        return Verdict::Surplus;
    ++packets_;
    const std::size_t room = byte_limit_ - image_.size();
    // Limit 1000 after seven short packets (896 bytes): a long packet keeps 104 of its 1024 bytes.
    const std::size_t kept = std::min(data_length, room);
    image_.insert(image_.end(), data, data + kept);
    // A long packet after short ones can reach past the limit; what it carries there is data
    // the sender had beyond its announced size, unless it is padding.
    dropped_data_ = dropped_data_ || HoldsData(data + kept, data + data_length);
    return Verdict::Accepted;
}

} // namespace senvora
