/*
 * Gathers the steps shared by the trend strip builders. ResetStrip starts a build by clearing the
 * chart and setting up its value axes. After the series are added, FitTimeStrip sets the time
 * window and scales the axes the panel leaves free, and AddStripGaps lays the gap rectangles over
 * the scaled data. The per-strip fixed flags are read from the panel's RightAxisFixed and
 * LeftAxisFixed, indexed by strip.
 */
#include "charts/widgets/strip_setup.h"

#include "charts/widgets/graficos_panel.h"
#include "charts/widgets/series.h"
#include "charts/widgets/strip_labels.h"
#include "charts/widgets/strip_titles.h"

#include <qcustomplot.h>

namespace senvora {

namespace {

// Every look shows the axis. kBare hides the grid, and only kGridAndLabels shows tick labels.
void SetLook(QCPAxis* axis, AxisLook look) {
    axis->setVisible(true);
    axis->grid()->setVisible(look != AxisLook::kBare);
    axis->setLabel(QStringLiteral(" "));
    axis->setTickLabels(look == AxisLook::kGridAndLabels);
}

} // namespace

bool StripUsable(const StripContext& context, int index, int count) {
    return index >= 0 && index < count && context.Records != nullptr && context.View != nullptr &&
           context.Panel != nullptr;
}

void ResetStrip(QCustomPlot& chart, AxisLook left, AxisLook right) {
    ClearChart(chart);
    StripTitles::Fit(chart);
    SetLook(chart.yAxis, left);
    SetLook(chart.yAxis2, right);
}

void ScaleUnfixedAxes(QCustomPlot& chart, const GraficosPanel& panel, int strip) {
    const auto s = static_cast<std::size_t>(strip);
    // ScaleBothAxes is passed the right axis's flag first and the left's second. A nonzero fixed
    // flag keeps that axis unscaled.
    ScaleBothAxes(chart, !panel.RightAxisFixed[s], !panel.LeftAxisFixed[s]);
}

void FitTimeStrip(QCustomPlot& chart, const GraficosPanel& panel, int strip, DateTime from,
                  DateTime to) {
    SetTimeAxisRange(chart, from, to);
    ScaleUnfixedAxes(chart, panel, strip);
}

void AddStripGaps(QCustomPlot& chart, const StripContext& context, std::vector<Interrupcion>&& gaps,
                  bool left, bool right, int strip) {
    const GraficosPanel& panel = *context.Panel;
    const auto s = static_cast<std::size_t>(strip);
    // With both sides in use, the rectangles cover both axes. With only the left in use, they go
    // on axis 1 with the right's fixed flag, and the right-only case mirrors this. With neither,
    // `gaps` is dropped, but the marks are still placed.
    if (left && right)
        AddGapShapes(chart, context, std::move(gaps));
    else if (left)
        AddGapShapesOnAxis(chart, context, std::move(gaps), 1, panel.RightAxisFixed[s] != 0);
    else if (right)
        AddGapShapesOnAxis(chart, context, std::move(gaps), 0, panel.LeftAxisFixed[s] != 0);
    // The gap labels stand at the top of the data, where the plot's edge would cut them.
    PlaceMarksTogether(chart);
}

} // namespace senvora
