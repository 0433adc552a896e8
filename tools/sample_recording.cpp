#include "tools/sample_recording.h"

#include "model/instrument_codes.h"
#include "sources/graphics/screen_renderer.h"
#include "tools/saved_screen_builder.h"

#include "platform/datetime.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

namespace senvora::sample {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kMinute = 1.0 / 1440.0;
constexpr double kSecond = 1.0 / 86400.0;
constexpr float kNominal = 230.0f;

// A small generator of our own, so that the sample is the same on every standard library.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed) {}
    // Uniform in [0, 1).
    double Next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state_ >> 11) / 9007199254740992.0;
    }
    // Uniform in [-1, 1).
    double Signed() { return 2 * Next() - 1; }

private:
    std::uint64_t state_;
};

// Load through the day: low at night, peaks in the morning and the evening, less at weekends.
double LoadFactor(double dayFraction, int day) {
    const double morning = std::exp(-std::pow((dayFraction - 0.40) / 0.10, 2));
    const double evening = std::exp(-std::pow((dayFraction - 0.80) / 0.08, 2));
    const double base = 0.30 + 0.45 * morning + 0.55 * evening;
    const bool weekend = day >= 5;
    return weekend ? 0.75 * base : base;
}

struct Interval {
    double start;
    double end;
    int day;
    int index;
    double load;
    bool flicker;
};

template <class Record> std::unique_ptr<Record> At(double time) {
    auto record = std::make_unique<Record>();
    record->Time = time;
    return record;
}

void Spread(Medida& record, int channel, double avg, double spread, Noise& noise) {
    record.Present[channel] = 1;
    record.Avg[channel] = static_cast<float>(avg);
    record.Min[channel] = static_cast<float>(avg - spread * (0.5 + 0.5 * noise.Next()));
    record.Max[channel] = static_cast<float>(avg + spread * (0.5 + 0.5 * noise.Next()));
}

template <class Record> void SpreadTriple(Record& record, double avg, double spread, Noise& noise) {
    record.Present[0] = 1;
    record.Avg = static_cast<float>(avg);
    record.Min = static_cast<float>(avg - spread * (0.5 + 0.5 * noise.Next()));
    record.Max = static_cast<float>(avg + spread * (0.5 + 0.5 * noise.Next()));
}

class Generator {
public:
    // Intervals of `minutes`, a divisor of ten: the ten-minute slots of a day keep their
    // events, harmonics and counters whatever the interval.
    Generator(int minutes, bool eventful)
        : interval_(minutes * kMinute), perSlot_(10 / minutes),
          perDay_(kIntervalsPerDay * perSlot_), eventful_(eventful) {}

    SampleRecording Make(int days) {
        SampleRecording out;
        out.header = Header();
        intervals_ = days * perDay_;
        for (int i = 0; i < intervals_; ++i)
            AddInterval(out.records, MakeInterval(i));
        AddScreens(out.screens);
        return out;
    }

private:
    // A logger's saved screens of every kind, drawn by the screen renderer from blocks of our
    // own, one on each day of the week at noon.
    void AddScreens(BitmapList& screens) const {
        std::vector<graphics::blocks::SavedScreenBuilder> blocks{
            graphics::blocks::SummaryScreen(2),
            graphics::blocks::VoltsAmpsScreen(0),
            graphics::blocks::PowerScreen(0, 0),
            graphics::blocks::EventsScreen(4),
            graphics::blocks::HarmonicsScreen(true),
            graphics::blocks::ScopeScreen(6, 4, 0, false),
            graphics::blocks::ScopeScreen(6, 4, 1, false)};
        auto renderer = std::make_unique<graphics::ScreenRenderer>();
        std::vector<std::uint8_t> image(graphics::kScreenImageSize);
        renderer->SetScreenImageBuffer(image);
        for (std::size_t day = 0; day < blocks.size(); ++day) {
            blocks[day].Time(24, 3, 4 + static_cast<int>(day), 12, 0, 0);
            renderer->RenderSavedScreen(blocks[day].Data());
            renderer->WriteScreenBitmap();
            auto screen = std::make_unique<MapaDeBits>();
            screen->Time = start_ + static_cast<double>(day) + 0.5;
            screen->Data = image;
            screen->Data.push_back(0);
            screens.push_back(std::move(screen));
        }
    }

