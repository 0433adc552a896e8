// The Harmonics and Power Harmonics pages' builders on the data window: the pages' boxes as the
// data set allows them, the view the page's buttons choose, and, on the page in front, the main
// window's zoom controls and the chart scroll bar, which a histogram has no use for.

#include "charts/harmonics.h"
#include "charts/widgets/harmonics_chart.h"
#include "platform/i18n.h"
#include "ui/data_window/data_window.h"
#include "ui/forms.h"
#include "ui/main_window/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <qcustomplot.h>

#include <functional>

namespace senvora {

namespace {

// Height, in pixels, left free below the tab sheet for the chart scroll bar during a time
// evolution.
constexpr int kChartScrollRoom = 14;

// One harmonics page's boxes; a null member stands for a box the page lacks, but Orders must
// always point at an array.
struct HarmonicsBoxes {
    QCheckBox* Thd = nullptr;
    const std::array<QCheckBox*, kOrderBoxes>* Orders = nullptr;
    QCheckBox* Rest = nullptr;
    QCheckBox* Inter = nullptr; // the Harmonics page only
};

// A missing box reads as a default ControlState.
ControlState StateOf(const QCheckBox* box) {
    return box != nullptr ? ControlState{box->isEnabled(), box->isChecked()} : ControlState{};
}

// Orders is dereferenced without a check, so every caller passes the address of an order-box
// array.
HarmonicsControls Read(const HarmonicsBoxes& boxes) {
    HarmonicsControls controls;
    controls.Thd = StateOf(boxes.Thd);
    for (int k = 0; k < kOrderBoxes; ++k)
        controls.Orders[static_cast<std::size_t>(k)] = StateOf((*boxes.Orders)[k]);
    controls.Rest = StateOf(boxes.Rest);
    controls.Interharmonics = StateOf(boxes.Inter);
    return controls;
}

// Null boxes are skipped, matching how StateOf reads them.
void Set(QCheckBox* box, const ControlState& state) {
    if (box == nullptr)
        return;
    // Quietly: the box's own handler would draw the page again from inside this drawing.
    const QSignalBlocker quiet(box);
    box->setEnabled(state.Enabled);
    box->setChecked(state.Checked);
}

// Writes in the same order Read reads; on the Power Harmonics page the Interharmonics state goes
// nowhere.
void Write(const HarmonicsBoxes& boxes, const HarmonicsControls& controls) {
    Set(boxes.Thd, controls.Thd);
    for (int k = 0; k < kOrderBoxes; ++k)
        Set((*boxes.Orders)[k], controls.Orders[static_cast<std::size_t>(k)]);
    Set(boxes.Rest, controls.Rest);
    Set(boxes.Inter, controls.Interharmonics);
}

// The view of a page: the histogram takes the zoom controls and the scroll bar away from the
// page in front, the time evolution gives them back as the window's zoom flags allow.
void ShowView(TVen1& window, int page, bool histogram, const std::function<void()>& build) {
    // Only the page in front syncs the main window's controls and resizes the sheet; a page drawn
    // while another is in front leaves both alone.
    const bool active = window.HojaPestanyas->currentIndex() == page;
    if (active)
        window.SyncMainWindowControls();
    build();
    if (active) {
        // A histogram gets the window's full height; an evolution leaves kChartScrollRoom, so a
        // window 600 high gives a sheet 586 high.
        window.HojaPestanyas->resize(window.HojaPestanyas->width(),
                                     histogram ? window.height()
                                               : window.height() - kChartScrollRoom);
    }
}

// The translated prefix placed before a harmonic order number.
QString OrderWord() {
    return Translate("Order ");
}

// The panel whose strip the chart is, for its mouse binding; null for a chart of another kind
// (a printed copy).
GraficosPanel* OwnPanel(GraficosPanel& panel, const QCustomPlot* chart) {
    // StripOf gives a non-negative strip index only for one of this panel's charts.
    return panel.StripOf(chart) >= 0 ? &panel : nullptr;
}

} // namespace

void TVen1::ShowHarmonicsPage(QCustomPlot* chart, int channel, DateTime from, DateTime to) {
    if (chart == nullptr)
        return;
    const HarmonicsBoxes boxes{Armdistorsion, &Arm, Armresto, CheckInterArmonicos};
    // The boxes are read, adjusted by UpdateHarmonicsControls for the A, H and i counts and the
    // instrument type, and written back quietly; the histogram button then picks the builder.
    HarmonicsControls controls = Read(boxes);
    UpdateHarmonicsControls(
        controls, {TypeCounts[kCountA], TypeCounts[kCountH], TypeCounts[kCounti]}, Config.Tipo);
    Write(boxes, controls);
    const bool histogram = ArmHistograma->isChecked();
    ShowView(*this, kPageHarmonics, histogram, [&] {
        if (histogram)
            BuildHarmonicsHistogram(chart, channel, from, to);
        else
            BuildHarmonicsEvolutionChart(chart, channel, from, to);
    });
}

void TVen1::ShowPowerHarmonicsPage(QCustomPlot* chart, int channel, DateTime from, DateTime to) {
    if (chart == nullptr)
        return;
    const HarmonicsBoxes boxes{ArmdistorsionW, &ArmW, ArmrestoW, nullptr};
    HarmonicsControls controls = Read(boxes);
    // The third count is 0 because this page has no interharmonics box.
    UpdatePowerHarmonicsControls(controls, {TypeCounts[kCounta], TypeCounts[kCounth], 0});
    Write(boxes, controls);
    const bool histogram = ArmHistogramaW->isChecked();
    ShowView(*this, kPagePowerHarmonics, histogram, [&] {
        if (histogram)
            BuildPowerHarmonicsHistogram(chart, channel, from, to);
        else
            BuildPowerHarmonicsEvolutionChart(chart, channel, from, to);
    });
}

void TVen1::BuildHarmonicsHistogram(QCustomPlot* chart, int channel, DateTime from, DateTime to) {
    GraficosPanel& panel = Panels[kPanelHarmonics];
    // Builds when the channel has a strip on either the Harmonics or the THD panel; the selection
    // is read from the boxes just written.
    if (chart == nullptr ||
        !(panel.CreatedStrip(channel) || Panels[kPanelThd].CreatedStrip(channel)))
        return;
    HarmonicsStrip strip;
    strip.Page = HarmonicsPage::kHarmonics;
    strip.Selection = SelectionOf(Read({Armdistorsion, &Arm, Armresto, CheckInterArmonicos}));
    strip.Order = OrderWord();
    BuildHarmonicsHistogramStrip(*chart, MakeStripContext(kPanelHarmonics), strip, channel, from,
                                 to, OwnPanel(panel, chart));
}

void TVen1::BuildPowerHarmonicsHistogram(QCustomPlot* chart, int channel, DateTime from,
                                         DateTime to) {
    GraficosPanel& panel = Panels[kPanelPowerHarmonics];
    // Requires a strip for the channel on the Power Harmonics panel only.
    if (chart == nullptr || !panel.CreatedStrip(channel))
        return;
    HarmonicsStrip strip;
    strip.Page = HarmonicsPage::kPowerHarmonics;
    strip.Selection = SelectionOf(Read({ArmdistorsionW, &ArmW, ArmrestoW, nullptr}));
    strip.Order = OrderWord();
    BuildHarmonicsHistogramStrip(*chart, MakeStripContext(kPanelPowerHarmonics), strip, channel,
                                 from, to, OwnPanel(panel, chart));
}

void TVen1::BuildHarmonicsEvolutionChart(QCustomPlot* chart, int channel, DateTime from,
                                         DateTime to) {
    // Nothing is drawn when there are no A, H or i records.
    if (chart == nullptr || TypeCounts[kCountA] + TypeCounts[kCountH] + TypeCounts[kCounti] == 0)
        return;
    const HarmonicsBoxes boxes{Armdistorsion, &Arm, Armresto, CheckInterArmonicos};
    HarmonicsControls controls = Read(boxes);
    // When DefaultEvolutionChoice changes the controls, they are written back so the boxes show
    // what the chart draws.
    if (DefaultEvolutionChoice(controls))
        Write(boxes, controls);
    HarmonicsStrip strip;
    strip.Page = HarmonicsPage::kHarmonics;
    strip.Selection = SelectionOf(controls);
    strip.Order = OrderWord();
    BuildHarmonicsEvolutionStrip(*chart, MakeStripContext(kPanelHarmonics), strip, channel, from,
                                 to, OwnPanel(Panels[kPanelHarmonics], chart));
}

void TVen1::BuildPowerHarmonicsEvolutionChart(QCustomPlot* chart, int channel, DateTime from,
                                              DateTime to) {
    // Nothing is drawn without a or h records; otherwise the steps match
    // BuildHarmonicsEvolutionChart.
    if (chart == nullptr || TypeCounts[kCounta] + TypeCounts[kCounth] == 0)
        return;
    const HarmonicsBoxes boxes{ArmdistorsionW, &ArmW, ArmrestoW, nullptr};
    HarmonicsControls controls = Read(boxes);
    if (DefaultEvolutionChoice(controls))
        Write(boxes, controls);
    HarmonicsStrip strip;
    strip.Page = HarmonicsPage::kPowerHarmonics;
    strip.Selection = SelectionOf(controls);
    strip.Order = OrderWord();
    BuildHarmonicsEvolutionStrip(*chart, MakeStripContext(kPanelPowerHarmonics), strip, channel,
                                 from, to, OwnPanel(Panels[kPanelPowerHarmonics], chart));
}

} // namespace senvora
