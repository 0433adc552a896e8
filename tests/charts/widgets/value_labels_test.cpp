#include "charts/widgets/chart_registry.h"
#include "charts/widgets/strip_style.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <qcustomplot.h>

#include <gtest/gtest.h>

namespace senvora {
namespace {

// A strip's value labels, as the left axis writes them beside its ticks: on a plot too low for
// a label at every step, only those on round multiples of it, none running into the next.
TEST(ValueLabels, AShortPlotWritesEveryLabelItHasRoomFor) {
    for (const int height : {52, 80, 300}) {
        QCustomPlot chart;
        StyleStripChart(chart);
        chart.resize(400, height);
        chart.show();
        QCoreApplication::processEvents();
        ASSERT_LT(chart.yAxis->axisRect()->height(), height) << "laid out at its size";
        SetAxisRange(chart.yAxis, -1, 5, 1);
        chart.replot();
        chart.replot(); // once the axis knows its length

        const QFontMetrics metrics(chart.yAxis->tickLabelFont());
        const QVector<double> ticks = chart.yAxis->tickVector();
        const QVector<QString> labels = chart.yAxis->tickVectorLabels();
        ASSERT_EQ(ticks.size(), 7) << height; // a grid line at every step
        double last_top = 1e9;
        int written = 0;
        for (qsizetype i = 0; i < ticks.size(); ++i) {
            if (labels[i].isEmpty())
                continue;
            ++written;
            const double at = chart.yAxis->coordToPixel(ticks[i]);
            EXPECT_LE(at + metrics.height() / 2.0, last_top)
                << height << ": " << labels[i].toStdString();
            last_top = at - metrics.height() / 2.0;
        }
        EXPECT_GE(written, 2) << height;
        if (height == 300) {
            EXPECT_EQ(written, 7); // room for all: all written
        }
    }
}

} // namespace
} // namespace senvora
