// A year's event markers fall thousands to a pixel: each is drawn on its pixel's centre, once
// per pixel, so that a crowd on one pixel is drawn as its one marker there.
#include "charts/widgets/chart_picture.h"
#include "charts/widgets/chart_registry.h"
#include "charts/widgets/marker_stamps.h"

#include <QImage>
#include <QWidget>
#include <QtMath>
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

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

// Where a marker drawn around `pixel` lands: the centre of the darkness it leaves on white, in
// pixels, within 6 of it.
QPointF CentreOfMarkerAround(const QImage& image, QPoint pixel) {
    double sum = 0;
    double x_sum = 0;
    double y_sum = 0;
    for (int y = pixel.y() - 6; y <= pixel.y() + 6; ++y)
        for (int x = pixel.x() - 6; x <= pixel.x() + 6; ++x) {
            const double ink = 255 - image.pixelColor(x, y).green();
            sum += ink;
            x_sum += ink * (x + 0.5);
            y_sum += ink * (y + 0.5);
        }
    return sum > 0 ? QPointF(x_sum / sum, y_sum / sum) : QPointF(-1, -1);
}

int LargestDifferenceAround(const QImage& a, const QImage& b, QPoint pixel) {
    int largest = 0;
    for (int y = pixel.y() - 6; y <= pixel.y() + 6; ++y)
        for (int x = pixel.x() - 6; x <= pixel.x() + 6; ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            largest = std::max({largest, std::abs(p.red() - q.red()),
                                std::abs(p.green() - q.green()), std::abs(p.blue() - q.blue())});
        }
    return largest;
}

// The ways a chart is drawn: on the screen, copied as a picture, printed (or saved as a PDF
// or metafile) through a painter of vector output.
enum class Drawn { kOnScreen, kCopied, kPrinted };

QImage PictureOf(QCustomPlot& chart, Drawn drawn) {
    switch (drawn) {
    case Drawn::kOnScreen:
        // Drawn into the chart's buffers, as a replot draws for the screen.
        chart.replot();
        return chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
    case Drawn::kCopied:
        return ChartsAsImage({&chart}).convertToFormat(QImage::Format_RGB32);
    case Drawn::kPrinted:
        break;
    }
    QImage image(chart.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QCPPainter painter(&image);
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    chart.toPainter(&painter, chart.width(), chart.height());
    return image;
}

// A chart of 300 x 200 on a page, as the strips stand on theirs, over 0..100 both ways.
QCustomPlot& ChartOn(QWidget& page) {
    auto* chart = new QCustomPlot(&page);
    chart->setGeometry(0, 0, 300, 200);
    chart->xAxis->setRange(0, 100);
    chart->yAxis->setRange(0, 100);
    return *chart;
}

// A marker whose value lies at its pixel's centre is drawn where the toolkit draws it at that
// value, whichever way the chart is drawn: one by one for a few markers on the screen and for
// every copy and print, stamped for a crowd on the screen. A zoom that turns a few markers into
// a crowd moves none of them.
TEST(EventMarkers, AMarkerAtItsPixelsCentreIsDrawnWhereItsValueLiesHoweverItIsDrawn) {
    const QCPScatterStyle disc(QCPScatterStyle::ssDisc, Qt::red, 7);
    QWidget page;
    QCustomPlot& chart = ChartOn(page);
    ChartGraph& marked = *ChartRegistry::Of(chart).AddGraph(SeriesKind::kPoints, chart.yAxis).Graph;
    marked.setLineStyle(QCPGraph::lsNone);
    marked.setScatterStyle(disc);
    marked.setAdaptiveSampling(false);
    // The toolkit's own graph, drawing its marker at the value itself.
    QCustomPlot& exact = ChartOn(page);
    QCPGraph& plain = *exact.addGraph();
    plain.setLineStyle(QCPGraph::lsNone);
    plain.setScatterStyle(disc);
    page.show();
    chart.replot();
    exact.replot();

    const QRect plot = chart.axisRect()->rect();
    ASSERT_EQ(exact.axisRect()->rect(), plot);
    const auto point_at = [&](QPointF pixel) {
        return QCPGraphData(chart.xAxis->pixelToCoord(pixel.x()),
                            chart.yAxis->pixelToCoord(pixel.y()));
    };
    const QPoint known = plot.center() + QPoint(40, -20);
    const QVector<QCPGraphData> few{point_at(QPointF(known) + QPointF(0.5, 0.5))};
    plain.data()->set(few, true);
    // A crowd, every marker on a pixel of its own, well away from the known one.
    QVector<QCPGraphData> crowd = few;
    for (int i = 0; i < 400; ++i)
        crowd.append(
            point_at(QPointF(plot.left() + 10.5 + (i % 40) * 3, plot.top() + 10.5 + (i / 40) * 3)));
    std::sort(crowd.begin(), crowd.end(),
              [](const QCPGraphData& a, const QCPGraphData& b) { return a.key < b.key; });
    const long long area = static_cast<long long>(plot.width()) * plot.height();
    ASSERT_TRUE(StampingPays(static_cast<std::size_t>(crowd.size()), area))
        << "the crowd is stamped on the screen";
    ASSERT_FALSE(StampingPays(static_cast<std::size_t>(few.size()), area));

    const struct {
        const char* name;
        Drawn drawn;
    } ways[] = {{"on the screen", Drawn::kOnScreen},
                {"copied", Drawn::kCopied},
                {"printed", Drawn::kPrinted}};
    for (const auto& way : ways) {
        const QImage reference = PictureOf(exact, way.drawn);
        const QPointF centre = CentreOfMarkerAround(reference, known);
        for (const auto& [markers, count] : {std::pair{&std::as_const(few), "a few"},
                                             std::pair{&std::as_const(crowd), "a crowd"}}) {
            marked.SetPoints(*markers, true);
            const QImage picture = PictureOf(chart, way.drawn);
            const QPointF at = CentreOfMarkerAround(picture, known);
            EXPECT_NEAR(at.x(), centre.x(), 0.05) << count << " " << way.name;
            EXPECT_NEAR(at.y(), centre.y(), 0.05) << count << " " << way.name;
            EXPECT_LE(LargestDifferenceAround(picture, reference, known), 2)
                << count << " " << way.name;
        }
    }
}

} // namespace
} // namespace senvora
