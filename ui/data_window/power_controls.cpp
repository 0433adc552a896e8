// The Power page's boxes.

#include "ui/data_window/data_window.h"

#include "ui/data_window/page_controls.h"

namespace senvora {

void TVen1::CheckPActivaClick() {
    if (Any(TypeCounts, {kCountW, kCount1, kCountV, kCountC, kCount2, kCount3}))
        RebuildStripsWithLegend(*this, kPanelPower, &TVen1::BuildPowerChart);
}

} // namespace senvora
