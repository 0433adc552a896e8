// The Power Harmonics page's view buttons and order boxes.

#include "ui/data_window/data_window.h"

namespace senvora {

void TVen1::Arm0WClick() {
    GraficosPanel& panel = Panels[kPanelPowerHarmonics];
    for (int s = 0; s < kStrips; ++s)
        if (panel.Shown[s] && panel.Charts[s])
            ShowPowerHarmonicsPage(panel.Charts[s], s, WindowStart, WindowEnd);
    LayoutPanel(kPanelPowerHarmonics);
}

} // namespace senvora
