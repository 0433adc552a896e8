#include "presentation/cascade_places.h"

#include <algorithm>

namespace senvora {

QRect CascadePlace(QSize area, int index, int step) {
    const QSize share(area.width() * kCascadeShareNumerator / kCascadeShareDenominator,
                      area.height() * kCascadeShareNumerator / kCascadeShareDenominator);
    const QSize size = share.expandedTo(kCascadeLeastSize).boundedTo(area).expandedTo({1, 1});
    // How many steps fit before a window would leave the area.
    const int room = std::min(area.width() - size.width(), area.height() - size.height());
    const int places = step > 0 ? std::max(room, 0) / step + 1 : 1;
    const int place = std::max(index, 0) % places;
    return {QPoint(place * step, place * step), size};
}

} // namespace senvora
