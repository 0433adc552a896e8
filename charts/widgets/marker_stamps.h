#pragma once
// Event markers of a dense year, tens of thousands per replot, each on its own pixel centre.
// Rasterising each marker's outline again costs most of such a replot; on a raster surface
// the marker is rasterised once, its pixels composed at every place in a layer, and the layer
// laid over the surface once. Composing pre-multiplied pixels is what the rasteriser does for
// each marker: a pixel differs from the marker drawn on its own by the rounding of its colour,
// a step or two of 255 where markers overlap.

#include <QPoint>

#include <cstddef>
#include <vector>

class QCPPainter;
class QCPScatterStyle;
class QPen;

namespace senvora {

// True when the painter composes antialiased shapes onto device pixels one to one: raster
// painting without vector output or caching off, source-over at full opacity, translated only.
bool CanStampMarkers(const QCPPainter& painter);

// True when composing `markers` stamps in a layer over `area` pixels costs less than drawing
// them one by one: the layer is cleared, coloured and laid over whole, a marker costs a stamp.
bool StampingPays(std::size_t markers, long long area);

// Draws the style's marker centred on each pixel's centre, in order, as drawShape would,
// through the painter's clip. Only for a painter CanStampMarkers accepts. False, drawing
// nothing, for a marker that is a picture and for a layer too large to hold: the caller then
// draws the markers one by one.
bool StampMarkers(QCPPainter& painter, const QCPScatterStyle& style, const QPen& pen,
                  const std::vector<QPoint>& pixels);

} // namespace senvora