    Configuration Header() const {
        Configuration header;
        // A three-phase analyser's code: the views place channels by the instrument, and the
        // single-phase recorder's code ('1') would fold phase 2 into the neutral columns and hide
        // phases 2 and 3, the totals and the unbalance values of this data.
        header.Tipo = instrument::kAnalyser91x;
        header.Interval = interval_;
        header.Location = "Substation 4, feeder B";
        header.Client = "Sample utility";
        header.Notes = {
            "Synthetic sample recording: one week of 10-minute values.",
            "Dips, swells, an interruption, transients, rapid voltage changes and a flicker "
            "episode."};
        header.Me = 4 * 1024 * 1024;
        header.VNom = kNominal;
        header.CNom = 100.0f;
        header.FNom = 50.0f;
        header.Topol = kWye;
        header.NomFa = 'E';
        header.SampleRate = 6400;
        for (int c = 0; c < kChannels; ++c) {
            header.ChannelOn[c] = 1;
            header.Dip[c] = c < 4 ? 207 : 0;
            header.Pico[c] = c < 4 ? 253 : 0;
            header.Umbral[c] = c < 4 ? 23 : 0;
            header.Interrupciones[c] = c < 4 ? 1 : 0;
        }
        return header;
    }

    Interval MakeInterval(int i) const {
        Interval v;
        v.index = i;
        v.day = i / perDay_;
        v.start = start_ + i * interval_;
        v.end = v.start + interval_;
        const double dayFraction = (i % perDay_) / double(perDay_);
        v.load = LoadFactor(dayFraction, v.day);
        // A welding shop works on the third afternoon: voltage fluctuates.
        v.flicker = v.day == 2 && dayFraction >= 13.0 / 24 && dayFraction < 17.0 / 24;
        return v;
    }

    void AddInterval(RecordList& records, const Interval& v) {
        const double voltageDrop = 8 * v.load;
        double volts[3];
        double amps[4];
        for (int p = 0; p < 3; ++p) {
            volts[p] = 236 - voltageDrop + 0.8 * (p - 1) + 0.6 * noise_.Signed();
            amps[p] = 110 * v.load * (1 + 0.08 * (p - 1)) + 2 * noise_.Signed();
        }
        amps[3] = 0.12 * (amps[0] + amps[1] + amps[2]) / 3 + noise_.Next();

        auto rms = At<Medida>(v.end);
        for (int p = 0; p < 3; ++p) {
            Spread(*rms, p, volts[p], v.flicker ? 6 : 1.5, noise_);
            Spread(*rms, 4 + p, amps[p], 12 * v.load, noise_);
        }
        Spread(*rms, 3, 1.2 + 0.3 * noise_.Next(), 0.3, noise_);
        Spread(*rms, 7, amps[3], 3, noise_);
        records.push_back(std::move(rms));

        auto crest = At<MedidaCrestFactor>(v.end);
        for (int c = 0; c < kChannels; ++c)
            if (c != 3)
                Spread(*crest, c, c < 4 ? 1.40 + 0.01 * noise_.Next() : 1.55 + 0.05 * noise_.Next(),
                       0.02, noise_);
        records.push_back(std::move(crest));

        auto frequency = At<Frecuencia>(v.end);
        SpreadTriple(*frequency, 50.0 + 0.02 * noise_.Signed(), 0.05, noise_);
        records.push_back(std::move(frequency));

        auto unbalance = At<Desequilibrio>(v.end);
        SpreadTriple(*unbalance, 0.6 + 0.4 * v.load + 0.1 * noise_.Next(), 0.2, noise_);
        records.push_back(std::move(unbalance));
        auto currentUnbalance = At<DesequilibrioAneg>(v.end);
        SpreadTriple(*currentUnbalance, 4 + 2 * noise_.Next(), 1.5, noise_);
        records.push_back(std::move(currentUnbalance));

        AddPower(records, v, volts, amps);
        AddDistortion(records, v);
        AddFlicker(records, v);
        if ((v.index + 1) % (6 * perSlot_) == 0) {
            AddHarmonics(records, v);
            AddPowerHarmonics(records, v);
        }
        // Events come in the first interval of their ten-minute slot.
        if (v.index % perSlot_ == 0)
            AddEvents(records, v, volts);
        if (eventful_) {
            AddEdgeEvents(records, v, volts);
            AddMainsSignaling(records, v);
        }
    }

