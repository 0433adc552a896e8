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

// The colours a fresh installation starts with; 0 (black) for the 12 colours that have no
// swatch in the preferences dialog.
TraceColourTable DefaultTraceColours();

// One stored colour.
struct TraceColourSlot {
    int group;
    int trace;
};

// The 87 stored colours in the order they are read and written.
const std::array<TraceColourSlot, 87>& StoredTraceColourOrder();

// Whether the preferences dialog has a swatch for the colour (75 of the 87 do).
bool HasTraceColourSwatch(int group, int trace);

// Settings key of one colour, relative to the settings root: "2.7.1/Color/ColorTension0".
QString TraceColourKey(int group, int trace);

// Whether the "2.7.1/Color" group exists in the settings.
bool TraceColourKeyExists(QSettings& settings);

// Reads the stored colours into the table. A value that is missing or not a 32-bit unsigned
// number leaves its entry as it was.
void LoadTraceColours(QSettings& settings, TraceColourTable& colours);

// Writes all 87 colours.
void StoreTraceColours(QSettings& settings, const TraceColourTable& colours);

} // namespace senvora
