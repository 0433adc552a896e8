/*
 * Four voltages around 230 V are summarised into a histogram, and the test checks its bars, titles
 * and count axis. It then paints the chart without antialiasing and reads pixels to see that the
 * bar's colour fills its own bin and nothing beside or above it. Finally it builds the chart again
 * from no values at all.
 */
#include "charts/widgets/chart_registry.h"
#include "charts/widgets/statistics_chart.h"

#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <cmath>

namespace senvora {
namespace {

// Building twice on the same chart still leaves exactly one plottable, so each build removes what
// the one before it added.
TEST(StatisticsChart, BarsAtTheBinCentresPaintedYellowAndCleanedOnRedraw) {
    const StatisticsSummary summary = SummariseStatistics({225, 230, 230, 235}, 230);
    QCustomPlot chart;
    chart.resize(500, 300);
    BuildStatisticsHistogram(chart, summary, "L1", "Volts Average");
    BuildStatisticsHistogram(chart, summary, "L1", "Volts Average");
    ASSERT_EQ(chart.plottableCount(), 1);
    auto* bars = qobject_cast<QCPBars*>(chart.plottable(0));
    ASSERT_NE(bars, nullptr);
    EXPECT_DOUBLE_EQ(bars->width(), 0.5);
    // The bins are 0.5 V wide. Index 10 is keyed 230.25, the centre of [230, 230.5), and holds
    // both 230 V readings.
    ASSERT_EQ(bars->data()->size(), 21);
    EXPECT_DOUBLE_EQ((bars->data()->constBegin() + 10)->key, 230.25);
    EXPECT_DOUBLE_EQ((bars->data()->constBegin() + 10)->value, 2);
    EXPECT_EQ(chart.yAxis->label().toStdString(), "L1");
    EXPECT_EQ(chart.xAxis->label().toStdString(), "Volts Average");
    // The tallest bar counts 2, and the count axis reaches 3 above it.
    EXPECT_DOUBLE_EQ(chart.yAxis->range().upper, 3);

    // The bar of 230 V covers [230, 230.5) up to a count of 2: yellow inside, not beside it.
    chart.setNotAntialiasedElements(QCP::aeAll);
    chart.show();
    chart.replot();
    const QImage image = chart.toPixmap(500, 300).toImage();
    const int y = static_cast<int>(chart.yAxis->coordToPixel(1));
    // 0x00FFFF reads as yellow, so ToQColor takes blue from the high byte.
    const QColor yellow = ToQColor(0x00FFFF);
    EXPECT_EQ(image.pixelColor(static_cast<int>(chart.xAxis->coordToPixel(230.25)), y), yellow);
    // 229.75 falls in the empty bin below 230, so no yellow is painted there.
    EXPECT_NE(image.pixelColor(static_cast<int>(chart.xAxis->coordToPixel(229.75)), y), yellow);
    const int above = static_cast<int>(chart.yAxis->coordToPixel(2.5));
    EXPECT_NE(image.pixelColor(static_cast<int>(chart.xAxis->coordToPixel(230.25)), above), yellow);
    // Counts are whole numbers, so every tick on the count axis must be one too.
    for (double t : chart.yAxis->tickVector())
        EXPECT_DOUBLE_EQ(t, std::round(t));

    // No value: the chart is left empty.
    BuildStatisticsHistogram(chart, SummariseStatistics({}, 230), "L1", "Volts Average");
    // An empty summary leaves no plottable, not even an empty bar set.
    EXPECT_EQ(chart.plottableCount(), 0);
}

} // namespace
} // namespace senvora
