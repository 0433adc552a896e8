#pragma once
// Replots of charts that may lie on a page behind another: a chart on screen is replotted once
// the event loop comes round, one that is not on screen when it is next shown, so a redraw of
// every page draws only what can be seen.

class QCustomPlot;

namespace senvora {

void ReplotWhenVisible(QCustomPlot& chart);

} // namespace senvora
