#pragma once
// 91x log files item by item, as the analyser's vendor library writes them: a tag word (tag
// shifted left by 5, channel in the low 5 bits) and the item's bytes.

#include "tools/decoder_fixtures/bytes.h"

#include <cstdint>

namespace senvora::fixtures {

class Log91x {
public:
    Log91x& Tag(int tag, int channel = 0) {
        PutU16(bytes_, (static_cast<unsigned>(tag) << 5 | static_cast<unsigned>(channel)) & 0xFFFF);
        return *this;
    }
    Log91x& Mode(int mode) {
        Tag(256);
        PutU8(bytes_, static_cast<unsigned>(mode));
        return *this;
    }
    Log91x& Date(int year, int month, int day) {
        Tag(257);
        PutU16(bytes_, static_cast<unsigned>(year));
        PutU8(bytes_, static_cast<unsigned>(month));
        PutU8(bytes_, static_cast<unsigned>(day));
        return *this;
    }
    Log91x& Time(int hour, int minute, int second, int msec) {
        Tag(258);
        PutU8(bytes_, static_cast<unsigned>(hour));
        PutU8(bytes_, static_cast<unsigned>(minute));
        PutU8(bytes_, static_cast<unsigned>(second));
        PutU16(bytes_, static_cast<unsigned>(msec));
        return *this;
    }
    Log91x& Scale(int tag, int channel, float gain, float offset = 0.0f) {
        Tag(tag, channel);
        PutF32(bytes_, gain);
        PutF32(bytes_, offset);
        return *this;
    }
    // Tag 265 and its three words: the end of the header block or of a record.
    Log91x& End() {
        Tag(265);
        PutU16(bytes_, 0);
        PutU16(bytes_, 0);
        PutU16(bytes_, 0);
        return *this;
    }
    // The usual head: mode, start, the scale items given after it by the caller, End().
    Log91x& Header(int mode, int year, int month, int day, int hour, int minute, int second,
                   int msec) {
        return Mode(mode).Date(year, month, day).Time(hour, minute, second, msec);
    }
    Log91x& Interval(std::uint64_t elapsedMs) {
        Tag(259);
        Elapsed(elapsedMs);
        return *this;
    }
    Log91x& Value(int tag, int channel, int min, int max, int avg, int spare = 0) {
        Tag(tag, channel);
        PutU16(bytes_, static_cast<unsigned>(spare) & 0xFFFF);
        PutU16(bytes_, static_cast<unsigned>(min) & 0xFFFF);
        PutU16(bytes_, static_cast<unsigned>(max) & 0xFFFF);
        PutU16(bytes_, static_cast<unsigned>(avg) & 0xFFFF);
        return *this;
    }
    Log91x& Events(std::uint64_t elapsedMs) {
        Tag(260);
        Elapsed(elapsedMs);
        return *this;
    }
    Log91x& Event(int tag, int channel, float value, std::uint32_t durationMs) {
        Tag(tag, channel);
        PutF32(bytes_, value);
        PutU32(bytes_, durationMs);
        return *this;
    }
    Log91x& Raw(const Bytes& more) {
        Append(bytes_, more);
        return *this;
    }

    const Bytes& bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }

private:
    void Elapsed(std::uint64_t ms) {
        for (int i = 0; i < 6; ++i)
            PutU8(bytes_, static_cast<unsigned>((ms >> (8 * i)) & 0xFF));
    }

    Bytes bytes_;
};

} // namespace senvora::fixtures
