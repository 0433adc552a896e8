// A year's event markers fall thousands to a pixel: each is drawn on its pixel's centre, once
// per pixel, so that a crowd on one pixel is drawn as its one marker there.
#include "charts/widgets/chart_registry.h"

#include <QImage>
#include <QtMath>
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <algorithm>

namespace senvora {
namespace {

struct Picture {
    QImage Image;
    QPoint Crowd; // the pixel the crowd falls on
    QPoint Alone; // the pixel of a marker of its own
};

// A chart of triangles: `count` markers spread over one pixel, and one more 20 pixels right of
// it and 10 up.
Picture Draw(int count) {
    QCustomPlot chart;
    chart.resize(300, 200);
    chart.xAxis->setRange(0, 100);
    chart.yAxis->setRange(0, 100);
    ChartGraph& g = *ChartRegistry::Of(chart).AddGraph(SeriesKind::kPoints, chart.yAxis).Graph;
    g.setLineStyle(QCPGraph::lsNone);
    g.setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssTriangle, Qt::red, 7));
    g.setAdaptiveSampling(false); // every point reaches the drawing
    chart.show();                 // laid out at its size, offscreen
    chart.replot();
    Picture picture;
    picture.Crowd =
        QPoint(qFloor(chart.xAxis->coordToPixel(50)), qFloor(chart.yAxis->coordToPixel(50)));
    picture.Alone = picture.Crowd + QPoint(20, -10);
    for (int i = 0; i < count; ++i) {
        const double share = 0.05 + 0.9 * i / std::max(1, count - 1);
        g.addData(chart.xAxis->pixelToCoord(picture.Crowd.x() + share),
                  chart.yAxis->pixelToCoord(picture.Crowd.y() + 1 - share));
    }
    g.addData(chart.xAxis->pixelToCoord(picture.Alone.x() + 0.5),
              chart.yAxis->pixelToCoord(picture.Alone.y() + 0.5));
    picture.Image = chart.toPixmap(300, 200).toImage().convertToFormat(QImage::Format_RGB32);
    return picture;
}

int RedPixelsAround(const QImage& image, QPoint at) {
    int red = 0;
    for (int y = at.y() - 6; y <= at.y() + 6; ++y)
        for (int x = at.x() - 6; x <= at.x() + 6; ++x) {
            const QColor colour = image.pixelColor(x, y);
            red += colour.red() > 200 && colour.green() < 150;
        }
    return red;
}

TEST(EventMarkers, ACrowdOnOnePixelIsDrawnAsOneMarker) {
    const Picture one = Draw(1);
    const Picture crowd = Draw(500);
    EXPECT_EQ(crowd.Image, one.Image);
    EXPECT_GT(RedPixelsAround(one.Image, one.Crowd), 6) << "the crowd's marker";
    EXPECT_GT(RedPixelsAround(one.Image, one.Alone), 6) << "the marker beside it";
}

} // namespace
} // namespace senvora
