#pragma once
// The series routines the trend builders share: each adds its series after those already on
// the chart and consumes the reduced list it is given. Axis 0 is the left, 1 the right one.

#include "charts/reduction.h"
#include "charts/widgets/strip_context.h"
#include "model/records.h"

#include <utility>
#include <vector>

namespace senvora {

using ColourPair = std::pair<ColourRef, ColourRef>;

// Stairs of a reduced trend's minima, maxima and averages, titled title + " " + Min/Max/Avg,
// each shown as its switch says. `closing` is how long the last value holds after the last point.
void AddMinMaxAvgSeries(QCustomPlot& chart, const StripContext& context,
                        const ColourTriple& colours, std::vector<TrendPoint>&& list, int axis,
                        const QString& title, DateTime closing = 0);
// The maximum stair of a reduced trend, titled title + " " + Max.
void AddMaxSeries(QCustomPlot& chart, const StripContext& context, const ColourTriple& colours,
                  std::vector<TrendPoint>&& list, int axis, const QString& title,
                  DateTime closing = 0);
void AddUnbalanceSeries(QCustomPlot& chart, const StripContext& context,
                        const ColourTriple& colours, std::vector<Desequilibrio>&& list, int axis,
                        const QString& title, DateTime closing = 0);
// One stair of a trend's values (its Max), always shown.
void AddSingleValueSeries(QCustomPlot& chart, ColourRef colour, std::vector<TrendPoint>&& list,
                          int axis, const QString& title, DateTime closing = 0);

// How many columns a builder thins a long series to: two per pixel of the chart's width (one
// per device pixel on a double-density screen), whatever the recording's length.
int ChartColumns(const QCustomPlot& chart);

// Down triangles for dips, up triangles for swells, with their values as marks.
void AddDipSwellMarkers(QCustomPlot& chart, const StripContext& context, ColourPair colours,
                        std::vector<Dip>&& list, bool marks_visible);
// Crosses with their values; the diagonal-cross series stays empty.
void AddRapidChangeMarkers(QCustomPlot& chart, const StripContext& context, ColourPair colours,
                           std::vector<VRT>&& list);
// Blue diamonds at the lowest value of the chart's series (0 when none has points).
void AddTransientMarkers(QCustomPlot& chart, const StripContext& context,
                         std::vector<Transitorio>&& list);
// Rectangles over the full height of the data, silver for interruptions and white for
// periods without measurements, each labelled with its duration.
void AddGapShapes(QCustomPlot& chart, const StripContext& context,
                  std::vector<Interrupcion>&& list);
// The same on an axis that carries no series: the rectangles fit the range of the other
// (data) axis, which the free axis takes unless the user fixed it.
void AddGapShapesOnAxis(QCustomPlot& chart, const StripContext& context,
                        std::vector<Interrupcion>&& list, int axis, bool axis_fixed);

// The label of a gap: "45m:5s" under an hour, the long time of the duration from an hour on,
// led by its days from a day on.
QString GapLabel(DateTime duration, const QLocale& locale);

// The time axis's label pattern and tick step for the window width.
void SetTimeAxisFormat(QCustomPlot& chart, DateTime width);
// The time axis over the window [from, to], widened around a window of one time stamp, and
// labelled for the span it shows. Called once the series are on the chart: an end where one of
// them draws a marker moves out by the marker's half.
void SetTimeAxisRange(QCustomPlot& chart, DateTime from, DateTime to);

} // namespace senvora
