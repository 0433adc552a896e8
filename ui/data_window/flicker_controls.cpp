// The Flicker page's boxes.

#include "ui/data_window/data_window.h"

#include "ui/data_window/page_controls.h"

namespace senvora {

void TVen1::CheckPstClick() {
    if (UserChange())
        RedrawPageOfControl(*this, kPageFlicker);
}

} // namespace senvora