    // The levels of a ripple-control transmitter's two frequencies on each phase: a few tenths
    // of a volt between telegrams, the telegram's level in the maximum of the intervals it is
    // sent in (at 06:00, 14:00 and 22:00). Drawn without the noise generator, so that every
    // other record stays as it was.
    void AddMainsSignaling(RecordList& records, const Interval& v) const {
        const int slot = v.index % perDay_ / perSlot_;
        const bool telegram = v.index % perSlot_ == 0 && (slot == 36 || slot == 84 || slot == 132);
        auto first = At<Mains1V>(v.end);
        auto second = At<Mains2V>(v.end);
        auto firstPercent = At<Mains1>(v.end);
        auto secondPercent = At<Mains2>(v.end);
        for (int p = 0; p < 3; ++p) {
            const double phase = 1 + 0.04 * (p - 1);
            const double quiet = (0.25 + 0.15 * v.load) * phase;
            const double level = (telegram ? 4.6 : 2 * quiet) * phase;
            Signal(*first, p, 0.4 * quiet, quiet, level);
            Signal(*second, p, 0.2 * quiet, 0.5 * quiet, 0.5 * level);
            const double percent = 100 / kNominal;
            Signal(*firstPercent, p, 0.4 * quiet * percent, quiet * percent, level * percent);
            Signal(*secondPercent, p, 0.1 * quiet * percent, 0.5 * quiet * percent,
                   0.5 * level * percent);
        }
        records.push_back(std::move(first));
        records.push_back(std::move(second));
        records.push_back(std::move(firstPercent));
        records.push_back(std::move(secondPercent));
    }

    static void Signal(Medida& record, int channel, double min, double avg, double max) {
        record.Present[channel] = 1;
        record.Min[channel] = static_cast<float>(min);
        record.Avg[channel] = static_cast<float>(avg);
        record.Max[channel] = static_cast<float>(max);
    }

    // A dip as the recording starts, a swell as it ends: each on an end of the whole window.
    // Drawn without the noise generator, as every event is.
    void AddEdgeEvents(RecordList& records, const Interval& v, const double* volts) {
        if (v.index == 0)
            AddDip(records, v.start, 0, 0.2, 0.8 * volts[0]);
        if (v.index == intervals_ - 1) {
            auto swell = At<Pico>(v.end - 0.1 * kSecond);
            swell->Channel = 2;
            swell->Duration = 0.1 * kSecond;
            swell->Value = static_cast<float>(1.15 * volts[2]);
            records.push_back(std::move(swell));
        }
    }

