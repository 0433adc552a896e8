// Interval records of the volts/amps/hertz, harmonics and power modes: one record per
// averaging interval, a status word, a time stamp and value words from byte 10 on. The layouts
// below give, per mode, the first value word of each group; within a group the channels stand
// in the order of the mode's channel list.
#include "decoders/6290/records_6290.h"
#include "decoders/6290/scales_6290.h"

#include <array>
#include <cmath>
#include <memory>

namespace senvora::decoders {
namespace {

// The channel numbers a group's words go to, in the order the words are stored; only the first
// Count entries of List are used.
struct Channels {
    int Count;
    std::array<int, 4> List;
};

constexpr Channels kVolts3{3, {0, 1, 2}};
constexpr Channels kVolts2{2, {0, 1}};
constexpr Channels kVolts1{1, {0}};
// Each current list ends with channel 7, the channel the delta list below leaves out. That makes
// four current words per group in the three-phase mode, three in the two-phase mode and two in the
// single-phase mode.
constexpr Channels kAmps3{4, {4, 5, 6, 7}};
constexpr Channels kAmps2{3, {4, 5, 7}};
constexpr Channels kAmps1{2, {4, 7}};
// The delta wirings have no neutral current.
constexpr Channels kAmpsDelta{3, {4, 5, 6}};

// The first value word of the average, minimum and maximum group for the voltages and for the
// currents; each group holds one word per channel of its list.
struct RmsGroups {
    int VAvg, VMin, VMax, AAvg, AMin, AMax;
};

// Size is the record's byte length and the step between records. ThreePhase lets the wiring select
// the delta current list. The zero THD and spectrum fields of the volts/amps/hertz layouts are
// never read, because only DecodeHarmonics uses them.
struct PeriodicLayout {
    std::uint64_t Size;
    Channels Volts;
    Channels Amps;
    bool ThreePhase;
    RmsGroups Rms;
    int Frequency; // average, minimum, maximum
    RmsGroups Thd;
    int CurrentSpectra; // 25 words per channel, the fundamental first
    int VoltageSpectra;
};

// Voltage averages take words 0 to 2, minimums 3 to 5 and maximums 6 to 8. Current averages take
// words 9 to 12, minimums 13 to 16 and maximums 17 to 20, and the frequency takes 21 to 23. These
// 24 words from byte 10 end at byte 58 of the 64-byte record.
constexpr PeriodicLayout kVahz3{64, kVolts3, kAmps3, true, {0, 3, 6, 9, 13, 17}, 21, {}, 0, 0};
constexpr PeriodicLayout kVahz2{52, kVolts2, kAmps2, false, {0, 2, 4, 6, 9, 12}, 15, {}, 0, 0};
constexpr PeriodicLayout kVahz1{40, kVolts1, kAmps1, false, {0, 1, 2, 3, 5, 7}, 9, {}, 0, 0};
// The current spectra start at word 54, and four channels of 25 words reach word 153. The three
// voltage spectra fill words 154 to 228, just before the frequency at 229. The 232 words end at
// byte 474 of the 484-byte record.
constexpr PeriodicLayout kHarmonics3{
    484, kVolts3, kAmps3, true, {0, 3, 6, 9, 13, 17}, 229, {33, 36, 39, 42, 46, 50}, 54, 154};
constexpr PeriodicLayout kHarmonics2{
    354, kVolts2, kAmps2, false, {0, 2, 4, 6, 9, 12}, 164, {24, 26, 28, 30, 33, 36}, 39, 114};
constexpr PeriodicLayout kHarmonics1{
    224, kVolts1, kAmps1, false, {0, 1, 2, 3, 5, 7}, 99, {15, 16, 17, 18, 20, 22}, 24, 74};

// The first word of each quantity. Currents and voltages take one word per channel of their lists,
// the powers and the factor one word per phase, and each energy counter four words per phase.
struct PowerLayout {
    std::uint64_t Size;
    Channels Volts;
    Channels Amps;
    int Currents, Voltages, Apparent, Frequency, Active, Reactive, Factor;
    int ActiveEnergy, ReactiveEnergy; // four words per counter
};

// The three phases' active energy counters take words 26 to 37, so the reactive counters start at
// 38. Words 10 to 12 and 23 to 25 are not read.
constexpr PowerLayout kPower3{162, kVolts3, kAmps3, 0, 4, 7, 13, 14, 17, 20, 26, 38};
constexpr PowerLayout kPower2{116, kVolts2, kAmps2, 0, 3, 5, 9, 10, 12, 14, 18, 26};
constexpr PowerLayout kPower1{70, kVolts1, kAmps1, 0, 2, 3, 5, 6, 7, 8, 10, 14};

// A spectrum's slots are indexed by harmonic order. FillSpectrum writes slots 2 to 25 of the 52 it
// assigns; slots 0, 1 and those above 25 stay 0.
constexpr int kSpectrumWords = 25;
constexpr std::size_t kSpectrumOrders = 52;
// The channel that carries a power quantity's total, beside the phases in channels 0 to 2.
constexpr int kTotal = 3;

// Value words of one record that lies whole inside the image.
class Words {
public:
    // record is the record's first byte, and value word n lies at record + 10 + 2n.
    Words(const ByteReader& image, std::uint64_t record) : image_(image), record_(record) {}
    // A word that cannot be read yields 0.
    std::uint16_t U(int n) const { return image_.U16(At(n)).value_or(0); }
    std::int16_t I(int n) const { return image_.I16(At(n)).value_or(0); }
    // Word n begins an 8-byte counter; counters lie four words apart.
    double Counter(int n) const { return ReadInt64Counter6290(image_, At(n)); }

private:
    std::uint64_t At(int n) const {
        return record_ + kRecordValuesAt6290 + 2 * static_cast<std::uint64_t>(n);
    }
    const ByteReader& image_;
    std::uint64_t record_;
};

// Marks the channel present, so channels never set stay absent from the record.
void SetChannel(Medida& m, int channel, double avg, double min, double max) {
    const auto c = static_cast<std::size_t>(channel);
    m.Avg[c] = static_cast<float>(avg);
    m.Min[c] = static_cast<float>(min);
    m.Max[c] = static_cast<float>(max);
    m.Present[c] = 1;
}

// For power records that store one value per interval, the average, minimum and maximum are all
// that value.
void SetChannel(Medida& m, int channel, double value) {
    SetChannel(m, channel, value, value, value);
}

// The record times of an area. At the 0.5-s interval two records share each second: when the
// first two carry the same second the odd-numbered ones are the later halves, otherwise the
// even-numbered ones are.
class RecordClock {
public:
    // Only the 0.5-s interval (code 100) with at least two records gets half seconds; otherwise
    // both offsets stay 0 and every record takes its stamp's whole second. If records 0 and 1 both
    // carry 12:00:05, record 1 becomes 12:00:05.5. If record 1 carries 12:00:06 instead, record 0
    // becomes 12:00:05.5.
    RecordClock(const RecordArea6290& area, std::uint64_t size) {
        if (area.Config.Settings.IntervalCode != 100 || area.Header.RecordCount < 2) {
            return;
        }
        std::uint64_t first = 0;
        std::uint64_t second = 0;
        TimeStamp6290 a;
        TimeStamp6290 b;
        // Each stamp sits at byte 2 of its record. If either of the first two records cannot be
        // read, both offsets stay 0.
        if (!RecordPositionQuiet(area, size, 0, first) ||
            !RecordPositionQuiet(area, size, 1, second) ||
            ReadTimeStamp6290(area.Image, first + 2, a) < 0 ||
            ReadTimeStamp6290(area.Image, second + 2, b) < 0) {
            return;
        }
        // Only the time of day is compared; the date is not.
        const bool same = a.Hour == b.Hour && a.Minute == b.Minute && a.Second == b.Second;
        (same ? odd_ : even_) = 500;
    }

