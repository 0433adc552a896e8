/*
 * Tests the trace colour table. It has 29 named groups, each with a min, max and average colour,
 * stored as 87 named values under a "2.7.1/Color/" key prefix in a QSettings file. The tests check
 * the group order, the stored value order and names, which slots have a swatch, and the defaults.
 * They also check a store-then-load round trip, where a missing or malformed value leaves the
 * table entry as it was before loading. Each settings test writes to its own QTemporaryDir, so it
 * starts from an empty ini file.
 */
#include "presentation/trace_colours.h"

#include "platform/settings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

namespace senvora {
namespace {

// Packs a colour with red in the low byte and blue in the high byte. Red 255 gives 255, and green
// 128 gives 32768.
constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r + 256 * g + 65536 * b;
}

// Looks a group up by its stored name, so the tests never depend on the table's order.
int GroupNamed(const QString& name) {
    // On a miss, a non-fatal failure is recorded and group 0 is returned, so the calling test runs
    // on and reports every missing name.
    for (int g = 0; g < kTraceColourGroups; ++g)
        if (name == TraceColourGroupName(g))
            return g;
    ADD_FAILURE() << "no group " << name.toStdString();
    return 0;
}

// The group index 0 to 28 follows this list, so the list also fixes the count of 29 groups.
TEST(TraceColours, GroupsKeepTheMainWindowOrder) {
    const char* order[] = {
        "Tension", "FCresta", "Corriente", "Frecuencia", "DesequilibrioVn", "DesequilibrioAn",
        "UnbVpos", "UnbVneg", "UnbVzero",  "UnbApos",    "UnbAneg",         "UnbAzero",
        "EAct",    "EReact",  "PAct",      "PReact",     "PAppar",          "PF",
        "DPF",     "CosPhi",  "Pst",       "Plt",        "Pst1min",         "PF5",
        "MS1V3s",  "MS2V3s",  "MS1",       "MS2",        "EventProf"};
    for (int g = 0; g < kTraceColourGroups; ++g)
        EXPECT_STREQ(TraceColourGroupName(g), order[g]) << g;
}

// 87 distinct value names are 29 groups times 3 traces. The stored order differs from the group
// order: slot 3 is Corriente and slot 6 is FCresta, although FCresta is group 1. A key is
// "2.7.1/Color/Color" followed by the group name and the trace index.
TEST(TraceColours, EightySevenValueNamesInTheirStoredOrder) {
    const auto& stored = StoredTraceColourOrder();
    std::set<QString> names;
    for (const TraceColourSlot& slot : stored)
        names.insert(TraceColourValueName(slot.group, slot.trace));
    EXPECT_EQ(names.size(), 87u);
    EXPECT_EQ(TraceColourValueName(stored.front().group, stored.front().trace), "ColorTension0");
    EXPECT_EQ(TraceColourValueName(stored[3].group, stored[3].trace), "ColorCorriente0");
    EXPECT_EQ(TraceColourValueName(stored[6].group, stored[6].trace), "ColorFCresta0");
    EXPECT_EQ(TraceColourValueName(stored.back().group, stored.back().trace), "ColorEventProf2");
    EXPECT_EQ(TraceColourKey(GroupNamed("Pst1min"), 2), "2.7.1/Color/ColorPst1min2");

    int swatches = 0;
    for (const TraceColourSlot& slot : stored)
        swatches += HasTraceColourSwatch(slot.group, slot.trace);
    // 12 of the 87 slots have no swatch. Pst keeps only its min trace and EAct only its max.
    EXPECT_EQ(swatches, 75);
    EXPECT_TRUE(HasTraceColourSwatch(GroupNamed("Pst"), kTraceMin));
    EXPECT_FALSE(HasTraceColourSwatch(GroupNamed("Pst"), kTraceMax));
    EXPECT_FALSE(HasTraceColourSwatch(GroupNamed("EAct"), kTraceMin));
    EXPECT_TRUE(HasTraceColourSwatch(GroupNamed("EReact"), kTraceMax));
}

// The expected values come from Rgb, so green is 32768 and red is 255. A slot without a swatch
// defaults to 0.
TEST(TraceColours, DefaultsByName) {
    const TraceColourTable defaults = DefaultTraceColours();
    const std::uint32_t green = Rgb(0, 128, 0), red = Rgb(255, 0, 0), black = 0;
    const struct {
        const char* name;
        std::uint32_t min, max, avg;
    } cases[] = {
        {"Tension", green, red, black},
        {"FCresta", Rgb(255, 0, 255), Rgb(0, 0, 255), Rgb(128, 0, 128)},
        {"DesequilibrioAn", Rgb(0, 0, 128), Rgb(255, 0, 255), Rgb(0, 255, 0)},
        {"UnbAzero", red, Rgb(128, 128, 128), Rgb(0, 0, 255)},
        {"PAct", Rgb(128, 128, 128), Rgb(0, 255, 0), Rgb(128, 0, 0)},
        {"PReact", Rgb(0, 255, 255), Rgb(255, 0, 255), Rgb(128, 128, 0)},
        {"MS2", Rgb(0, 0, 128), Rgb(192, 192, 192), Rgb(0, 255, 0)},
        {"Pst", red, 0, 0},
        {"PF5", green, 0, 0},
        {"EAct", 0, red, 0},
        {"EReact", 0, Rgb(0, 0, 255), 0},
        {"EventProf", green, red, black},
    };
    for (const auto& c : cases) {
        const TraceColourGroup& group = defaults[GroupNamed(c.name)];
        EXPECT_EQ(group[kTraceMin], c.min) << c.name;
        EXPECT_EQ(group[kTraceMax], c.max) << c.name;
        EXPECT_EQ(group[kTraceAvg], c.avg) << c.name;
    }
}

// Storing the defaults writes exactly 87 keys. Then single values are altered, removed or made
// malformed to see how LoadTraceColours reacts to each.
TEST(TraceColours, LoadMapsValuesByNameAndSkipsBadOnes) {
    QTemporaryDir dir;
    QSettings settings(dir.filePath("colours.ini"), QSettings::IniFormat);
    TraceColourTable stored = DefaultTraceColours();
    StoreTraceColours(settings, stored);
    EXPECT_TRUE(TraceColourKeyExists(settings));
    EXPECT_EQ(settings.allKeys().size(), 87);

    settings.setValue("2.7.1/Color/ColorCorriente2", 123456);
    // 0xFFFFFFFF still fits 32 bits and is accepted as a colour. 4294967296, one more than that,
    // is rejected, and so are -5 and the text.
    settings.setValue("2.7.1/Color/ColorFCresta1", 0xFFFFFFFFu);
    settings.remove("2.7.1/Color/ColorPlt0");
    settings.setValue("2.7.1/Color/ColorPF0", "not a colour");
    settings.setValue("2.7.1/Color/ColorDPF0", -5);
    settings.setValue("2.7.1/Color/ColorCosPhi0", 4294967296LL);

    // The zero-filled table is preset with 7, 8 and 9, so a rejected value shows up as an entry
    // left at its preset. The removed Plt key likewise leaves its entry at 0.
    TraceColourTable loaded{};
    loaded[GroupNamed("PF")][kTraceMin] = 7;
    loaded[GroupNamed("DPF")][kTraceMin] = 8;
    loaded[GroupNamed("CosPhi")][kTraceMin] = 9;
    LoadTraceColours(settings, loaded);
    EXPECT_EQ(loaded[GroupNamed("Corriente")][kTraceAvg], 123456u);
    EXPECT_EQ(loaded[GroupNamed("FCresta")][kTraceMax], 0xFFFFFFFFu);
    EXPECT_EQ(loaded[GroupNamed("Tension")], stored[GroupNamed("Tension")]);
    EXPECT_EQ(loaded[GroupNamed("EventProf")], stored[GroupNamed("EventProf")]);
    // A missing or malformed value leaves its entry as it was.
    EXPECT_EQ(loaded[GroupNamed("Plt")][kTraceMin], 0u);
    EXPECT_EQ(loaded[GroupNamed("PF")][kTraceMin], 7u);
    EXPECT_EQ(loaded[GroupNamed("DPF")][kTraceMin], 8u);
    EXPECT_EQ(loaded[GroupNamed("CosPhi")][kTraceMin], 9u);
}

// A file holding only unrelated keys under the same version prefix has no colour key.
TEST(TraceColours, NoKeyWithoutColours) {
    QTemporaryDir dir;
    QSettings settings(dir.filePath("empty.ini"), QSettings::IniFormat);
    settings.setValue("2.7.1/Puerto Serie", 2);
    EXPECT_FALSE(TraceColourKeyExists(settings));
}

} // namespace
} // namespace senvora