    void AddPower(RecordList& records, const Interval& v, const double* volts, const double* amps) {
        auto active = At<PActiva>(v.end);
        auto reactive = At<PReactiva>(v.end);
        auto apparent = At<SPower>(v.end);
        auto factor = At<FactorPotencia>(v.end);
        auto energy = At<EActiva>(v.end);
        auto reactiveEnergy = At<EReactiva>(v.end);
        double sums[3] = {0, 0, 0};
        for (int p = 0; p < 3; ++p) {
            const double s = volts[p] * amps[p];
            const double pf = 0.90 + 0.04 * (1 - v.load) + 0.01 * noise_.Signed();
            const double w = s * pf;
            const double var = s * std::sqrt(1 - pf * pf);
            Spread(*apparent, p, s, 0.1 * s, noise_);
            Spread(*active, p, w, 0.1 * w, noise_);
            Spread(*reactive, p, var, 0.1 * var, noise_);
            Spread(*factor, p, pf, 0.02, noise_);
            Count(*energy, p, w, energyCounters_[0][p]);
            Count(*reactiveEnergy, p, var, energyCounters_[1][p]);
            sums[0] += s;
            sums[1] += w;
            sums[2] += var;
        }
        Spread(*apparent, 3, sums[0], 0.1 * sums[0], noise_);
        Spread(*active, 3, sums[1], 0.1 * sums[1], noise_);
        Spread(*reactive, 3, sums[2], 0.1 * sums[2], noise_);
        Spread(*factor, 3, sums[1] / sums[0], 0.02, noise_);
        Count(*energy, 3, sums[1], energyCounters_[0][3]);
        Count(*reactiveEnergy, 3, sums[2], energyCounters_[1][3]);
        records.push_back(std::move(active));
        records.push_back(std::move(reactive));
        records.push_back(std::move(apparent));
        records.push_back(std::move(factor));
        records.push_back(std::move(energy));
        records.push_back(std::move(reactiveEnergy));
    }

    // An energy record holds the instrument's counter since the recording began, in Wh (VARh):
    // the interval's minimum is the counter at its start, its maximum the counter at its end.
    // The two draws of the noise generator that the interval's values once took are still
    // taken, so that every other record of the sample stays as it was.
    void Count(Medida& record, int channel, double power, double& counter) {
        noise_.Next();
        noise_.Next();
        const double start = counter;
        counter += power * interval_ * 24; // W over the interval, in hours
        record.Present[channel] = 1;
        record.Min[channel] = static_cast<float>(start);
        record.Max[channel] = static_cast<float>(counter);
        record.Avg[channel] = static_cast<float>((start + counter) / 2);
    }

    void AddDistortion(RecordList& records, const Interval& v) {
        auto thd = At<Distorsion>(v.end);
        for (int p = 0; p < 3; ++p) {
            Spread(*thd, p, 2.0 + 1.5 * v.load + 0.2 * noise_.Next(), 0.4, noise_);
            Spread(*thd, 4 + p, 9 + 8 * (1 - v.load) + noise_.Next(), 2, noise_);
        }
        records.push_back(std::move(thd));
    }

    void AddFlicker(RecordList& records, const Interval& v) {
        auto pst = At<Pst>(v.end);
        for (int p = 0; p < 3; ++p) {
            const double value =
                v.flicker ? 1.4 + 0.9 * noise_.Next() : 0.25 + 0.25 * v.load + 0.1 * noise_.Next();
            pst->Present[p] = 1;
            pst->Value[p] = static_cast<float>(value);
            recentPst_[p][v.index % 12] = value;
        }
        records.push_back(std::move(pst));
        // Plt every two hours: the cube mean of the last twelve Pst values.
        if ((v.index + 1) % 12 != 0)
            return;
        auto plt = At<Plt>(v.end);
        for (int p = 0; p < 3; ++p) {
            double cubes = 0;
            for (double value : recentPst_[p])
                cubes += value * value * value;
            plt->Present[p] = 1;
            plt->Value[p] = static_cast<float>(std::cbrt(cubes / 12));
        }
        records.push_back(std::move(plt));
    }

    void AddHarmonics(RecordList& records, const Interval& v) {
        auto spectrum = At<Espectro>(v.end);
        for (int c = 0; c < kChannels; ++c) {
            if (c == 3)
                continue;
            const bool current = c >= 4;
            std::vector<float> orders(51, 0.0f);
            orders[1] = 100.0f;
            for (int n = 2; n <= 50; ++n) {
                const bool odd = n % 2 == 1;
                const bool triplen = n % 3 == 0;
                double level = odd ? (current ? 40.0 : 4.0) / n : (current ? 1.0 : 0.2) / n;
                if (triplen)
                    level *= current ? 0.6 : 0.3;
                level *=
                    (0.6 + 0.8 * (current ? 1 - v.load : v.load)) * (1 + 0.1 * noise_.Signed());
                orders[n] = static_cast<float>(level);
            }
            spectrum->Present[c] = 1;
            spectrum->Orders[c] = std::move(orders);
        }
        records.push_back(std::move(spectrum));
    }

