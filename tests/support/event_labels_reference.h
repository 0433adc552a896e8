#pragma once
// The label rule in its plainest form, to hold the placer to: each label, the most extreme
// first, is tried against every label placed before it, their boxes turned into whole pixels at
// each comparison. Slow on a crowd, and obviously right.

#include "charts/event_labels.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

namespace senvora::test {

inline std::optional<QRectF> ReferenceBoxInside(const EventLabel& label, const QRectF& strip) {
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

inline std::optional<QRectF> ReferencePlace(const EventLabel& label, const QRectF& strip,
                                            std::vector<QRectF>& taken) {
    if (label.At.x() < strip.left() || label.At.x() > strip.right())
        return std::nullopt;
    const std::optional<QRectF> box = ReferenceBoxInside(label, strip);
    if (!box || std::any_of(taken.begin(), taken.end(), [&box](const QRectF& other) {
            return other.toAlignedRect().intersects(box->toAlignedRect());
        }))
        return std::nullopt;
    taken.push_back(*box);
    return box;
}

// The order the rule takes labels in: the most extreme first; of equals, the earlier.
inline std::vector<std::size_t> ReferenceOrder(const std::vector<EventLabel>& labels) {
    std::vector<std::size_t> order(labels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&labels](std::size_t a, std::size_t b) {
        return labels[a].Rank > labels[b].Rank;
    });
    return order;
}

inline std::vector<std::optional<QRectF>> ReferencePlaceAll(const std::vector<EventLabel>& labels,
                                                            const QRectF& strip) {
    std::vector<std::optional<QRectF>> placed(labels.size());
    std::vector<QRectF> taken;
    for (std::size_t i : ReferenceOrder(labels))
        placed[i] = ReferencePlace(labels[i], strip, taken);
    return placed;
}

} // namespace senvora::test
