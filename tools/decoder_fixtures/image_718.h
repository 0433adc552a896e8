#pragma once
// 718 download images laid out as the download assembles them: a 26-byte head (20 when no
// area held records), the records, the screen entries. Records and entries are reply frames:
// a 24-bit payload length, a comma, the payload, two check bytes (left 0 here).

#include "tools/decoder_fixtures/bytes.h"

#include <array>
#include <cstdint>

namespace senvora::fixtures {

struct Stamp718 {
    int year = 2024; // full year; stored minus 2000
    int month = 5;
    int day = 17;
    int hour = 9;
    int minute = 30;
    int second = 0;
};

using Triple718 = std::array<int, 3>; // minimum, maximum, average words

struct Head718 {
    int screens = 0;
    std::int32_t records = 0;
    unsigned kind = 0;
    int intervalSeconds = 0;
    unsigned harmonicsKind = 0;
    unsigned powerFactorSelector = 0;
};

inline Bytes MakeHead718(const Head718& head) {
    Bytes out;
    PutU16(out, static_cast<unsigned>(head.screens) & 0xFFFF);
    for (int i = 0; i < 4; ++i)
        PutU16(out, 0);
    PutU32(out, static_cast<std::uint32_t>(head.records));
    PutU16(out, head.kind);
    PutU32(out, 0);
    PutU16(out, static_cast<unsigned>(head.intervalSeconds) & 0xFFFF);
    PutU16(out, head.harmonicsKind);
    PutU16(out, head.powerFactorSelector);
    return out;
}

// The head of a download from a meter whose areas were all empty.
inline Bytes MakeEmptyHead718(int screens) {
    Bytes out = MakeHead718({screens, 0, 0, 0, 0, 0});
    out.resize(20);
    return out;
}

// A frame of size bytes: length, comma, the rest zero for the caller to fill.
inline Bytes Frame718(std::size_t size) {
    Bytes out(size, 0);
    const std::size_t payload = size - 6;
    out[0] = static_cast<std::uint8_t>(payload & 0xFF);
    out[1] = static_cast<std::uint8_t>((payload >> 8) & 0xFF);
    out[2] = static_cast<std::uint8_t>((payload >> 16) & 0xFF);
    out[3] = ',';
    return out;
}

inline void SetStamp718(Bytes& out, std::size_t offset, const Stamp718& stamp) {
    out[offset] = static_cast<std::uint8_t>(stamp.year - 2000);
    out[offset + 1] = static_cast<std::uint8_t>(stamp.month);
    out[offset + 2] = static_cast<std::uint8_t>(stamp.day);
    out[offset + 3] = static_cast<std::uint8_t>(stamp.hour);
    out[offset + 4] = static_cast<std::uint8_t>(stamp.minute);
    out[offset + 5] = static_cast<std::uint8_t>(stamp.second);
}

inline void SetTriple718(Bytes& out, std::size_t offset, const Triple718& words) {
    for (std::size_t i = 0; i < 3; ++i)
        SetU16(out, offset + 2 * i, static_cast<unsigned>(words[i]) & 0xFFFF);
}

// Kinds 0 (voltage) and 1 (current).
inline Bytes MakeRmsRecord718(const Stamp718& stamp, int exponent, const Triple718& rms,
                              const Triple718& dc, const Triple718& frequency) {
    Bytes out = Frame718(72);
    SetStamp718(out, 6, stamp);
    out[14] = static_cast<std::uint8_t>(exponent);
    SetTriple718(out, 16, rms);
    SetTriple718(out, 22, dc);
    SetTriple718(out, 64, frequency);
    return out;
}

// Kind 3; levels[n] is the word of harmonic order n (entry 0 unused).
inline Bytes MakeHarmonicsRecord718(const Stamp718& stamp, int exponent,
                                    const std::array<int, 41>& levels, const Triple718& thd,
                                    const Triple718& rms, const Triple718& frequency) {
    Bytes out = Frame718(224);
    SetStamp718(out, 6, stamp);
    out[14] = static_cast<std::uint8_t>(exponent);
    for (int n = 1; n <= 9; ++n)
        SetU16(out, 84 + 6 * (n - 1), static_cast<unsigned>(levels[n]) & 0xFFFF);
    for (int n = 10; n <= 40; ++n)
        SetU16(out, 136 + 2 * (n - 10), static_cast<unsigned>(levels[n]) & 0xFFFF);
    SetTriple718(out, 198, thd);
    SetTriple718(out, 210, rms);
    SetTriple718(out, 216, frequency);
    return out;
}

struct Power718 {
    std::array<int, 4> exponents{}; // volts, amps, power, energy
    Triple718 volts{};
    Triple718 amps{};
    Triple718 frequency{};
    Triple718 active{};
    Triple718 apparent{};
    Triple718 reactive{};
    Triple718 powerFactor{};
    int activeEnergy = 0;
    int reactiveEnergy = 0;
};

// Kinds 4 and 5.
inline Bytes MakePowerRecord718(const Stamp718& stamp, const Power718& power) {
    Bytes out = Frame718(78);
    SetStamp718(out, 6, stamp);
    for (std::size_t i = 0; i < 4; ++i)
        out[14 + i] = static_cast<std::uint8_t>(power.exponents[i]);
    SetTriple718(out, 20, power.volts);
    SetTriple718(out, 26, power.amps);
    SetTriple718(out, 32, power.frequency);
    SetTriple718(out, 38, power.active);
    SetTriple718(out, 44, power.apparent);
    SetTriple718(out, 50, power.reactive);
    SetTriple718(out, 56, power.powerFactor);
    SetU16(out, 68, static_cast<unsigned>(power.activeEnergy) & 0xFFFF);
    SetU16(out, 72, static_cast<unsigned>(power.reactiveEnergy) & 0xFFFF);
    return out;
}

// Kind 6: an RMS profile record, which the decoder steps over.
inline Bytes MakeProfileRecord718(const Stamp718& stamp) {
    Bytes out = Frame718(994);
    SetStamp718(out, 6, stamp);
    out[27] = 10;
    return out;
}

// What the test stand-in of the vendor library reads in a screen's data: the colour index it
// fills the picture with, and a scripted failure.
inline constexpr std::size_t kStandInColourAt718 = 26; // entry offset (screen data 18)
inline constexpr std::size_t kStandInScriptAt718 = 27; // entry offset (screen data 19)
enum StandInScript718 : std::uint8_t {
    kConvert = 0,
    kFailUntouched = 1,   // returns a failure without writing
    kFailHalfWritten = 2, // writes half a picture, then returns a failure
};

inline Bytes MakeScreenEntry718(int screenKind, const Stamp718& stamp, int colour = 3,
                                StandInScript718 script = kConvert, int checkWord = 10) {
    Bytes out = Frame718(1688);
    SetU16(out, 4, static_cast<unsigned>(checkWord));
    SetU16(out, 10, static_cast<unsigned>(screenKind) & 0xFFFF);
    SetStamp718(out, 20, stamp);
    out[kStandInColourAt718] = static_cast<std::uint8_t>(colour);
    out[kStandInScriptAt718] = script;
    return out;
}

} // namespace senvora::fixtures
