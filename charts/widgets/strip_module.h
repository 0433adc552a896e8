#pragma once
// What every strip panel shares (one of each in the whole program): the chart that last took a
// press or a read-out, the read-out marker and the zoom rectangle. The pointers follow their
// objects: a freed chart or series reads as null.

#include "charts/widgets/chart_registry.h"

#include <QPointer>
#include <qcustomplot.h>

namespace senvora {

class GraficosPanel;

struct StripModuleState {
    QPointer<QCustomPlot> CurrentChart;
    QPointer<ChartGraph> ReadoutMarker;
    QPointer<QCPItemRect> ZoomShape;
    // The panel whose press armed the zoom rectangle.
    GraficosPanel* ZoomPanel = nullptr;
};

StripModuleState& StripModule();

// Forgets whatever of the module state lives on `chart` (all of it when `chart_goes` too):
// called before a chart's series or the chart itself are freed.
void ForgetStripStateOn(QCustomPlot& chart, bool chart_goes);

} // namespace senvora
