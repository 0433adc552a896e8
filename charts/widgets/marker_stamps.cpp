#include "charts/widgets/marker_stamps.h"

#include <QImage>
#include <QPaintEngine>
#include <QPen>
#include <QRect>
#include <qcustomplot.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <type_traits>

namespace senvora {

namespace {

// The largest layer composed in memory, in pixels (64 MiB); a larger surface is drawn marker by
// marker.
constexpr long long kMostLayerPixels = 1LL << 24;

// The bytes of a row of a stamp's alphas composed whole, and so the room a layer of alphas leaves
// after each row.
constexpr int kAlphaRowBytes = 16;

// A marker's pixels along a row, from its first that is not transparent to its last, placed
// from its centre pixel.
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
    // A marker of one opaque colour, as its outline usually is: every pixel is that colour
    // times its alpha, and the alphas alone are composed.
    std::optional<std::uint32_t> Colour;
    std::vector<std::uint8_t> Alphas; // of Pixels, when Colour
    // The alphas again, one row of its reach to an entry from the reach's left edge, when
    // Colour and the reach is no wider: a row is composed whole, in one pass of the processor's
    // vector width, its transparent pixels leaving the layer as it was.
    std::vector<std::array<std::uint8_t, kAlphaRowBytes>> AlphaRows;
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

// Source-over of alphas alone, rounded as ByteMul rounds each channel.
inline void Compose(std::uint8_t* dst, const std::uint8_t* src, int count) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t t = std::uint32_t{dst[i]} * (255U - src[i]);
        dst[i] = static_cast<std::uint8_t>(src[i] + ((t + (t >> 8) + 0x80U) >> 8));
    }
}

// The one opaque colour every pixel of the stamp is a share of, if there is one: where the
// outline's strokes meet, a pixel composed twice may be a rounding step off its share.
std::optional<std::uint32_t> OneColourOf(const Stamp& stamp, const QColor& pen) {
    if (pen.alpha() != 255)
        return std::nullopt;
    const std::uint32_t colour = pen.rgba();
    for (const std::uint32_t pixel : stamp.Pixels) {
        const std::uint32_t share = ByteMul(colour, pixel >> 24);
        for (int shift = 0; shift < 24; shift += 8) {
            const int difference = static_cast<int>((pixel >> shift) & 0xff) -
                                   static_cast<int>((share >> shift) & 0xff);
            if (difference < -1 || difference > 1)
                return std::nullopt;
        }
    }
    return colour;
}

