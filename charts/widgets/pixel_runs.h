#pragma once
// Level and upright lines painted as the pixel rectangles they cover. An aliased pen at most
// one pixel wide sets, along such a line, the pixels from the floor of one end to the floor of
// the other; filling those rectangles sets the same pixels without stroking the line pixel by
// pixel, which is most of a chart's drawing time on screen.

#include <QPen>
#include <QPointF>
#include <QRect>
#include <QVector>

#include <vector>

class QCPPainter;

namespace senvora {

// True when the painter puts a line of this pen on whole device pixels in one opaque colour:
// aliased, unscaled raster painting (no vector output, no caching off), source-over at full
// opacity, with an opaque solid-coloured pen at most one pixel wide. The pen's dash pattern
// is the caller's concern.
bool PaintsWholePixels(const QCPPainter& painter, const QPen& pen);

// Appends the pixel rectangles of a polyline's segments to `runs`. Segments with an end that
// is not finite are left out, as the polyline is broken there. False when a segment is
// neither level nor upright (`runs` then holds part of the line).
bool AppendLevelAndUprightRuns(const QVector<QPointF>& polyline, std::vector<QRect>& runs);

} // namespace senvora
