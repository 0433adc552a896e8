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

} // namespace

bool TooManyToLabel(std::size_t count, const QRectF& strip, double spacing) {
    return static_cast<double>(count) * spacing > strip.width();
}

std::vector<std::optional<QRectF>> PlaceEventLabels(const std::vector<EventLabel>& labels,
                                                    const QRectF& strip, double spacing) {
    std::vector<std::optional<QRectF>> placed(labels.size());
    std::vector<std::size_t> inside;
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (labels[i].At.x() >= strip.left() && labels[i].At.x() <= strip.right())
            inside.push_back(i);
    if (inside.empty() || TooManyToLabel(inside.size(), strip, spacing))
        return placed;
    // The most extreme first; of equals, the earlier.
    std::stable_sort(inside.begin(), inside.end(), [&labels](std::size_t a, std::size_t b) {
        return labels[a].Rank > labels[b].Rank;
    });
    std::vector<QRectF> taken;
    for (std::size_t i : inside) {
        const std::optional<QRectF> box = BoxInside(labels[i], strip);
        if (!box || std::any_of(taken.begin(), taken.end(),
                                [&box](const QRectF& other) { return other.intersects(*box); }))
            continue;
        taken.push_back(*box);
        placed[i] = box;
    }
    return placed;
}

} // namespace senvora
