// The Harmonics page's view buttons and order boxes.

#include "ui/data_window/data_window.h"

namespace senvora {

void TVen1::Arm2Click() {
    GraficosPanel& panel = Panels[kPanelHarmonics];
    for (int s = 0; s < kStrips; ++s)
        if (panel.Shown[s] && panel.Charts[s])
            ShowHarmonicsPage(panel.Charts[s], s, WindowStart, WindowEnd);
    LayoutPanel(kPanelHarmonics);
}

} // namespace senvora
