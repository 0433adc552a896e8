#pragma once
// Packs KQ6480 stream records from values, so a test states its input as readable calls
// instead of hex. Fields are masked to their bit widths and nothing is range-checked, so an
// invalid month or a minute of 61 can be packed on purpose. Header-only, so the benchmark
// builds its synthetic week with it too.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace senvora::streamtest {

using Record = std::array<std::uint8_t, 6>;

struct Stamp {
    int year = 2025; // 1999 packs as 99, any other year as year - 2000
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int hundredths = 0;
};

inline std::uint8_t Byte(int value) {
    return static_cast<std::uint8_t>(value & 0xFF);
}

inline std::uint8_t TypeByte(int type, int channel) {
    return Byte((channel & 0x07) << 5 | type);
}

// A record of one of the types with a packed date-time (6, 9, 10, 12, 21).
inline Record Timed(int type, int channel, const Stamp& t) {
    const int year = (t.year == 1999 ? 99 : t.year - 2000) & 0x7F;
    const int month = t.month & 0x0F;
    const int minute = t.minute & 0x3F;
    const int second = t.second & 0x3F;
    return Record{TypeByte(type, channel),
                  Byte(year << 1 | month >> 3),
                  Byte((month & 0x07) << 5 | (t.day & 0x1F)),
                  Byte((t.hour & 0x1F) << 3 | minute >> 3),
                  Byte((minute & 0x07) << 5 | second >> 1),
                  Byte((second & 0x01) << 7 | (t.hundredths & 0x7F))};
}

inline Record Block(const Stamp& t) {
    return Timed(6, 0, t);
}
inline Record InterruptionStart(int channel, const Stamp& t) {
    return Timed(9, channel, t);
}
inline Record InterruptionEnd(int channel, const Stamp& t) {
    return Timed(10, channel, t);
}
inline Record ProfileStart(int channel, const Stamp& t) {
    return Timed(12, channel, t);
}
inline Record TransientStart(int channel, const Stamp& t) {
    return Timed(21, channel, t);
}

// Three 12-bit fields (negative values as two's complement) after a first byte and a 4-bit
// code N in the high half of b1.
inline Record Fields(std::uint8_t b0, int n, int f1, int f2, int f3) {
    f1 &= 0xFFF;
    f2 &= 0xFFF;
    f3 &= 0xFFF;
    return Record{b0,
                  Byte((n & 0x0F) << 4 | f1 >> 8),
                  Byte(f1),
                  Byte(f2 >> 4),
                  Byte((f2 & 0x0F) << 4 | f3 >> 8),
                  Byte(f3)};
}

// Types 5, 7, 8 and 18: the channel is N (0 to 15). F1 maximum, F2 average, F3 minimum.
inline Record IntervalValues(int type, int channel, int max, int avg, int min) {
    return Fields(TypeByte(type, 0), channel, max, avg, min);
}
inline Record HalfCycle(int channel, int max, int avg, int min) {
    return IntervalValues(18, channel, max, avg, min);
}
inline Record ActivePower(int channel, int max, int avg, int min) {
    return IntervalValues(5, channel, max, avg, min);
}
inline Record Unbalance(int max, int avg, int min) {
    return Fields(3, 0, max, avg, min);
}
inline Record Frequency(int code, int max, int avg, int min) {
    return Fields(23, code, max, avg, min);
}

// Type 1: b1 = k selects the orders, four level bytes follow.
inline Record Harmonics(int channel, int k, std::array<int, 4> levels) {
    return Record{TypeByte(1, channel), Byte(k),         Byte(levels[0]),
                  Byte(levels[1]),      Byte(levels[2]), Byte(levels[3])};
}

// Type 11: Pst = whole + fraction / 256.
inline Record Flicker(int channel, int whole, int fraction) {
    return Record{TypeByte(11, channel), Byte(whole), Byte(fraction), 0, 0, 0};
}

// Types 2, 4 and 16: second, minute, a 12-bit value and (dips, swells) 16-bit duration.
inline Record Event(int type, int channel, int minute, int second, int value, int duration = 0) {
    minute &= 0x3F;
    value &= 0xFFF;
    return Record{TypeByte(type, channel),
                  Byte((second & 0x3F) << 2 | minute >> 4),
                  Byte((minute & 0x0F) << 4 | value >> 8),
                  Byte(value),
                  Byte(duration >> 8),
                  Byte(duration)};
}
inline Record DipEvent(int channel, int minute, int second, int value, int duration) {
    return Event(4, channel, minute, second, value, duration);
}

// Type 13: five bytes; the first record of a channel starts at b1 + 0.5, the rest are signed
// steps of 1/8.
inline Record ProfilePoints(std::array<int, 5> bytes) {
    return Record{
        13, Byte(bytes[0]), Byte(bytes[1]), Byte(bytes[2]), Byte(bytes[3]), Byte(bytes[4])};
}

// Type 20: three signed 14-bit samples.
inline Record TransientSamples(int first, int second, int third) {
    first &= 0x3FFF;
    second &= 0x3FFF;
    third &= 0x3FFF;
    return Record{Byte((first >> 12) << 6 | 20),
                  Byte(first >> 4),
                  Byte((first & 0x0F) << 4 | second >> 10),
                  Byte(second >> 2),
                  Byte((second & 0x03) << 6 | third >> 8),
                  Byte(third)};
}

// A memory image assembled record by record.
class StreamBuilder {
public:
    StreamBuilder() = default;
    StreamBuilder(std::initializer_list<Record> records) {
        for (const Record& r : records)
            Add(r);
    }

    StreamBuilder& Add(const Record& record, int times = 1) {
        for (int i = 0; i < times; ++i)
            bytes_.insert(bytes_.end(), record.begin(), record.end());
        return *this;
    }
    // Loose bytes, for a damaged tail.
    StreamBuilder& AddBytes(std::initializer_list<std::uint8_t> bytes) {
        bytes_.insert(bytes_.end(), bytes);
        return *this;
    }

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace senvora::streamtest
