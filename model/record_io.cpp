// The data-file payload of every record class. Counts and channel numbers come from an
// untrusted file: each is checked before it is used, and a record that does not fit the bytes
// left reports failure instead of reading on.
#include "model/data_file_stream.h"
#include "model/records.h"

namespace senvora {

namespace {

// A record never holds more than eight channel entries.
bool ReadChannelCount(DataFileReader& file, std::int32_t& count) {
    // A count outside 0 to kChannels goes to file.Fail(), so no per-channel array below is indexed
    // out of range; a count of 0 is accepted and reads no entry.
    if (!file.ReadI32(count))
        return false;
    if (count < 0 || count > kChannels)
        return file.Fail();
    return true;
}

bool ReadSeries(DataFileReader& file, FloatSeries& series) {
    std::int32_t count = 0;
    // The element count comes first, then that many floats.
    return file.ReadI32(count) && file.ReadFloats(series, count);
}

// The channel count, then per channel its flag and, when set, its series: waveforms and spectra.
void SaveFlaggedSeries(DataFileWriter& file, const ChannelFlags& present,
                       const ChannelSeries& series) {
    // Save always writes all kChannels entries, while LoadFlaggedSeries accepts any count the
    // check allows.
    file.WriteI32(kChannels);
    for (int c = 0; c < kChannels; ++c) {
        // E.g. flags 1,0,0,... store channel 0's flag and series, then bare flag bytes for the
        // rest.
        file.WriteU8(present[c]);
        if (present[c])
            file.WriteFloats(series[c]);
    }
}

bool LoadFlaggedSeries(DataFileReader& file, ChannelFlags& present, ChannelSeries& series) {
    std::int32_t count = 0;
    if (!ReadChannelCount(file, count))
        return false;
    // Channels from count on are not read and keep their previous flags and series.
    for (int c = 0; c < count; ++c) {
        if (!file.ReadU8(present[c]))
            return false;
        if (present[c] && !ReadSeries(file, series[c]))
            return false;
    }
    return true;
}

} // namespace

void BaseEvent::Save(DataFileWriter& file) const {
    // Load starts at the time, not the tag, so the tag byte must already be consumed when Load is
    // called.
    file.WriteU8(static_cast<std::uint8_t>(Tag));
    file.WriteF64(Time);
}

bool BaseEvent::Load(DataFileReader& file) {
    return file.ReadF64(Time);
}

void Medida::Save(DataFileWriter& file) const {
    BaseEvent::Save(file);
    // Value records are most of a long recording: lay the channels out in one go.
    constexpr std::size_t kLargest = sizeof(std::int32_t) + kChannels * (1 + 3 * sizeof(float));
    // Room for the largest record is reserved once, and only the bytes written are committed; two
    // present channels commit 4 + 8 + 2 × 12 = 36.
    char* const start = file.Reserve(kLargest);
    char* p = start;
    // The layout is the one Load's field-by-field path reads: the count, then per channel a flag
    // byte and, when it is set, Min, Max and Avg.
    detail::StoreLittleEndian(p, std::int32_t{kChannels});
    p += sizeof(std::int32_t);
    for (int c = 0; c < kChannels; ++c) {
        *p++ = static_cast<char>(Present[c]);
        if (Present[c]) {
            detail::StoreLittleEndian(p, Min[c]);
            detail::StoreLittleEndian(p + 4, Max[c]);
            detail::StoreLittleEndian(p + 8, Avg[c]);
            p += 12;
        }
    }
    file.Commit(static_cast<std::size_t>(p - start));
}

bool Medida::Load(DataFileReader& file) {
    std::int32_t count = 0;
    if (!BaseEvent::Load(file) || !ReadChannelCount(file, count))
        return false;
    // Value records are most of a long recording: while the largest entries still fit in the
    // bytes left, decode them without checking each field.
    constexpr std::size_t kLargestEntry = 1 + 3 * sizeof(float);
    // Peek asks for count × 13 bytes, the most the entries can take. E.g. count 8 needs 104 bytes
    // left even if every flag is 0, so a short record near the end of the file takes the checked
    // path below.
    if (const std::uint8_t* start = file.Peek(count * kLargestEntry)) {
        const std::uint8_t* p = start;
        for (int c = 0; c < count; ++c) {
            Present[c] = *p++;
            if (Present[c]) {
                Min[c] = detail::LoadLittleEndian<float>(p);
                Max[c] = detail::LoadLittleEndian<float>(p + 4);
                Avg[c] = detail::LoadLittleEndian<float>(p + 8);
                p += 12;
            }
        }
        // Advances by the bytes actually decoded, which is less than the peeked span when some
        // flag is 0.
        file.Advance(static_cast<std::size_t>(p - start));
        return true;
    }
    // Each read is checked, so a record cut short fails at the first field that runs out.
    for (int c = 0; c < count; ++c) {
        if (!file.ReadU8(Present[c]))
            return false;
        if (Present[c] && !(file.ReadF32(Min[c]) && file.ReadF32(Max[c]) && file.ReadF32(Avg[c])))
            return false;
    }
    return true;
}

void PerfilRMS::Save(DataFileWriter& file) const {
    BaseEvent::Save(file);
    file.WriteF64(Step);
    file.WriteU8(HasMax);
    file.WriteU8(HasAvg);
    file.WriteU8(HasMin);
    file.WriteI32(kChannels);
    // Per channel the series go in the order Max, Avg, Min, each only when its Has flag is set;
    // Load reads them in the same order.
    for (int c = 0; c < kChannels; ++c) {
        file.WriteU8(ProfilePresent[c]);
        if (!ProfilePresent[c])
            continue;
        if (HasMax)
            file.WriteFloats(MaxSeries[c]);
        if (HasAvg)
            file.WriteFloats(AvgSeries[c]);
        if (HasMin)
            file.WriteFloats(MinSeries[c]);
    }
}

bool PerfilRMS::Load(DataFileReader& file) {
    // A profile always stores eight channel entries; its count is read and not used, so a
    // count that says otherwise is no damage.
    std::int32_t unused_count = 0;
    if (!BaseEvent::Load(file) || !file.ReadF64(Step) || !file.ReadU8(HasMax) ||
        !file.ReadU8(HasAvg) || !file.ReadU8(HasMin) || !file.ReadI32(unused_count))
        return false;
    for (int c = 0; c < kChannels; ++c) {
        if (!file.ReadU8(ProfilePresent[c]))
            return false;
        if (!ProfilePresent[c])
            continue;
        // A channel entry holds only the flagged series, so it may carry zero to three of them.
        if ((HasMax && !ReadSeries(file, MaxSeries[c])) ||
            (HasAvg && !ReadSeries(file, AvgSeries[c])) ||
            (HasMin && !ReadSeries(file, MinSeries[c])))
            return false;
    }
    return true;
}

void Transitorio::Save(DataFileWriter& file) const {
    BaseEvent::Save(file);
    // Reserved is stored and read back ahead of the channel entries, so its eight bytes must stay
    // in both.
    file.WriteF64(Reserved);
    SaveFlaggedSeries(file, Present, Samples);
}

bool Transitorio::Load(DataFileReader& file) {
    return BaseEvent::Load(file) && file.ReadF64(Reserved) &&
           LoadFlaggedSeries(file, Present, Samples);
}

void Espectro::Save(DataFileWriter& file) const {
    BaseEvent::Save(file);
    SaveFlaggedSeries(file, Present, Orders);
}

bool Espectro::Load(DataFileReader& file) {
    return BaseEvent::Load(file) && LoadFlaggedSeries(file, Present, Orders);
}

void Pst::Save(DataFileWriter& file) const {
    BaseEvent::Save(file);
    file.WriteI32(kChannels);
    for (int c = 0; c < kChannels; ++c) {
        file.WriteU8(Present[c]);
        if (Present[c])
            file.WriteF32(Value[c]);
    }
}

bool Pst::Load(DataFileReader& file) {
    std::int32_t count = 0;
    if (!BaseEvent::Load(file) || !ReadChannelCount(file, count))
        return false;
    // Entries from count on keep their previous flags and values.
    for (int c = 0; c < count; ++c) {
        if (!file.ReadU8(Present[c]))
            return false;
        if (Present[c] && !file.ReadF32(Value[c]))
            return false;
    }
    return true;
}

void Desequilibrio::Save(DataFileWriter& file) const {
    BaseEvent::Save(file);
    // One entry is written, while Load accepts up to kChannels.
    file.WriteI32(1);
    file.WriteU8(Present[0]);
    if (Present[0]) {
        file.WriteF32(Min);
        file.WriteF32(Max);
        file.WriteF32(Avg);
    }
}

bool Desequilibrio::Load(DataFileReader& file) {
    std::int32_t count = 0;
    if (!BaseEvent::Load(file) || !ReadChannelCount(file, count))
        return false;
    // Only the first entry is kept; any further one is read past.
    for (int entry = 0; entry < count; ++entry) {
        std::uint8_t present = 0;
        float min = 0, max = 0, avg = 0;
        if (!file.ReadU8(present))
            return false;
        // Every entry is read in full even when it is dropped, so the reader ends right after the
        // record.
        if (present && !(file.ReadF32(min) && file.ReadF32(max) && file.ReadF32(avg)))
            return false;
        // An absent first entry clears Present[0] but leaves Min, Max and Avg as they were.
        if (entry == 0) {
            Present[0] = present;
            if (present) {
                Min = min;
                Max = max;
                Avg = avg;
            }
        }
    }
    return true;
}

void VRT::Save(DataFileWriter& file) const {
    BaseEvent::Save(file);
    file.WriteF32(Value);
    file.WriteU8(Channel);
}

bool VRT::Load(DataFileReader& file) {
    return BaseEvent::Load(file) && file.ReadF32(Value) && file.ReadU8(Channel);
}

void Dip::Save(DataFileWriter& file) const {
    BaseEvent::Save(file);
    file.WriteF64(Duration);
    file.WriteF32(Value);
    file.WriteU8(Channel);
}

bool Dip::Load(DataFileReader& file) {
    return BaseEvent::Load(file) && file.ReadF64(Duration) && file.ReadF32(Value) &&
           file.ReadU8(Channel);
}

void Interrupcion::Save(DataFileWriter& file) const {
    BaseEvent::Save(file);
    file.WriteF64(Duration);
    file.WriteU8(Channel);
}

bool Interrupcion::Load(DataFileReader& file) {
    return BaseEvent::Load(file) && file.ReadF64(Duration) && file.ReadU8(Channel);
}

// A period without measurements keeps no channel in the file.
void SinMedidas::Save(DataFileWriter& file) const {
    BaseEvent::Save(file);
    file.WriteF64(Duration);
}

bool SinMedidas::Load(DataFileReader& file) {
    return BaseEvent::Load(file) && file.ReadF64(Duration);
}

void MapaDeBits::Save(DataFileWriter& file) const {
    BaseEvent::Save(file);
    // The length goes ahead of the bytes; Load reads it back as an unsigned 32-bit count.
    file.WriteSize(Data.size());
    file.WriteBytes(Data.data(), Data.size());
}

bool MapaDeBits::Load(DataFileReader& file) {
    std::uint32_t size = 0;
    if (!BaseEvent::Load(file) || !file.ReadU32(size))
        return false;
    // The length is checked against the bytes left before resize. So a damaged length such as
    // 4000000000, with 100 bytes left, fails without allocating.
    if (size > file.Remaining())
        return file.Fail();
    Data.resize(size);
    return file.ReadBytes(Data.data(), size);
}

} // namespace senvora
