#pragma once
// One chart page's stack of up to eight strip charts, one per channel or quantity, sharing the
// page's time window. The data window holds eleven of these inline; its marks (shown and
// created strips, unit exponents) are what the classification of the data set gave, and
// follow the user's choices afterwards.

#include "presentation/pages.h"

#include <QByteArray>
#include <QPointer>
#include <Qt>

#include <array>
#include <cstdint>

#include <QCursor>

class QCPAxis;
class QCustomPlot;
class QScrollArea;
class QWidget;

namespace senvora {

class StripHost;

// One strip per channel.
constexpr int kStrips = kChannels;

// The least height of a strip without its legend's row: 40 px of plot (three value labels one
// above the other) and the room above it for half the top label and below it for the frame.
constexpr int kLeastStripHeight = 52;

// A lens with a handle, the cursor of a zoom drag on any chart.
QCursor MagnifierCursor();

class GraficosPanel : public PanelMarks {
public:
    GraficosPanel();
    ~GraficosPanel();
    GraficosPanel(const GraficosPanel&) = delete;
    GraficosPanel& operator=(const GraficosPanel&) = delete;

    // Creates strip i's chart in the panel's strip area on the page `parent` (which owns both
    // as Qt children) with the panel's fixed styling. Shown and Created are left to the caller.
    void CreateChart(int strip, QWidget* parent);
    // Deletes strip i's chart when there is one and clears its Shown and Created flags.
    void DeleteChart(int strip);
    // Makes visible exactly the created strips whose Shown flag is set and stacks them in the
    // strip area, which fills the page from `top` down to `height`, with a one-pixel overlap; a
    // strip that shows a legend is taller by the legend's row at this width. Only the last strip
    // shows time labels. Where the strips would fall below their least height, they keep it and
    // the area scrolls them vertically. The shown strips with a time axis share the widest time
    // range any of them was given.
    void LayoutCharts(int width, int height, int top);

    int ShownCount() const;
    // The strip index of a created chart of this panel; -1 for any other chart.
    int StripOf(const QCustomPlot* chart) const;
    // Strip i exists: created with a chart (and, for ShownStrip, wanted on screen).
    bool CreatedStrip(int strip) const;
    bool ShownStrip(int strip) const;

    // The mouse behaviour bound to every strip (x and y in the chart's pixels).
    void ChartMouseDown(QCustomPlot* chart, Qt::MouseButton button, int x, int y);
    void ChartMouseMove(QCustomPlot* chart, Qt::MouseButtons held, int x, int y);
    void ChartMouseUp(QCustomPlot* chart, Qt::MouseButton button, int x, int y);
    void ChartClickAxis(QCustomPlot* chart, QCPAxis* axis, Qt::MouseButton button);
    // Opens the vertical-scale dialog for one axis of one of this panel's strips.
    void ShowScaleDialog(QCustomPlot* chart, QCPAxis* axis);
    // One enhanced metafile of the shown strips on the clipboard (with an image); false, and
    // nothing on the clipboard, when no strip is shown.
    bool CopyChartsAsMetafile();
    // The enhanced metafile of the shown strips; empty when none is shown.
    QByteArray ChartsMetafile() const;

    // The window that shows the panel; set by it, not owned.
    StripHost* Host = nullptr;

    const PanelMarks& Marks() const { return *this; }
    void SetMarks(const PanelMarks& marks) { static_cast<PanelMarks&>(*this) = marks; }
    bool ZoomDragging = false;
    bool ZoomArmed = false;
    std::int32_t ReadoutSeries = 0;
    std::array<std::uint8_t, kStrips> LeftAxisFixed{};
    std::array<std::uint8_t, kStrips> RightAxisFixed{};
    std::array<QCustomPlot*, kStrips> Charts{};
    // The page's strips' area under its row of controls; made with the first strip.
    QPointer<QScrollArea> Area;
};

} // namespace senvora
