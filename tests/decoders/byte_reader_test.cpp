/*
 * Tests ByteReader's little-endian accessors over a fixed 6-byte buffer: signed and unsigned
 * fields of each width, fields that would run past the end yielding nothing, including offsets
 * near the 64-bit maximum where offset plus size could wrap, and F32 returning the float with the
 * four bytes' bit pattern.
 */
#include "decoders/byte_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace senvora::decoders {
namespace {

const std::array<std::uint8_t, 6> kBytes{0x01, 0x02, 0x03, 0x84, 0x00, 0x80};

TEST(ByteReader, ReadsLittleEndianFieldsOfEveryWidth) {
    const ByteReader reader(kBytes);
    EXPECT_EQ(reader.U8(3), 0x84);
    EXPECT_EQ(reader.I8(3), -124);
    EXPECT_EQ(reader.U16(0), 0x0201);
    EXPECT_EQ(reader.I16(4), -32768);
    EXPECT_EQ(reader.U32(0), 0x84030201u);
    // Bytes 2 to 5 are 03 84 00 80, lowest first, giving 0x80008403.
    EXPECT_EQ(reader.I32(2), static_cast<std::int32_t>(0x80008403u));
}

TEST(ByteReader, FieldsThatDoNotFitWholeYieldNothing) {
    const ByteReader reader(kBytes);
    EXPECT_FALSE(reader.U16(5));
    EXPECT_FALSE(reader.U32(3));
    EXPECT_FALSE(reader.U8(6));
    EXPECT_FALSE(reader.U8(std::numeric_limits<std::uint64_t>::max()));
    EXPECT_FALSE(reader.Fits(2, std::numeric_limits<std::uint64_t>::max()));
    EXPECT_TRUE(reader.Bytes(4, 3).empty());
    EXPECT_EQ(reader.Bytes(4, 2).size(), 2u);
    EXPECT_TRUE(reader.Fits(6, 0));
}

TEST(ByteReader, FloatsAreTheirBitPattern) {
    const std::array<std::uint8_t, 4> one{0x00, 0x00, 0x80, 0x3F};
    EXPECT_EQ(ByteReader(one).F32(0), 1.0f);
}

} // namespace
} // namespace senvora::decoders
