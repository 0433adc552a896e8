/*
 * Tests UpdateFrequencyUnbalanceControls, which sets each box's enabled and checked state from how
 * many records of its kind there are. It also tests FrequencyUnbalanceCode, which maps a box to
 * its record tag.
 */
#include "charts/frequency_unbalance_controls.h"
#include "model/record_tags.h"

#include <gtest/gtest.h>

namespace senvora {
namespace {

TEST(FrequencyUnbalanceControls, FrequencyOnlyDisablesAndUnchecksTheRest) {
    FrequencyUnbalanceControls c;
    FrequencyUnbalanceCounts n{};
    n[kBoxFrecuencia] = 12;
    UpdateFrequencyUnbalanceControls(c, n);
    EXPECT_TRUE(c.Box[kBoxFrecuencia].Enabled);
    EXPECT_TRUE(c.Box[kBoxFrecuencia].Checked);
    // The loop starts at 1 to leave out the frequency box, the only one with records here.
    for (int b = 1; b < kFrequencyUnbalanceBoxes; ++b)
        EXPECT_FALSE(c.Box[b].Enabled) << b;
    EXPECT_FALSE(c.Box[kBoxDesequilibrio].Checked);
    EXPECT_FALSE(c.Box[kBoxUnbVpos].Checked);
    EXPECT_FALSE(c.Box[kBoxUnbApos].Checked);
}

TEST(FrequencyUnbalanceControls, NothingCheckedChecksTheUsualChoicesWithRecords) {
    FrequencyUnbalanceControls c;
    // Every box starts unchecked, so any check afterwards comes from the update. Only usual
    // choices that also have records get one; frequency and UnbVpos have no records.
    for (BoxState& b : c.Box)
        b.Checked = false;
    FrequencyUnbalanceCounts n{};
    n[kBoxDesequilibrio] = 3;
    n[kBoxUnbApos] = 3;
    n[kBoxUnbVneg] = 3; // not one of the usual choices
    UpdateFrequencyUnbalanceControls(c, n);
    EXPECT_FALSE(c.Box[kBoxFrecuencia].Checked);
    EXPECT_TRUE(c.Box[kBoxDesequilibrio].Checked);
    EXPECT_TRUE(c.Box[kBoxUnbApos].Checked);
    EXPECT_FALSE(c.Box[kBoxUnbVneg].Checked);
    EXPECT_FALSE(c.Box[kBoxUnbVpos].Checked);
}

TEST(FrequencyUnbalanceControls, ABoxOutsideTheUsualOnesKeepsItsCheckWithoutRecords) {
    FrequencyUnbalanceControls c;
    c.Box[kBoxUnbAzero].Checked = true;
    // With no records the box is disabled, yet its check is kept rather than cleared.
    UpdateFrequencyUnbalanceControls(c, FrequencyUnbalanceCounts{});
    EXPECT_TRUE(c.Box[kBoxUnbAzero].Checked);
    EXPECT_FALSE(c.Box[kBoxUnbAzero].Enabled);
    EXPECT_EQ(FrequencyUnbalanceCode(kBoxUnbAzero), tag::kSequenceZeroAmp);
    EXPECT_EQ(FrequencyUnbalanceCode(kBoxFrecuencia), tag::kFrecuencia);
}

} // namespace
} // namespace senvora
