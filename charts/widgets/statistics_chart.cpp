/*
 * Builds a histogram on a chart by clearing it and titling both axes with whole-number count
 * ticks, then, when bins exist, adding one bar per bin and fitting both ranges around them.
 */
#include "charts/widgets/statistics_chart.h"

#include "charts/widgets/chart_registry.h"
#include "charts/widgets/count_axis.h"

#include <qcustomplot.h>

#include <algorithm>

namespace senvora {

namespace {
constexpr ColourRef kBarColour = 0x00FFFF; // yellow
} // namespace

void BuildStatisticsHistogram(QCustomPlot& chart, const StatisticsSummary& summary,
                              const QString& left_title, const QString& bottom_title) {
    ClearChart(chart);
    chart.clearPlottables(); // the bars are not registry series
    chart.legend->setVisible(false);
    chart.setInteractions(QCP::Interactions());
    chart.yAxis->setLabel(left_title);
    chart.xAxis->setLabel(bottom_title);
    UseWholeNumberTicks(*chart.yAxis);
    // With no bins, the chart keeps its titles and cleared state, and its axis ranges are left as
    // they were.
    if (summary.Bars.empty())
        return;

    auto* bars = new QCPBars(chart.xAxis, chart.yAxis);
    const QColor colour = ToQColor(kBarColour);
    bars->setBrush(colour);
    bars->setPen(QPen(colour.darker(150)));
    bars->setWidth(summary.Width);
    QVector<double> keys;
    QVector<double> values;
    keys.reserve(static_cast<qsizetype>(summary.Bars.size()));
    values.reserve(static_cast<qsizetype>(summary.Bars.size()));
    int highest = 0;
    for (const StatisticsBin& bar : summary.Bars) {
        keys.push_back(bar.X);
        values.push_back(bar.Count);
        highest = std::max(highest, bar.Count);
    }
    // The true flag declares the keys already sorted, so the bins must come in ascending X.
    bars->setData(keys, values, true);
    const double w = summary.Width;
    // One bin width of room on each side: bins at 10 and 30 with width 5 give a range of 5 to 35.
    chart.xAxis->setRange(summary.Bars.front().X - w, summary.Bars.back().X + w);
    // Leaves one count above the tallest bar, so a highest count of 7 gives a range of 0 to 8.
    chart.yAxis->setRange(0, highest + 1);
}

} // namespace senvora
