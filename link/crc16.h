#pragma once
// The two table-driven CRC-16 routines of the instrument link: XMODEM (polynomial 0x1021) checks
// the KQ6480's XMODEM-1K packets, UMTS (polynomial 0x8005) the framed replies of the 718 and
// the 6290. Both run most significant bit first, without reflection or final XOR.

#include <cstdint>

namespace senvora {

// CRC-16/XMODEM of count bytes when initial is 0; a nonzero initial value continues a running
// CRC over data split into pieces. count bytes must be readable at bytes (none when 0).
std::uint16_t ComputeCrc16Xmodem(std::uint16_t initial, const std::uint8_t* bytes,
                                 std::uint16_t count);

// CRC-16/UMTS with initial value 0; otherwise as ComputeCrc16Xmodem.
std::uint16_t ComputeCrc16Umts(std::uint16_t initial, const std::uint8_t* bytes,
                               std::uint16_t count);

} // namespace senvora
