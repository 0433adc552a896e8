/*
 * Paints a page's stacked charts into one picture, each chart through its own painter output at
 * its offset below the first chart's top. The target is either a metafile device drawn in vector
 * mode or a white RGB image. PutChartsOnClipboard offers both formats together.
 */
#include "charts/widgets/chart_picture.h"

#include "platform/emf/emf_device.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <qcustomplot.h>

namespace senvora {

namespace {

// The picture's size: the last chart's width, the charts' heights added up.
QSize PictureSize(const std::vector<QCustomPlot*>& charts) {
    // Charts of 600×200 and 800×150 give 800×350.
    QSize size(0, 0);
    for (const QCustomPlot* chart : charts) {
        size.setWidth(chart->width());
        size.setHeight(size.height() + chart->height());
    }
    return size;
}

void PaintCharts(QPaintDevice& device, const std::vector<QCustomPlot*>& charts, bool vector) {
    QCPPainter painter(&device);
    if (vector)
        painter.setMode(QCPPainter::pmVectorized);
    // setMode turns on one flag per call, so no caching is added to the vector mode rather than
    // replacing it.
    painter.setMode(QCPPainter::pmNoCaching);
    const int top0 = charts.front()->geometry().top();
    for (QCustomPlot* chart : charts) {
        const QRect g = chart->geometry();
        painter.save();
        // Offsets are taken from the first chart's top, so the picture starts at that chart's edge
        // whatever its place on the page.
        painter.translate(g.left(), g.top() - top0);
        chart->toPainter(&painter, g.width(), g.height());
        painter.restore();
    }
    painter.end();
}

} // namespace

QByteArray ChartsAsMetafile(const std::vector<QCustomPlot*>& charts) {
    if (charts.empty())
        return {};
    EmfDevice device(PictureSize(charts));
    PaintCharts(device, charts, true);
    return device.Data();
}

QImage ChartsAsImage(const std::vector<QCustomPlot*>& charts) {
    if (charts.empty())
        return {};
    // At least 1×1, so the image is valid even when every chart has zero size.
    QImage image(PictureSize(charts).expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    PaintCharts(image, charts, false);
    return image;
}

void PutChartsOnClipboard(const std::vector<QCustomPlot*>& charts) {
    if (charts.empty())
        return;
    // The clipboard takes ownership of the mime data.
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("image/x-emf"), ChartsAsMetafile(charts));
    mime->setImageData(ChartsAsImage(charts));
    QGuiApplication::clipboard()->setMimeData(mime);
}

} // namespace senvora
