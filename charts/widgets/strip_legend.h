#pragma once
// Every chart's legend (a strip's or a page's single chart, on the screen and on paper) stands
// in a row of its own above the plotting rectangle, centred, where it covers no trace, no value
// label and no tick label. At every layout its entries wrap onto as many rows as the chart's
// width asks; the row takes no room while the legend is hidden or empty.

class QCustomPlot;

namespace senvora {

// Moves the chart's legend into its row above the plotting rectangle; nothing when it is there.
void PlaceLegendAbove(QCustomPlot& chart);

// The height of the legend's row when the chart is `width` pixels wide; 0 while no legend is
// shown there. The legend is wrapped to that width until the chart's next layout wraps it to
// its own.
int LegendRoom(QCustomPlot& chart, int width);

} // namespace senvora
