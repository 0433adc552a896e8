/*
 * Checks how counts of fast voltage changes become chart series. VRT records are gathered by
 * ChartRecords, counted over a window by CountFastVoltageChanges, and drawn by
 * BuildFastVoltageChangesSeries into two step graphs followed by two bar series. The tests read
 * the series back for order, colours and data, and rebuild the chart to see that the four
 * plottables are reused. They also render the chart to find each bar at the pixel where its axes
 * place it, including for a window of a single time stamp.
 */
#include "charts/widgets/axis_tickers.h"
#include "charts/widgets/chart_registry.h"
#include "charts/widgets/fast_voltage_changes_chart.h"

#include <QSet>
#include <gtest/gtest.h>
#include <qcustomplot.h>

namespace senvora {
namespace {

const DateTime kDay = EncodeDate(2024, 5, 6);

TEST(FastVoltageChangesChart, FourSeriesInOrderWithBarsAndStairs) {
    RecordList records;
    // A change of 12 at kDay + 0.25 and one of 8 at kDay + 0.75, which the chart reads as 06:00
    // and 18:00.
    for (auto [t, v] : {std::pair{kDay + 0.25, 12.0f}, std::pair{kDay + 0.75, 8.0f}}) {
        auto change = std::make_unique<VRT>();
        change->Time = t;
        change->Value = v;
        records.push_back(std::move(change));
    }
    const FastVoltageChanges changes =
        CountFastVoltageChanges(ChartRecords(records), kDay, kDay + 1);
    QCustomPlot chart;
    chart.resize(600, 300);
    BuildFastVoltageChangesSeries(chart, changes, kDay, kDay + 1);
    // Built twice on the same chart: the count staying at four shows that a rebuild refills the
    // series rather than adding more.
    BuildFastVoltageChangesSeries(chart, changes, kDay, kDay + 1);
    ASSERT_EQ(chart.plottableCount(), 4);
    auto* counted = qobject_cast<QCPGraph*>(chart.plottable(0));
    auto* large = qobject_cast<QCPGraph*>(chart.plottable(1));
    auto* counted_bars = qobject_cast<QCPBars*>(chart.plottable(2));
    auto* large_bars = qobject_cast<QCPBars*>(chart.plottable(3));
    ASSERT_TRUE(counted && large && counted_bars && large_bars);
    EXPECT_EQ(counted->pen().color(), ToQColor(0x008000));
    EXPECT_EQ(large->pen().color(), ToQColor(0x0000FF));
    EXPECT_EQ(counted->lineStyle(), QCPGraph::lsStepLeft);
    ASSERT_EQ(counted->data()->size(), 2);
    // The counted line steps up to 2 at its second point, a running total of both changes.
    EXPECT_DOUBLE_EQ((counted->data()->constBegin() + 1)->value, 2);
    ASSERT_EQ(large_bars->data()->size(), 1);
    // Only the 06:00 change of 12 is among the large bars; the counted bars begin at the 18:00
    // change of 8.
    EXPECT_DOUBLE_EQ(large_bars->data()->constBegin()->key, kDay + 0.25);
    EXPECT_DOUBLE_EQ(counted_bars->data()->constBegin()->key, kDay + 0.75);
    EXPECT_FALSE(chart.legend->visible());

    // The red bar stands at 06:00 up to a count of 1.
    chart.setNotAntialiasedElements(QCP::aeAll);
    chart.show();
    chart.replot();
    const QImage image = chart.toPixmap(600, 300).toImage();
    // Half a count up the bar's column lies inside a bar of height 1, so the pixel shows the bar's
    // colour.
    const int x = static_cast<int>(chart.xAxis->coordToPixel(kDay + 0.25));
    EXPECT_EQ(image.pixelColor(x, static_cast<int>(chart.yAxis->coordToPixel(0.5))),
              ToQColor(0x0000FF));
    // Counts are whole numbers, so every value tick must be an integer.
    for (double t : chart.yAxis->tickVector())
        EXPECT_DOUBLE_EQ(t, std::round(t));

    // A window without changes leaves the four series empty.
    BuildFastVoltageChangesSeries(chart, FastVoltageChanges{}, kDay, kDay + 1);
    ASSERT_EQ(chart.plottableCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(chart.plottable(i)->interface1D()->dataCount(), 0) << i;
}

// A window of one time stamp holding one change: the bar stands in the middle of the time axis,
// which is ticked at the step its labels are made for, each label apart.
TEST(FastVoltageChangesChart, OneChangeInAWindowOfOneTimeStamp) {
    const DateTime t = kDay + 0.5;
    RecordList records;
    auto change = std::make_unique<VRT>();
    change->Time = t;
    change->Value = 12;
    records.push_back(std::move(change));
    QCustomPlot chart;
    chart.resize(600, 300);
    chart.setNotAntialiasedElements(QCP::aeAll);
    // The count and the chart both take a window that starts and ends at t, so the axis gets no
    // width from the window itself.
    BuildFastVoltageChangesSeries(chart, CountFastVoltageChanges(ChartRecords(records), t, t), t,
                                  t);
    chart.replot();
    const QCPRange keys = chart.xAxis->range();
    EXPECT_NEAR(keys.center(), t, 1e-9);
    auto* ticker = dynamic_cast<DayTicker*>(chart.xAxis->ticker().data());
    ASSERT_NE(ticker, nullptr);
    const QVector<double> ticks = chart.xAxis->tickVector();
    ASSERT_GE(ticks.size(), 3);
    EXPECT_NEAR(ticks[1] - ticks[0], ticker->Step(), 1e-9);
    const QVector<QString> labels = chart.xAxis->tickVectorLabels();
    EXPECT_EQ(QSet<QString>(labels.begin(), labels.end()).size(), labels.size());
    const QImage image = chart.toPixmap(600, 300).toImage();
    EXPECT_EQ(image.pixelColor(static_cast<int>(chart.xAxis->coordToPixel(t)),
                               static_cast<int>(chart.yAxis->coordToPixel(0.5))),
              ToQColor(0x0000FF));
}

} // namespace
} // namespace senvora
