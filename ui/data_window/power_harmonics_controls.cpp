// The Power Harmonics page's view buttons and order boxes.

#include "ui/data_window/data_window.h"
#include "ui/data_window/page_controls.h"

namespace senvora {

void TVen1::Arm0WClick() {
    RedrawPageOfControl(*this, kPagePowerHarmonics);
}

} // namespace senvora
