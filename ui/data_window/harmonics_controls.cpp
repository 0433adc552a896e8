// The Harmonics page's view buttons and order boxes.

#include "ui/data_window/data_window.h"
#include "ui/data_window/page_controls.h"

namespace senvora {

void TVen1::Arm2Click() {
    RedrawPageOfControl(*this, kPageHarmonics);
}

} // namespace senvora
