#pragma once
// A strip's legend stands in a row of its own above the plotting rectangle, centred, where it
// covers no trace, no value label and no tick label. At every layout (on the screen and on
// paper) its entries wrap onto as many rows as the chart's width asks; the row takes no room
// while the legend is hidden or empty.

#include <Qt>

class QCustomPlot;

namespace senvora {

// Moves the chart's legend into its row above the plotting rectangle; nothing when it is there.
void PlaceLegendAbove(QCustomPlot& chart);

// Moves the chart's legend back inside the plotting rectangle at `alignment`, for a chart that
// is no strip.
void PlaceLegendInside(QCustomPlot& chart, Qt::Alignment alignment);

// The height of the legend's row when the chart is `width` pixels wide; 0 while no legend is
// shown there. The legend is wrapped to that width until the chart's next layout wraps it to
// its own.
int LegendRoom(QCustomPlot& chart, int width);

} // namespace senvora
