/*
 * Derives the 6290's scale factors and configuration from its setting words. The nominal voltage
 * comes from a table row chosen by the range code. From it come per-count factors for voltage,
 * event voltage, current and power samples, the logging interval as a time value, and the swell
 * and dip thresholds. The voltage scales read the first table row whatever the wiring, then apply
 * the voltage ratio and, for wirings 1 and 4, √3. Power combines the voltage scale at 17,600
 * counts with the current scale.
 */
#include "decoders/6290/scales_6290.h"

#include "platform/datetime.h"

#include <array>
#include <cmath>
#include <limits>

namespace senvora::decoders {
namespace {

// The thresholds are products of the float nominal voltage with the double constants nearest
// 1.05, 0.95 and so on, truncated; the instrument forms them at 80-bit precision, where several
// fall just below a whole volt (220 V x 0.95 gives 208). Doubles would round them up.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the threshold products need the 64-bit mantissa of x87 extended precision");

using Row = std::array<std::int16_t, 15>;
// Both rows are indexed by range minus kFirstVoltageRange6290, so 15 range codes are valid.
constexpr Row kPhaseToNeutral{57,  66,  110, 120, 127, 220, 230, 240,
                              260, 277, 347, 380, 400, 417, 480};
constexpr Row kLineToLine{100, 115, 190, 208, 220, 380, 400, 415,
                          450, 480, 600, 660, 690, 720, 830};
// One row per wiring code; only wirings 1 and 4 take the line-to-line row.
constexpr std::array<const Row*, kWiringRows6290> kRows{
    &kPhaseToNeutral, &kLineToLine, &kPhaseToNeutral, &kPhaseToNeutral, &kLineToLine};

constexpr double kSqrt3 = 1.732050808;

bool DeltaWiring(std::int64_t wiring) {
    return wiring == 1 || wiring == 4;
}

// This returns 0 when the range is not in the table. Example: a nominal of 230 with no ratio,
// wiring 0 and 1/17600 per count gives about 0.01307 V per count; wiring 1 gives 230 × 1.732 /
// 17600, about 0.02263.
double ScaleOverCounts(const SettingWords6290& settings, double per_count) {
    const auto nominal = NominalVoltageTable6290(0, settings.VoltageRange);
    if (!nominal) {
        return 0;
    }
    double scale = per_count;
    if (settings.VoltageRatioMode == kVoltageRatioApplies6290) {
        scale *= static_cast<double>(settings.VoltageRatio);
    }
    scale *= static_cast<double>(*nominal);
    if (DeltaWiring(settings.Wiring)) {
        scale *= kSqrt3;
    }
    return scale;
}

// trunc(nominal x factor) at extended precision; factor the double nearest the percentage.
std::int32_t Threshold(float nominal, double factor) {
    return static_cast<std::int32_t>(std::trunc(static_cast<long double>(nominal) * factor));
}

std::int32_t PercentThreshold(float nominal, std::int64_t percent) {
    // A custom percentage scales the nominal the same way, truncated: 110 % of 230 gives 253.
    const long double fraction = static_cast<long double>(percent) * 0.01L;
    return static_cast<std::int32_t>(std::trunc(fraction * static_cast<long double>(nominal)));
}

std::optional<std::int32_t> SwellThreshold(const SettingWords6290& s, float nominal) {
    // A code outside 10 to 13 gives no threshold, so the configuration keeps its earlier swell
    // values.
    switch (s.SwellCode) {
    case 10:
        return Threshold(nominal, 1.05);
    case 11:
        return Threshold(nominal, 1.1);
    case 12:
        return Threshold(nominal, 1.15);
    case 13:
        return PercentThreshold(nominal, s.SwellPercent);
    default:
        return std::nullopt;
    }
}

std::optional<std::int32_t> DipThreshold(const SettingWords6290& s, float nominal) {
    switch (s.DipCode) {
    case 14:
        return Threshold(nominal, 0.95);
    case 15:
        return Threshold(nominal, 0.9);
    case 16:
        return Threshold(nominal, 0.85);
    case 17:
        return PercentThreshold(nominal, s.DipPercent);
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<std::int64_t> NominalVoltageTable6290(std::int64_t wiring, std::int64_t range) {
    if (range < kFirstVoltageRange6290 || range > kLastVoltageRange6290) {
        return std::nullopt;
    }
    // A wiring code outside the table falls back to the phase-to-neutral row.
    const Row& row =
        *kRows[wiring >= 0 && wiring < kWiringRows6290 ? static_cast<std::size_t>(wiring) : 0];
    return row[static_cast<std::size_t>(range - kFirstVoltageRange6290)];
}

bool VoltageRangeInTable6290(const SettingWords6290& settings) {
    return NominalVoltageTable6290(0, settings.VoltageRange).has_value();
}

// A large clamp with sensitivity 0 would make CurrentScale6290's divisor 0, so that function
// returns infinity.
bool CurrentScaleMissing6290(const SettingWords6290& settings) {
    return settings.ClampType == kLargeClamp6290 && settings.ClampSensitivity == 0;
}

double VoltageScale6290(const SettingWords6290& settings) {
    return ScaleOverCounts(settings, 1.0 / 17600);
}

double EventVoltageScale6290(const SettingWords6290& settings) {
    return ScaleOverCounts(settings, 1.0 / 2200);
}

// Example: a small clamp with range 50 gives 150 × 0.01 = 1.5, then 1.5 / 11000 / 0.1 ≈ 0.001364 A
// per count. A large clamp at sensitivity 100 divides by 1, giving 500 / 11000 ≈ 0.04545.
double CurrentScale6290(const SettingWords6290& settings, const RatioBlock6290& ratio) {
    double full_scale = 150;
    double divisor = 0.1;
    if (settings.ClampType == kLargeClamp6290) {
        full_scale = 500;
        divisor = static_cast<double>(settings.ClampSensitivity) * 0.01;
    }
    // Range codes other than 50 and 51 keep the full scale.
    if (settings.CurrentRange == 50) {
        full_scale *= 0.01;
    } else if (settings.CurrentRange == 51) {
        full_scale *= 0.1;
    }
    if (divisor == 0) {
        return std::numeric_limits<double>::infinity();
    }
    double scale = full_scale * (1.0 / 11000);
    scale /= divisor;
    if (ratio.CurrentRatioOn != 0) {
        scale *= static_cast<double>(ratio.CurrentRatio);
    }
    return scale;
}

double PowerScale6290(const SettingWords6290& settings, const RatioBlock6290& ratio) {
    double scale = VoltageScale6290(settings);
    // Multiplying by 17,600 cancels the voltage scale's per-count division, leaving the full-scale
    // voltage (nominal × ratio × √3) times the current per count.
    scale *= 17600;
    scale *= CurrentScale6290(settings, ratio);
    return scale;
}

std::optional<double> IntervalOf6290(const SettingWords6290& settings) {
    struct Span {
        int Minutes;
        int Seconds;
        int Msec;
    };
    constexpr std::array<Span, 11> kIntervals{{{0, 0, 500},
                                               {0, 1, 0},
                                               {0, 2, 0},
                                               {0, 5, 0},
                                               {0, 10, 0},
                                               {0, 30, 0},
                                               {1, 0, 0},
                                               {5, 0, 0},
                                               {10, 0, 0},
                                               {15, 0, 0},
                                               {20, 0, 0}}};
    const std::int64_t code = settings.IntervalCode;
    // Codes 100 to 110 index the table in order: 100 gives 500 ms and 107 gives 5 minutes.
    if (code >= 100 && code <= 110) {
        const Span& span = kIntervals[static_cast<std::size_t>(code - 100)];
        return EncodeTime(0, span.Minutes, span.Seconds, span.Msec);
    }
    if (code == kCustomInterval6290) {
        // The custom interval is split into hours, minutes and seconds: 3,725 s gives 1 h, 2 min
        // and 5 s.
        const std::int64_t s = settings.CustomInterval; // at most 65,535: under a day
        return EncodeTime(static_cast<int>(s / 3600), static_cast<int>(s % 3600 / 60),
                          static_cast<int>(s % 60), 0);
    }
    return std::nullopt;
}

void FillConfiguration6290(const ConfigBlock6290& block, Configuration& config) {
    const SettingWords6290& s = block.Settings;
    // The voltage ratio counts only in the mode that applies it; otherwise the ratio is 1.
    config.PT = s.VoltageRatioMode == kVoltageRatioApplies6290
                    ? static_cast<std::int32_t>(s.VoltageRatio)
                    : 1;
    config.ST = 1000;
    // Read as signed into the header, as the block's unsigned field is stored there.
    config.PC =
        block.Ratio.CurrentRatioOn != 0
            ? static_cast<std::int32_t>(static_cast<std::uint32_t>(block.Ratio.CurrentRatio))
            : 1;
    config.SC = 1000;
    config.CNom = static_cast<float>(s.CurrentRange);
    config.FNom = s.Frequency == kFrequency50Hz6290 ? 50.0f : 60.0f;
    config.Topol = static_cast<std::int32_t>(s.Wiring);
    config.Idiom = static_cast<std::int32_t>(s.Language);
    // PhaseNaming selects the letter 'U' when it is nonzero and 'E' when it is zero.
    config.NomFa = block.Ratio.PhaseNaming != 0 ? 'U' : 'E';

    const auto nominal = NominalVoltageTable6290(0, s.VoltageRange);
    // An out-of-table range stops here, so the ratios and nominal fields above are already set but
    // VNom, Pico and Dip keep their earlier values.
    if (!nominal) {
        return;
    }
    config.VNom = static_cast<float>(*nominal);
    if (const auto swell = SwellThreshold(s, config.VNom)) {
        // The same threshold is written to all three phases.
        for (int c = 0; c < 3; ++c) {
            config.Pico[static_cast<std::size_t>(c)] = *swell;
        }
    }
    if (const auto dip = DipThreshold(s, config.VNom)) {
        for (int c = 0; c < 3; ++c) {
            config.Dip[static_cast<std::size_t>(c)] = *dip;
        }
    }
}

} // namespace senvora::decoders
