#pragma once
// What a strip panel asks of the window that shows it: whether zooming in is allowed, where
// the data ends, how to take a new time window, what to do on a right press, the word for
// "Time" in the read-out, and how to draw a strip's page again.

#include "platform/datetime.h"

#include <QString>

class QCustomPlot;

namespace senvora {

class GraficosPanel;

class StripHost {
public:
    virtual ~StripHost() = default;
    virtual bool ZoomInEnabled() const = 0;
    // The time of the data set's last record; false when it has none.
    virtual bool LastRecordTime(DateTime& time) const = 0;
    // Sets the visible window, lets the controls follow and redraws the current page.
    virtual void ZoomTo(DateTime start, DateTime end, DateTime width, bool zoom_in_allowed) = 0;
    // Enables the vertical-scale menu items and opens the chart's popup menu.
    virtual void ChartRightPressed(QCustomPlot& chart, bool left_axis_item,
                                   bool right_axis_item) = 0;
    virtual QString TimeCaption() const = 0;
    // Draws the page of `panel` again as a fresh build of it draws it, once a scale of one of its
    // strips was chosen.
    virtual void RedrawPageOf(const GraficosPanel& panel) = 0;
};

} // namespace senvora
