#pragma once
// The look every strip chart is given when it is made, and the binding of its mouse events to
// its panel.

class QCustomPlot;
class QFont;

namespace senvora {

class GraficosPanel;

// Axes with our own tickers and 7-point fonts, dotted grids, left and right margins of the
// same width on every strip so that the time axes line up, a frame around the plotting
// rectangle, the legend hidden in its row above the plot, and the toolkit's own zoom and
// panning off.
void StyleStripChart(QCustomPlot& chart);

// The mouse press, move, release and axis click of the chart go to the panel's handlers.
void BindStripEvents(GraficosPanel& panel, QCustomPlot& chart);
// Binds (on) or unbinds (off) only the mouse move and release: a chart without a time axis
// has no read-out and no zoom.
void BindStripTracking(GraficosPanel& panel, QCustomPlot& chart, bool on);

// The font of the strips' labels (Liberation Sans stands in for Arial), in points.
QFont StripFont(int points);

} // namespace senvora