// Composes the stamp at every pixel into a layer of pixels of its type, `origin` being the
// logical pixel at the layer's top left corner.
template <typename Pixel>
void ComposeAll(Pixel* bits, std::ptrdiff_t stride, QSize size, const Stamp& stamp,
                const std::vector<Pixel>& stamp_pixels, const std::vector<QPoint>& pixels,
                QPoint origin) {
    // Where each run starts from a marker's pixel in the layer.
    std::vector<std::ptrdiff_t> offsets;
    for (const StampRun& run : stamp.Runs)
        offsets.push_back(run.Dy * stride + run.Dx);
    // Where the reach's top left corner lies from a marker's pixel, for whole rows of alphas.
    const std::ptrdiff_t corner = stamp.Reach.top() * stride + stamp.Reach.left();
    constexpr bool kAlphas = std::is_same_v<Pixel, std::uint8_t>;
    // The centre pixels whose whole stamp lies inside the layer, [left, right] by [top, bottom]:
    // none in a layer smaller than the stamp.
    const int left = -stamp.Reach.left();
    const int right = size.width() - 1 - stamp.Reach.right();
    const int top = -stamp.Reach.top();
    const int bottom = size.height() - 1 - stamp.Reach.bottom();
    for (const QPoint& at : pixels) {
        const int x = at.x() - origin.x();
        const int y = at.y() - origin.y();
        if (x >= left && x <= right && y >= top && y <= bottom) {
            Pixel* centre = bits + y * stride + x;
            if constexpr (kAlphas) {
                if (!stamp.AlphaRows.empty()) {
                    Pixel* row = centre + corner;
                    // A fixed count, for the compiler to vectorise.
                    for (const auto& alphas : stamp.AlphaRows) {
                        Compose(row, alphas.data(), kAlphaRowBytes);
                        row += stride;
                    }
                    continue;
                }
            }
            for (std::size_t i = 0; i < stamp.Runs.size(); ++i) {
                const StampRun& run = stamp.Runs[i];
                Compose(centre + offsets[i], stamp_pixels.data() + run.First, run.Count);
            }
            continue;
        }
        // Cut by the layer's edges.
        for (const StampRun& run : stamp.Runs) {
            const int row = y + run.Dy;
            if (row < 0 || row >= size.height())
                continue;
            const int from = std::max(0, x + run.Dx);
            const int to = std::min(size.width(), x + run.Dx + run.Count);
            if (from < to)
                Compose(bits + row * stride + from,
                        stamp_pixels.data() + run.First + (from - x - run.Dx), to - from);
        }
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
        // One run from the row's first visible pixel to its last: a transparent pixel composed
        // leaves the layer as it was, and one long run costs less than an outline's two short
        // ones.
        int first = 0;
        while (first < image.width() && line[first] == 0)
            ++first;
        if (first == image.width())
            continue;
        int last = image.width() - 1;
        while (line[last] == 0)
            --last;
        StampRun run;
        run.Dx = first - radius;
        run.Dy = y - radius;
        run.First = static_cast<int>(stamp.Pixels.size());
        run.Count = last - first + 1;
        stamp.Pixels.insert(stamp.Pixels.end(), line + first, line + last + 1);
        stamp.Runs.push_back(run);
        stamp.Reach |= QRect(run.Dx, run.Dy, run.Count, 1);
    }
    stamp.Colour = OneColourOf(stamp, (style.isPenDefined() ? style.pen() : pen).color());
    if (!stamp.Colour)
        return stamp;
    for (const std::uint32_t pixel : stamp.Pixels)
        stamp.Alphas.push_back(static_cast<std::uint8_t>(pixel >> 24));
    if (stamp.Reach.width() <= kAlphaRowBytes) {
        stamp.AlphaRows.assign(static_cast<std::size_t>(stamp.Reach.height()), {});
        for (const StampRun& run : stamp.Runs)
            std::copy_n(
                stamp.Alphas.begin() + run.First, run.Count,
                stamp.AlphaRows[static_cast<std::size_t>(run.Dy - stamp.Reach.top())].begin() +
                    (run.Dx - stamp.Reach.left()));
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

bool StampingPays(std::size_t markers, long long area) {
    // Measured on a year's strips: a marker drawn alone costs about as much as 256 pixels of a
    // layer, and a layer's fixed cost as a hundred markers.
    constexpr std::size_t kLeastMarkers = 128;
    constexpr long long kLayerPixelsPerMarker = 256;
    return markers >= kLeastMarkers &&
           static_cast<long long>(markers) * kLayerPixelsPerMarker >= area;
}

bool StampMarkers(QCPPainter& painter, const QCPScatterStyle& style, const QPen& pen,
                  const std::vector<QPoint>& pixels) {
    if (style.shape() == QCPScatterStyle::ssPixmap || style.shape() == QCPScatterStyle::ssCustom)
        return false;
    if (pixels.empty() || style.isNone())
        return true;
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
    const auto [left, right] = std::minmax_element(
        pixels.begin(), pixels.end(), [](QPoint a, QPoint b) { return a.x() < b.x(); });
    const auto [top, bottom] = std::minmax_element(
        pixels.begin(), pixels.end(), [](QPoint a, QPoint b) { return a.y() < b.y(); });
    const QRect reach(QPoint(left->x(), top->y()) + whole - QPoint(radius, radius),
                      QPoint(right->x(), bottom->y()) + whole + QPoint(radius, radius));
    const QRect layer_rect =
        painter.hasClipping() ? reach & device.mapRect(painter.clipBoundingRect()).toAlignedRect()
                              : reach;
    if (layer_rect.isEmpty())
        return true;
    if (static_cast<long long>(layer_rect.width()) * layer_rect.height() > kMostLayerPixels)
        return false;
    const Stamp stamp = Rasterise(painter, style, pen, radius, shift);
    QImage layer(layer_rect.size(), QImage::Format_ARGB32_Premultiplied);
    const QPoint origin = layer_rect.topLeft() - whole;
    auto* const bits = reinterpret_cast<std::uint32_t*>(layer.bits());
    const auto stride = static_cast<std::ptrdiff_t>(layer.bytesPerLine() / 4);
    if (stamp.Colour) {
        // A quarter of the bytes composed; the colour is put on once, at the end. Each row has
        // room after it for a whole row of a stamp's alphas.
        const int alpha_stride = layer_rect.width() + kAlphaRowBytes;
        std::vector<std::uint8_t> alphas(static_cast<std::size_t>(alpha_stride) *
                                         static_cast<std::size_t>(layer_rect.height()));
        ComposeAll(alphas.data(), alpha_stride, layer_rect.size(), stamp, stamp.Alphas, pixels,
                   origin);
        for (int y = 0; y < layer_rect.height(); ++y) {
            const std::uint8_t* from =
                alphas.data() + static_cast<std::ptrdiff_t>(y) * alpha_stride;
            std::uint32_t* to = bits + y * stride;
            for (int x = 0; x < layer_rect.width(); ++x)
                to[x] = ByteMul(*stamp.Colour, from[x]);
        }
    } else {
        layer.fill(Qt::transparent);
        ComposeAll(bits, stride, layer_rect.size(), stamp, stamp.Pixels, pixels, origin);
    }
    // The layer is placed in device pixels, unshifted.
    painter.save();
    painter.resetTransform();
    painter.drawImage(layer_rect.topLeft(), layer);
    painter.restore();
    return true;
}

} // namespace senvora
