#include "charts/widgets/pixel_runs.h"

#include <algorithm>
#include <cmath>
#include <qcustomplot.h>

namespace senvora {

namespace {

// Far beyond any chart's pixels and well inside an int: an end clamped to it still lies off
// the picture on the same side.
constexpr double kFarPixel = 1e7;

// The floor, without a library call per end: a stair of a year has thousands of ends.
int PixelOf(double coordinate) {
    const double c = std::clamp(coordinate, -kFarPixel, kFarPixel);
    const int truncated = static_cast<int>(c);
    return c < truncated ? truncated - 1 : truncated;
}

// Extends the last run by `next` when they make one rectangle (a level run after a level run
// on the same row, an upright one under an upright one); most of a stair's upright runs are a
// single pixel, and the adjacent level runs then join.
bool Joined(QRect& last, const QRect& next) {
    if (last.top() == next.top() && last.bottom() == next.bottom() &&
        next.left() <= last.right() + 1 && next.right() >= last.left() - 1) {
        last.setLeft(std::min(last.left(), next.left()));
        last.setRight(std::max(last.right(), next.right()));
        return true;
    }
    if (last.left() == next.left() && last.right() == next.right() &&
        next.top() <= last.bottom() + 1 && next.bottom() >= last.top() - 1) {
        last.setTop(std::min(last.top(), next.top()));
        last.setBottom(std::max(last.bottom(), next.bottom()));
        return true;
    }
    return false;
}

bool Finite(const QPointF& p) {
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

} // namespace

bool PaintsWholePixels(const QCPPainter& painter, const QPen& pen) {
    if (painter.testRenderHint(QPainter::Antialiasing) ||
        painter.modes().testFlag(QCPPainter::pmVectorized) ||
        painter.modes().testFlag(QCPPainter::pmNoCaching) ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.opacity() != 1.0)
        return false;
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxTranslate ||
        transform.dx() != std::floor(transform.dx()) ||
        transform.dy() != std::floor(transform.dy()))
        return false;
    return pen.widthF() <= 1 && pen.brush().style() == Qt::SolidPattern &&
           pen.color().alpha() == 255;
}

bool AppendLevelAndUprightRuns(const QVector<QPointF>& polyline, std::vector<QRect>& runs) {
    runs.reserve(runs.size() + static_cast<std::size_t>(polyline.size()));
    const std::size_t first = runs.size();
    for (qsizetype i = 1; i < polyline.size(); ++i) {
        const QPointF& a = polyline[i - 1];
        const QPointF& b = polyline[i];
        if (!Finite(a) || !Finite(b))
            continue;
        if (a.x() != b.x() && a.y() != b.y())
            return false;
        const int x1 = PixelOf(a.x());
        const int x2 = PixelOf(b.x());
        const int y1 = PixelOf(a.y());
        const int y2 = PixelOf(b.y());
        const QRect run(QPoint(std::min(x1, x2), std::min(y1, y2)),
                        QPoint(std::max(x1, x2), std::max(y1, y2)));
        if (runs.size() == first || !Joined(runs.back(), run))
            runs.push_back(run);
    }
    return true;
}

} // namespace senvora
