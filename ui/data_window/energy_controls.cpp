// The Energy page's boxes, aggregation edits and refresh button.

#include "ui/data_window/data_window.h"

#include "presentation/page_control_rules.h"
#include "ui/data_window/page_controls.h"
#include <QCheckBox>
#include <QLineEdit>
#include <functional>
#include <qcustomplot.h>

namespace senvora {

namespace {

// Sets each energy strip's left axis before the page is built again.
void EachEnergyStrip(TVen1& w, const std::function<void(int, QCustomPlot&)>& set) {
    // The callback runs only for strips that are both created and have a chart.
    GraficosPanel& panel = w.Panels[kPanelEnergy];
    for (int s = 0; s < kEnergyStrips; ++s)
        if (panel.Created[s] && panel.Charts[s])
            set(s, *panel.Charts[s]);
}

// Aggregation and refresh act on any energy data set.
bool HasEnergy(const TVen1& w) {
    // Either w or v records count as energy data.
    return w.TypeCounts[kCountw] != 0 || w.TypeCounts[kCountv] != 0;
}

} // namespace

void TVen1::CheckEActivaClick() {
    RedrawPageOfControl(*this, kPageEnergy);
}

void TVen1::CheckEReactivaClick() {
    RedrawPageOfControl(*this, kPageEnergy);
}

// On toggling aggregation, each strip's current left range and its automatic flag go to
// SwitchEnergyScale together with the remembered scales. A fixed result is applied to the axis at
// once; an automatic one clears LeftAxisFixed and leaves the range to the redraw.
void TVen1::CheckAcumClick() {
    if (!HasEnergy(*this))
        return;
    GraficosPanel& panel = Panels[kPanelEnergy];
    const bool aggregated = CheckAcum->isChecked();
    EachEnergyStrip(*this, [&](int s, QCustomPlot& chart) {
        const QCPRange range = chart.yAxis->range();
        const AxisScale scale =
            SwitchEnergyScale(RememberedEnergyScales(), s, aggregated, !panel.LeftAxisFixed[s],
                              range.upper, range.lower);
        panel.LeftAxisFixed[s] = scale.automatic ? 0 : 1;
        if (!scale.automatic)
            chart.yAxis->setRange(scale.minimum, scale.maximum);
    });
    RedrawPageOfControl(*this, kPageEnergy);
}

// The refresh button returns every energy strip to an automatic left axis before the redraw.
void TVen1::SpeedButton1Click() {
    if (!HasEnergy(*this))
        return;
    GraficosPanel& panel = Panels[kPanelEnergy];
    EachEnergyStrip(*this, [&](int s, QCustomPlot&) { panel.LeftAxisFixed[s] = 0; });
    RedrawPageOfControl(*this, kPageEnergy);
}

// Leaving the minutes edit normalises both edits against the recording interval. A text is set
// only when it differs, so an unchanged edit is not rewritten.
void TVen1::MinAgregarEExit() {
    const AggregationEdits edits =
        MinutesEditLeft(MinAgregarE->text(), SecAgregarE->text(), Config.Interval, QLocale());
    if (MinAgregarE->text() != edits.minutes)
        MinAgregarE->setText(edits.minutes);
    if (SecAgregarE->text() != edits.seconds)
        SecAgregarE->setText(edits.seconds);
}

// The same as MinAgregarEExit, with SecondsEditLeft deciding both texts.
void TVen1::SecAgregarEExit() {
    const AggregationEdits edits =
        SecondsEditLeft(MinAgregarE->text(), SecAgregarE->text(), Config.Interval, QLocale());
    if (MinAgregarE->text() != edits.minutes)
        MinAgregarE->setText(edits.minutes);
    if (SecAgregarE->text() != edits.seconds)
        SecAgregarE->setText(edits.seconds);
}

} // namespace senvora
