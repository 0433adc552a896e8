#pragma once
// What the handlers of the data window's page controls share.

namespace senvora {

class TVen1;

// Handlers that only redraw when the user, not the program, set the main window's boxes.
bool UserChange();

// The one way a control of a page shows what it changed: the page is built again from its
// controls' states as a first visit builds it, laid out and drawn before the next event, under
// the busy cursor. A page not in front is drawn when it is next shown.
void RedrawPageOfControl(TVen1& w, int page);

} // namespace senvora
