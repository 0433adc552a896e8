#pragma once
// Decoding of the KQ6480 recorder's memory image: a flat sequence of 6-byte stream records
// turned into records, front to back, in one pass.

#include "model/configuration.h"
#include "model/data_set.h"
#include "model/records.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace senvora {

// Why a stream record produced nothing.
enum class StreamSkip : std::uint8_t {
    BeforeFirstBlock,  // a measurement or event before the recording's time is known
    UnusedType,        // a type that carries nothing
    Unmatched,         // an end, points or samples whose start is missing
    ChannelOutOfRange, // a channel, or a power channel's clamp, the model does not have
    InvalidDateTime,   // a date, time, minute or second out of range
};
constexpr std::size_t kStreamSkipReasons = 5;

struct RecordStreamResult {
    // The recording's time became known: a block, or an interruption end that closed its
    // start, was decoded. Without it the caller discards the data set.
    bool Started = false;
    std::size_t RecordsAdded = 0;
    std::array<std::size_t, kStreamSkipReasons> Skipped{};

    std::size_t SkippedFor(StreamSkip reason) const {
        return Skipped[static_cast<std::size_t>(reason)];
    }
    // Stream records lost to damage (a bad channel or date-time), worth telling the user once;
    // the other skips are part of an ordinary recording.
    std::size_t DamagedCount() const {
        return SkippedFor(StreamSkip::ChannelOutOfRange) + SkippedFor(StreamSkip::InvalidDateTime);
    }
    // The 8-bit result the hand-over tests: 1 when started, else 0.
    std::uint8_t Code() const { return Started ? 1 : 0; }
};

// Appends the records of the image to the list, completing the header (FNom) on the way.
// Reads Interval, PT, ST, PC, SC and ClampCode of the header. A damaged stream record is
// skipped and counted; decoding goes on with the next one. A final remainder of fewer than
// six bytes is ignored.
RecordStreamResult DecodeRecordStream(DataSet& data, std::span<const std::uint8_t> image);

} // namespace senvora
