/*
 * Builds one 256-entry lookup table per polynomial at compile time and runs both CRC-16 variants
 * through one shared byte-at-a-time loop that differs only in the table.
 */
#include "link/crc16.h"

#include <array>

namespace senvora {

namespace {

using CrcTable = std::array<std::uint16_t, 256>;

// Entry i is the CRC of the single byte i shifted through the polynomial, top bit first.
constexpr CrcTable MakeTable(std::uint16_t polynomial) {
    CrcTable table{};
    for (unsigned i = 0; i < 256; ++i) {
        // The byte goes into the top eight bits, so the most-significant-bit-first shift handles
        // it ahead of the zero low bits.
        std::uint16_t crc = static_cast<std::uint16_t>(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<std::uint16_t>((crc << 1) ^ polynomial)
                                 : static_cast<std::uint16_t>(crc << 1);
        table[i] = crc;
    }
    return table;
}

constexpr CrcTable kXmodemTable = MakeTable(0x1021);
constexpr CrcTable kUmtsTable = MakeTable(0x8005);

std::uint16_t Run(const CrcTable& table, std::uint16_t crc, const std::uint8_t* bytes,
                  std::uint16_t count) {
    // The top byte of the running CRC XOR the input byte picks an entry, which is XORed with the
    // CRC shifted left one byte; a count of 0 returns initial unchanged.
    for (std::uint16_t i = 0; i < count; ++i)
        crc = static_cast<std::uint16_t>(table[(crc >> 8) ^ bytes[i]] ^ (crc << 8));
    return crc;
}

} // namespace

std::uint16_t ComputeCrc16Xmodem(std::uint16_t initial, const std::uint8_t* bytes,
                                 std::uint16_t count) {
    return Run(kXmodemTable, initial, bytes, count);
}

std::uint16_t ComputeCrc16Umts(std::uint16_t initial, const std::uint8_t* bytes,
                               std::uint16_t count) {
    return Run(kUmtsTable, initial, bytes, count);
}

} // namespace senvora
