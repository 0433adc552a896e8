// The Dips and Swells page's interval boxes.

#include "ui/data_window/data_window.h"

namespace senvora {

void TVen1::IntervaloDipsClick() {
    BuildDipSwellClassChart(GrDips, WindowStart, WindowEnd);
}

} // namespace senvora
