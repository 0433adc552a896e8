// The read-out's label follows its point when the strip changes size: it is placed anew at every
// layout, not only when the cursor moves.
#include "charts/readout_place.h"
#include "charts/widgets/chart_registry.h"
#include "charts/widgets/readout_label.h"

#include <gtest/gtest.h>
#include <qcustomplot.h>

namespace senvora {
namespace {

TEST(ReadoutLabel, ALayoutAtAnotherSizePlacesItAgainAtItsPoint) {
    QCustomPlot chart;
    chart.resize(400, 200);
    chart.xAxis->setRange(0, 10);
    chart.yAxis->setRange(0, 100);
    ChartGraph& marker =
        *ChartRegistry::Of(chart).AddGraph(SeriesKind::kReadout, chart.yAxis).Graph;
    marker.addData(5, 30);
    marker.SetLabels({QStringLiteral("230.4 V")});
    chart.show();
    chart.replot();
    ShowReadoutLabel(marker);

    for (const QSize size : {QSize(400, 200), QSize(700, 340), QSize(300, 120)}) {
        chart.resize(size);
        chart.replot();
        const QPoint point = marker.coordsToPixels(5, 30).toPoint();
        const QCPItemText* label = ReadoutLabelOf(chart);
        const QCPItemLine* arrow = ReadoutArrowOf(chart);
        ASSERT_NE(label, nullptr);
        ASSERT_NE(arrow, nullptr);
        const QRect box(label->topLeft->pixelPosition().toPoint(),
                        label->bottomRight->pixelPosition().toPoint());
        EXPECT_EQ(arrow->start->pixelPosition().toPoint(), point) << size.width();
        EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(arrow->end->pixelPosition().toPoint()))
            << size.width() << ": the arrow reaches the label";
        EXPECT_TRUE(chart.axisRect()->rect().contains(box)) << size.width();
        // Above the point in the lower half of the plot, its arrow as long as ever.
        EXPECT_NEAR(point.y() - box.bottom(), kReadoutArrowAbove, 2) << size.width();
    }
}

} // namespace
} // namespace senvora
