/*
 * Writes unsigned integers and floats as little-endian bytes; each wider writer is built from the
 * narrower one, so the low half always comes first.
 */
#pragma once
// Little-endian byte writing for the fixture builders.

#include <cstdint>
#include <cstring>
#include <vector>

namespace senvora::fixtures {

using Bytes = std::vector<std::uint8_t>;

inline void PutU8(Bytes& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value));
}

inline void PutU16(Bytes& out, unsigned value) {
    PutU8(out, value & 0xFF);
    PutU8(out, (value >> 8) & 0xFF);
}

// For example, 0x12345678 is appended as the bytes 78 56 34 12.
inline void PutU32(Bytes& out, std::uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

inline void PutF32(Bytes& out, float value) {
    // The float's bits are copied as they are, with no numeric conversion, and then written like
    // any 32-bit word.
    std::uint32_t raw = 0;
    std::memcpy(&raw, &value, sizeof raw);
    PutU32(out, raw);
}

// Overwrites bytes at offset (which must lie inside out).
inline void SetU16(Bytes& out, std::size_t offset, unsigned value) {
    out[offset] = static_cast<std::uint8_t>(value & 0xFF);
    out[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// All four bytes from offset must already exist, since nothing here grows the vector.
inline void SetU32(Bytes& out, std::size_t offset, std::uint32_t value) {
    SetU16(out, offset, value & 0xFFFF);
    SetU16(out, offset + 2, value >> 16);
}

inline void Append(Bytes& out, const Bytes& more) {
    out.insert(out.end(), more.begin(), more.end());
}

} // namespace senvora::fixtures
