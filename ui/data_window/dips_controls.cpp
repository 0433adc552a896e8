// The Dips and Swells page's interval boxes.

#include "ui/data_window/data_window.h"

#include "ui/data_window/page_controls.h"

namespace senvora {

void TVen1::IntervaloDipsClick() {
    RedrawPageOfControl(*this, kPageDips);
}

} // namespace senvora
