#pragma once
// A marker drawn once into an image of its own and stamped on each pixel it is drawn at: a
// year's markers are a hundred thousand polygons rasterized one by one, the same few pixels
// each time, moved by whole pixels.

#include <QImage>
#include <QPen>
#include <QRect>

class QCPPainter;
class QCPScatterStyle;

namespace senvora {

// The marker of `style` (in `pen`, as the style applies it) drawn on the centre pixel of a
// square image, when stamping it on a pixel (StampAt) sets exactly the pixels drawing the marker
// on that pixel's centre with `painter` would, wherever the stamp lies inside StampRoom:
// aliased, unscaled raster painting moved by whole pixels, opaque colours. A null image
// otherwise.
QImage MarkerStamp(const QCPPainter& painter, const QCPScatterStyle& style, const QPen& pen);

// Where the stamp of the marker on `pixel` goes: its centre pixel on `pixel`.
QRect StampAt(const QImage& stamp, QPoint pixel);

// The rectangle, in the painter's coordinates, that neither its clip nor its device's edges cut:
// a marker cut there is drawn otherwise than its stamp is cut. Empty where the clip is no
// rectangle.
QRect StampRoom(const QCPPainter& painter);

} // namespace senvora
