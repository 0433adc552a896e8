#pragma once
// The set-up every trend strip builder starts and ends with: the chart cleared and its value
// axes readied, then the time window set, the free axes scaled and the gap rectangles placed.

#include "charts/widgets/strip_context.h"
#include "model/records.h"

#include <vector>

namespace senvora {

// How a value axis starts out; every look shows the axis with a blank title, which keeps the
// plot areas of stacked strips aligned.
enum class AxisLook { kBare, kGrid, kGridAndLabels };

// Whether the context holds what a trend builder reads and `index` (its channel or strip) lies
// in [0, count).
bool StripUsable(const StripContext& context, int index, int count);

// Clears the chart's series and sets its left and right value axes to the looks given; their
// titles are fitted to the plot's height from then on.
void ResetStrip(QCustomPlot& chart, AxisLook left, AxisLook right);

// Scales the value axes of strip `strip` that its panel does not hold fixed.
void ScaleUnfixedAxes(QCustomPlot& chart, const GraficosPanel& panel, int strip);

// The time axis over [from, to], then the free value axes fitted to the series.
void FitTimeStrip(QCustomPlot& chart, const GraficosPanel& panel, int strip, DateTime from,
                  DateTime to);

// Gap rectangles on the axes in use: over both when both carry series, else on the free axis
// fitted to the one that does; none when neither does. Call after the scaling, so that the
// rectangles fit the data instead of stretching it. Their labels, and the marks of the series
// added before them, are placed together inside the plot. `context.Panel` must be set.
void AddStripGaps(QCustomPlot& chart, const StripContext& context, std::vector<Interrupcion>&& gaps,
                  bool left, bool right, int strip);

} // namespace senvora
