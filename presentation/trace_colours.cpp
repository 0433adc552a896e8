/*
 * Keeps the 29 trace colour groups, each with a minimum, maximum and average colour, in two
 * orders. The enum order indexes the name table and every TraceColourTable. The stored order of
 * kRows differs from it: Corriente comes before FCresta, and the energies come near the end. kRows
 * also holds each group's defaults and which of its three colours has a swatch. Settings keys join
 * a group name with the trace digit, and loading and storing both walk the 87 slots of the stored
 * order. A caller fills a table with DefaultTraceColours before LoadTraceColours, so that defaults
 * stay for anything missing or unreadable.
 */
#include "presentation/trace_colours.h"

#include "platform/settings.h"

#include <QSettings>

namespace senvora {

namespace {

// Indexed by TraceColourIndex, so its order must follow the enum, not kRows.
constexpr const char* kGroupNames[kTraceColourGroups] = {
    "Tension", "FCresta", "Corriente", "Frecuencia", "DesequilibrioVn", "DesequilibrioAn",
    "UnbVpos", "UnbVneg", "UnbVzero",  "UnbApos",    "UnbAneg",         "UnbAzero",
    "EAct",    "EReact",  "PAct",      "PReact",     "PAppar",          "PF",
    "DPF",     "CosPhi",  "Pst",       "Plt",        "Pst1min",         "PF5",
    "MS1V3s",  "MS2V3s",  "MS1",       "MS2",        "EventProf",
};

// Packs a colour with red in the low byte: Rgb(255, 0, 0) is 255, and Rgb(0, 0, 255) is 255 ×
// 65536 = 16711680.
constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r + 256 * g + 65536 * b;
}

constexpr std::uint32_t kBlack = Rgb(0, 0, 0);
constexpr std::uint32_t kRed = Rgb(255, 0, 0);
constexpr std::uint32_t kLime = Rgb(0, 255, 0);
constexpr std::uint32_t kBlue = Rgb(0, 0, 255);
constexpr std::uint32_t kGreen = Rgb(0, 128, 0);
constexpr std::uint32_t kMaroon = Rgb(128, 0, 0);
constexpr std::uint32_t kNavy = Rgb(0, 0, 128);
constexpr std::uint32_t kPurple = Rgb(128, 0, 128);
constexpr std::uint32_t kOlive = Rgb(128, 128, 0);
constexpr std::uint32_t kGrey = Rgb(128, 128, 128);
constexpr std::uint32_t kSilver = Rgb(192, 192, 192);
constexpr std::uint32_t kFuchsia = Rgb(255, 0, 255);
constexpr std::uint32_t kAqua = Rgb(0, 255, 255);
// A colour without a swatch has no default of its own.
constexpr std::uint32_t kNone = 0;

// One group's row in stored order: its default min, max and average colours, and whether each of
// the three has a swatch.
struct StoredRow {
    TraceColourIndex group;
    std::uint32_t min, max, avg;
    bool minSwatch, maxSwatch, avgSwatch;
};

// The stored order, row by row, and the defaults of each row (min, max, avg).
constexpr StoredRow kRows[kTraceColourGroups] = {
    {kColourTension, kGreen, kRed, kBlack, true, true, true},
    {kColourCorriente, kGreen, kRed, kBlack, true, true, true},
    {kColourFCresta, kFuchsia, kBlue, kPurple, true, true, true},
    {kColourFrecuencia, kGreen, kRed, kBlack, true, true, true},
    {kColourDesequilibrioVn, kGrey, kPurple, kBlue, true, true, true},
    {kColourDesequilibrioAn, kNavy, kFuchsia, kLime, true, true, true},
    {kColourUnbVpos, kGreen, kRed, kBlack, true, true, true},
    {kColourUnbVneg, kGrey, kPurple, kBlue, true, true, true},
    {kColourUnbVzero, kNavy, kFuchsia, kLime, true, true, true},
    {kColourUnbApos, kLime, kBlack, kPurple, true, true, true},
    {kColourUnbAneg, kGreen, kNavy, kFuchsia, true, true, true},
    {kColourUnbAzero, kRed, kGrey, kBlue, true, true, true},
    {kColourPAct, kGrey, kLime, kMaroon, true, true, true},
    {kColourPReact, kAqua, kFuchsia, kOlive, true, true, true},
    {kColourPAppar, kGreen, kRed, kBlack, true, true, true},
    {kColourPF, kLime, kPurple, kBlue, true, true, true},
    {kColourDPF, kRed, kBlue, kOlive, true, true, true},
    {kColourCosPhi, kPurple, kGrey, kBlue, true, true, true},
    {kColourMS1V3s, kGreen, kRed, kBlack, true, true, true},
    {kColourMS2V3s, kGrey, kPurple, kBlue, true, true, true},
    {kColourMS1, kFuchsia, kBlue, kPurple, true, true, true},
    {kColourMS2, kNavy, kSilver, kLime, true, true, true},
    {kColourPst, kRed, kNone, kNone, true, false, false},
    {kColourPlt, kBlue, kNone, kNone, true, false, false},
    {kColourPst1min, kBlack, kNone, kNone, true, false, false},
    {kColourPF5, kGreen, kNone, kNone, true, false, false},
    {kColourEAct, kNone, kRed, kNone, false, true, false},
    {kColourEReact, kNone, kBlue, kNone, false, true, false},
    {kColourEventProf, kGreen, kRed, kBlack, true, true, true},
};

// Expands each row into three slots, trace 0, 1 and 2, so 29 rows give 87; slot 3 is Corriente's
// minimum because Corriente is the second row.
std::array<TraceColourSlot, 87> MakeStoredOrder() {
    std::array<TraceColourSlot, 87> order{};
    int n = 0;
    for (const StoredRow& row : kRows)
        for (int trace = 0; trace < 3; ++trace)
            order[n++] = {row.group, trace};
    return order;
}

// Linear search for a group's row; each enum value appears once in kRows, so the fall back to the
// first row is reached only for a group outside them.
const StoredRow& RowOf(int group) {
    for (const StoredRow& row : kRows)
        if (row.group == group)
            return row;
    return kRows[0];
}

} // namespace

