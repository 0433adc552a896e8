#include "presentation/area_fit.h"

#include <algorithm>

namespace senvora {

QRect FitIntoArea(const QRect& frame, QSize area, QSize least) {
    const QSize size = frame.size().boundedTo(area).expandedTo(least);
    // An area smaller than the least size keeps the window's top left corner in it: its title
    // bar starts there.
    const int x = std::max(std::min(frame.x(), area.width() - size.width()), 0);
    const int y = std::max(std::min(frame.y(), area.height() - size.height()), 0);
    return {QPoint(x, y), size};
}

} // namespace senvora
