#pragma once
// The Dips and Swells page: the class table drawn as seven groups of bars, one bar per
// duration class beside each other within each voltage class.

#include "charts/dip_swell_classes.h"

#include <array>

class QCustomPlot;

namespace senvora {

// `shown` hides the bars of unchecked duration classes; `bottom_title` is the axis's own
// title, to which " (kV)" is added for kilovolt labels.
void BuildDipSwellBars(QCustomPlot& chart, const DipSwellClasses& classes,
                       const std::array<bool, kDurationClasses>& shown,
                       const QString& bottom_title);

} // namespace senvora
