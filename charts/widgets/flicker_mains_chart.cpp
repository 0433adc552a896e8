/*
 * Builds the Flicker and Mains Signaling strips of one voltage channel on a QCustomPlot.
 * FlickerCode and MainsCode map a quantity index to its record code. Each Build function checks
 * that the strip can be drawn, then resets the chart and adds one series per chosen quantity from
 * the reduced records. It then fits the time axis through the panel and lays interruption gaps
 * over the result. BuildFlickerStrip draws only what Checked holds, so any defaulting by
 * UpdateFlickerChecks must come before it.
 */
#include "charts/widgets/flicker_mains_chart.h"

#include "charts/axis_titles.h"
#include "charts/display_step.h"
#include "charts/reduction.h"
#include "charts/widgets/graficos_panel.h"
#include "charts/widgets/series.h"
#include "charts/widgets/strip_setup.h"

namespace senvora {

// Any index outside 0 to 3 gives '\0' instead of reading past the table; the strip loops only pass
// 0 to kFlickerQuantities - 1.
char FlickerCode(int quantity) {
    static constexpr char kCodes[kFlickerQuantities] = {tag::kPst, tag::kPlt, tag::kPst1min,
                                                        tag::kPF5};
    return quantity >= 0 && quantity < kFlickerQuantities ? kCodes[quantity] : '\0';
}

char MainsCode(int quantity) {
    static constexpr char kCodes[kMainsQuantities] = {tag::kMains1V, tag::kMains2V, tag::kMains1,
                                                      tag::kMains2};
    return quantity >= 0 && quantity < kMainsQuantities ? kCodes[quantity] : '\0';
}

void UpdateFlickerChecks(FlickerStrip& strip) {
    // A single checked box returns at once and leaves the user's choice alone. Only an
    // all-unchecked strip is refilled, for example Counts {5, 0, 0, 2} gives Checked {true, false,
    // false, true}.
    for (bool checked : strip.Checked)
        if (checked)
            return;
    for (int q = 0; q < kFlickerQuantities; ++q)
        strip.Checked[static_cast<std::size_t>(q)] = strip.Counts[static_cast<std::size_t>(q)] != 0;
}

void BuildFlickerStrip(QCustomPlot& chart, const StripContext& context, const FlickerStrip& strip,
                       int channel, DateTime from, DateTime to, bool legend) {
    // When the context cannot serve this channel, the chart is left exactly as it was.
    if (!StripUsable(context, channel, 4))
        return;
    const ChartRecords& records = *context.Records;
    // The display step depends on the window's length and the record interval, and is handed to
    // every series.
    const DateTime closing = ChooseDisplayStep(to - from, context.View->Header.Interval);

    // Flicker series all go on the left axis (axis 0 below), so the right axis is left bare.
    ResetStrip(chart, AxisLook::kGridAndLabels, AxisLook::kBare);
    chart.legend->setVisible(legend);
    chart.yAxis->setLabel(PhaseName(channel, context.View->Header, context.Words));
    for (int q = 0; q < kFlickerQuantities; ++q) {
        const auto i = static_cast<std::size_t>(q);
        // Only Checked is tested here, not Counts, so a checked quantity without records still
        // gets its series added.
        if (strip.Checked[i])
            AddSingleValueSeries(chart, strip.Colours[i],
                                 CollectFlickerTrend(records, from, to, FlickerCode(q), channel,
                                                     ChartColumns(chart)),
                                 0, strip.Titles[i], closing);
    }
    // No dip markers: volts on a flicker axis would flatten every Pst to the bottom.
    FitTimeStrip(chart, *context.Panel, channel, from, to);
    // Gaps are drawn against the left axis only, matching where the flicker series sit.
    AddStripGaps(chart, context, CollectInterruptions(records, from, to, channel), true, false,
                 channel);
}

void BuildMainsStrip(QCustomPlot& chart, const StripContext& context, const MainsStrip& strip,
                     int channel, DateTime from, DateTime to, bool legend) {
    if (!StripUsable(context, channel, 4))
        return;
    const ChartRecords& records = *context.Records;
    const GraficosPanel& panel = *context.Panel;
    // This unit-exponent row, indexed by channel, gives the volts suffix and is passed to the
    // reduction.
    const ExponentRow& row = panel.UnitExponent[0];
    const auto c = static_cast<std::size_t>(channel);
    const DateTime interval = context.View->Header.Interval;
    const DateTime closing = ChooseDisplayStep(to - from, interval);
    // A quantity counts as on only when it is both checked and has records, so recordless
    // quantities behave as unchecked.
    auto on = [&](int q) {
        const auto i = static_cast<std::size_t>(q);
        return strip.Checked[i] && strip.Counts[i] != 0;
    };

    ResetStrip(chart, AxisLook::kGrid, AxisLook::kGrid);
    chart.legend->setVisible(legend);
    // Quantities 0 and 1 (volts) go on yAxis and 2 and 3 (percent) on yAxis2. Each axis is
    // labelled only when one of its quantities is on.
    const bool volts = on(0) || on(1);
    const bool percent = on(2) || on(3);
    const QString phase = PhaseName(channel, context.View->Header, context.Words);
    if (volts)
        chart.yAxis->setLabel(phase + UnitSuffix(row[c], false));
    if (percent)
        chart.yAxis2->setLabel(phase + QStringLiteral(" (%)"));
    for (int q = 0; q < kMainsQuantities; ++q) {
        if (!on(q))
            continue;
        const int axis = q < 2 ? 0 : 1;
        AddMinMaxAvgSeries(
            chart, context, strip.Colours[static_cast<std::size_t>(q)],
            ReduceMeasurementTrend(records, from, to, MainsCode(q), channel, interval, row), axis,
            strip.Titles[static_cast<std::size_t>(q)], closing);
        (axis == 0 ? chart.yAxis : chart.yAxis2)->setTickLabels(true);
    }
    // Unlike flicker, the mains strip carries transient markers.
    AddTransientMarkers(chart, context, ReduceTransients(records, from, to, channel, interval));
    FitTimeStrip(chart, panel, channel, from, to);
    // Gaps go on whichever axes carry a drawn quantity.
    AddStripGaps(chart, context, CollectInterruptions(records, from, to, channel), volts, percent,
                 channel);
}

} // namespace senvora
