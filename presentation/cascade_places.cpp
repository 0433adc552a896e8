#include "presentation/cascade_places.h"

#include <algorithm>
#include <limits>

namespace senvora {

QRect CascadePlace(QSize area, int index, int step, QSize least) {
    const QSize share(area.width() * kCascadeShareNumerator / kCascadeShareDenominator,
                      area.height() * kCascadeShareNumerator / kCascadeShareDenominator);
    const QSize size =
        share.expandedTo(kCascadeLeastSize).boundedTo(area).expandedTo(least).expandedTo({1, 1});
    // A side with no room for one step does not step; the cascade starts again after the last
    // step that fits along every side that does.
    const int room_x = area.width() - size.width();
    const int room_y = area.height() - size.height();
    const int step_x = step > 0 && room_x >= step ? step : 0;
    const int step_y = step > 0 && room_y >= step ? step : 0;
    int places = std::numeric_limits<int>::max();
    if (step_x > 0)
        places = room_x / step_x + 1;
    if (step_y > 0)
        places = std::min(places, room_y / step_y + 1);
    if (step_x == 0 && step_y == 0)
        places = 1;
    const int place = std::max(index, 0) % places;
    return {QPoint(place * step_x, place * step_y), size};
}

} // namespace senvora
