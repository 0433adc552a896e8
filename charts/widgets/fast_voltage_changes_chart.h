#pragma once
// The Fast voltage changes page: a bar at each counted rapid change and the two running
// counts of the preceding 24 hours as stair lines.

#include "charts/fast_voltage_changes.h"

class QCustomPlot;

namespace senvora {

// Series in this order: the count of all counted changes (green stairs), the count of the
// large ones (red stairs), bars of the counted changes up to 11.5 (green), bars of the large
// ones (red). The axes scale to the data.
void BuildFastVoltageChangesSeries(QCustomPlot& chart, const FastVoltageChanges& changes,
                                   DateTime from, DateTime to);

} // namespace senvora
