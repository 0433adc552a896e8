#pragma once
// One chart page's stack of up to eight strip charts, one per channel or quantity, sharing the
// page's time window. The data window holds eleven of these inline and sets the shown, created
// and unit-exponent fields directly while it shows a data set.

#include <array>
#include <cstdint>

class QCustomPlot;
class QWidget;

namespace senvora {

constexpr int kStrips = 8;
constexpr int kExponentRows = 5;

class GraficosPanel {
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

    std::array<std::uint8_t, kStrips> Shown{};
    std::array<std::uint8_t, kStrips> Created{};
    // Powers of ten (0, 3, 6) that a channel's values are divided by. Panel 0 uses rows
    // 'M'/'J', 'Q', 'G', 'm', 'd'; the other panels row 0 only.
    std::array<std::array<std::int32_t, kStrips>, kExponentRows> UnitExponent{};
    bool ZoomDragging = false;
    bool ZoomArmed = false;
    std::int32_t ReadoutSeries = 0;
    std::array<std::uint8_t, kStrips> LeftAxisFixed{};
    std::array<std::uint8_t, kStrips> RightAxisFixed{};
    std::array<QCustomPlot*, kStrips> Charts{};
};

} // namespace senvora
