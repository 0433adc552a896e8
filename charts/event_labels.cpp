#include "charts/event_labels.h"

#include <algorithm>
#include <numeric>

namespace senvora {

namespace {

// The label's box above its marker, or below where the strip's top cuts it, moved inside the
// strip; nothing when the strip cannot hold it.
std::optional<QRectF> BoxInside(const EventLabel& label, const QRectF& strip) {
    const QSizeF size = label.Size;
    if (size.width() > strip.width() || size.height() > strip.height())
        return std::nullopt;
    double top = label.At.y() - label.Gap - size.height();
    if (top < strip.top())
        top = label.At.y() + label.Gap;
    top = std::clamp(top, strip.top(), strip.bottom() - size.height());
    const double left =
        std::clamp(label.At.x() - size.width() / 2, strip.left(), strip.right() - size.width());
    return QRectF(QPointF(left, top), size);
}

// Whether two labels share a pixel: boxes a fraction of a pixel apart are drawn into the same
// column or row, their frames over each other.
bool InkOverlaps(const QRectF& a, const QRectF& b) {
    return a.toAlignedRect().intersects(b.toAlignedRect());
}

} // namespace

std::optional<QRectF> PlaceEventLabel(const EventLabel& label, const QRectF& strip,
                                      std::vector<QRectF>& taken) {
    if (label.At.x() < strip.left() || label.At.x() > strip.right())
        return std::nullopt;
    const std::optional<QRectF> box = BoxInside(label, strip);
    if (!box || std::any_of(taken.begin(), taken.end(),
                            [&box](const QRectF& other) { return InkOverlaps(other, *box); }))
        return std::nullopt;
    taken.push_back(*box);
    return box;
}

std::vector<std::optional<QRectF>> PlaceEventLabels(const std::vector<EventLabel>& labels,
                                                    const QRectF& strip) {
    std::vector<std::size_t> order(labels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The most extreme first; of equals, the earlier.
    std::stable_sort(order.begin(), order.end(), [&labels](std::size_t a, std::size_t b) {
        return labels[a].Rank > labels[b].Rank;
    });
    std::vector<std::optional<QRectF>> placed(labels.size());
    std::vector<QRectF> taken;
    for (std::size_t i : order)
        placed[i] = PlaceEventLabel(labels[i], strip, taken);
    return placed;
}

} // namespace senvora
