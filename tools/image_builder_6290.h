#pragma once
// Writes 6290 memory images from a description, laid out as the download lays them out:
// header, thumbnails, saved screens, configuration block, record area, curve area. Tests state
// their input as records and samples instead of hex; nothing is range-checked, so a month of
// 13 or an offset past the end can be written on purpose. Header-only, so the benchmark and
// the fuzz corpus are built with it too; the sizes are the decoders' own, so whatever includes
// it links senvora_decoders.

#include "decoders/6290/records_6290.h"

#include <array>
#include <cstdint>
#include <vector>

namespace senvora::image6290 {

struct Stamp {
    int year = 2024; // written as year - 2000
    int month = 3;
    int day = 14;
    int hour = 10;
    int minute = 0;
    int second = 0;
    int unused = 0; // the eighth byte, which readers never look at
};

struct Settings {
    int mode = 0;
    int wiring = 0;
    int voltage_range = 41; // 230 V
    int current_range = 52;
    int frequency = 53; // 50 Hz
    int interval = 106; // 1 min
    int custom_interval = 0;
    int clamp_type = 0; // the 150 A clamp
    int clamp_sensitivity = 100;
    int voltage_ratio_mode = 0;
    int voltage_ratio = 1;
    int swell_code = 11;
    int dip_code = 15;
    int swell_percent = 0;
    int dip_percent = 0;
    int language = 0;
    std::uint32_t current_ratio = 1;
    int current_ratio_on = 0;
    int phase_naming = 0;
};

// An interval record of modes 0 to 13 but the event modes: value word n at byte 10 + 2n.
struct Record {
    Stamp stamp;
    std::vector<std::uint16_t> words;

    Record& Set(int first, std::initializer_list<int> values) {
        for (const int v : values) {
            if (words.size() <= static_cast<std::size_t>(first))
                words.resize(static_cast<std::size_t>(first) + 1, 0);
            words[static_cast<std::size_t>(first++)] = static_cast<std::uint16_t>(v);
        }
        return *this;
    }
    // A 64-bit signed counter in four words, low word first.
    Record& Counter(int first, std::int64_t value) {
        const auto bits = static_cast<std::uint64_t>(value);
        for (int k = 0; k < 4; ++k)
            Set(first + k, {static_cast<int>((bits >> (16 * k)) & 0xFFFF)});
        return *this;
    }
};

struct Event {
    Stamp stamp;
    int steps = 0; // 200-ms steps
    int half_cycles = 0;
    int code = 0; // 0 dip, 1 swell, 2 interruption, 3 back to normal
    int phase = 1;
    std::int32_t curve_word = 0;
};

struct Sample {
    std::uint16_t marker = 0xFFF0;
    std::array<std::int16_t, 3> min{};
    std::array<std::int16_t, 3> max{};
};

struct Description {
    Settings settings;
    int record_type = -1; // the header's copy of the mode; -1 writes settings.mode
    int thumbnails = 0;
    int screens = 0;
    std::vector<Record> records;
    std::vector<Event> events;
    std::vector<Sample> samples;
    int curve_slots = -1; // C; -1 reserves one 16-byte slot per sample
};

// The record size of the decoders' layout table; 0 for a mode without records.
inline int RecordSize(int mode) {
    const decoders::RecordingMode6290* entry = decoders::FindRecordingMode6290(mode);
    return entry != nullptr ? static_cast<int>(entry->RecordSize) : 0;
}

inline int SampleSize(int mode) {
    return mode == 3 ? 16 : mode == 4 ? 12 : 8;
}

inline int SamplePhases(int mode) {
    return mode == 3 ? 3 : mode == 4 ? 2 : 1;
}

// Where the parts of a built image lie.
struct Layout {
    std::size_t screen_offset = 0;
    std::size_t config_offset = 0;
    std::size_t first_record = 0;
    std::size_t curve_offset = 0; // 0 without curve samples
    std::size_t end = 0;
};

class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    void U8(std::size_t at, int v) { Put(at, static_cast<std::uint64_t>(v), 1); }
    void U16(std::size_t at, int v) { Put(at, static_cast<std::uint64_t>(v), 2); }
    void U32(std::size_t at, std::int64_t v) { Put(at, static_cast<std::uint64_t>(v), 4); }
    void Time(std::size_t at, const Stamp& s) {
        const int fields[] = {s.year - 2000, s.month,  s.day, s.hour,
                              s.minute,      s.second, 0,     s.unused};
        for (int k = 0; k < 8; ++k)
            U8(at + static_cast<std::size_t>(k), fields[k]);
    }

private:
    void Put(std::size_t at, std::uint64_t v, int width) {
        if (bytes_.size() < at + static_cast<std::size_t>(width))
            bytes_.resize(at + static_cast<std::size_t>(width), 0);
        for (int k = 0; k < width; ++k)
            bytes_[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v >> (8 * k));
    }
    std::vector<std::uint8_t>& bytes_;
};