    bool TimeOf(const ByteReader& image, std::uint64_t record, std::uint64_t n,
                DateTime& time) const {
        TimeStamp6290 stamp;
        // The record already fits, so the stamp read is not checked; StampTime6290 decides whether
        // the stamp gives a valid time.
        ReadTimeStamp6290(image, record + 2, stamp);
        return StampTime6290(stamp, n % 2 == 0 ? even_ : odd_, time);
    }

private:
    // Record n lies at the header's first-record offset plus n record sizes. Returns false for a
    // negative offset or a record that does not fit.
    static bool RecordPositionQuiet(const RecordArea6290& area, std::uint64_t size, std::uint64_t n,
                                    std::uint64_t& position) {
        std::uint64_t first = 0;
        if (!ImagePosition6290(area.Header.FirstRecordOffset, first)) {
            return false;
        }
        position = first + n * size;
        return area.Image.Fits(position, size);
    }

    int even_ = 0;
    int odd_ = 0;
};

// Runs build(words, time) for every record of the area, skipping (and counting) those with an
// impossible stamp.
template <typename Build>
void ForEachRecord(const RecordArea6290& area, std::uint64_t size, Build build) {
    // The clock is built once per area, from its first two records, and applied to all of them.
    const RecordClock clock(area, size);
    const auto count = static_cast<std::uint64_t>(area.Header.RecordCount);
    for (std::uint64_t n = 0; n < count; ++n) {
        std::uint64_t position = 0;
        // The first position RecordPosition6290 refuses ends the whole loop, not only that record.
        if (!RecordPosition6290(area, size, n, position)) {
            return;
        }
        DateTime time = 0;
        // A bad stamp drops only this record; the report counts each one.
        if (!clock.TimeOf(area.Image, position, n, time)) {
            area.Report.Add(DecodeIssue::RecordBadTimeStamp);
            continue;
        }
        build(Words(area.Image, position), time);
    }
}

// Appends a new record of the given type, stamped with time, and returns it to be filled in place.
template <typename Record> Record& Append(RecordList& records, DateTime time) {
    auto record = std::make_unique<Record>();
    record->Time = time;
    Record& added = *record;
    records.push_back(std::move(record));
    return added;
}

struct Scales {
    double V;
    double A;
    bool HasCurrents;
};

// A non-finite current scale marks the current settings as unusable. Records then keep their
// voltages but no currents, and the power modes also leave out powers and energies.
Scales ScalesOf(const RecordArea6290& area) {
    const SettingWords6290& s = area.Config.Settings;
    const double amps = CurrentScale6290(s, area.Config.Ratio);
    return {VoltageScale6290(s), amps, std::isfinite(amps)};
}

// Wiring codes 1 and 4 of the three-phase layouts drop channel 7. The groups keep their four-word
// spacing, and the fourth word is not read.
Channels AmpsOf(const PeriodicLayout& layout, std::int64_t wiring) {
    return layout.ThreePhase && (wiring == 1 || wiring == 4) ? kAmpsDelta : layout.Amps;
}

void FillRms(Medida& m, const Words& w, const PeriodicLayout& layout, const Channels& amps,
             const Scales& scale) {
    for (int i = 0; i < layout.Volts.Count; ++i) {
        SetChannel(m, layout.Volts.List[static_cast<std::size_t>(i)],
                   w.U(layout.Rms.VAvg + i) * scale.V, w.U(layout.Rms.VMin + i) * scale.V,
                   w.U(layout.Rms.VMax + i) * scale.V);
    }
    // Without a usable current scale, the voltages are kept and every current channel stays
    // absent.
    if (!scale.HasCurrents) {
        return;
    }
    for (int j = 0; j < amps.Count; ++j) {
        SetChannel(m, amps.List[static_cast<std::size_t>(j)], w.U(layout.Rms.AAvg + j) * scale.A,
                   w.U(layout.Rms.AMin + j) * scale.A, w.U(layout.Rms.AMax + j) * scale.A);
    }
}

void AppendFrequency(RecordList& records, DateTime time, const Words& w, int first) {
    Frecuencia& f = Append<Frecuencia>(records, time);
    // Words are hundredths of a hertz: 5000 gives 50.00.
    f.Avg = static_cast<float>(w.U(first) * 0.01);
    f.Min = static_cast<float>(w.U(first + 1) * 0.01);
    f.Max = static_cast<float>(w.U(first + 2) * 0.01);
    f.Present[0] = 1;
}

// Orders 2 to 25 in percent of the fundamental; a channel whose fundamental is 0 has no
// spectrum to express, so it stays absent.
void FillSpectrum(Espectro& spectrum, int channel, const Words& w, int first) {
    // With a fundamental word of 2000, word first + 2 holding 100 fills slot 3 with 100 x 100 /
    // 2000 = 5 percent.
    const std::uint16_t fundamental = w.U(first);
    if (fundamental == 0) {
        return;
    }
    const auto c = static_cast<std::size_t>(channel);
    spectrum.Orders[c].assign(kSpectrumOrders, 0.0f);
    for (int k = 1; k < kSpectrumWords; ++k) {
        spectrum.Orders[c][static_cast<std::size_t>(k + 1)] =
            static_cast<float>(w.U(first + k) * 100.0 / fundamental);
    }
    spectrum.Present[c] = 1;
}

void DecodeVahz(const RecordArea6290& area, const PeriodicLayout& layout) {
    const Scales scale = ScalesOf(area);
    // The scales and the current list depend only on the configuration, so they are worked out
    // once for all records.
    const Channels amps = AmpsOf(layout, area.Config.Settings.Wiring);
    ForEachRecord(area, layout.Size, [&](const Words& w, DateTime time) {
        FillRms(Append<Medida>(area.Records, time), w, layout, amps, scale);
        AppendFrequency(area.Records, time, w, layout.Frequency);
    });
}

void DecodeHarmonics(const RecordArea6290& area, const PeriodicLayout& layout) {
    const Scales scale = ScalesOf(area);
    const Channels amps = AmpsOf(layout, area.Config.Settings.Wiring);
    ForEachRecord(area, layout.Size, [&](const Words& w, DateTime time) {
        FillRms(Append<Medida>(area.Records, time), w, layout, amps, scale);
        AppendFrequency(area.Records, time, w, layout.Frequency);

        // THD words are tenths of a percent: 35 gives 3.5.
        Distorsion& thd = Append<Distorsion>(area.Records, time);
        for (int i = 0; i < layout.Volts.Count; ++i) {
            SetChannel(thd, layout.Volts.List[static_cast<std::size_t>(i)],
                       w.U(layout.Thd.VAvg + i) * 0.1, w.U(layout.Thd.VMin + i) * 0.1,
                       w.U(layout.Thd.VMax + i) * 0.1);
        }
        for (int j = 0; j < amps.Count; ++j) {
            SetChannel(thd, amps.List[static_cast<std::size_t>(j)], w.U(layout.Thd.AAvg + j) * 0.1,
                       w.U(layout.Thd.AMin + j) * 0.1, w.U(layout.Thd.AMax + j) * 0.1);
        }

        Espectro& spectrum = Append<Espectro>(area.Records, time);
        for (int i = 0; i < layout.Volts.Count; ++i) {
            // Each channel's 25 words follow the previous channel's, so voltage channel i starts
            // at VoltageSpectra + 25i.
            FillSpectrum(spectrum, layout.Volts.List[static_cast<std::size_t>(i)], w,
                         layout.VoltageSpectra + kSpectrumWords * i);
        }
        for (int j = 0; j < amps.Count; ++j) {
            FillSpectrum(spectrum, amps.List[static_cast<std::size_t>(j)], w,
                         layout.CurrentSpectra + kSpectrumWords * j);
        }
    });
}

// Wh (or varh) of an energy counter: 0.2 x P / 3600 per count, then a quarter of that.
double Energy(double counter, double power_scale) {
    // A counter of 3600 with a power scale of 1 gives 3600 x 0.2 x 1 / 3600 x 0.25 = 0.05. A NaN
    // result, such as one from a NaN power scale, becomes 0.
    const double value = counter * 0.2 * power_scale / 3600 * 0.25;
    return std::isnan(value) ? 0 : value;
}

// How the phases of a power quantity are put together; the delta wirings of the three-phase
// mode store a total in place of phases.
enum class TotalRule { Sum, DeltaActive, DeltaFirst, Mean };

// Each record yields currents, voltages and frequency, the active, reactive and apparent powers,
// the power factor and the two energies. The lambdas below decide per wiring whether phases, a
// total in channel 3, or both are filled.
void DecodePower(const RecordArea6290& area, const PowerLayout& layout) {
    const SettingWords6290& s = area.Config.Settings;
    const Scales scale = ScalesOf(area);
    const double p_scale = PowerScale6290(s, area.Config.Ratio);
    const double pf_scale = PowerFactorScale6290();
    const int phases = layout.Volts.Count;
    const bool three = phases == 3;
    // Wiring codes 1 and 4 of the three-phase mode are the delta wirings.
    const bool delta = three && (s.Wiring == 1 || s.Wiring == 4);
    // Which channels each power quantity holds: phases, and a total in channel 3.
    const bool per_phase = !delta;
    // A total is formed for three-phase wiring 0, for delta and for every two-phase record.
    // Single-phase records and three-phase wirings 2 and 3 get phases only.
    const bool total = (three && (s.Wiring == 0 || delta)) || phases == 2;
    // Only the three-phase mode gives its energies a total; two-phase energies stay per phase.
    const bool energy_total = three && (s.Wiring == 0 || delta);
    const Channels amps = delta ? kAmpsDelta : layout.Amps;

    // Fills the phases and, where the mode forms one, the total of one quantity.
    auto fill = [&](Medida& m, const std::array<double, 3>& value, double total_value,
                    bool with_total) {
        // Delta records store no phase values, so only the total is set for them.
        if (per_phase) {
            for (int i = 0; i < phases; ++i) {
                SetChannel(m, i, value[static_cast<std::size_t>(i)]);
            }
        }
        if (with_total) {
            SetChannel(m, kTotal, total_value);
        }
    };
    ForEachRecord(area, layout.Size, [&](const Words& w, DateTime time) {
        // Active power, reactive power and the factor are read as signed words, apparent power as
        // unsigned. Phases beyond the mode's count stay 0 in the array.
        auto words = [&](int first, bool is_signed) {
            std::array<double, 3> v{};
            for (int i = 0; i < phases; ++i) {
                v[static_cast<std::size_t>(i)] = is_signed ? w.I(first + i) : w.U(first + i);
            }
            return v;
        };
        // For delta, word 0 is the total, except for active power, where wiring 1 adds words 0 and
        // 2 and wiring 4 subtracts word 2. Otherwise the words are summed, or averaged for the
        // factor. Two-phase factors of 90 and 80 give (90 + 80 + 0) x 0.5 = 85, because the unused
        // third word is 0.
        auto total_of = [&](const std::array<double, 3>& v, TotalRule rule) {
            if (delta) {
                if (rule == TotalRule::DeltaActive) {
                    return s.Wiring == 1 ? v[0] + v[2] : v[0] - v[2];
                }
                return v[0];
            }
            const double sum = v[0] + v[1] + v[2];
            if (rule == TotalRule::Mean) {
                return three ? sum * (1.0 / 3) : sum * 0.5;
            }
            return sum;
        };
        auto scaled = [](std::array<double, 3> v, double factor) {
            for (double& x : v) {
                x *= factor;
            }
            return v;
        };
        auto put = [&](Medida& m, int first, bool is_signed, double factor, TotalRule rule) {
            const std::array<double, 3> v = words(first, is_signed);
            // The total is taken from the raw words and scaled once, the same way the phases are
            // scaled.
            fill(m, scaled(v, factor), total_of(v, rule) * factor, total);
        };

        Medida& rms = Append<Medida>(area.Records, time);
        // Current channels are filled only when the current scale is usable.
        if (scale.HasCurrents) {
            for (int j = 0; j < amps.Count; ++j) {
                SetChannel(rms, amps.List[static_cast<std::size_t>(j)],
                           w.U(layout.Currents + j) * scale.A);
            }
        }
        for (int i = 0; i < phases; ++i) {
            SetChannel(rms, layout.Volts.List[static_cast<std::size_t>(i)],
                       w.U(layout.Voltages + i) * scale.V);
        }
        Frecuencia& f = Append<Frecuencia>(area.Records, time);
        // A power record holds a single frequency word, so the average, minimum and maximum are
        // the same.
        f.Avg = f.Min = f.Max = static_cast<float>(w.U(layout.Frequency) * 0.01);
        f.Present[0] = 1;

        if (scale.HasCurrents) {
            put(Append<PActiva>(area.Records, time), layout.Active, true, p_scale,
                TotalRule::DeltaActive);
            put(Append<PReactiva>(area.Records, time), layout.Reactive, true, p_scale,
                TotalRule::Sum);
            put(Append<SPower>(area.Records, time), layout.Apparent, false, p_scale,
                TotalRule::Sum);
        }
        // The power factor is decoded even without usable currents.
        put(Append<FactorPotencia>(area.Records, time), layout.Factor, true, pf_scale,
            TotalRule::Mean);
        if (scale.HasCurrents) {
            for (const int first : {layout.ActiveEnergy, layout.ReactiveEnergy}) {
                std::array<double, 3> counter{};
                for (int i = 0; i < phases; ++i) {
                    // Each phase's counter spans four words, so phase i starts at first + 4i.
                    counter[static_cast<std::size_t>(i)] = w.Counter(first + 4 * i);
                }
                Medida& e = first == layout.ActiveEnergy
                                ? static_cast<Medida&>(Append<EActiva>(area.Records, time))
                                : static_cast<Medida&>(Append<EReactiva>(area.Records, time));
                std::array<double, 3> value{};
                for (int i = 0; i < phases; ++i) {
                    value[static_cast<std::size_t>(i)] =
                        Energy(counter[static_cast<std::size_t>(i)], p_scale);
                }
                // As with the powers, delta keeps the total in counter 0 and the sum is formed for
                // other wirings.
                const double total_counter =
                    delta ? counter[0] : counter[0] + counter[1] + counter[2];
                fill(e, value, Energy(total_counter, p_scale), energy_total);
            }
        }
    });
}

} // namespace

// Each mode entry point pairs one record layout with the decoder it shares with the other phase
// counts.
void DecodeVahzThreePhase6290(const RecordArea6290& area) {
    DecodeVahz(area, kVahz3);
}
void DecodeVahzTwoPhase6290(const RecordArea6290& area) {
    DecodeVahz(area, kVahz2);
}
void DecodeVahzSinglePhase6290(const RecordArea6290& area) {
    DecodeVahz(area, kVahz1);
}
void DecodeHarmonicsThreePhase6290(const RecordArea6290& area) {
    DecodeHarmonics(area, kHarmonics3);
}
void DecodeHarmonicsTwoPhase6290(const RecordArea6290& area) {
    DecodeHarmonics(area, kHarmonics2);
}
void DecodeHarmonicsSinglePhase6290(const RecordArea6290& area) {
    DecodeHarmonics(area, kHarmonics1);
}
void DecodePowerThreePhase6290(const RecordArea6290& area) {
    DecodePower(area, kPower3);
}
void DecodePowerTwoPhase6290(const RecordArea6290& area) {
    DecodePower(area, kPower2);
}
void DecodePowerSinglePhase6290(const RecordArea6290& area) {
    DecodePower(area, kPower1);
}

} // namespace senvora::decoders
