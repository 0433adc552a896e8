#pragma once
// The Voltage and Amps page's quantity buttons and crest-factor box as the chart builder
// decides them from the data set's type counts: which are enabled, which is checked. The data
// window copies them from and back to its controls.

#include <array>
#include <cstdint>

namespace senvora {

enum VoltageAmpsQuantity : int {
    kNormalPeriod = 0, // 'M'
    kHalfCycle = 1,    // 'G'
    kPeakValues = 2,   // 'Q'
    kDcValues = 3,     // 'm'
    kFundamental = 4,  // 'd'
};
constexpr int kVoltageAmpsQuantities = 5;

struct ControlState {
    bool Enabled = false;
    bool Checked = false;
    bool operator==(const ControlState&) const = default;
};

struct VoltageAmpsControls {
    std::array<ControlState, kVoltageAmpsQuantities> Quantity{};
    ControlState CrestFactor;
    bool operator==(const VoltageAmpsControls&) const = default;
};

// Records per code, voltage and current channels apart.
struct VoltageAmpsCounts {
    std::int32_t MV = 0, MA = 0;
    std::int32_t GV = 0, GA = 0;
    std::int32_t QV = 0, QA = 0;
    std::int32_t mV = 0, mA = 0;
    std::int32_t dV = 0, dA = 0;
    std::int32_t JV = 0, JA = 0;
};

// The record code of a quantity and its row of unit exponents in panel 0.
struct QuantitySource {
    char Code;
    int Row;
};
QuantitySource SourceOf(VoltageAmpsQuantity quantity);

// Enables each button that has records, checks the first available quantity when none is
// checked (a checked button that is disabled counts as none), and unchecks and disables the
// crest factor, DC and Fundamental when they have no records.
void UpdateVoltageAmpsControls(VoltageAmpsControls& controls, const VoltageAmpsCounts& counts);

// The quantity the strips draw: the checked and enabled one; Peak when none is.
VoltageAmpsQuantity SelectedQuantity(const VoltageAmpsControls& controls);

} // namespace senvora
