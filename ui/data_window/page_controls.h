#pragma once
// What the handlers of the data window's page controls share.

#include "platform/datetime.h"
#include "presentation/data_set_classification.h"

#include <initializer_list>

class QCustomPlot;

namespace senvora {

class TVen1;

// Handlers that only redraw when the user, not the program, set the main window's boxes.
bool UserChange();

bool Any(const TypeCountArray& n, std::initializer_list<TypeCounter> counters);

using StripBuilder = void (TVen1::*)(QCustomPlot*, int, DateTime, DateTime, bool);

// Rebuilds the existing strips 0 to 3 of a panel; the first shown one carries the legend.
void RebuildStripsWithLegend(TVen1& w, int panelIndex, StripBuilder build);

using PageBuilder = void (TVen1::*)(QCustomPlot*, int, DateTime, DateTime);

// Rebuilds and repaints the shown strips of a panel over the time window, then lays it out.
void RedrawShownStrips(TVen1& w, int panelIndex, PageBuilder build);

} // namespace senvora
