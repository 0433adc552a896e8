// The Energy page's boxes, aggregation edits and refresh button.

#include "ui/data_window/data_window.h"

#include "charts/widgets/replot.h"
#include "presentation/page_control_rules.h"
#include <QCheckBox>
#include <QLineEdit>
#include <functional>
#include <qcustomplot.h>

namespace senvora {

namespace {

// Rebuilds every energy strip that exists, the legend on the first shown one only, as the
// page's redraw does.
void RebuildEnergyStrips(TVen1& w, const std::function<void(int, QCustomPlot*)>& beforeBuild) {
    // Built, then laid out by their legend's rows, then drawn once.
    const ChartDrawingHold hold;
    GraficosPanel& panel = w.Panels[kPanelEnergy];
    bool legendGiven = false;
    for (int s = 0; s < kEnergyStrips; ++s) {
        if (!panel.Created[s] || !panel.Charts[s])
            continue;
        if (beforeBuild)
            beforeBuild(s, panel.Charts[s]);
        const bool legend = panel.Shown[s] && !legendGiven;
        legendGiven = legendGiven || legend;
        w.BuildEnergyChart(panel.Charts[s], s, w.WindowStart, w.WindowEnd, !legend);
        ReplotWhenVisible(*panel.Charts[s]);
    }
    // The legend's rows follow the boxes.
    w.LayoutPanel(kPanelEnergy);
}

// Aggregation and refresh act on any energy data set.
bool HasEnergy(const TVen1& w) {
    return w.TypeCounts[kCountw] != 0 || w.TypeCounts[kCountv] != 0;
}

} // namespace

void TVen1::CheckEActivaClick() {
    if (TypeCounts[kCountw] != 0)
        RebuildEnergyStrips(*this, {});
}

void TVen1::CheckEReactivaClick() {
    if (TypeCounts[kCountv] != 0)
        RebuildEnergyStrips(*this, {});
}

void TVen1::CheckAcumClick() {
    if (!HasEnergy(*this))
        return;
    GraficosPanel& panel = Panels[kPanelEnergy];
    const bool aggregated = CheckAcum->isChecked();
    RebuildEnergyStrips(*this, [&](int s, QCustomPlot* chart) {
        const QCPRange range = chart->yAxis->range();
        const AxisScale scale =
            SwitchEnergyScale(RememberedEnergyScales(), s, aggregated, !panel.LeftAxisFixed[s],
                              range.upper, range.lower);
        panel.LeftAxisFixed[s] = scale.automatic ? 0 : 1;
        if (!scale.automatic)
            chart->yAxis->setRange(scale.minimum, scale.maximum);
    });
}

void TVen1::SpeedButton1Click() {
    if (!HasEnergy(*this))
        return;
    GraficosPanel& panel = Panels[kPanelEnergy];
    RebuildEnergyStrips(*this, [&](int s, QCustomPlot*) { panel.LeftAxisFixed[s] = 0; });
}

void TVen1::MinAgregarEExit() {
    const AggregationEdits edits =
        MinutesEditLeft(MinAgregarE->text(), SecAgregarE->text(), Config.Interval, QLocale());
    if (MinAgregarE->text() != edits.minutes)
        MinAgregarE->setText(edits.minutes);
    if (SecAgregarE->text() != edits.seconds)
        SecAgregarE->setText(edits.seconds);
}

void TVen1::SecAgregarEExit() {
    const AggregationEdits edits =
        SecondsEditLeft(MinAgregarE->text(), SecAgregarE->text(), Config.Interval, QLocale());
    if (MinAgregarE->text() != edits.minutes)
        MinAgregarE->setText(edits.minutes);
    if (SecAgregarE->text() != edits.seconds)
        SecAgregarE->setText(edits.seconds);
}

} // namespace senvora
