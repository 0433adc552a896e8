#pragma once
// The read-out's label on a strip: the marker's text in a white frame and a black arrow from the
// point under the cursor to the frame, placed anew at every layout of the chart (readout_place.h
// says where). Both are items of the chart, found by name; they go when the marker goes.

class QCPItemLine;
class QCPItemText;
class QCustomPlot;

namespace senvora {

class ChartGraph;

// Shows the text of the marker's first point (its mark text) as the read-out's label.
void ShowReadoutLabel(ChartGraph& marker);

// The read-out's label and arrow on a chart; null while it shows none.
QCPItemText* ReadoutLabelOf(const QCustomPlot& chart);
QCPItemLine* ReadoutArrowOf(const QCustomPlot& chart);

} // namespace senvora
