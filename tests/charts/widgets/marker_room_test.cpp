// A marker on an extreme of the data, or on an end of the window, is drawn whole inside the plot:
// the automatic scales and the time axis leave it room.
#include "charts/widgets/chart_registry.h"
#include "charts/widgets/graficos_panel.h"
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

// The strips of a page share one time axis: the room one strip leaves for a marker on an end of
// the window is left on every strip, so that the marker stays whole and a time lies at one x.
TEST(MarkerRoom, TheRoomOneStripLeavesAtAnEndOfTheWindowIsEveryStrips) {
    const DateTime from = At(10, 0);
    const DateTime to = At(12, 0);
    QWidget page;
    page.resize(600, 500);
    page.show();
    GraficosPanel panel;
    const struct {
        QCPScatterStyle::ScatterShape shape;
        DateTime time;
        double value;
    } markers[] = {
        {QCPScatterStyle::ssTriangleInverted, to, 180}, // a dip at the window's end
        {QCPScatterStyle::ssTriangle, from, 260},       // a swell at its start
        {QCPScatterStyle::ssDisc, At(11, 0), 230},      // neither
    };
    for (int strip = 0; strip < 3; ++strip) {
        panel.CreateChart(strip, &page);
        panel.Created[strip] = panel.Shown[strip] = 1;
        QCustomPlot& chart = *panel.Charts[strip];
        ChartGraph& marked =
            *ChartRegistry::Of(chart).AddGraph(SeriesKind::kPoints, chart.yAxis).Graph;
        marked.setLineStyle(QCPGraph::lsNone);
        marked.setScatterStyle(QCPScatterStyle(markers[strip].shape, Qt::red, 7));
        marked.SetPoints(
            {QCPGraphData(markers[strip].time, markers[strip].value), QCPGraphData(At(11, 0), 220)},
            false);
        SetTimeAxisRange(chart, from, to);
        ScaleBothAxes(chart, true, true);
    }
    const QCPRange widest(panel.Charts[1]->xAxis->range().lower,
                          panel.Charts[0]->xAxis->range().upper);
    ASSERT_GT(widest.upper, to) << "room at the end";
    ASSERT_LT(widest.lower, from) << "room at the start";
    panel.LayoutCharts(600, 500, 0);

    for (int strip = 0; strip < 3; ++strip) {
        SCOPED_TRACE(strip);
        QCustomPlot& chart = *panel.Charts[strip];
        chart.replot();
        EXPECT_DOUBLE_EQ(chart.xAxis->range().lower, widest.lower);
        EXPECT_DOUBLE_EQ(chart.xAxis->range().upper, widest.upper);
        const QRectF plot = chart.axisRect()->rect();
        const QPointF at(chart.xAxis->coordToPixel(markers[strip].time),
                         chart.yAxis->coordToPixel(markers[strip].value));
        const double half = 7 / 2.0 + 1;
        EXPECT_TRUE(plot.contains(QRectF(at.x() - half, at.y() - half, 2 * half, 2 * half)))
            << at.x() << "," << at.y() << " in " << plot.left() << ".." << plot.right() << ", "
            << plot.top() << ".." << plot.bottom();
    }
}

} // namespace
} // namespace senvora
