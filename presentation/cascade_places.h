#pragma once
// Where a cascade puts the data windows in the main window's area. Each window takes a large
// share of the area, so that its tab row and its charts show as they do maximised, and each
// steps a title bar's height down and right of the one before; when the next step would run
// past the area, the cascade starts again at the top left.

#include <QRect>
#include <QSize>

namespace senvora {

// The share of the area's width and height a cascaded window takes.
inline constexpr int kCascadeShareNumerator = 3;
inline constexpr int kCascadeShareDenominator = 4;
// A cascaded window is never smaller than this, unless the area itself is.
inline constexpr QSize kCascadeLeastSize{640, 420};

// The place of the window `index` (0 first, at the top left) of a cascade in `area`, each window
// `step` pixels right and down of the one before.
QRect CascadePlace(QSize area, int index, int step);

} // namespace senvora
