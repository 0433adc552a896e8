#pragma once
// The trace colours: 29 quantities, each with a colour for its minimum, maximum and average
// trace, as Windows colour references (R + 256 G + 65536 B), stored in the settings group
// "2.7.1/Color" as "Color<Name><0|1|2>".

#include <QString>
#include <array>
#include <cstdint>

class QSettings;

namespace senvora {

inline constexpr int kTraceColourGroups = 29;
inline constexpr int kTraceMin = 0;
inline constexpr int kTraceMax = 1;
inline constexpr int kTraceAvg = 2;

using TraceColourGroup = std::array<std::uint32_t, 3>;
using TraceColourTable = std::array<TraceColourGroup, kTraceColourGroups>;

// Group indexes, in table order.
enum TraceColourIndex {
    kColourTension,
    kColourFCresta,
    kColourCorriente,
    kColourFrecuencia,
    kColourDesequilibrioVn,
    kColourDesequilibrioAn,
    kColourUnbVpos,
    kColourUnbVneg,
    kColourUnbVzero,
    kColourUnbApos,
    kColourUnbAneg,
    kColourUnbAzero,
    kColourEAct,
    kColourEReact,
    kColourPAct,
    kColourPReact,
    kColourPAppar,
    kColourPF,
    kColourDPF,
    kColourCosPhi,
    kColourPst,
    kColourPlt,
    kColourPst1min,
    kColourPF5,
    kColourMS1V3s,
    kColourMS2V3s,
    kColourMS1,
    kColourMS2,
    kColourEventProf,
};

// The group's name ("Tension", ... "EventProf").
const char* TraceColourGroupName(int group);

// The settings value name of one colour: "ColorTension0".
QString TraceColourValueName(int group, int trace);

// The colours a fresh installation starts with.
TraceColourTable DefaultTraceColours();

} // namespace senvora