    // The harmonic powers of the three phases and their total, in percent of the fundamental's,
    // with their distortion. Drawn without the noise generator, so that every other record of
    // the sample stays as it was.
    void AddPowerHarmonics(RecordList& records, const Interval& v) {
        auto spectrum = At<EspectroW>(v.end);
        auto thd = At<DistorsionW>(v.end);
        const double swing = 0.6 + 0.8 * (1 - v.load);
        for (int c = 0; c < 4; ++c) {
            std::vector<float> orders(51, 0.0f);
            orders[1] = 100.0f;
            double squares = 0;
            for (int n = 2; n <= 50; ++n) {
                const bool odd = n % 2 == 1;
                double level = (odd ? 160.0 : 4.0) / (n * n) * swing * (1 + 0.05 * ((n + c) % 3));
                if (n % 3 == 0)
                    level *= 0.7;
                orders[n] = static_cast<float>(level);
                squares += level * level;
            }
            spectrum->Present[c] = 1;
            spectrum->Orders[c] = std::move(orders);
            const double distortion = std::sqrt(squares);
            thd->Present[c] = 1;
            thd->Avg[c] = static_cast<float>(distortion);
            thd->Min[c] = static_cast<float>(0.8 * distortion);
            thd->Max[c] = static_cast<float>(1.2 * distortion);
        }
        records.push_back(std::move(spectrum));
        records.push_back(std::move(thd));
    }

    // Events enter the list when they end and carry their start time.
    void AddEvents(RecordList& records, const Interval& v, const double* volts) {
        const int day = v.day;
        const int slot = v.index % perDay_ / perSlot_;
        // Dips: motor starts on weekday mornings, and a deep one from a fault on day 4.
        if ((day < 5 || eventful_) && slot == 44) {
            const double start = v.start + 3 * kMinute + 17 * kSecond;
            AddDip(records, start, 0, 0.12, 0.86 * volts[0]);
            AddDip(records, start + 0.02 * kSecond, 1, 0.10, 0.88 * volts[1]);
            AddDip(records, start + 0.04 * kSecond, 2, 0.14, 0.85 * volts[2]);
        }
        if (day == 3 && slot == 63) {
            const double start = v.start + 5 * kMinute + 42 * kSecond + 0.3 * kSecond;
            AddDip(records, start, 1, 0.36, 0.42 * volts[1]);
            records.push_back(Profile(start - 2 * kSecond, 1, volts[1]));
        }
        // Swells when a large load drops off at night.
        if (slot == 130 && day % 2 == 1)
            for (int p = 0; p < 3; ++p) {
                auto swell = At<Pico>(v.start + 7 * kMinute + 3 * kSecond + p * 0.01 * kSecond);
                swell->Channel = static_cast<std::uint8_t>(p);
                swell->Duration = (0.08 + 0.02 * p) * kSecond;
                swell->Value = static_cast<float>(1.13 * volts[p]);
                records.push_back(std::move(swell));
            }
        // A short interruption on day 5, all three phases.
        if (day == 5 && slot == 58)
            for (int p = 0; p < 3; ++p) {
                auto cut = At<Interrupcion>(v.start + 2 * kMinute + 11 * kSecond);
                cut->Channel = static_cast<std::uint8_t>(p);
                cut->Duration = 47 * kSecond;
                records.push_back(std::move(cut));
            }
        // Rapid voltage changes: the welding shop's steps on the third afternoon, two around the
        // following midnight and one the next afternoon, when the first have left the day.
        const float change = RapidChange(v, slot);
        if (change > 0) {
            auto rvc = At<VRT>(v.start + 90 * kSecond);
            rvc->Channel = static_cast<std::uint8_t>(slot % 3);
            rvc->Value = change;
            records.push_back(std::move(rvc));
        }
        // Transients from capacitor switching.
        if ((day == 1 && slot == 50) || (day == 4 && slot == 100))
            records.push_back(Transient(v.start + 4 * kMinute + 9 * kSecond, volts));
    }

