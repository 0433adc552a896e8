// A marker on an extreme of the data, or on an end of the window, is drawn whole inside the plot:
// the automatic scales and the time axis leave it room.
#include "charts/widgets/chart_registry.h"
#include "charts/widgets/series.h"
#include "tests/charts/widgets/strip_view.h"

#include <gtest/gtest.h>
#include <qcustomplot.h>

namespace senvora {
namespace {

using test::At;

TEST(MarkerRoom, AMarkerOnAnExtremeOrAnEndOfTheWindowLiesWholeInsideThePlot) {
    struct Case {
        const char* name;
        QCPScatterStyle::ScatterShape shape; // ssNone: a line, its only point marked
        DateTime time;
        double value;
        double other; // a second series' value at the window's middle
    };
    const DateTime from = At(10, 0);
    const DateTime to = At(12, 0);
    const Case cases[] = {
        {"dip at the window's end, lowest", QCPScatterStyle::ssTriangleInverted, to, 180, 240},
        {"swell at the window's start, highest", QCPScatterStyle::ssTriangle, from, 260, 200},
        {"a line's only point on a whole step", QCPScatterStyle::ssNone, At(11, 0), 229, 229},
        {"a line's only point at the start", QCPScatterStyle::ssNone, from, 0.6, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QCustomPlot chart;
        chart.resize(500, 160);
        chart.show();
        chart.replot(); // laid out at its size, as a page lays its strips out before drawing
        ChartRegistry& registry = ChartRegistry::Of(chart);
        ChartGraph& marked = *registry.AddGraph(SeriesKind::kPoints, chart.yAxis).Graph;
        if (c.shape == QCPScatterStyle::ssNone) {
            marked.setLineStyle(QCPGraph::lsStepLeft);
        } else {
            marked.setLineStyle(QCPGraph::lsNone);
            marked.setScatterStyle(QCPScatterStyle(c.shape, Qt::red, 7));
        }
        marked.SetPoints({QCPGraphData(c.time, c.value)}, true);
        ChartGraph& other = *registry.AddGraph(SeriesKind::kPoints, chart.yAxis).Graph;
        other.setLineStyle(QCPGraph::lsNone);
        other.setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, Qt::blue, 7));
        other.SetPoints({QCPGraphData(At(11, 0), c.other)}, true);
        SetTimeAxisRange(chart, from, to);
        ScaleBothAxes(chart, true, true);
        chart.replot();

        const QRectF plot = chart.axisRect()->rect();
        const QPointF at(chart.xAxis->coordToPixel(c.time), chart.yAxis->coordToPixel(c.value));
        const double half = 7 / 2.0 + 1; // the shape and its outline
        EXPECT_TRUE(plot.contains(QRectF(at.x() - half, at.y() - half, 2 * half, 2 * half)))
            << at.x() << "," << at.y() << " in " << plot.left() << ".." << plot.right() << ", "
            << plot.top() << ".." << plot.bottom();
        // The window is all shown, and grows by no more than a few pixels.
        EXPECT_LE(chart.xAxis->range().lower, from);
        EXPECT_GE(chart.xAxis->range().upper, to);
        EXPECT_LT(chart.xAxis->range().size(), (to - from) * 1.05);
    }
}

} // namespace
} // namespace senvora
