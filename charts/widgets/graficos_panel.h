#pragma once
// One chart page's stack of up to eight strip charts, one per channel or quantity, sharing the
// page's time window. The data window holds eleven of these inline; its marks (shown and
// created strips, unit exponents) are what the classification of the data set gave, and
// follow the user's choices afterwards.

#include "presentation/pages.h"

#include <array>
#include <cstdint>

class QCustomPlot;
class QWidget;

namespace senvora {

// One strip per channel.
constexpr int kStrips = kChannels;

class GraficosPanel : public PanelMarks {
public:
    GraficosPanel();
    ~GraficosPanel();
    GraficosPanel(const GraficosPanel&) = delete;
    GraficosPanel& operator=(const GraficosPanel&) = delete;

    // Creates strip i's chart on the page `parent` (which owns it as a Qt child too) with the
    // panel's fixed styling. Shown and Created are left to the caller.
    void CreateChart(int strip, QWidget* parent);
    // Deletes strip i's chart when there is one and clears its Shown and Created flags.
    void DeleteChart(int strip);
    // Makes visible exactly the created strips whose Shown flag is set and stacks them from
    // `top` down to `height` with a one-pixel overlap; with `title_room` the first strip is 20
    // pixels taller. Only the last strip shows time labels.
    void LayoutCharts(int width, int height, int top, bool title_room);

    int ShownCount() const;

    const PanelMarks& Marks() const { return *this; }
    void SetMarks(const PanelMarks& marks) { static_cast<PanelMarks&>(*this) = marks; }
    bool ZoomDragging = false;
    bool ZoomArmed = false;
    std::int32_t ReadoutSeries = 0;
    std::array<std::uint8_t, kStrips> LeftAxisFixed{};
    std::array<std::uint8_t, kStrips> RightAxisFixed{};
    std::array<QCustomPlot*, kStrips> Charts{};
};

} // namespace senvora
