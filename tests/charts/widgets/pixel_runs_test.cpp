// Stairs filled as pixel runs set the same pixels as the toolkit's own aliased stroking.
#include "charts/widgets/chart_registry.h"
#include "charts/widgets/pixel_runs.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <cmath>
#include <limits>

namespace senvora {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

QImage Blank() {
    QImage image(60, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

struct PolylineCase {
    const char* name;
    QVector<QPointF> points;
};

// Fractional ends either side of a half pixel, both directions, runs leaving the picture and
// ends far beyond it, and a break where a value is missing. (One difference is left out: when
// a polyline's last segment stays inside one pixel, the toolkit leaves that pixel unset; the
// runs set it.)
const PolylineCase kPolylines[] = {
    {"stair", {{2.3, 5.6}, {8.7, 5.6}, {8.7, 12.2}, {15.5, 12.2}, {15.5, 3.4}, {20.1, 3.4}}},
    {"whole pixels", {{2, 5}, {8, 5}, {8, 12}, {15, 12}, {15, 3}, {20, 3}}},
    {"right to left", {{40.99, 30.01}, {10.5, 30.01}, {10.5, 20.49}, {3.2, 20.49}}},
    {"level runs that join", {{1, 9.5}, {5.5, 9.5}, {5.5, 9.7}, {11.2, 9.7}, {11.2, 12.9}}},
    {"off the picture", {{-10.5, 38.5}, {30.5, 38.5}, {30.5, 55.5}, {70.5, 55.5}}},
    {"far beyond", {{-1e12, 7.5}, {25.5, 7.5}, {25.5, 1e15}}},
    {"broken", {{3.5, 4.5}, {9.5, 4.5}, {kNaN, kNaN}, {12.5, 14.5}, {20.5, 14.5}}},
};

TEST(PixelRuns, SetTheSamePixelsAsAnAliasedHairline) {
    for (const PolylineCase& c : kPolylines) {
        SCOPED_TRACE(c.name);
        QImage stroked = Blank();
        {
            QPainter p(&stroked);
            p.setPen(QPen(Qt::red, 0));
            // A missing value breaks the line, as the chart breaks it.
            qsizetype start = 0;
            for (qsizetype i = 0; i <= c.points.size(); ++i) {
                if (i == c.points.size() || std::isnan(c.points[i].x())) {
                    p.drawPolyline(c.points.constData() + start, static_cast<int>(i - start));
                    start = i + 1;
                }
            }
        }
        std::vector<QRect> runs;
        ASSERT_TRUE(AppendLevelAndUprightRuns(c.points, runs));
        QImage filled = Blank();
        {
            QPainter p(&filled);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::red);
            p.drawRects(runs.data(), static_cast<int>(runs.size()));
        }
        EXPECT_EQ(filled, stroked);
    }
}

TEST(PixelRuns, ASlantedSegmentIsRefused) {
    std::vector<QRect> runs;
    EXPECT_FALSE(AppendLevelAndUprightRuns({{1, 1}, {5, 1}, {9, 4}}, runs));
}

// The picture of a chart holding one stair line, drawn either by the chart's own graph or by
// the plain toolkit graph.
template <class Graph> QImage StairPicture(bool antialiased) {
    QCustomPlot chart;
    chart.resize(200, 120);
    chart.setBackground(Qt::white);
    auto* g = new Graph(chart.xAxis, chart.yAxis);
    g->setLineStyle(QCPGraph::lsStepLeft);
    g->setPen(QPen(QColor(0, 0, 255), 1));
    g->setAntialiased(antialiased);
    g->setData({0, 1.3, 2.7, 3.1, 4.9, 6, 7.2}, {5, 7.25, 3.5, 3.5, 9.1, kNaN, 2.2});
    chart.xAxis->setRange(-0.4, 7.7);
    chart.yAxis->setRange(0.3, 9.9);
    chart.replot();
    return chart.grab().toImage();
}

TEST(PixelRuns, AChartsStairLineLooksAsTheToolkitDrawsIt) {
    EXPECT_EQ(StairPicture<ChartGraph>(false), StairPicture<QCPGraph>(false));
    // Antialiased lines keep the toolkit's stroking.
    EXPECT_EQ(StairPicture<ChartGraph>(true), StairPicture<QCPGraph>(true));
}

} // namespace
} // namespace senvora
