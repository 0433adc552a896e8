#pragma once
// The 6290's nominal voltages, the counts-to-units scales that every record decoder shares, and
// the mapping of the configuration block onto a data set's Configuration.

#include "decoders/6290/image_6290.h"
#include "model/configuration.h"

#include <cstdint>
#include <optional>

namespace senvora::decoders {

constexpr std::int64_t kFirstVoltageRange6290 = 35;
constexpr std::int64_t kLastVoltageRange6290 = 49;
constexpr std::int64_t kWiringRows6290 = 5;
constexpr std::int64_t kLargeClamp6290 = 19;
constexpr std::int64_t kVoltageRatioApplies6290 = 30;
constexpr std::int64_t kFrequency50Hz6290 = 53; // the header's nominal frequency
constexpr std::int64_t kFrequency60Hz6290 = 54; // the event timing's half cycle
constexpr std::int64_t kCustomInterval6290 = 111;

// The nominal voltage of a wiring row (0 to 4) and voltage range code (35 to 49); nothing for
// a code the table does not hold. A row outside the table reads row 0.
std::optional<std::int64_t> NominalVoltageTable6290(std::int64_t wiring, std::int64_t range);

bool VoltageRangeInTable6290(const SettingWords6290& settings);
// The large clamp with a sensitivity of 0 has no current scale.
bool CurrentScaleMissing6290(const SettingWords6290& settings);

// Volts per count of the interval, harmonics and power records; 0 for a range out of table.
double VoltageScale6290(const SettingWords6290& settings);
// Volts per count of the RMS curve samples.
double EventVoltageScale6290(const SettingWords6290& settings);
// Amps per count; not finite when CurrentScaleMissing6290.
double CurrentScale6290(const SettingWords6290& settings, const RatioBlock6290& ratio);
double PowerScale6290(const SettingWords6290& settings, const RatioBlock6290& ratio);
constexpr double PowerFactorScale6290() {
    return 0.001;
}

// The recording interval of an interval code as a date-time span; nothing for a code without
// one.
std::optional<double> IntervalOf6290(const SettingWords6290& settings);

// Fills the header fields the block holds. With a voltage range out of table the nominal
// voltage and the thresholds, which derive from it, are left as they were.
void FillConfiguration6290(const ConfigBlock6290& block, Configuration& config);

} // namespace senvora::decoders
