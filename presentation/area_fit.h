#pragma once
// A data window keeps its frame inside the main window's area when the area shrinks: moved in,
// and shrunk as far as its least size allows, so its title bar's buttons and its tab row stay
// within reach.

#include <QRect>
#include <QSize>

namespace senvora {

// Where a window at `frame`, whose least size is `least`, goes in an area of size `area`.
QRect FitIntoArea(const QRect& frame, QSize area, QSize least);

} // namespace senvora
