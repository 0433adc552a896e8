/*
 * Builds one strip of the Frequency/Unbalance page. In mode 0, frequency goes on the left axis and
 * the two Desequilibrio boxes on the right. In mode 1, the voltage sequence boxes go on the right
 * and the current ones on the left. A box's series is added only when it is checked and its count
 * is non-zero, and its data is reduced under FrequencyUnbalanceCode(box). After the series, the
 * time axis is fitted, interruption gaps go on the axes the checked boxes choose, and dip and
 * swell markers are added undrawn.
 */
#include "charts/widgets/frequency_unbalance_chart.h"

#include "charts/display_step.h"
#include "charts/reduction.h"
#include "charts/widgets/graficos_panel.h"
#include "charts/widgets/series.h"
#include "charts/widgets/strip_setup.h"

namespace senvora {

namespace {

constexpr ColourRef kGreen = 0x008000;
constexpr ColourRef kRed = 0x0000FF;

// The series title and the axis title of a box.
QString SeriesTitle(const Words& w, int box) {
    // The frequency title is returned here with a trailing space. Its slot in the table below is
    // therefore the nullptr, which is never read.
    if (box == kBoxFrecuencia)
        return w.CadenaFrecuencia + QStringLiteral(" ");
    const QString* part[kFrequencyUnbalanceBoxes] = {nullptr,       &w.CadenaVn,   &w.CadenaAn,
                                                     &w.CadenaVpos, &w.CadenaVneg, &w.CadenaVzero,
                                                     &w.CadenaApos, &w.CadenaAneg, &w.CadenaAzero};
    // The title is the unbalance word, a space, then the box's own word taken from the table in
    // box order.
    return w.CadenaDesequilibrio + QStringLiteral(" ") + *part[box];
}

QString AxisTitle(const Words& w, int box) {
    // The unit follows the box's position in the box order: frequency is Hz, boxes up to
    // DesequilibrioAneg are %, up to UnbVzero are V, and the rest are A.
    if (box == kBoxFrecuencia)
        return w.CadenaFrecuencia + QStringLiteral(" (Hz)");
    if (box <= kBoxDesequilibrioAneg)
        return w.CadenaDesequilibrio + QStringLiteral(" (%)");
    if (box <= kBoxUnbVzero)
        return w.CadenaDesequilibrio + QStringLiteral(" (V)");
    return w.CadenaDesequilibrio + QStringLiteral(" (A)");
}

} // namespace

void BuildFrequencyUnbalanceStrip(QCustomPlot& chart, const StripContext& context,
                                  const FrequencyUnbalanceStyle& style,
                                  const FrequencyUnbalanceControls& controls,
                                  const FrequencyUnbalanceCounts& counts, int mode, DateTime from,
                                  DateTime to) {
    // The mode doubles as the strip index here and in FitTimeStrip and AddStripGaps.
    if (!StripUsable(context, mode, 2))
        return;
    const ChartRecords& records = *context.Records;
    const GraficosPanel& panel = *context.Panel;
    const DateTime interval = context.View->Header.Interval;
    const DateTime closing = ChooseDisplayStep(to - from, interval);
    auto checked = [&](int box) { return controls.Box[static_cast<std::size_t>(box)].Checked; };
    // Only drawn boxes get series. Only checked boxes decide where the gap rectangles go.
    auto drawn = [&](int box) {
        return checked(box) && counts[static_cast<std::size_t>(box)] != 0;
    };

    ResetStrip(chart, AxisLook::kGrid, AxisLook::kGrid);
    chart.legend->setVisible(true);
    chart.xAxis->setTickLabels(true);

    // Each call relabels its axis, so the last box added names it. On each side, all boxes of one
    // mode share a unit.
    auto add = [&](int box, int axis) {
        QCPAxis* value_axis = axis == 0 ? chart.yAxis : chart.yAxis2;
        value_axis->setLabel(AxisTitle(context.Words, box));
        value_axis->setTickLabels(true);
        AddUnbalanceSeries(
            chart, context, style.Colours[static_cast<std::size_t>(box)],
            ReduceUnbalanceSeries(records, from, to, FrequencyUnbalanceCode(box), interval), axis,
            SeriesTitle(context.Words, box), closing);
    };

    // The rectangles go where the boxes say data is: on both axes, or on the free one.
    bool left = false;
    bool right = false;
    if (mode == 0) {
        if (drawn(kBoxFrecuencia))
            add(kBoxFrecuencia, 0);
        for (int box : {kBoxDesequilibrio, kBoxDesequilibrioAneg})
            if (drawn(box))
                add(box, 1);
        // These flags come from Checked alone, so a checked box without records still puts gaps on
        // its axis.
        left = checked(kBoxFrecuencia);
        right = checked(kBoxDesequilibrio) || checked(kBoxDesequilibrioAneg);
    } else {
        for (int box : {kBoxUnbVpos, kBoxUnbVneg, kBoxUnbVzero})
            if (drawn(box))
                add(box, 1);
        for (int box : {kBoxUnbApos, kBoxUnbAneg, kBoxUnbAzero})
            if (drawn(box))
                add(box, 0);
        right = checked(kBoxUnbVpos) || checked(kBoxUnbVneg) || checked(kBoxUnbVzero);
        left = checked(kBoxUnbApos) || checked(kBoxUnbAneg) || checked(kBoxUnbAzero);
    }

    FitTimeStrip(chart, panel, mode, from, to);
    // Interruptions are read from channel 0 whatever the mode.
    AddStripGaps(chart, context, CollectInterruptions(records, from, to, 0), left, right, mode);

    // Kept on the chart for the read-out but never drawn, and not part of the scaling.
    AddDipSwellMarkers(chart, context, {kGreen, kRed},
                       CollectDipsAndSwells(records, from, to, 0, panel.UnitExponent[0]), false);
}

} // namespace senvora
