#pragma once
// The nine quantity boxes of the Frequency/Unbalance page: which are enabled and checked for
// the record counts of a data set, and which record code, strip and axis each one draws.

#include <array>
#include <cstdint>

namespace senvora {

enum FrequencyUnbalanceBox {
    kBoxFrecuencia,
    kBoxDesequilibrio,
    kBoxDesequilibrioAneg,
    kBoxUnbVpos,
    kBoxUnbVneg,
    kBoxUnbVzero,
    kBoxUnbApos,
    kBoxUnbAneg,
    kBoxUnbAzero,
    kFrequencyUnbalanceBoxes
};

struct BoxState {
    bool Enabled = true;
    bool Checked = false;
    bool operator==(const BoxState&) const = default;
};

struct FrequencyUnbalanceControls {
    // As the page is created: frequency, unbalance V neg %, V pos and A pos checked.
    std::array<BoxState, kFrequencyUnbalanceBoxes> Box{
        BoxState{true, true}, BoxState{true, true},  BoxState{true, false},
        BoxState{true, true}, BoxState{true, false}, BoxState{true, false},
        BoxState{true, true}, BoxState{true, false}, BoxState{true, false}};
    bool operator==(const FrequencyUnbalanceControls&) const = default;
};

// Record counts of the nine codes, in box order.
using FrequencyUnbalanceCounts = std::array<std::int64_t, kFrequencyUnbalanceBoxes>;

// The record code each box draws: 'F', 'U', 'x', 'Y', 'Z', 'X', 'y', 'z', '9'.
char FrequencyUnbalanceCode(int box);

// Boxes without records are disabled; the usual choices without records are unchecked; with
// nothing checked, each usual choice that has records is checked again.
void UpdateFrequencyUnbalanceControls(FrequencyUnbalanceControls& controls,
                                      const FrequencyUnbalanceCounts& counts);

} // namespace senvora