    // The size of the rapid voltage change in an interval, in volts; 0 for none.
    static float RapidChange(const Interval& v, int slot) {
        if (v.flicker && slot % 3 == 0) {
            const float steps[] = {8.2f, 12.6f, 7.1f, 5.0f};
            return steps[(slot / 3) % 4];
        }
        if (v.day == 2 && slot == 142)
            return 12.0f;
        if (v.day == 3 && slot == 2)
            return 9.0f;
        if (v.day == 3 && slot == 90)
            return 7.5f;
        return 0;
    }

    void AddDip(RecordList& records, double start, int channel, double seconds, double residual) {
        auto dip = At<Dip>(start);
        dip->Channel = static_cast<std::uint8_t>(channel);
        dip->Duration = seconds * kSecond;
        dip->Value = static_cast<float>(residual);
        records.push_back(std::move(dip));
    }

    // The RMS profile of the deep dip: one point a second around it.
    std::unique_ptr<PerfilRMS> Profile(double start, int dippedChannel, double volts) {
        auto profile = At<PerfilRMS>(start);
        profile->HasAvg = profile->HasMin = profile->HasMax = 1;
        for (int c = 0; c < 3; ++c) {
            profile->ProfilePresent[c] = 1;
            profile->Present[c] = 1;
            for (int k = 0; k < 8; ++k) {
                const bool during = c == dippedChannel && (k == 2 || k == 3);
                const double avg =
                    during ? (k == 2 ? 0.55 : 0.92) * volts : volts + noise_.Signed();
                profile->AvgSeries[c].push_back(static_cast<float>(avg));
                profile->MinSeries[c].push_back(
                    static_cast<float>(during && k == 2 ? 0.42 * volts : avg - 1));
                profile->MaxSeries[c].push_back(static_cast<float>(avg + 1));
            }
            profile->Min[c] =
                *std::min_element(profile->MinSeries[c].begin(), profile->MinSeries[c].end());
            profile->Max[c] =
                *std::max_element(profile->MaxSeries[c].begin(), profile->MaxSeries[c].end());
            profile->Avg[c] = static_cast<float>(volts);
        }
        return profile;
    }

    // Two cycles at 32000 samples a second: a ringing notch on the voltages.
    std::unique_ptr<Transitorio> Transient(double start, const double* volts) {
        auto transient = At<Transitorio>(start);
        constexpr int kSamples = 1280;
        for (int c = 0; c < kChannels; ++c) {
            if (c == 3 || c == 7)
                continue;
            transient->Present[c] = 1;
            const int phase = c % 4;
            const double amplitude = c < 4 ? volts[phase] * std::numbers::sqrt2 : 150.0;
            FloatSeries& samples = transient->Samples[c];
            samples.reserve(kSamples);
            for (int k = 0; k < kSamples; ++k) {
                const double t = k / 32000.0;
                double value = amplitude * std::sin(2 * kPi * 50 * t - phase * 2 * kPi / 3);
                if (k >= 400 && c < 4) {
                    const double since = (k - 400) / 32000.0;
                    value += 0.45 * amplitude * std::exp(-since * 1800) *
                             std::sin(2 * kPi * 650 * since);
                }
                samples.push_back(static_cast<float>(value / kTransientSampleScale));
            }
        }
        return transient;
    }

    double interval_;
    int perSlot_;
    int perDay_;
    bool eventful_;
    int intervals_ = 0;
    Noise noise_{20240304};
    double start_ = EncodeDate(2024, 3, 4);
    double recentPst_[3][12] = {};
    // Active and reactive energy counters of the phases and the total.
    double energyCounters_[2][4] = {};
};

int Minutes(int minutes) {
    return minutes == 1 || minutes == 2 || minutes == 5 ? minutes : 10;
}

} // namespace

SampleRecording MakeSampleRecording(int days, int minutes) {
    return Generator(Minutes(minutes), false).Make(days);
}

SampleRecording MakeEventfulRecording(int days, int minutes) {
    return Generator(Minutes(minutes), true).Make(days);
}

} // namespace senvora::sample
