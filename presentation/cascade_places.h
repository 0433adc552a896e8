#pragma once
// Where a cascade puts the data windows in the main window's area. Each window takes a large
// share of the area, so that its tab row and its charts show as they do maximised, and each
// steps a title bar's height down and right of the one before; when the next step would run
// past the area, the cascade starts again at the top left. In an area no wider (or no higher)
// than a window, the windows step along the other side alone, so each title bar, buttons and
// all, still shows above or beside the next window's.

#include <QRect>
#include <QSize>

namespace senvora {

// The share of the area's width and height a cascaded window takes.
inline constexpr int kCascadeShareNumerator = 3;
inline constexpr int kCascadeShareDenominator = 4;
// A cascaded window is never smaller than this, unless the area itself is.
inline constexpr QSize kCascadeLeastSize{640, 420};

// The place of the window `index` (0 first, at the top left) of a cascade in `area`, each window
// `step` pixels right and down of the one before; a window whose least size is `least` is
// never given less, even by an area smaller than that.
QRect CascadePlace(QSize area, int index, int step, QSize least = {});

} // namespace senvora