const char* TraceColourGroupName(int group) {
    // An out-of-range group gives an empty name rather than reading past the table.
    return group >= 0 && group < kTraceColourGroups ? kGroupNames[group] : "";
}

QString TraceColourValueName(int group, int trace) {
    // Group 0 with trace 2 gives "ColorTension2"; an out-of-range group gives just "Color" and the
    // digit.
    return QString("Color%1%2").arg(TraceColourGroupName(group)).arg(trace);
}

TraceColourTable DefaultTraceColours() {
    // Zero-initialised, then every group is set from its row, so colours given as kNone stay 0.
    TraceColourTable table{};
    for (const StoredRow& row : kRows) {
        table[row.group][kTraceMin] = row.min;
        table[row.group][kTraceMax] = row.max;
        table[row.group][kTraceAvg] = row.avg;
    }
    return table;
}

const std::array<TraceColourSlot, 87>& StoredTraceColourOrder() {
    // Built on the first call and shared afterwards.
    static const std::array<TraceColourSlot, 87> order = MakeStoredOrder();
    return order;
}

bool HasTraceColourSwatch(int group, int trace) {
    // Checking the range before RowOf keeps its fall back row from answering for unknown groups. A
    // trace other than 0, 1 or 2 gives false, and so does Pst's maximum, whose row has no swatch
    // for it.
    if (group < 0 || group >= kTraceColourGroups)
        return false;
    const StoredRow& row = RowOf(group);
    switch (trace) {
    case kTraceMin:
        return row.minSwatch;
    case kTraceMax:
        return row.maxSwatch;
    case kTraceAvg:
        return row.avgSwatch;
    default:
        return false;
    }
}

QString TraceColourKey(int group, int trace) {
    // The settings group, the colour subgroup and the value name, joined with slashes.
    return QString("%1/%2/%3")
        .arg(kSettingsGroup, kColourGroup, TraceColourValueName(group, trace));
}

bool TraceColourKeyExists(QSettings& settings) {
    // beginGroup and endGroup must stay paired, or later keys on the same QSettings would resolve
    // inside kSettingsGroup; only the subgroup's presence is tested, not any value in it.
    settings.beginGroup(kSettingsGroup);
    const bool exists = settings.childGroups().contains(kColourGroup);
    settings.endGroup();
    return exists;
}

void LoadTraceColours(QSettings& settings, TraceColourTable& colours) {
    for (const TraceColourSlot& slot : StoredTraceColourOrder()) {
        const QVariant value = settings.value(TraceColourKey(slot.group, slot.trace));
        // A missing key leaves the table entry as the caller set it.
        if (!value.isValid())
            continue;
        bool ok = false;
        const qlonglong number = value.toLongLong(&ok);
        // Rejects text that is not a number and values outside 0..0xFFFFFFFF, so a stored -1 keeps
        // the previous colour.
        if (!ok || number < 0 || number > 0xFFFFFFFFLL)
            continue;
        colours[slot.group][slot.trace] = static_cast<std::uint32_t>(number);
    }
}

void StoreTraceColours(QSettings& settings, const TraceColourTable& colours) {
    // Written as qlonglong so colours above 0x7FFFFFFF stay non-negative and pass the range check
    // on the next load.
    for (const TraceColourSlot& slot : StoredTraceColourOrder())
        settings.setValue(TraceColourKey(slot.group, slot.trace),
                          static_cast<qlonglong>(colours[slot.group][slot.trace]));
}

} // namespace senvora
