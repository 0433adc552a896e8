#pragma once
// The Voltage and Amps strip of one channel (0 to 3 voltage, 4 to 7 current): the minimum,
// maximum and average trend of the selected quantity, optionally the crest factor on the
// right axis, and the channel's event markers and gaps.

#include "charts/voltage_amps_controls.h"
#include "charts/widgets/strip_context.h"
#include "platform/datetime.h"

class QCustomPlot;

namespace senvora {

// `controls` as UpdateVoltageAmpsControls left them; `context.Panel` is panel 0.
void BuildVoltageAmpsStrip(QCustomPlot& chart, const StripContext& context,
                           const VoltageAmpsControls& controls, const VoltageAmpsCounts& counts,
                           int channel, DateTime from, DateTime to, bool legend);

} // namespace senvora
