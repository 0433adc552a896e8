/*
 * Maps each quantity box to its record code and adjusts each box's enabled and checked state to a
 * data set's record counts.
 */
#include "charts/frequency_unbalance_controls.h"

#include "model/record_tags.h"

namespace senvora {

char FrequencyUnbalanceCode(int box) {
    static constexpr char kCodes[kFrequencyUnbalanceBoxes] = {
        tag::kFrecuencia,      tag::kDesequilibrio,   tag::kDesequilibrioAneg,
        tag::kSequencePosVolt, tag::kSequenceNegVolt, tag::kSequenceZeroVolt,
        tag::kSequencePosAmp,  tag::kSequenceNegAmp,  tag::kSequenceZeroAmp};
    // A box outside the nine yields '\0'.
    return box >= 0 && box < kFrequencyUnbalanceBoxes ? kCodes[box] : '\0';
}

void UpdateFrequencyUnbalanceControls(FrequencyUnbalanceControls& controls,
                                      const FrequencyUnbalanceCounts& counts) {
    for (int b = 0; b < kFrequencyUnbalanceBoxes; ++b)
        controls.Box[b].Enabled = counts[b] != 0;
    // Only these three boxes lose their check for lack of records; the others stay checked even
    // while disabled.
    for (int b : {kBoxDesequilibrio, kBoxUnbVpos, kBoxUnbApos})
        if (counts[b] == 0)
            controls.Box[b].Checked = false;
    bool any = false;
    for (const BoxState& box : controls.Box)
        any = any || box.Checked;
    // A box that is still checked prevents this reset. With none checked, each of the four usual
    // choices is checked exactly when it has records.
    if (!any)
        for (int b : {kBoxFrecuencia, kBoxDesequilibrio, kBoxUnbVpos, kBoxUnbApos})
            controls.Box[b].Checked = counts[b] != 0;
}

} // namespace senvora
