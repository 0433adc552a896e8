#include "charts/widgets/flicker_mains_chart.h"

#include "charts/axis_titles.h"
#include "charts/display_step.h"
#include "charts/reduction.h"
#include "charts/widgets/graficos_panel.h"
#include "charts/widgets/series.h"

namespace senvora {

namespace {

void PrepareAxis(QCPAxis* axis, bool grid, bool labels) {
    axis->setVisible(true);
    axis->grid()->setVisible(grid);
    axis->setLabel(QStringLiteral(" "));
    axis->setTickLabels(labels);
}

bool Usable(const StripContext& context, int channel) {
    return channel >= 0 && channel < 4 && context.Records != nullptr && context.View != nullptr &&
           context.Panel != nullptr;
}

} // namespace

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
    for (bool checked : strip.Checked)
        if (checked)
            return;
    for (int q = 0; q < kFlickerQuantities; ++q)
        strip.Checked[static_cast<std::size_t>(q)] = strip.Counts[static_cast<std::size_t>(q)] != 0;
}

void BuildFlickerStrip(QCustomPlot& chart, const StripContext& context, const FlickerStrip& strip,
                       int channel, DateTime from, DateTime to, bool legend) {
    if (!Usable(context, channel))
        return;
    const ChartRecords& records = *context.Records;
    const GraficosPanel& panel = *context.Panel;
    const auto c = static_cast<std::size_t>(channel);
    const DateTime closing = ChooseDisplayStep(to - from, context.View->Header.Interval);

    ClearChart(chart);
    chart.legend->setVisible(legend);
    PrepareAxis(chart.yAxis, true, true);
    PrepareAxis(chart.yAxis2, false, false);
    chart.yAxis->setLabel(PhaseName(channel, context.View->Header, context.Words));
    for (int q = 0; q < kFlickerQuantities; ++q) {
        const auto i = static_cast<std::size_t>(q);
        if (strip.Checked[i])
            AddSingleValueSeries(chart, strip.Colours[i],
                                 CollectFlickerValues(records, from, to, FlickerCode(q), channel),
                                 channel, 0, strip.Titles[i], closing);
    }
    SetTimeAxisFormat(chart, to - from);
    chart.xAxis->setRange(from, to);
    // No dip markers: volts on a flicker axis would flatten every Pst to the bottom.
    ScaleBothAxes(chart, !panel.RightAxisFixed[c], !panel.LeftAxisFixed[c]);
    AddGapShapesOnAxis(chart, context, CollectInterruptions(records, from, to, channel), 1,
                       panel.RightAxisFixed[c] != 0);
}

void BuildMainsStrip(QCustomPlot& chart, const StripContext& context, const MainsStrip& strip,
                     int channel, DateTime from, DateTime to, bool legend) {
    if (!Usable(context, channel))
        return;
    const ChartRecords& records = *context.Records;
    const GraficosPanel& panel = *context.Panel;
    const ExponentRow& row = panel.UnitExponent[0];
    const auto c = static_cast<std::size_t>(channel);
    const DateTime interval = context.View->Header.Interval;
    const DateTime closing = ChooseDisplayStep(to - from, interval);
    auto on = [&](int q) {
        const auto i = static_cast<std::size_t>(q);
        return strip.Checked[i] && strip.Counts[i] != 0;
    };

    ClearChart(chart);
    chart.legend->setVisible(legend);
    PrepareAxis(chart.yAxis, true, false);
    PrepareAxis(chart.yAxis2, true, false);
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
            ReduceMeasurementSeries(records, from, to, MainsCode(q), channel, interval, row),
            channel, axis, strip.Titles[static_cast<std::size_t>(q)], closing);
        (axis == 0 ? chart.yAxis : chart.yAxis2)->setTickLabels(true);
    }
    AddTransientMarkers(chart, context, ReduceTransients(records, from, to, channel, interval));
    SetTimeAxisFormat(chart, to - from);
    chart.xAxis->setRange(from, to);
    ScaleBothAxes(chart, !panel.RightAxisFixed[c], !panel.LeftAxisFixed[c]);

    std::vector<Interrupcion> gaps = CollectInterruptions(records, from, to, channel);
    if (volts && percent)
        AddGapShapes(chart, context, std::move(gaps));
    else if (percent)
        AddGapShapesOnAxis(chart, context, std::move(gaps), 0, panel.LeftAxisFixed[c] != 0);
    else if (volts)
        AddGapShapesOnAxis(chart, context, std::move(gaps), 1, panel.RightAxisFixed[c] != 0);
}

} // namespace senvora
