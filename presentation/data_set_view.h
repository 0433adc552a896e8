#pragma once
// A read-only picture of one data window for the code below the windows (grid rows, summary,
// charts, export, printing): the data set, the visible time window, what the classification
// counted and marked, and the user's trace toggles. The window builds it (TVen1::View) and it
// lives no longer than the window's state it points at.

#include "model/data_set.h"
#include "platform/datetime.h"
#include "presentation/data_set_classification.h"
#include "presentation/pages.h"

#include <array>

namespace senvora {

struct DataSetView {
    const RecordList& Records;
    const BitmapList& Screens;
    const Configuration& Header;
    DateTime WindowStart = 0;
    DateTime WindowEnd = 0;
    DateTime WindowWidth = 0;
    const TypeCountArray& TypeCounts;
    // Each chart panel's strip flags and unit exponents.
    std::array<const PanelMarks*, kPanels> Marks{};
    const ChannelFlags& EventChannelShown;
    bool ShowMin = true;
    bool ShowMax = true;
    bool ShowAvg = true;
    bool ShowEvents = true;

    const PanelMarks& PanelMarksOf(int panel) const { return *Marks.at(panel); }
};

} // namespace senvora
