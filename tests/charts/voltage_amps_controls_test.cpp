/*
 * Tests UpdateVoltageAmpsControls, which sets each quantity's and the crest factor's enabled and
 * checked states from the record counts. SelectedQuantity and SourceOf then read the chosen
 * quantity and its record source.
 */
#include "charts/voltage_amps_controls.h"
#include "model/record_tags.h"

#include <gtest/gtest.h>

namespace senvora {
namespace {

TEST(VoltageAmpsControls, TheFirstQuantityWithRecordsIsCheckedWhenNoneIs) {
    VoltageAmpsCounts peak_only;
    peak_only.QV = 5;
    VoltageAmpsControls c;
    c.Quantity[kNormalPeriod] = {true, true}; // checked, but the data set has no 'M'
    UpdateVoltageAmpsControls(c, peak_only);
    for (int q : {kNormalPeriod, kHalfCycle, kDcValues, kFundamental})
        EXPECT_EQ(c.Quantity[q], (ControlState{false, false})) << q;
    // The peak values, the only quantity with records, become enabled and are checked in place of
    // the one that lost its records.
    EXPECT_EQ(c.Quantity[kPeakValues], (ControlState{true, true}));
    EXPECT_EQ(SelectedQuantity(c), kPeakValues);
    EXPECT_EQ(SourceOf(kPeakValues).Code, tag::kMedidaPeak);
    EXPECT_EQ(SourceOf(kPeakValues).Row, 1);
}

TEST(VoltageAmpsControls, AChosenQuantityWithRecordsStays) {
    VoltageAmpsCounts n;
    // The checked kDcValues has records, so it keeps the selection, while normal period, though
    // enabled, stays unchecked.
    n.MV = n.GA = n.mV = n.JA = 1;
    VoltageAmpsControls c;
    c.Quantity[kDcValues].Checked = true;
    c.CrestFactor.Checked = true;
    UpdateVoltageAmpsControls(c, n);
    EXPECT_EQ(SelectedQuantity(c), kDcValues);
    EXPECT_FALSE(c.Quantity[kNormalPeriod].Checked);
    EXPECT_TRUE(c.Quantity[kHalfCycle].Enabled);
    EXPECT_EQ(c.CrestFactor, (ControlState{true, true}));
}

TEST(VoltageAmpsControls, NoQuantityAtAllLeavesNothingCheckedAndNoCrestFactor) {
    VoltageAmpsControls c;
    c.CrestFactor.Checked = true;
    // With no records, every control is disabled and unchecked, and SelectedQuantity still falls
    // back to kPeakValues.
    UpdateVoltageAmpsControls(c, VoltageAmpsCounts{});
    for (const ControlState& q : c.Quantity)
        EXPECT_EQ(q, (ControlState{false, false}));
    EXPECT_EQ(c.CrestFactor, (ControlState{false, false}));
    EXPECT_EQ(SelectedQuantity(c), kPeakValues);
}

} // namespace
} // namespace senvora
