// The data window's chart operations: the page redraw that calls every chart page's builder,
// the adapters that hand the builders a view of this window, and the strips' host. Builders of
// pages still to come are the empty members at the end; RedrawCharts already calls each where
// its page needs it.

#include "charts/axis_titles.h"
#include "charts/energy_interval.h"
#include "charts/fast_voltage_changes.h"
#include "charts/statistics.h"
#include "charts/voltage_amps_controls.h"
#include "charts/widgets/chart_registry.h"
#include "charts/widgets/dip_swell_class_chart.h"
#include "charts/widgets/event_profile_chart.h"
#include "charts/widgets/fast_voltage_changes_chart.h"
#include "charts/widgets/flicker_mains_chart.h"
#include "charts/widgets/frequency_unbalance_chart.h"
#include "charts/widgets/power_energy_chart.h"
#include "charts/widgets/replot.h"
#include "charts/widgets/statistics_chart.h"
#include "charts/widgets/transient_chart.h"
#include "charts/widgets/voltage_amps_chart.h"
#include "model/instrument_codes.h"
#include "platform/format.h"
#include "platform/i18n.h"
#include "platform/widgets/wait_cursor.h"
#include "ui/data_window/data_window.h"
#include "ui/data_window/page_controls.h"
#include "ui/data_window/transient_zoom.h"
#include "ui/forms.h"
#include "ui/main_window/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <qcustomplot.h>

