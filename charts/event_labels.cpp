#include "charts/event_labels.h"

#include <algorithm>
#include <numeric>

namespace senvora {

namespace {

// The label's box above its marker, or below where the strip's top cuts it (or on the other
// of these two sides, when asked), moved inside the strip; nothing when the strip cannot hold
// it.
std::optional<QRectF> BoxInside(const EventLabel& label, const QRectF& strip, bool other_side) {
    const QSizeF size = label.Size;
    if (size.width() > strip.width() || size.height() > strip.height())
        return std::nullopt;
    const double above = label.At.y() - label.Gap - size.height();
    const double below = label.At.y() + label.Gap;
    double top = (above < strip.top()) != other_side ? below : above;
    top = std::clamp(top, strip.top(), strip.bottom() - size.height());
    const double left =
        std::clamp(label.At.x() - size.width() / 2, strip.left(), strip.right() - size.width());
    return QRectF(QPointF(left, top), size);
}

} // namespace

std::optional<QRectF> BoxClearOf(const QRectF& preferred, const QRectF& other,
                                 const std::vector<QRectF>& keep_clear) {
    const auto clear = [&keep_clear](const QRectF& box) {
        return std::none_of(keep_clear.begin(), keep_clear.end(),
                            [&box](const QRectF& area) { return area.intersects(box); });
    };
    if (clear(preferred))
        return preferred;
    if (clear(other))
        return other;
    return std::nullopt;
}

bool TooManyToLabel(std::size_t count, const QRectF& strip, double spacing) {
    return static_cast<double>(count) * spacing > strip.width();
}

std::vector<std::optional<QRectF>> PlaceEventLabels(const std::vector<EventLabel>& labels,
                                                    const QRectF& strip, double spacing,
                                                    const std::vector<QRectF>& keep_clear) {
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
        const std::optional<QRectF> preferred = BoxInside(labels[i], strip, false);
        const std::optional<QRectF> box =
            preferred ? BoxClearOf(*preferred, *BoxInside(labels[i], strip, true), keep_clear)
                      : std::nullopt;
        if (!box || std::any_of(taken.begin(), taken.end(),
                                [&box](const QRectF& other) { return other.intersects(*box); }))
            continue;
        taken.push_back(*box);
        placed[i] = box;
    }
    return placed;
}

} // namespace senvora
