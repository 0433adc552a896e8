#include "charts/widgets/marker_stamps.h"

#include <QImage>
#include <QPaintEngine>
#include <QPen>
#include <QRect>
#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace senvora {

namespace {

// The largest layer composed in memory, in pixels (64 MiB); a larger surface is drawn marker by
// marker.
constexpr long long kMostLayerPixels = 1LL << 24;

// One row of a marker's pixels that are not transparent, as offsets from its centre pixel.
struct StampRow {
    int Dx = 0;
    int Dy = 0;
    std::vector<std::uint32_t> Pixels; // pre-multiplied ARGB
};

// x * a / 255 on each byte, rounded as the rasteriser rounds.
inline std::uint32_t ByteMul(std::uint32_t x, std::uint32_t a) {
    std::uint32_t t = (x & 0xff00ffU) * a;
    t = (t + ((t >> 8) & 0xff00ffU) + 0x800080U) >> 8;
    t &= 0xff00ffU;
    x = ((x >> 8) & 0xff00ffU) * a;
    x = x + ((x >> 8) & 0xff00ffU) + 0x800080U;
    x &= 0xff00ff00U;
    return x | t;
}

// Source-over of pre-multiplied pixels.
inline void Compose(std::uint32_t* dst, const std::uint32_t* src, int count) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t s = src[i];
        const std::uint32_t alpha = s >> 24;
        if (alpha == 255)
            dst[i] = s;
        else if (alpha != 0)
            dst[i] = s + ByteMul(dst[i], 255 - alpha);
    }
}

// The marker rasterised once around the centre of a pixel, shifted by the fraction of a pixel
// the surface's painter shifts by, as its rows of visible pixels.
std::vector<StampRow> Rasterise(const QCPPainter& painter, const QCPScatterStyle& style,
                                const QPen& pen, int radius, QPointF shift) {
    QImage stamp(2 * radius + 1, 2 * radius + 1, QImage::Format_ARGB32_Premultiplied);
    stamp.fill(Qt::transparent);
    {
        QCPPainter p(&stamp);
        p.setModes(painter.modes());
        p.setRenderHints(painter.renderHints());
        p.setAntialiasing(true);
        p.setTransform(QTransform::fromTranslate(shift.x(), shift.y()));
        style.applyTo(&p, pen);
        style.drawShape(&p, radius + 0.5, radius + 0.5);
    }
    std::vector<StampRow> rows;
    for (int y = 0; y < stamp.height(); ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(stamp.constScanLine(y));
        int first = 0;
        int last = stamp.width() - 1;
        while (first <= last && line[first] == 0)
            ++first;
        while (last >= first && line[last] == 0)
            --last;
        if (first > last)
            continue;
        rows.push_back({first - radius, y - radius, {line + first, line + last + 1}});
    }
    return rows;
}

} // namespace

bool CanStampMarkers(const QCPPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    // Aliased shapes are snapped to pixels by a rounding that is not the same either side of
    // zero: a stamp made at positive coordinates could land a pixel off there.
    return painter.antialiasing() && engine != nullptr && engine->type() == QPaintEngine::Raster &&
           !painter.modes().testFlag(QCPPainter::pmVectorized) &&
           !painter.modes().testFlag(QCPPainter::pmNoCaching) &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
           painter.opacity() == 1.0 && painter.deviceTransform().type() <= QTransform::TxTranslate;
}

void StampMarkers(QCPPainter& painter, const QCPScatterStyle& style, const QPen& pen,
                  const std::vector<QPoint>& pixels) {
    if (pixels.empty() || style.isNone())
        return;
    // Whole device pixels between a logical pixel and its device pixel, and the fraction of one
    // the stamp is drawn shifted by so that it lands on the device's pixels as a marker would.
    const QTransform device = painter.deviceTransform();
    const QPoint whole(static_cast<int>(std::floor(device.dx())),
                       static_cast<int>(std::floor(device.dy())));
    const QPointF shift(device.dx() - whole.x(), device.dy() - whole.y());
    // Room for the widest shape and its outline, with a pixel of antialiasing on each side.
    const double outline =
        std::max(1.0, style.isPenDefined() ? style.pen().widthF() : pen.widthF());
    const int radius = static_cast<int>(std::ceil(style.size() / 2 + outline)) + 2;
    QRect reach;
    for (const QPoint& at : pixels)
        reach |= QRect(at + whole - QPoint(radius, radius), QSize(2 * radius + 1, 2 * radius + 1));
    const QRect layer_rect =
        painter.hasClipping() ? reach & device.mapRect(painter.clipBoundingRect()).toAlignedRect()
                              : reach;
    if (layer_rect.isEmpty())
        return;
    const bool fits =
        static_cast<long long>(layer_rect.width()) * layer_rect.height() <= kMostLayerPixels;
    const bool shape_known =
        style.shape() != QCPScatterStyle::ssPixmap && style.shape() != QCPScatterStyle::ssCustom;
    if (!fits || !shape_known) {
        style.applyTo(&painter, pen);
        for (const QPoint& at : pixels)
            style.drawShape(&painter, at.x() + 0.5, at.y() + 0.5);
        return;
    }
    const std::vector<StampRow> rows = Rasterise(painter, style, pen, radius, shift);
    QImage layer(layer_rect.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    const QPoint origin = layer_rect.topLeft() - whole;
    auto* const bits = reinterpret_cast<std::uint32_t*>(layer.bits());
    const auto stride = static_cast<std::ptrdiff_t>(layer.bytesPerLine() / 4);
    for (const QPoint& at : pixels) {
        for (const StampRow& row : rows) {
            const int y = at.y() + row.Dy - origin.y();
            if (y < 0 || y >= layer_rect.height())
                continue;
            int from = at.x() + row.Dx - origin.x();
            int skip = 0;
            if (from < 0) {
                skip = -from;
                from = 0;
            }
            const int count =
                std::min(static_cast<int>(row.Pixels.size()) - skip, layer_rect.width() - from);
            if (count <= 0)
                continue;
            Compose(bits + y * stride + from, row.Pixels.data() + skip, count);
        }
    }
    // The layer is placed in device pixels, unshifted.
    painter.save();
    painter.resetTransform();
    painter.drawImage(layer_rect.topLeft(), layer);
    painter.restore();
}

} // namespace senvora
