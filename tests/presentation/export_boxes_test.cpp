/*
 * Tests PrepareExportBoxes, which turns per-type record counts and an instrument code into an
 * enabled and ticked state for each export box. It also tests the two release helpers that stop
 * the Events box and the quantity boxes from being ticked together. Quantity boxes sit below
 * kEventsBox and are found by caption through BoxNamed.
 */
#include "presentation/export_boxes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace senvora {
namespace {

// A linear search by caption; an unknown name records a test failure and returns 0, so the test
// goes on.
int BoxNamed(const char* name) {
    for (int i = 0; i < kExportBoxes; ++i) {
        if (std::strcmp(kExportBoxNames[i], name) == 0)
            return i;
    }
    ADD_FAILURE() << "no box " << name;
    return 0;
}

TEST(ExportBoxes, OnlyDipsAndSwellsOfferAndTickEventsAlone) {
    // Value-initialised, so every counter starts at zero.
    TypeCountArray counts{};
    counts[kCountD] = 3;
    counts[kCountP] = 1;
    // Only event counters are non-zero, so every quantity box is off, and the Events box is both
    // offered and ticked.
    const ExportBoxes boxes = PrepareExportBoxes(counts, '1');
    for (int i = 0; i < kEventsBox; ++i) {
        EXPECT_FALSE(boxes[i].enabled) << kExportBoxNames[i];
        EXPECT_FALSE(boxes[i].ticked) << kExportBoxNames[i];
    }
    EXPECT_TRUE(boxes[kEventsBox].enabled);
    EXPECT_TRUE(boxes[kEventsBox].ticked);
}

TEST(ExportBoxes, EventsOfferedButNotTickedBesideQuantities) {
    for (int eventCounter : {kCountD, kCountI, kCountP, kCountT, kCountR}) {
        TypeCountArray counts{};
        counts[eventCounter] = 1;
        // With frequency data alongside, each kind of event still offers the Events box, but the
        // tick goes to the quantity.
        counts[kCountF] = 10;
        const ExportBoxes boxes = PrepareExportBoxes(counts, 'F');
        EXPECT_TRUE(boxes[kEventsBox].enabled) << eventCounter;
        EXPECT_FALSE(boxes[kEventsBox].ticked) << eventCounter;
        EXPECT_TRUE(boxes[BoxNamed("Frequency")].ticked);
    }
    // No events at all: the box is neither offered nor ticked, and counters that no box
    // exports (rapid voltage changes, Pst1min) offer nothing.
    TypeCountArray counts{};
    counts[kCountS] = 4;
    counts[kCountk] = 4;
    const ExportBoxes boxes = PrepareExportBoxes(counts, 'F');
    // The Events box is included here too; nothing is offered or ticked.
    for (const ExportBox& box : boxes) {
        EXPECT_FALSE(box.enabled);
        EXPECT_FALSE(box.ticked);
    }
}

TEST(ExportBoxes, AmpsHarmonicsAreNotOfferedForKq6480Data) {
    TypeCountArray counts{};
    counts[kCountA] = 8;
    // For codes '1' and 't', the same kCountA count offers volts harmonics but withholds amps
    // harmonics.
    for (char code : {'1', 't'}) {
        const ExportBoxes boxes = PrepareExportBoxes(counts, code);
        EXPECT_TRUE(boxes[BoxNamed("Volts Harmonics")].enabled) << code;
        EXPECT_FALSE(boxes[BoxNamed("Amps Harmonics")].enabled) << code;
        EXPECT_FALSE(boxes[BoxNamed("Amps Harmonics")].ticked) << code;
    }
    const ExportBoxes boxes = PrepareExportBoxes(counts, 'F');
    EXPECT_TRUE(boxes[BoxNamed("Amps Harmonics")].enabled);
    EXPECT_TRUE(boxes[BoxNamed("Amps Harmonics")].ticked);
}

TEST(ExportBoxes, VoltageAndCurrentSidesFollowTheirOwnCounters) {
    TypeCountArray counts{};
    counts[kCountMV] = 2;
    counts[kCountmA] = 1;
    // Each side follows only its own counter: kCountMV drives Voltage and kCountmA drives DC
    // Current, and the other two stay off.
    const ExportBoxes boxes = PrepareExportBoxes(counts, 'F');
    EXPECT_TRUE(boxes[BoxNamed("Voltage")].ticked);
    EXPECT_FALSE(boxes[BoxNamed("Current")].enabled);
    EXPECT_TRUE(boxes[BoxNamed("DC Current")].ticked);
    EXPECT_FALSE(boxes[BoxNamed("DC Voltage")].enabled);
    counts = {};
    counts[kCountMA] = 1;
    counts[kCountmV] = 1;
    const ExportBoxes other = PrepareExportBoxes(counts, 'F');
    EXPECT_TRUE(other[BoxNamed("Current")].ticked);
    EXPECT_TRUE(other[BoxNamed("DC Voltage")].ticked);
    EXPECT_FALSE(other[BoxNamed("Voltage")].enabled);
}

TEST(ExportBoxes, EventsAndQuantitiesExcludeEachOther) {
    TypeCountArray counts{};
    counts[kCountMV] = 1;
    counts[kCountF] = 1;
    counts[kCountD] = 1;
    ExportBoxes boxes = PrepareExportBoxes(counts, 'F');
    const int voltage = BoxNamed("Voltage");
    const int frequency = BoxNamed("Frequency");

    // The release helper runs after the tick has been set, so it reacts to the box's new state.
    boxes[kEventsBox].ticked = true; // the user ticks Events
    ReleaseOnEventsBox(boxes);
    for (int i = 0; i < kEventsBox; ++i)
        EXPECT_FALSE(boxes[i].ticked) << kExportBoxNames[i];
    EXPECT_TRUE(boxes[kEventsBox].ticked);

    boxes[frequency].ticked = true; // the user ticks a quantity
    // The tick on a quantity clears Events. Voltage, which Events had cleared earlier, stays
    // unticked.
    ReleaseOnQuantityBox(boxes);
    EXPECT_FALSE(boxes[kEventsBox].ticked);
    EXPECT_TRUE(boxes[frequency].ticked);
    EXPECT_FALSE(boxes[voltage].ticked);

    // Unticking Events, or unticking the last quantity, touches nothing else.
    boxes[kEventsBox].ticked = false;
    // Events is unticked, so nothing else is released.
    ReleaseOnEventsBox(boxes);
    EXPECT_TRUE(boxes[frequency].ticked);
    boxes[frequency].ticked = false;
    boxes[kEventsBox].ticked = true;
    // No quantity is ticked, so Events keeps its tick.
    ReleaseOnQuantityBox(boxes);
    EXPECT_TRUE(boxes[kEventsBox].ticked);
}

} // namespace
} // namespace senvora
