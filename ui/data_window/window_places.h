#pragma once
// How data windows take their place in the main window's area, as the platform's own
// multiple-document windows do: a new window opens maximised when the active one is (or when
// it is the first), and otherwise at the next place of a cascade; a cascade gives every window a
// large share of the area, the active one on top, and a tile shares the area as it is out among
// them. A window that opened maximised takes its
// place of the cascade when it is first restored, as the area is then. In every state a window
// keeps at least the size its pages need and, but maximised, its frame inside the area; the
// keyboard focus stays where it was.

class QMdiArea;
class QMdiSubWindow;

namespace senvora {

// Shows `frame`, just added to `area`; `active` is the window that was active before it.
void PlaceNewWindow(QMdiArea& area, QMdiSubWindow& frame, const QMdiSubWindow* active);

// Cascades the area's windows that are not minimised.
void CascadeWindows(QMdiArea& area);

// Tiles the area's windows that are not minimised into the area as it is.
void TileWindows(QMdiArea& area);

} // namespace senvora
