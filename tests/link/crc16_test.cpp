/*
 * Tests the table-driven CRC-16 routines ComputeCrc16Xmodem and ComputeCrc16Umts through one
 * parameterised suite, where each case pairs a routine with its polynomial and its expected value
 * for "123456789". Every test runs once per routine: the check string, empty input, a checksum
 * split over two calls, and agreement with a bitwise reference over the largest length the 16-bit
 * count allows.
 */
#include "link/crc16.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace senvora {
namespace {

using CrcFunction = std::uint16_t (*)(std::uint16_t, const std::uint8_t*, std::uint16_t);

struct Crc16Case {
    const char* name;
    CrcFunction crc;
    std::uint16_t polynomial;
    std::uint16_t check; // of "123456789" from initial value 0
};

class Crc16Test : public ::testing::TestWithParam<Crc16Case> {};

const std::uint8_t* Bytes(const char* text) {
    return reinterpret_cast<const std::uint8_t*>(text);
}

// Bit by bit, straight from the polynomial: an independent reference for the tables.
std::uint16_t BitwiseCrc(std::uint16_t polynomial, std::uint16_t crc,
                         const std::vector<std::uint8_t>& data) {
    // Each byte goes into the high byte and is shifted out most-significant bit first; the
    // polynomial is applied whenever the top bit leaves, so byte 0x31 into crc 0 starts the shifts
    // from 0x3100.
    for (std::uint8_t byte : data) {
        crc ^= static_cast<std::uint16_t>(byte << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<std::uint16_t>((crc << 1) ^ polynomial)
                                 : static_cast<std::uint16_t>(crc << 1);
    }
    return crc;
}

TEST_P(Crc16Test, CatalogueCheckValue) {
    EXPECT_EQ(GetParam().crc(0, Bytes("123456789"), 9), GetParam().check);
}

TEST_P(Crc16Test, EmptyInputLeavesTheInitialValue) {
    EXPECT_EQ(GetParam().crc(0, Bytes(""), 0), 0);
    // A null pointer with length 0 must return the given initial value unchanged.
    EXPECT_EQ(GetParam().crc(0xBEEF, nullptr, 0), 0xBEEF);
}

TEST_P(Crc16Test, ChainingOverPiecesEqualsOneCall) {
    const auto& c = GetParam();
    const std::uint16_t first = c.crc(0, Bytes("1234"), 4);
    // The first call's result is passed as the second call's initial value, and the pair must give
    // the check value of the whole string.
    EXPECT_EQ(c.crc(first, Bytes("56789"), 5), c.check);
}

TEST_P(Crc16Test, FullSixteenBitCountMatchesBitwiseReference) {
    // 65535 is the largest count the std::uint16_t length parameter can hold.
    std::vector<std::uint8_t> data(65535);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 7 + (i >> 8));
    const auto& c = GetParam();
    EXPECT_EQ(c.crc(0, data.data(), 65535), BitwiseCrc(c.polynomial, 0, data));
    // A nonzero start value tests that the tables handle a seed, not only zero.
    EXPECT_EQ(c.crc(0x1D0F, data.data(), 65535), BitwiseCrc(c.polynomial, 0x1D0F, data));
}

INSTANTIATE_TEST_SUITE_P(Routines, Crc16Test,
                         ::testing::Values(Crc16Case{"Xmodem", ComputeCrc16Xmodem, 0x1021, 0x31C3},
                                           Crc16Case{"Umts", ComputeCrc16Umts, 0x8005, 0xFEE8}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

} // namespace
} // namespace senvora
