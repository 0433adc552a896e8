#pragma once
// The Frequency/Unbalance page: strip 0 (mode 0) shows frequency on the left and the
// negative-sequence unbalance percentages on the right; strip 1 (mode 1) the voltage sequence
// components on the right and the current ones on the left.

#include "charts/frequency_unbalance_controls.h"
#include "charts/widgets/strip_context.h"
#include "platform/datetime.h"

#include <array>

class QCustomPlot;

namespace senvora {

// The series take their words from the context.
struct FrequencyUnbalanceStyle {
    // Trace colours in box order.
    std::array<ColourTriple, kFrequencyUnbalanceBoxes> Colours{};
};

// `context.Panel` is the page's panel (its strips 0 and 1 hold the fixed-axis flags);
// `controls` as UpdateFrequencyUnbalanceControls left them.
void BuildFrequencyUnbalanceStrip(QCustomPlot& chart, const StripContext& context,
                                  const FrequencyUnbalanceStyle& style,
                                  const FrequencyUnbalanceControls& controls,
                                  const FrequencyUnbalanceCounts& counts, int mode, DateTime from,
                                  DateTime to);

} // namespace senvora
