/*
 * Renders a scatter marker once into a small square image and works out where and within which
 * bounds that image can be copied instead of drawing the marker. MarkerStamp returns a null image
 * unless the brush, pen and painter give aliased whole-pixel output. StampAt centres the image on
 * a pixel, and StampRoom gives the area where such a copy matches a real draw.
 */
#include "charts/widgets/marker_stamp.h"

#include "charts/widgets/pixel_runs.h"

#include <qcustomplot.h>

#include <QRegion>

#include <cmath>

namespace senvora {

QImage MarkerStamp(const QCPPainter& painter, const QCPScatterStyle& style, const QPen& pen) {
    const QBrush brush = painter.brush();
    const bool opaque_brush = brush.style() == Qt::NoBrush ||
                              (brush.style() == Qt::SolidPattern && brush.color().alpha() == 255);
    const QPen outline = painter.pen();
    const bool plain_pen = outline.style() == Qt::NoPen || (outline.style() == Qt::SolidLine &&
                                                            PaintsWholePixels(painter, outline));
    // Its pen aside, the painter draws whole pixels.
    if (!opaque_brush || !plain_pen || !PaintsWholePixels(painter, QPen(Qt::black, 1)) ||
        style.shape() == QCPScatterStyle::ssPixmap || !(style.size() <= 1000))
        return {};
    // Room for the marker and its pen on every side.
    const int half = static_cast<int>(std::ceil(style.size() / 2)) + 2;
    // The marker is drawn at half + 0.5, the centre of pixel half; for size 8, half is 6 and the
    // image is 13 pixels square.
    QImage stamp(2 * half + 1, 2 * half + 1, QImage::Format_ARGB32_Premultiplied);
    stamp.fill(Qt::transparent);
    QCPPainter stamp_painter(&stamp);
    stamp_painter.setModes(painter.modes());
    // Aliased, matching the whole-pixel drawing the checks above demand.
    stamp_painter.setAntialiasing(false);
    style.applyTo(&stamp_painter, pen);
    style.drawShape(&stamp_painter, half + 0.5, half + 0.5);
    return stamp;
}

QRect StampAt(const QImage& stamp, QPoint pixel) {
    // Integer halving of the odd width gives the centre index, so a width of 13 gives 6.
    const int half = stamp.width() / 2;
    return QRect(pixel - QPoint(half, half), stamp.size());
}

QRect StampRoom(const QCPPainter& painter) {
    const QPaintDevice* device = painter.device();
    const QTransform transform = painter.deviceTransform();
    // The device's rectangle is moved into the painter's coordinates by the translation alone,
    // truncated to whole pixels.
    QRect room =
        QRect(0, 0, device->width(), device->height())
            .translated(-static_cast<int>(transform.dx()), -static_cast<int>(transform.dy()));
    if (painter.hasClipping()) {
        const QRegion clip = painter.clipRegion();
        // A clip made of several rectangles has no single bounding rectangle that matches it, so
        // the empty result rules out stamping.
        if (clip.rectCount() != 1)
            return {};
        room &= clip.boundingRect();
    }
    return room;
}

} // namespace senvora
