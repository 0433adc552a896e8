#include "charts/readout_place.h"

#include <algorithm>

namespace senvora {

namespace {

// The first pixel of a span `length` long inside [low, high] nearest to `wanted`; a span longer
// than that is centred on it.
int Inside(int wanted, int length, int low, int high) {
    const int room = high - low + 1;
    if (length > room)
        return low + (room - length) / 2;
    return std::clamp(wanted, low, high - length + 1);
}

} // namespace

ReadoutPlace PlaceReadout(QPoint point, QSize label, const QRect& plot) {
    const int w = label.width();
    const int h = label.height();
    // A point on the plot's frame or just outside it counts as on its edge.
    const int x = std::clamp(point.x(), plot.left(), plot.right());
    const int y = std::clamp(point.y(), plot.top(), plot.bottom());
    const int left = Inside(x - w / 2, w, plot.left(), plot.right());

    // Above, an arrow of length a puts the label's last row at y - a - 1; below, its first row
    // at y + a + 1.
    const auto above = [&](int a) {
        const QRect box(left, y - a - h, w, h);
        return ReadoutPlace{box, QPoint(std::clamp(x, box.left(), box.right()), box.bottom())};
    };
    const auto below = [&](int a) {
        const QRect box(left, y + a + 1, w, h);
        return ReadoutPlace{box, QPoint(std::clamp(x, box.left(), box.right()), box.top())};
    };
    const int room_above = y - plot.top() - h;
    const int room_below = plot.bottom() - y - h;
    const int full_above = kReadoutArrowAbove;
    const int full_below = std::max(kReadoutReachBelow - h, kReadoutLeastArrow);

    const bool lower_half = y > plot.top() + plot.height() / 2;
    if (lower_half && room_above >= full_above)
        return above(full_above);
    if (!lower_half && room_below >= full_below)
        return below(full_below);
    if (room_above >= full_above)
        return above(full_above);
    if (room_below >= full_below)
        return below(full_below);
    if (std::max(room_above, room_below) >= kReadoutLeastArrow)
        return room_above >= room_below ? above(room_above) : below(room_below);

    // Too low a plot for the label above or below the point: beside it, on its left where it
    // fits (the mouse pointer lies to the right), its arrow level.
    const int top = Inside(y - h / 2, h, plot.top(), plot.bottom());
    const auto beside = [&](int box_left, int end_x) {
        const QRect box(box_left, top, w, h);
        return ReadoutPlace{box, QPoint(end_x, std::clamp(y, box.top(), box.bottom()))};
    };
    const int room_left = x - plot.left() - w;
    const int room_right = plot.right() - x - w;
    const int full_beside = kReadoutArrowAbove;
    if (room_left >= full_beside)
        return beside(x - full_beside - w, x - full_beside - 1);
    if (room_right >= full_beside)
        return beside(x + full_beside + 1, x + full_beside + 1);
    if (std::max(room_left, room_right) >= kReadoutLeastArrow)
        return room_left >= room_right ? beside(x - room_left - w, x - room_left - 1)
                                       : beside(x + room_right + 1, x + room_right + 1);
    // A plot smaller than the label all round: it covers the point.
    const QRect box(left, top, w, h);
    return ReadoutPlace{box, point};
}

} // namespace senvora
