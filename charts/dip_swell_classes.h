#pragma once
// The dips, swells and interruptions of a time window counted in ten voltage classes by seven
// duration classes.

#include "charts/chart_records.h"
#include "model/configuration.h"
#include "platform/datetime.h"

#include <QString>

#include <array>

namespace senvora {

inline constexpr int kVoltageClasses = 10;
inline constexpr int kDurationClasses = 7;

struct DipSwellClasses {
    // The eleven class bounds from the top, scaled by the transformer ratio.
    std::array<float, kVoltageClasses + 1> Bounds{};
    // "[upper,lower]", in kilovolts when the ratio is 100 or more.
    std::array<QString, kVoltageClasses> Labels;
    bool Kilovolts = false;
    std::array<std::array<int, kDurationClasses>, kVoltageClasses> Counts{};
    int Largest = 0;
};

// The fixed series titles of the duration classes, shortest first.
const std::array<QString, kDurationClasses>& DurationClassTitles();
// Yellow to red, 0xBBGGRR.
std::uint32_t DurationClassColour(int duration_class);

// Voltage class of a value: above the top bound counts in class 0, at or below bound 9 in 9;
// -1 for a value that is not a number.
int VoltageClassOf(double value, const std::array<float, kVoltageClasses + 1>& bounds);
// Duration class of a duration in days; a duration on a threshold falls in the longer class;
// -1 for a duration that is not a number.
int DurationClassOf(DateTime duration);

// Interruptions count whatever their channel (class 9); dips and swells when `shown` marks
// their channel.
DipSwellClasses CountDipSwellClasses(const ChartRecords& records, DateTime from, DateTime to,
                                     const Configuration& config, const ChannelFlags& shown);

} // namespace senvora
