#include "charts/widgets/chart_registry.h"
#include "charts/widgets/dip_swell_class_chart.h"
#include "tests/support/legend_margins.h"

#include <QImage>

#include <gtest/gtest.h>
#include <qcustomplot.h>

namespace senvora {
namespace {

TEST(DipSwellClassChart, SevenSeriesOfTenBarsUncheckedHiddenKilovoltTitleOnce) {
    DipSwellClasses classes;
    classes.Counts[6][1] = 3;
    classes.Largest = 3;
    classes.Kilovolts = true;
    std::array<bool, kDurationClasses> shown;
    shown.fill(true);
    shown[4] = false;
    QCustomPlot chart;
    chart.resize(700, 300);
    BuildDipSwellBars(chart, classes, shown, "Voltage range");
    BuildDipSwellBars(chart, classes, shown, "Voltage range");
    ASSERT_EQ(chart.plottableCount(), kDurationClasses);
    auto* bars = qobject_cast<QCPBars*>(chart.plottable(1));
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->name().toStdString(), "100ms < t < 0.5s");
    EXPECT_EQ(bars->data()->size(), kVoltageClasses);
    EXPECT_DOUBLE_EQ((bars->data()->constBegin() + 6)->value, 3);
    EXPECT_FALSE(chart.plottable(4)->visible());
    EXPECT_EQ(chart.xAxis->label().toStdString(), "Voltage range (kV)");
    EXPECT_DOUBLE_EQ(chart.yAxis->range().upper, 4);

    // The bar of (6, 1) is painted in its class colour, 3/4 up the axis.
    chart.setNotAntialiasedElements(QCP::aeAll);
    // Shown, so that the chart lays itself out at its size (offscreen).
    chart.show();
    chart.replot();
    const QImage image = chart.toPixmap(700, 300).toImage();
    // Only one bar of that colour in the class: search its column.
    const int y = static_cast<int>(chart.yAxis->coordToPixel(1.5));
    int found = 0;
    for (int x = static_cast<int>(chart.xAxis->coordToPixel(5.5));
         x < static_cast<int>(chart.xAxis->coordToPixel(6.5)); ++x)
        found += image.pixelColor(x, y) == ToQColor(DurationClassColour(1)) ? 1 : 0;
    EXPECT_GT(found, 2);
    const int above = static_cast<int>(chart.yAxis->coordToPixel(3.5));
    for (int x = static_cast<int>(chart.xAxis->coordToPixel(5.5));
         x < static_cast<int>(chart.xAxis->coordToPixel(6.5)); ++x)
        EXPECT_NE(image.pixelColor(x, above), ToQColor(DurationClassColour(1)));
}

// A table with one event: the legend lists the shown classes (no empty box) and the count
// axis, running from 0 to 2, ticks at whole numbers only.
TEST(DipSwellClassChart, LegendListsTheShownClassesAndCountsTickWhole) {
    DipSwellClasses classes;
    classes.Counts[9][6] = 1;
    classes.Largest = 1;
    std::array<bool, kDurationClasses> shown;
    shown.fill(true);
    shown[2] = false;
    QCustomPlot chart;
    chart.resize(700, 300);
    chart.legend->setVisible(true);
    BuildDipSwellBars(chart, classes, shown, "Voltage range");
    ASSERT_EQ(chart.legend->itemCount(), kDurationClasses - 1);
    auto* first = qobject_cast<QCPPlottableLegendItem*>(chart.legend->item(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->plottable()->name().toStdString(), "t < 100 ms");
    for (int i = 0; i < chart.legend->itemCount(); ++i) {
        auto* item = qobject_cast<QCPPlottableLegendItem*>(chart.legend->item(i));
        ASSERT_NE(item, nullptr);
        EXPECT_NE(item->plottable()->name().toStdString(), "0.5s < t < 1s");
    }
    chart.replot();
    const QVector<double> ticks = chart.yAxis->tickVector();
    ASSERT_GE(ticks.size(), 2);
    for (double t : ticks)
        EXPECT_DOUBLE_EQ(t, std::round(t));
}

// The legend frames its entries evenly: a bar's icon stands inside its box, so the text of the
// last entry is given the same room before the frame as the first icon has after it, on one row
// and on several.
TEST(DipSwellClassChart, TheLegendLeavesTheSameRoomAfterItsLastEntryAsBeforeItsFirst) {
    DipSwellClasses classes;
    classes.Counts[3][2] = 2;
    classes.Largest = 2;
    std::array<bool, kDurationClasses> shown;
    shown.fill(true);
    for (const int width : {1200, 700, 400}) {
        SCOPED_TRACE(width);
        QCustomPlot chart;
        chart.resize(width, 300);
        chart.legend->setVisible(true);
        BuildDipSwellBars(chart, classes, shown, "Voltage range");
        chart.show();
        chart.replot();
        const QRect frame = chart.legend->outerRect();
        ASSERT_TRUE(chart.rect().contains(frame));
        const auto [left, right] = MarginsInside(chart.toPixmap().toImage(), frame);
        EXPECT_GE(left, 4);
        EXPECT_NEAR(right, left, 1) << left << " before the first entry";
    }
}

} // namespace
} // namespace senvora