inline Layout LayoutOf(const Description& d) {
    const bool events = d.settings.mode >= 3 && d.settings.mode <= 5;
    const std::size_t count = events ? d.events.size() : d.records.size();
    const int slot_count = d.curve_slots >= 0 ? d.curve_slots : static_cast<int>(d.samples.size());
    Layout l;
    l.screen_offset = decoders::kImageHeaderSize6290 +
                      decoders::kSavedScreenSize6290 * static_cast<std::size_t>(d.thumbnails);
    l.config_offset =
        l.screen_offset + decoders::kSavedScreenSize6290 * static_cast<std::size_t>(d.screens);
    l.first_record = l.config_offset + decoders::kConfigBlockSize6290;
    const std::size_t records_end =
        l.first_record + count * static_cast<std::size_t>(RecordSize(d.settings.mode));
    l.curve_offset = slot_count > 0 ? records_end : 0;
    l.end = records_end + 16 * static_cast<std::size_t>(slot_count);
    return l;
}

inline std::vector<std::uint8_t> Build(const Description& d) {
    const Layout l = LayoutOf(d);
    const Settings& s = d.settings;
    const bool events = s.mode >= 3 && s.mode <= 5;
    std::vector<std::uint8_t> bytes(l.end, 0);
    Writer w(bytes);

    w.U16(0, static_cast<int>(decoders::kImageMagic6290));
    w.U16(2, static_cast<int>(decoders::kImageVersion6290));
    w.U16(4, d.thumbnails);
    w.U32(6, static_cast<std::int64_t>(decoders::kImageHeaderSize6290));
    w.U16(10, d.screens);
    w.U32(12, static_cast<std::int64_t>(l.screen_offset));
    w.U16(16, d.record_type >= 0 ? d.record_type : s.mode);
    w.U32(18, static_cast<std::int64_t>(l.config_offset));
    w.U32(22, static_cast<std::int64_t>(events ? d.events.size() : d.records.size()));
    w.U32(26, static_cast<std::int64_t>(l.first_record));
    w.U32(30, d.curve_slots >= 0 ? d.curve_slots : static_cast<int>(d.samples.size()));
    w.U32(34, static_cast<std::int64_t>(l.curve_offset));

    // Screen blocks carry a recognisable pattern; nothing here reads them.
    for (std::size_t at = decoders::kImageHeaderSize6290; at < l.config_offset; ++at)
        w.U8(at, static_cast<int>(at % 251));

    const std::size_t c = l.config_offset;
    w.U16(c + 2, s.mode);
    w.U16(c + 6, s.wiring);
    w.U16(c + 8, s.voltage_range);
    w.U16(c + 10, s.current_range);
    w.U16(c + 12, s.frequency);
    w.U16(c + 14, s.interval);
    w.U16(c + 18, s.custom_interval);
    w.U16(c + 20, s.clamp_type);
    w.U16(c + 26, s.clamp_sensitivity);
    w.U16(c + 28, s.voltage_ratio_mode);
    w.U16(c + 30, s.voltage_ratio);
    w.U16(c + 32, s.swell_code);
    w.U16(c + 34, s.dip_code);
    w.U16(c + 40, s.swell_percent);
    w.U16(c + 42, s.dip_percent);
    w.U16(c + 50, s.language);
    w.Time(c + 76, Stamp{});
    w.U32(c + 84, static_cast<std::int64_t>(s.current_ratio));
    w.U8(c + 88, s.current_ratio_on);
    w.U8(c + 91, s.phase_naming);

    const auto size = static_cast<std::size_t>(RecordSize(s.mode));
    if (events) {
        for (std::size_t n = 0; n < d.events.size(); ++n) {
            const Event& e = d.events[n];
            const std::size_t at = l.first_record + n * size;
            w.Time(at + 2, e.stamp);
            w.U16(at + 10, e.steps);
            w.U16(at + 12, e.half_cycles);
            w.U16(at + 14, e.code);
            w.U16(at + 16, e.phase);
            w.U32(at + 18, e.curve_word);
        }
    } else {
        for (std::size_t n = 0; n < d.records.size(); ++n) {
            const Record& r = d.records[n];
            const std::size_t at = l.first_record + n * size;
            w.Time(at + 2, r.stamp);
            for (std::size_t k = 0; k < r.words.size() && 10 + 2 * k + 2 <= size; ++k)
                w.U16(at + 10 + 2 * k, r.words[k]);
        }
    }

    // Samples packed with the mode's size into the reserved 16-byte slots.
    const auto sample_size = static_cast<std::size_t>(SampleSize(s.mode));
    const int phases = SamplePhases(s.mode);
    for (std::size_t i = 0; i < d.samples.size() && l.curve_offset > 0; ++i) {
        const Sample& sample = d.samples[i];
        const std::size_t at = l.curve_offset + i * sample_size;
        w.U16(at, sample.marker);
        for (int p = 0; p < phases; ++p) {
            w.U16(at + 2 + 2 * static_cast<std::size_t>(p),
                  sample.min[static_cast<std::size_t>(p)]);
            w.U16(at + 2 + 2 * static_cast<std::size_t>(phases + p),
                  sample.max[static_cast<std::size_t>(p)]);
        }
    }
    return bytes;
}

} // namespace senvora::image6290
