#include "charts/widgets/fast_voltage_changes_chart.h"

#include "charts/display_step.h"
#include "charts/widgets/chart_registry.h"
#include "charts/widgets/count_axis.h"
#include "charts/widgets/series.h"

#include <qcustomplot.h>

#include <algorithm>

namespace senvora {

namespace {

constexpr ColourRef kGreen = 0x008000;
constexpr ColourRef kRed = 0x0000FF;

void AddCountLine(QCustomPlot& chart, const std::vector<CountPoint>& points, ColourRef colour) {
    ChartGraph* line = ChartRegistry::Of(chart).AddGraph(SeriesKind::kLine, chart.yAxis).Graph;
    line->setLineStyle(QCPGraph::lsStepLeft);
    line->setPen(QPen(ToQColor(colour), 2));
    QVector<QCPGraphData> data;
    data.reserve(static_cast<qsizetype>(points.size()));
    for (const CountPoint& p : points)
        data.push_back({p.Time, static_cast<double>(p.Count)});
    line->SetPoints(data, true);
}

void AddBars(QCustomPlot& chart, const std::vector<DateTime>& times, ColourRef colour,
             DateTime span) {
    auto* bars = new QCPBars(chart.xAxis, chart.yAxis);
    const QColor c = ToQColor(colour);
    bars->setBrush(c);
    bars->setPen(QPen(c));
    // A fifth of the room each bar would have if the bars shared the window evenly.
    bars->setWidth(0.2 * span / static_cast<double>(std::max<std::size_t>(times.size(), 1)));
    QVector<double> keys(times.begin(), times.end());
    bars->setData(keys, QVector<double>(keys.size(), 1.0), true);
}

} // namespace

void BuildFastVoltageChangesSeries(QCustomPlot& chart, const FastVoltageChanges& changes,
                                   DateTime from, DateTime to) {
    ClearChart(chart);
    chart.clearPlottables(); // the bars are not registry series
    chart.legend->setVisible(false);
    // The time axis fits the changes, so the bars share the changes' span (the shown window's
    // when all fall at one time).
    DateTime first = 0;
    DateTime last = 0;
    bool any = false;
    for (const auto* line : {&changes.CountedLine, &changes.LargeLine})
        for (const CountPoint& p : *line) {
            first = any ? std::min(first, p.Time) : p.Time;
            last = any ? std::max(last, p.Time) : p.Time;
            any = true;
        }
    const TimeSpan window = ShownTimeSpan(from, to);
    const DateTime shown = window.Upper - window.Lower;
    const DateTime span = last > first ? last - first : shown > 0 ? shown : kOneMinute;
    AddCountLine(chart, changes.CountedLine, kGreen);
    AddCountLine(chart, changes.LargeLine, kRed);
    AddBars(chart, changes.CountedBars, kGreen, span);
    AddBars(chart, changes.LargeBars, kRed, span);
    UseWholeNumberTicks(*chart.yAxis);
    SetTimeAxisFormat(chart, to - from);
    if (changes.CountedLine.empty() && changes.LargeLine.empty())
        return;
    // Fitted to the data, the bars whole, and the counts from nothing with room above.
    chart.rescaleAxes();
    double half_bar = 0;
    for (int i = 2; i < 4; ++i)
        if (auto* bars = qobject_cast<QCPBars*>(chart.plottable(i)); bars && bars->dataCount() > 0)
            half_bar = std::max(half_bar, bars->width() / 2);
    const QCPRange keys = chart.xAxis->range();
    // Labelled for the span the changes take, which may be far narrower than the window.
    SetTimeAxisRange(chart, keys.lower - half_bar, keys.upper + half_bar);
    chart.yAxis->setRange(0, chart.yAxis->range().upper + 1);
}

} // namespace senvora
