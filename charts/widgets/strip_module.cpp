/*
 * Holds the one strip module state shared by all panels and clears whatever part of it sits on a
 * chart whose series, or the chart itself, are about to be freed.
 */
#include "charts/widgets/strip_module.h"

#include "charts/widgets/chart_registry.h"
#include "charts/widgets/graficos_panel.h"

namespace senvora {

// A function-local static, built on the first call and shared by every later one.
StripModuleState& StripModule() {
    static StripModuleState state;
    return state;
}

void ForgetStripStateOn(QCustomPlot& chart, bool chart_goes) {
    StripModuleState& m = StripModule();
    if (m.ReadoutMarker && m.ReadoutMarker->parentPlot() == &chart)
        m.ReadoutMarker = nullptr;
    if (m.ZoomShape && m.ZoomShape->parentPlot() == &chart) {
        m.ZoomShape = nullptr;
        // The panel that armed the zoom loses its armed and dragging flags with the shape, so that
        // it does not go on zooming with no rectangle.
        if (m.ZoomPanel != nullptr) {
            m.ZoomPanel->ZoomArmed = false;
            m.ZoomPanel->ZoomDragging = false;
        }
        m.ZoomPanel = nullptr;
    }
    if (chart_goes && m.CurrentChart == &chart)
        m.CurrentChart = nullptr;
}

} // namespace senvora
