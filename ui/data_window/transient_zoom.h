#pragma once
// The Transients chart's own zoom, as the rest of the data window sees it.

namespace senvora {

class TVen1;

// The window's Transients chart was drawn anew, whole: it is no longer zoomed, and the zoom
// controls say so, whichever way (another transient, another page, a redraw) led there.
void TransientDrawnWhole(TVen1& window);

} // namespace senvora