namespace senvora {

namespace {

// Gathers the twelve voltage-and-amps counters from the type counts (indexed by TypeCounter) into
// the one struct that both UpdateVoltageAmpsControls and BuildVoltageAmpsStrip read, so the
// control rules and the strip see the same numbers.
VoltageAmpsCounts VoltageAmpsCountsOf(const TypeCountArray& n) {
    VoltageAmpsCounts c;
    c.MV = n[kCountMV];
    c.MA = n[kCountMA];
    c.GV = n[kCountGV];
    c.GA = n[kCountGA];
    c.QV = n[kCountQV];
    c.QA = n[kCountQA];
    c.mV = n[kCountmV];
    c.mA = n[kCountmA];
    c.dV = n[kCountdV];
    c.dA = n[kCountdA];
    c.JV = n[kCountJV];
    c.JA = n[kCountJA];
    return c;
}

// Stops at the first listed counter that is non-zero; an empty list gives false. For example, with
// MV = 0 and MA = 3, the list {kCountMV, kCountMA} is true at its second entry. RedrawChartPage
// uses it to skip a page whose record types the data set lacks.
bool AnyCount(const TypeCountArray& n, std::initializer_list<TypeCounter> counters) {
    for (TypeCounter c : counters)
        if (n[c] != 0)
            return true;
    return false;
}

// Replots only the strips the panel shows, out of all kStrips slots; strips that are created but
// hidden are built by the redraw but are not replotted here.
void ReplotShown(GraficosPanel& panel) {
    for (int i = 0; i < kStrips; ++i)
        if (panel.ShownStrip(i))
            ReplotWhenVisible(*panel.Charts[i]);
}

} // namespace

// The index is rebuilt only when it no longer describes Records, so the many builder calls of one
// redraw share a single build. The reference is to the member itself, so its contents change at
// the next rebuild.
const ChartRecords& TVen1::ChartIndex() {
    if (!chart_index_.Describes(Records))
        chart_index_.Rebuild(Records);
    return chart_index_;
}

// Each call replaces strip_view_ with a fresh View(). A context made earlier therefore points at
// the newest view, not at the state from when it was made. Callers pass one of the kPanel
// constants as the panel index.
StripContext TVen1::MakeStripContext(int panel) {
    StripContext context;
    context.Records = &ChartIndex();
    strip_view_.emplace(View());
    context.View = &*strip_view_;
    context.Panel = &Panels[static_cast<std::size_t>(panel)];
    const TVP* vp = VP;
    // WordsFrom is given the main window even when it is null. The three colour triples below are
    // set only when a main window exists; otherwise they keep StripContext's own values.
    context.Words = WordsFrom(vp, this);
    if (vp != nullptr) {
        // Reorders a trace colour group into a ColourTriple of minimum, maximum and average
        // colour, read by the trace constants.
        auto triple = [&](int group) {
            const TraceColourGroup& g = vp->TraceColours[static_cast<std::size_t>(group)];
            return ColourTriple{g[kTraceMin], g[kTraceMax], g[kTraceAvg]};
        };
        context.Tension = triple(kColourTension);
        context.Corriente = triple(kColourCorriente);
        context.FCresta = triple(kColourFCresta);
    }
    // The default QLocale, so the strips format numbers and dates the same way as the rest of the
    // application.
    context.Locale = QLocale();
    return context;
}

// Reads the five quantity buttons and the crest-factor box as enabled/checked pairs.
// UpdateVoltageAmpsControls then adjusts them to the counts, the widgets are written back only
// when something changed, and the strip is built from the adjusted controls rather than by reading
// the widgets again.
void TVen1::BuildVoltageAmpsChart(QCustomPlot* chart, int channel, DateTime from, DateTime to,
                                  bool legend) {
    if (chart == nullptr)
        return;
    // A button's position in this array is its Quantity index, both when reading and when writing
    // back, so the order must match that of VoltageAmpsControls.
    const std::array<QRadioButton*, kVoltageAmpsQuantities> buttons{
        RadioButtonPeriodoNormal, RadioButtonMedioCiclo, RadioButtonPico, RadioButtonDC,
        RadioButtonFund};
    VoltageAmpsControls controls;
    for (int q = 0; q < kVoltageAmpsQuantities; ++q)
        controls.Quantity[q] = {buttons[q]->isEnabled(), buttons[q]->isChecked()};
    controls.CrestFactor = {CheckFactorCresta->isEnabled(), CheckFactorCresta->isChecked()};
    const VoltageAmpsCounts counts = VoltageAmpsCountsOf(TypeCounts);
    // The unadjusted copy lets the widgets stay untouched, with no handler traffic, when the rules
    // changed nothing.
    const VoltageAmpsControls before = controls;
    UpdateVoltageAmpsControls(controls, counts);
    if (!(controls == before)) {
        // Set with the main window's handlers quiet, so that no second redraw starts.
        TVP* vp = VP;
        // The earlier flag value is restored afterwards instead of forcing true, so a call made
        // while handlers were already off leaves them off. With no main window there is nothing to
        // silence.
        const bool handlers = vp == nullptr || vp->CheckHandlersEnabled;
        if (vp != nullptr)
            vp->CheckHandlersEnabled = false;
        for (int q = 0; q < kVoltageAmpsQuantities; ++q) {
            // An exclusive group cannot be left with nothing checked otherwise.
            buttons[q]->setAutoExclusive(false);
            buttons[q]->setEnabled(controls.Quantity[q].Enabled);
            buttons[q]->setChecked(controls.Quantity[q].Checked);
        }
        // Exclusivity returns only after every button has its state. If it were on during the
        // loop, checking one button would uncheck another that was already set.
        for (QRadioButton* button : buttons)
            button->setAutoExclusive(true);
        CheckFactorCresta->setEnabled(controls.CrestFactor.Enabled);
        CheckFactorCresta->setChecked(controls.CrestFactor.Checked);
        if (vp != nullptr)
            vp->CheckHandlersEnabled = handlers;
    }
    // Builds with the adjusted controls even when nothing changed, using the voltage-and-amps
    // panel's context.
    BuildVoltageAmpsStrip(*chart, MakeStripContext(kPanelVoltageAmps), controls, counts, channel,
                          from, to, legend);
}

// Follows the same pattern as the voltage page for nine boxes. Here each box's signals are blocked
// instead of the main window's handler flag, and every box is written back whether or not it
// changed.
void TVen1::BuildFrequencyUnbalanceChart(QCustomPlot* chart, int mode, DateTime from, DateTime to) {
    if (chart == nullptr)
        return;
    const std::array<QCheckBox*, kFrequencyUnbalanceBoxes> boxes{
        CheckFrecuencia, CheckDesequilibrio, CheckDesequilibrioAneg, CheckUnbVpos, CheckUnbVneg,
        CheckUnbVzero,   CheckUnbApos,       CheckUnbAneg,           CheckUnbAzero};
    const TypeCountArray& n = TypeCounts;
    // The counter at each position belongs to the box at the same position in the boxes array;
    // UpdateFrequencyUnbalanceControls pairs them by index.
    const FrequencyUnbalanceCounts counts{n[kCountF], n[kCountU], n[kCountx],
                                          n[kCountY], n[kCountZ], n[kCountX],
                                          n[kCounty], n[kCountz], n[kCount9]};
    FrequencyUnbalanceControls controls;
    for (int b = 0; b < kFrequencyUnbalanceBoxes; ++b)
        controls.Box[b] = {boxes[b]->isEnabled(), boxes[b]->isChecked()};
    UpdateFrequencyUnbalanceControls(controls, counts);
    for (int b = 0; b < kFrequencyUnbalanceBoxes; ++b) {
        // Quietly: the boxes' own handlers would draw this page a second time.
        const QSignalBlocker quiet(boxes[b]);
        boxes[b]->setEnabled(controls.Box[b].Enabled);
        boxes[b]->setChecked(controls.Box[b].Checked);
    }
    // Colours are filled only when a main window exists; otherwise style keeps its defaults. The
    // groups array follows the boxes' order, one colour group per box.
    FrequencyUnbalanceStyle style;
    if (const TVP* vp = VP) {
        const int groups[kFrequencyUnbalanceBoxes] = {
            kColourFrecuencia, kColourDesequilibrioVn, kColourDesequilibrioAn,
            kColourUnbVpos,    kColourUnbVneg,         kColourUnbVzero,
            kColourUnbApos,    kColourUnbAneg,         kColourUnbAzero};
        for (int b = 0; b < kFrequencyUnbalanceBoxes; ++b) {
            const TraceColourGroup& g = vp->TraceColours[static_cast<std::size_t>(groups[b])];
            style.Colours[static_cast<std::size_t>(b)] = {g[kTraceMin], g[kTraceMax], g[kTraceAvg]};
        }
    }
    // mode is the strip being built: RedrawChartPage passes 0 for the first strip and 1 for the
    // second.
    BuildFrequencyUnbalanceStrip(*chart, MakeStripContext(kPanelFrequency), style, controls, counts,
                                 mode, from, to);
}

namespace {
// Returns a group's minimum, maximum and average colours. A fixed triple stands in when there is
// no main window, so the builders always receive colours.
ColourTriple TripleOf(const TVP* vp, int group) {
    if (vp == nullptr)
        return {0x0000FF, 0x00FF00, 0xFF0000};
    const TraceColourGroup& g = vp->TraceColours[static_cast<std::size_t>(group)];
    return {g[kTraceMin], g[kTraceMax], g[kTraceAvg]};
}
} // namespace

// Unlike the frequency and flicker pages, a box with a zero count is only disabled here. It is
// never re-enabled or unchecked, and its checked state passes to the strip as it was read.
void TVen1::BuildPowerChart(QCustomPlot* chart, int channel, DateTime from, DateTime to,
                            bool legend) {
    if (chart == nullptr)
        return;
    const std::array<QCheckBox*, kPowerQuantities> boxes{CheckPActiva,         CheckPReactiva,
                                                         CheckPAparente,       CheckFactorPotencia,
                                                         CheckDFactorPotencia, CheckCosenoPhi};
    const TypeCountArray& n = TypeCounts;
    PowerStrip strip;
    strip.Counts = {n[kCountW], n[kCountV], n[kCountC], n[kCount1], n[kCount2], n[kCount3]};
    const int groups[kPowerQuantities] = {kColourPAct, kColourPReact, kColourPAppar,
                                          kColourPF,   kColourDPF,    kColourCosPhi};
    for (int q = 0; q < kPowerQuantities; ++q) {
        if (strip.Counts[q] == 0)
            boxes[q]->setEnabled(false);
        strip.Checked[q] = boxes[q]->isChecked();
        strip.Colours[q] = TripleOf(VP, groups[q]);
    }
    // Only the first three boxes lend their captions to the strip.
    for (int q = 0; q < 3; ++q)
        strip.Captions[q] = boxes[q]->text();
    // The strip reports which vertical axes it used, and the main window's scale items follow
    // that. When several strips are built in one redraw, the last one built decides them.
    const AxesInUse axes =
        BuildPowerStrip(*chart, MakeStripContext(kPanelPower), strip, channel, from, to, legend);
    if (TVP* vp = VP) {
        vp->LeftVerticalScale->setEnabled(axes.Left);
        vp->RightVerticalScale->setEnabled(axes.Right);
    }
}

// hide_legend is the inverse of the usual legend flag. RedrawChartPage passes !legend, and the
// builder receives !hide_legend, so the two inversions cancel out.
void TVen1::BuildEnergyChart(QCustomPlot* chart, int channel, DateTime from, DateTime to,
                             bool hide_legend) {
    if (chart == nullptr)
        return;
    EnergyStrip strip;
    strip.Active = CheckEActiva->isChecked();
    strip.Reactive = CheckEReactiva->isChecked();
    strip.Aggregate = CheckAcum->isChecked();
    // The aggregation interval comes from the minutes and seconds edits together with the
    // recording interval Config.Interval.
    strip.Aggregation =
        EnergyAggregationInterval(MinAgregarE->text(), SecAgregarE->text(), Config.Interval);
    strip.ActiveCaption = CheckEActiva->text();
    strip.ReactiveCaption = CheckEReactiva->text();
    // Each energy trace uses only the maximum colour, index 1 of its triple.
    strip.ActiveColour = TripleOf(VP, kColourEAct)[1];
    strip.ReactiveColour = TripleOf(VP, kColourEReact)[1];
    BuildEnergyStrip(*chart, MakeStripContext(kPanelEnergy), strip, channel, from, to,
                     !hide_legend);
    if (TVP* vp = VP) {
        // The left scale is available only while an energy trace is ticked; the energy strip never
        // offers the right scale.
        vp->LeftVerticalScale->setEnabled(strip.Active || strip.Reactive);
        vp->RightVerticalScale->setEnabled(false);
    }
}

// The checks are read, adjusted by UpdateFlickerChecks and written back quietly. Each box ends up
// enabled exactly when its count is non-zero.
void TVen1::BuildFlickerChart(QCustomPlot* chart, int channel, DateTime from, DateTime to,
                              bool legend) {
    if (chart == nullptr)
        return;
    const std::array<QCheckBox*, kFlickerQuantities> boxes{CheckPst, CheckPlt, CheckPst1min,
                                                           CheckPF5};
    const TypeCountArray& n = TypeCounts;
    FlickerStrip strip;
    strip.Counts = {n[kCountK], n[kCountL], n[kCountk], n[kCount5]};
    for (int q = 0; q < kFlickerQuantities; ++q)
        strip.Checked[q] = boxes[q]->isChecked();
    UpdateFlickerChecks(strip);
    for (int q = 0; q < kFlickerQuantities; ++q) {
        // Quietly: the boxes' own handler would draw this page a second time.
        const QSignalBlocker quiet(boxes[q]);
        boxes[q]->setEnabled(strip.Counts[q] != 0);
        boxes[q]->setChecked(strip.Checked[q]);
    }
    const int groups[kFlickerQuantities] = {kColourPst, kColourPlt, kColourPst1min, kColourPF5};
    for (int q = 0; q < kFlickerQuantities; ++q)
        strip.Colours[q] = TripleOf(VP, groups[q])[0];
    // Only three of the four titles are set from the words; the fourth keeps whatever FlickerStrip
    // starts with, and no title is set without a main window.
    if (const TVP* vp = VP) {
        const Words words = WordsFrom(vp, this);
        strip.Titles[0] = words.CadenaPst;
        strip.Titles[1] = words.CadenaPlt;
        strip.Titles[2] = words.CadenaPst1min;
    }
    BuildFlickerStrip(*chart, MakeStripContext(kPanelFlicker), strip, channel, from, to, legend);
}

void TVen1::BuildMainsSignalingChart(QCustomPlot* chart, int channel, DateTime from, DateTime to,
                                     bool legend) {
    if (chart == nullptr)
        return;
    const std::array<QCheckBox*, kMainsQuantities> boxes{CheckMains1V, CheckMains2V, CheckMains1,
                                                         CheckMains2};
    const TypeCountArray& n = TypeCounts;
    MainsStrip strip;
    strip.Counts = {n[kCountO], n[kCounto], n[kCountN], n[kCountn]};
    const int groups[kMainsQuantities] = {kColourMS1V3s, kColourMS2V3s, kColourMS1, kColourMS2};
    for (int q = 0; q < kMainsQuantities; ++q) {
        if (strip.Counts[q] == 0) {
            const QSignalBlocker quiet(boxes[q]);
            boxes[q]->setChecked(false);
            boxes[q]->setEnabled(false);
        }
        strip.Checked[q] = boxes[q]->isChecked();
        strip.Colours[q] = TripleOf(VP, groups[q]);
    }
    if (const TVP* vp = VP) {
        const Words words = WordsFrom(vp, this);
        strip.Titles[0] = words.CadenaMainsS1V3s;
        strip.Titles[1] = words.CadenaMainsS2V3s;
        strip.Titles[2] = words.CadenaMainsS1;
        strip.Titles[3] = words.CadenaMainsS2;
    }
    BuildMainsStrip(*chart, MakeStripContext(kPanelMainsSignaling), strip, channel, from, to,
                    legend);
}

// With no records nothing is marked, so the pages keep what they show.
void TVen1::RedrawCharts() {
    if (Records.empty())
        return;
    // Marks all twelve chart pages stale. Only the current tab is drawn now; each of the others is
    // drawn through RedrawChartPageIfStale when it is next shown.
    for (int page : {kPageVoltageAmps, kPageHarmonics, kPagePowerHarmonics, kPagePower, kPageEnergy,
                     kPageFlicker, kPageFrequency, kPageMainsSignaling, kPageProfiles,
                     kPageStatistics, kPageDips, kPageFastVoltageChanges})
        StaleChartPages.set(static_cast<std::size_t>(page));
    // When the current tab is not a chart page, its bit is clear and nothing is drawn.
    RedrawChartPageIfStale(HojaPestanyas->currentIndex());
}

// An index out of range, including -1 for no current tab, or a page that is not stale, returns
// false without a busy cursor.
bool TVen1::RedrawChartPageIfStale(int page) {
    if (page < 0 || page >= kDataWindowPages ||
        !StaleChartPages.test(static_cast<std::size_t>(page)))
        return false;
    const WaitCursor busy;
    RedrawChartPage(page);
    return true;
}

// Draws one page from WindowStart to WindowEnd. The stale bit is cleared before building, so a
// page whose counts rule out drawing is not retried each time it is shown.
void TVen1::RedrawChartPage(int page) {
    if (Records.empty())
        return;
    // Its strips are built, then laid out by their legends' rows, then drawn once.
    const ChartDrawingHold hold;
    if (page >= 0 && page < kDataWindowPages)
        StaleChartPages.reset(static_cast<std::size_t>(page));
    const TypeCountArray& n = TypeCounts;
    const DateTime from = WindowStart;
    const DateTime to = WindowEnd;
    // The strip pages whose strips are drawn for every created strip, with the legend rule: a
    // page's legend goes on its first strip that is shown.
    auto each_created = [&](int panel_index, int strips, auto build) {
        GraficosPanel& panel = Panels[static_cast<std::size_t>(panel_index)];
        bool legend = true;
        for (int i = 0; i < strips; ++i) {
            if (!panel.CreatedStrip(i))
                continue;
            const bool shown = panel.Shown[i] != 0;
            build(panel.Charts[i], i, shown && legend);
            legend = legend && !shown;
        }
        // The legend's rows follow what the strips show.
        LayoutPanel(panel_index);
        ReplotShown(panel);
    };

    switch (page) {
    case kPageVoltageAmps:
        // This page needs at least one shown strip as well as a voltage or amps count. Otherwise
        // the charts keep what they had, although the page is no longer stale.
        if (Panels[kPanelVoltageAmps].ShownCount() > 0 &&
            AnyCount(n, {kCountMV, kCountMA, kCountGV, kCountGA, kCountQV, kCountQA, kCountJV,
                         kCountJA, kCountdV, kCountdA, kCountmV, kCountmA}))
            each_created(kPanelVoltageAmps, kStrips, [&](QCustomPlot* chart, int i, bool legend) {
                BuildVoltageAmpsChart(chart, i, from, to, legend);
            });
        break;
    // The two harmonics pages build only shown strips, unlike the each_created pages, which also
    // build created but hidden strips.
    case kPageHarmonics: {
        GraficosPanel& panel = Panels[kPanelHarmonics];
        if (AnyCount(n, {kCountA, kCounti, kCountH})) {
            for (int i = 0; i < kStrips; ++i)
                if (panel.ShownStrip(i))
                    ShowHarmonicsPage(panel.Charts[i], i, from, to);
            LayoutPanel(kPanelHarmonics);
            ReplotShown(panel);
        }
        break;
    }
    case kPagePowerHarmonics: {
        GraficosPanel& panel = Panels[kPanelPowerHarmonics];
        if (AnyCount(n, {kCounta, kCounth})) {
            for (int i = 0; i < kStrips; ++i)
                if (panel.ShownStrip(i))
                    ShowPowerHarmonicsPage(panel.Charts[i], i, from, to);
            LayoutPanel(kPanelPowerHarmonics);
            ReplotShown(panel);
        }
        break;
    }
    case kPagePower:
        if (AnyCount(n, {kCountW, kCountV, kCount1, kCount2, kCountC, kCount3}))
            each_created(kPanelPower, 4, [&](QCustomPlot* chart, int i, bool legend) {
                BuildPowerChart(chart, i, from, to, legend);
            });
        break;
    case kPageEnergy:
        if (AnyCount(n, {kCountw, kCountv}))
            each_created(kPanelEnergy, 4, [&](QCustomPlot* chart, int i, bool legend) {
                BuildEnergyChart(chart, i, from, to, !legend);
            });
        break;
    case kPageFlicker:
        if (AnyCount(n, {kCountK, kCountL, kCountk, kCount5}))
            each_created(kPanelFlicker, 4, [&](QCustomPlot* chart, int i, bool legend) {
                BuildFlickerChart(chart, i, from, to, legend);
            });
        break;
    case kPageFrequency: {
        GraficosPanel& panel = Panels[kPanelFrequency];
        // Each frequency strip has its own shown and count test. The layout and replot still run
        // when neither strip was built.
        if (panel.ShownStrip(0) && AnyCount(n, {kCountF, kCountU, kCountx}))
            BuildFrequencyUnbalanceChart(panel.Charts[0], 0, from, to);
        if (panel.ShownStrip(1) &&
            AnyCount(n, {kCountY, kCountZ, kCountX, kCounty, kCountz, kCount9}))
            BuildFrequencyUnbalanceChart(panel.Charts[1], 1, from, to);
        LayoutPanel(kPanelFrequency);
        ReplotShown(panel);
        break;
    }
    case kPageMainsSignaling:
        if (AnyCount(n, {kCountN, kCountn, kCountO, kCounto}))
            each_created(kPanelMainsSignaling, 4, [&](QCustomPlot* chart, int i, bool legend) {
                BuildMainsSignalingChart(chart, i, from, to, legend);
            });
        break;
    // Drawn only when there are profile records and the profile cursor indexes a record that
    // really is a PerfilRMS.
    case kPageProfiles:
        // The strips of the profile's channels are made anew.
        if (n[kCountR] > 0 && Cursors.ProfileIndex >= 0 &&
            Cursors.ProfileIndex < static_cast<int>(Records.size())) {
            if (const auto* profile = dynamic_cast<const PerfilRMS*>(
                    Records[static_cast<std::size_t>(Cursors.ProfileIndex)].get())) {
                GraficosPanel& panel = Panels[kPanelProfiles];
                // Every strip of a channel present in the profile is deleted first. Only those
                // channels that are also ticked in EventChannelShown are created again, so a
                // channel turned off loses its strip.
                for (int e = 0; e < kChannels; ++e)
                    if (profile->ProfilePresent[e])
                        panel.DeleteChart(e);
                for (int e = 0; e < kChannels; ++e) {
                    if (!profile->ProfilePresent[e] || !EventChannelShown[e])
                        continue;
                    panel.CreateChart(e, HojaPerfiles);
                    panel.Created[e] = 1;
                    panel.Shown[e] = 1;
                    BuildEventProfileChart(panel.Charts[e], e, Cursors.ProfileIndex);
                }
                // The profile strips are laid out to the sheet's current size, since they were
                // just created.
                panel.LayoutCharts(HojaPerfiles->width(), HojaPerfiles->height(), 0);
            }
        }
        break;
    // Neither the statistics nor the dips page has a count test; their builders run on whatever
    // falls in the window.
    case kPageStatistics:
        DrawStatisticsPage(Histograma, StatisticsChannel, from, to);
        break;
    case kPageDips:
        BuildDipSwellClassChart(GrDips, from, to);
        break;
    case kPageFastVoltageChanges:
        // The page is never offered; its chart is built only while someone shows it.
        if (HojaPestanyas->isTabVisible(kPageFastVoltageChanges) ||
            HojaPestanyas->currentIndex() == kPageFastVoltageChanges)
            BuildFastVoltageChangesChart(GraficoVRT, from, to);
        break;
    default:
        break;
    }
}

// ---- The strips' host ------------------------------------------------------------------

bool TVen1::ZoomInEnabled() const {
    // Zooming in follows the main window's zoom-in button; without a main window it is never
    // enabled.
    return VP != nullptr && VP->BotonZoomMas->isEnabled();
}

// Takes the last record's Time, which is the latest only if Records is in time order. On an empty
// list it returns false and leaves time untouched.
bool TVen1::LastRecordTime(DateTime& time) const {
    if (Records.empty())
        return false;
    time = Records.back()->Time;
    return true;
}

// This call can only clear ZoomInAllowed, never set it, while zooming out is always allowed
// afterwards. The window is set first, so the controls, scroll bar and day selectors are synced to
// it before the page is redrawn.
void TVen1::ZoomTo(DateTime start, DateTime end, DateTime width, bool zoom_in_allowed) {
    if (!zoom_in_allowed)
        ZoomInAllowed = 0;
    WindowWidth = width;
    WindowStart = start;
    WindowEnd = end;
    ZoomOutAllowed = 1;
    SyncMainWindowControls();
    SyncChartScrollBar();
    SyncDaySelectors();
    RedrawCurrentPage();
}

// The scale items are enabled according to which axis items the press found, and then the chart
// menu opens at the cursor. Without a main window the press does nothing.
void TVen1::ChartRightPressed(QCustomPlot& chart, bool left_axis_item, bool right_axis_item) {
    TVP* vp = VP;
    if (vp == nullptr)
        return;
    vp->LeftVerticalScale->setEnabled(left_axis_item);
    vp->RightVerticalScale->setEnabled(right_axis_item);
    vp->PopupMenuChart->popup(QCursor::pos());
}

QString TVen1::TimeCaption() const {
    return WordsFrom(VP, this).CadenaTime;
}

// Finds the panel by its address among Panels and redraws the page that shows that panel index. A
// panel that is not one of the window's own does nothing.
void TVen1::RedrawPageOf(const GraficosPanel& panel) {
    for (std::size_t index = 0; index < Panels.size(); ++index)
        if (&Panels[index] == &panel)
            RedrawPageOfControl(*this, PageOfPanel(static_cast<int>(index)));
}

// ---- Pages whose builders come with their own work ---------------------------------------

// Both builders end by refreshing the event buttons for the record they showed, so stepping
// through transients and profiles works even while the drawing itself is still missing.
namespace {
// Refreshes only when the index is in range, the record carries the expected tag and a main window
// exists.
void RefreshEventButtonsFor(const RecordList& records, int index, char tag) {
    if (index >= 0 && index < static_cast<int>(records.size()) && records[index]->Tag == tag &&
        VP != nullptr)
        VP->UpdateEventButtons();
}
} // namespace

// The chart is cleared first, so an invalid index or a record that is not a transient leaves it
// empty. The record must pass both the dynamic_cast and the tag test.
void TVen1::BuildTransientChart(QCustomPlot* chart, int index, int sample_rate) {
    if (chart == nullptr)
        return;
    // A waveform of many samples takes a while: it is drawn before the busy cursor goes, not
    // queued to run after it.
    const WaitCursor busy;
    const ChartDrawingHold hold;
    ClearChart(*chart);
    const auto* transient = index >= 0 && index < static_cast<int>(Records.size())
                                ? dynamic_cast<const Transitorio*>(Records[index].get())
                                : nullptr;
    if (transient != nullptr && transient->Tag == tag::kTransitorio)
        DrawTransientRecord(*chart, *transient, index, sample_rate);
    ReplotWhenVisible(*chart);
    // Only the page's own chart, GrTrans, is reported as drawn whole; other charts are not.
    if (chart == GrTrans)
        TransientDrawnWhole(*this);
}

void TVen1::DrawTransientRecord(QCustomPlot& chart, const Transitorio& transient, int index,
                                int sample_rate) {
    const senvora::Words words = WordsFrom(VP, this);
    TransientView view;
    view.Shown = TransientChannelShown;
    view.SampleRate = sample_rate;
    view.ChannelCaption = words.CadenaCanal;
    // Every channel from 4 onward gets the second UnitSuffix argument true, the same split the
    // statistics page uses for volts and amps at channel < 4.
    for (int c = 0; c < kChannels; ++c)
        view.ChannelNames[static_cast<std::size_t>(c)] =
            PhaseName(c, Config, words) + UnitSuffix(0, c >= 4);
    view.TimeTitle = words.CadenaMsec;
    view.VoltsTitle = words.CadenaVolts;
    view.AmpsTitle = words.CadenaAmps;
    view.Locale = QLocale();
    BuildTransientWaveform(chart, transient, view);
    // The chart takes the transients' popup menu with its first waveform.
    if (ChartRegistry::Of(chart).Count() > 0)
        chart.setContextMenuPolicy(Qt::CustomContextMenu);
    RefreshEventButtonsFor(Records, index, tag::kTransitorio);
}

// profile stays null when the index is out of range or the record's tag is not kPerfilRMS. The
// strip builder is still called, with null, and the chart is still replotted.
void TVen1::BuildEventProfileChart(QCustomPlot* chart, int channel, int index) {
    if (chart == nullptr)
        return;
    const PerfilRMS* profile = nullptr;
    if (index >= 0 && index < static_cast<int>(Records.size()) &&
        Records[index]->Tag == tag::kPerfilRMS)
        profile = dynamic_cast<const PerfilRMS*>(Records[index].get());
    BuildEventProfileStrip(*chart, MakeStripContext(kPanelProfiles), TripleOf(VP, kColourEventProf),
                           profile, channel, Translate("minutes.seconds"));
    ReplotWhenVisible(*chart);
    RefreshEventButtonsFor(Records, index, tag::kPerfilRMS);
}
// Counts the dip and swell classes within the window for the ticked event channels. DipsChartDrawn
// is set before drawing, so showing page 4 again does not rebuild this chart.
void TVen1::BuildDipSwellClassChart(QCustomPlot* chart, DateTime from, DateTime to) {
    if (chart == nullptr)
        return;
    const DipSwellClasses classes =
        CountDipSwellClasses(ChartIndex(), from, to, Config, EventChannelShown);
    DipsChartDrawn = 1;
    // A duration class whose box does not exist counts as shown.
    std::array<bool, kDurationClasses> shown{};
    for (int i = 0; i < kDurationClasses; ++i)
        shown[i] = CheckIntervalo[i] == nullptr || CheckIntervalo[i]->isChecked();
    chart->yAxis->setLabel(Translate("Number of events"));
    chart->legend->setVisible(true);
    BuildDipSwellBars(*chart, classes, shown, Translate("Voltage range"));
    ReplotWhenVisible(*chart);
}
// Builds the histogram for any chart, but fills the page's date and value labels only when the
// chart is Histograma itself.
void TVen1::DrawStatisticsPage(QCustomPlot* chart, int channel, DateTime from, DateTime to) {
    if (chart == nullptr)
        return;
    const QLocale locale;
    // Another chart (the report's) gets the histogram only: the page's labels describe the
    // page's own chart.
    const bool own = chart == Histograma;
    if (own) {
        LabelFechaInicial->setText(FormatDateTime(QStringLiteral("c"), from, locale));
        LabelFechaFinal->setText(FormatDateTime(QStringLiteral("c"), to, locale));
    }
    const Words all = WordsFrom(VP, this);
    StatisticsWords words;
    words.CadenaMax = all.CadenaMax;
    words.CadenaMin = all.CadenaMin;
    words.CadenaVolts = all.CadenaVolts;
    words.CadenaAmps = all.CadenaAmps;
    words.Percentile5 = Translate(" 5% percentile = ");
    words.Percentile95 = Translate("95% percentile = ");

    // The recorder's second input is its neutral.
    const QString left = Config.Tipo == instrument::kRecorder6480 && channel == 1
                             ? QStringLiteral("N")
                             : PhaseName(channel, Config, all);
    // Average is the default and stays the value used when neither the maximum nor the minimum
    // button is checked.
    StatisticsValue which = StatisticsValue::kAverage;
    const QRadioButton* checked = SelMedia;
    if (SelMaximo->isChecked()) {
        which = StatisticsValue::kMaximum;
        checked = SelMaximo;
    } else if (SelMinimo->isChecked()) {
        which = StatisticsValue::kMinimum;
        checked = SelMinimo;
    }
    // The bottom title is volts for channels below 4 and amps otherwise, followed by the checked
    // value button's caption.
    const QString bottom = (channel < 4 ? words.CadenaVolts : words.CadenaAmps) +
                           QStringLiteral(" ") + checked->text();

    const StatisticsSummary summary = SummariseStatistics(
        CollectStatisticsValues(ChartIndex(), channel, which, from, to, Config.Tipo),
        StatisticsNominal(Config));
    BuildStatisticsHistogram(*chart, summary, left, bottom);
    // A foreign chart gets a queued replot and an early return, so the page's labels keep
    // describing Histograma.
    if (!own) {
        chart->replot(QCustomPlot::rpQueuedReplot);
        return;
    }
    ReplotWhenVisible(*chart);
    const StatisticsTexts texts = StatisticsLabelTexts(summary, channel, words, locale);
    const std::pair<QLabel*, const QString*> labels[] = {
        {Maximo, &texts.Maximo},
        {Minimo, &texts.Minimo},
        {MediaMuestral, &texts.MediaMuestral},
        {DesviacionTipica, &texts.DesviacionTipica},
        {Percentil5, &texts.Percentil5},
        {Percentil95, &texts.Percentil95},
        {de85a110, &texts.De85a110},
        {de90a110, &texts.De90a110}};
    // Texts are empty when no value was taken, and the bands' when the nominal is unknown.
    for (const auto& [label, text] : labels) {
        label->setText(*text);
        label->setVisible(!text->isEmpty());
    }
}

// Counts the fast voltage changes in the window and builds the series from them, then queues a
// single replot.
void TVen1::BuildFastVoltageChangesChart(QCustomPlot* chart, DateTime from, DateTime to) {
    if (chart == nullptr)
        return;
    BuildFastVoltageChangesSeries(*chart, CountFastVoltageChanges(ChartIndex(), from, to), from,
                                  to);
    chart->replot(QCustomPlot::rpQueuedReplot);
}

// Decodes the screen's bytes as BMP. Empty data or a failed decode clears the label instead of
// leaving the previous screen on it.
void TVen1::ShowScreenBitmap(const MapaDeBits& screen) {
    QPixmap picture;
    if (!screen.Data.empty() &&
        picture.loadFromData(screen.Data.data(), static_cast<uint>(screen.Data.size()), "BMP"))
        BitmapPantalla->setPixmap(picture);
    else
        BitmapPantalla->clear();
}

} // namespace senvora
