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

// A run of a marker's pixels that are not transparent, along a row, from its centre pixel.
struct StampRun {
    int Dx = 0;
    int Dy = 0;
    int Count = 0;
    int First = 0; // of its pixels in the stamp's
};

// A marker's visible pixels, pre-multiplied ARGB, as runs along its rows.
struct Stamp {
    std::vector<StampRun> Runs;
    std::vector<std::uint32_t> Pixels;
    QRect Reach; // of the runs, from the centre pixel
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
// the surface's painter shifts by.
Stamp Rasterise(const QCPPainter& painter, const QCPScatterStyle& style, const QPen& pen,
                int radius, QPointF shift) {
    QImage image(2 * radius + 1, 2 * radius + 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QCPPainter p(&image);
        p.setModes(painter.modes());
        p.setRenderHints(painter.renderHints());
        p.setAntialiasing(true);
        p.setTransform(QTransform::fromTranslate(shift.x(), shift.y()));
        style.applyTo(&p, pen);
        style.drawShape(&p, radius + 0.5, radius + 0.5);
    }
    Stamp stamp;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < image.width();) {
            if (line[x] == 0) {
                ++x;
                continue;
            }
            StampRun run;
            run.Dx = x - radius;
            run.Dy = y - radius;
            run.First = static_cast<int>(stamp.Pixels.size());
            for (; x < image.width() && line[x] != 0; ++x)
                stamp.Pixels.push_back(line[x]);
            run.Count = static_cast<int>(stamp.Pixels.size()) - run.First;
            stamp.Runs.push_back(run);
            stamp.Reach |= QRect(run.Dx, run.Dy, run.Count, 1);
        }
    }
    return stamp;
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
    const Stamp stamp = Rasterise(painter, style, pen, radius, shift);
    QImage layer(layer_rect.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    const QPoint origin = layer_rect.topLeft() - whole;
    auto* const bits = reinterpret_cast<std::uint32_t*>(layer.bits());
    const auto stride = static_cast<std::ptrdiff_t>(layer.bytesPerLine() / 4);
    // Where each run starts from a marker's pixel in the layer.
    std::vector<std::ptrdiff_t> offsets;
    for (const StampRun& run : stamp.Runs)
        offsets.push_back(run.Dy * stride + run.Dx);
    // The centre pixels whose whole stamp lies inside the layer: none in a layer smaller than
    // the stamp, where the rectangle's size is not positive (and contains() would turn it).
    const QRect inside(layer_rect.left() - whole.x() - stamp.Reach.left(),
                       layer_rect.top() - whole.y() - stamp.Reach.top(),
                       layer_rect.width() - stamp.Reach.width() + 1,
                       layer_rect.height() - stamp.Reach.height() + 1);
    for (const QPoint& at : pixels) {
        const int x = at.x() - origin.x();
        const int y = at.y() - origin.y();
        if (inside.width() > 0 && inside.height() > 0 && inside.contains(at)) {
            std::uint32_t* centre = bits + y * stride + x;
            for (std::size_t i = 0; i < stamp.Runs.size(); ++i) {
                const StampRun& run = stamp.Runs[i];
                Compose(centre + offsets[i], stamp.Pixels.data() + run.First, run.Count);
            }
            continue;
        }
        // Cut by the layer's edges.
        for (const StampRun& run : stamp.Runs) {
            const int row = y + run.Dy;
            if (row < 0 || row >= layer_rect.height())
                continue;
            const int from = std::max(0, x + run.Dx);
            const int to = std::min(layer_rect.width(), x + run.Dx + run.Count);
            if (from < to)
                Compose(bits + row * stride + from,
                        stamp.Pixels.data() + run.First + (from - x - run.Dx), to - from);
        }
    }
    // The layer is placed in device pixels, unshifted.
    painter.save();
    painter.resetTransform();
    painter.drawImage(layer_rect.topLeft(), layer);
    painter.restore();
}

} // namespace senvora
