/*
 * Maps each Voltage-and-Amps quantity to its record code and unit row, and derives the page's
 * button states from per-code record counts; SelectedQuantity then reads the states
 * UpdateVoltageAmpsControls leaves.
 */
#include "charts/voltage_amps_controls.h"

#include "model/record_tags.h"

namespace senvora {

QuantitySource SourceOf(VoltageAmpsQuantity quantity) {
    switch (quantity) {
    case kNormalPeriod:
        return {tag::kMedida, 0};
    case kPeakValues:
        return {tag::kMedidaPeak, 1};
    case kHalfCycle:
        return {tag::kMedidaHalfCycle, 2};
    case kDcValues:
        return {tag::kMedidaDC, 3};
    case kFundamental:
        return {tag::kMedidaFund, 4};
    }
    // Reached only for a value outside the enum's five.
    return {tag::kMedida, 0};
}

void UpdateVoltageAmpsControls(VoltageAmpsControls& controls, const VoltageAmpsCounts& n) {
    // Indexed in enum order: normal, half-cycle, peak, DC, fundamental.
    const std::array<bool, kVoltageAmpsQuantities> available{
        n.MV != 0 || n.MA != 0, n.GV != 0 || n.GA != 0, n.QV != 0 || n.QA != 0,
        n.mV != 0 || n.mA != 0, n.dV != 0 || n.dA != 0};
    bool any_checked = false;
    for (int q = 0; q < kVoltageAmpsQuantities; ++q) {
        controls.Quantity[q].Enabled = available[q];
        any_checked = any_checked || (controls.Quantity[q].Checked && available[q]);
    }
    if (!any_checked) {
        // The radio group: checking one unchecks the others.
        int pick = kFundamental;
        // Preference runs normal, half-cycle, peak, DC; Fundamental is the pick when none of these
        // has records (only Q records: Peak gets checked).
        for (int q : {kNormalPeriod, kHalfCycle, kPeakValues, kDcValues}) {
            if (available[q]) {
                pick = q;
                break;
            }
        }
        for (int q = 0; q < kVoltageAmpsQuantities; ++q)
            controls.Quantity[q].Checked = q == pick;
    }
    controls.CrestFactor.Enabled = n.JV != 0 || n.JA != 0;
    if (!controls.CrestFactor.Enabled)
        controls.CrestFactor.Checked = false;
    // With nothing available the Fundamental pick is unchecked here again, so no button stays
    // checked and SelectedQuantity falls back to Peak.
    for (int q : {kDcValues, kFundamental})
        if (!available[q])
            controls.Quantity[q].Checked = false;
}

VoltageAmpsQuantity SelectedQuantity(const VoltageAmpsControls& controls) {
    for (int q : {kDcValues, kFundamental, kNormalPeriod, kHalfCycle, kPeakValues})
        if (controls.Quantity[q].Checked && controls.Quantity[q].Enabled)
            return static_cast<VoltageAmpsQuantity>(q);
    return kPeakValues;
}

} // namespace senvora
