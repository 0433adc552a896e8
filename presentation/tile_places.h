#pragma once
// Where Tile puts the data windows: side by side and in rows inside the main window's area as it
// is, never resizing the main window, and each window at least its least size. When the area
// holds fewer such cells than there are windows, the windows share the cells, each a step down
// (and right, where there is room) of the one before, so that every title bar, buttons and all,
// shows above the next window's.

#include <QRect>
#include <QSize>

#include <vector>

namespace senvora {

// The places of `count` windows in `area`, in the order the windows are raised (the last on
// top); a window's least size is `least`, and windows sharing a cell are `step` pixels apart.
std::vector<QRect> TilePlaces(QSize area, int count, QSize least, int step);

} // namespace senvora
