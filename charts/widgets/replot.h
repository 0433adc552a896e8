#pragma once
// Replots of charts that may lie on a page behind another: a chart on screen is replotted once
// the event loop comes round, one that is not on screen when it is next shown, so a redraw of
// every page draws only what can be seen.

class QCustomPlot;

namespace senvora {

void ReplotWhenVisible(QCustomPlot& chart);

// Puts a new chart under these rules before anything resizes it, so that a hold covers the
// layout of a strip built for the first time too.
void FollowReplotRules(QCustomPlot& chart);

// While one is alive, the charts that ReplotWhenVisible has seen are not drawn at each change
// of their size, nor queued by ReplotWhenVisible: each is drawn once, when the last hold ends
// (or when next shown, if it is not on screen then). A page shown for the first time lays its
// strips out twice after building them, and a chart draws itself whenever it is resized: a
// year's strips were drawn three times before their first paint.
class ChartDrawingHold {
public:
    ChartDrawingHold();
    ~ChartDrawingHold();
    ChartDrawingHold(const ChartDrawingHold&) = delete;
    ChartDrawingHold& operator=(const ChartDrawingHold&) = delete;
};

} // namespace senvora
