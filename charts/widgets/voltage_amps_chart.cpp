/*
 * Builds one trend strip of voltage or current for a channel. Builds begin by resetting the strip
 * and titling the left axis with the phase and unit. Next come the min/max/average series of the
 * quantity picked in the controls, with the crest factor added on the right axis when it is
 * checked and enabled. Dip/swell, rapid-change and transient markers go on top. The time window,
 * axis scaling and gap rectangles come last, in the order strip_setup requires.
 */
#include "charts/widgets/voltage_amps_chart.h"

#include "charts/axis_titles.h"
#include "charts/display_step.h"
#include "charts/reduction.h"
#include "charts/widgets/graficos_panel.h"
#include "charts/widgets/series.h"
#include "charts/widgets/strip_setup.h"
#include "model/instrument_codes.h"

namespace senvora {

namespace {

constexpr ColourRef kGreen = 0x008000;
constexpr ColourRef kRed = 0x0000FF;
constexpr ColourRef kBlack = 0x000000;

} // namespace

void BuildVoltageAmpsStrip(QCustomPlot& chart, const StripContext& context,
                           const VoltageAmpsControls& controls, const VoltageAmpsCounts& counts,
                           int channel, DateTime from, DateTime to, bool legend) {
    // An unusable context or a channel outside [0, kChannels) leaves the chart as it was.
    if (!StripUsable(context, channel, kChannels))
        return;
    const ChartRecords& records = *context.Records;
    const Configuration& config = context.View->Header;
    const GraficosPanel& panel = *context.Panel;
    const Words& w = context.Words;
    // Channels 4 and up are currents, and they take the current colours, unit and DC channel.
    const bool current = channel >= 4;
    const auto c = static_cast<std::size_t>(channel);

    // The right axis starts with a grid but no labels. Only the crest factor turns its tick labels
    // on.
    ResetStrip(chart, AxisLook::kGridAndLabels, AxisLook::kGrid);
    chart.legend->setVisible(legend);

    const VoltageAmpsQuantity quantity = SelectedQuantity(controls);
    const QuantitySource source = SourceOf(quantity);
    // The quantity's source row chooses the unit exponents, and the channel chooses the entry
    // within it.
    const ExponentRow& row = panel.UnitExponent[static_cast<std::size_t>(source.Row)];
    const QString unit = UnitSuffix(row[c], current);
    // On kRecorder6480, channel 1 is titled "N" plus the unit instead of its phase name.
    chart.yAxis->setLabel(config.Tipo == instrument::kRecorder6480 && channel == 1
                              ? QStringLiteral("N") + unit
                              : PhaseName(channel, config, w) + unit);

    const DateTime interval = config.Interval;
    // The last bucket of a trend holds its value for one display step.
    const DateTime closing = ChooseDisplayStep(to - from, interval);
    const ColourTriple& colours = current ? context.Corriente : context.Tension;

    const bool crest = controls.CrestFactor.Checked && controls.CrestFactor.Enabled;
    if (crest) {
        chart.yAxis2->setLabel(PhaseName(channel, config, w) + QStringLiteral(" (") +
                               w.CadenaFactorCresta + QStringLiteral(")"));
        // The crest factor series goes on axis 1, the right one, which the gap rectangles then
        // also cover.
        AddMinMaxAvgSeries(chart, context, context.FCresta,
                           ReduceMeasurementTrend(records, from, to, tag::kMedidaCrestFactor,
                                                  channel, interval, row),
                           1, w.CadenaCrestFactor, closing);
        chart.yAxis2->setTickLabels(true);
    }

    if (quantity == kDcValues) {
        // Every voltage strip shows the DC values of channel 0, every current strip those of 4.
        const int dc_channel = current ? 4 : 0;
        // With no DC values counted for this kind of channel, no series is added, though the axis
        // keeps its title.
        if (current ? counts.mA != 0 : counts.mV != 0)
            AddMinMaxAvgSeries(chart, context, colours,
                               ReduceMeasurementTrend(records, from, to, tag::kMedidaDC, dc_channel,
                                                      interval, row),
                               0, w.CadenaDC, closing);
    } else if (quantity == kFundamental) {
        if (current ? counts.dA != 0 : counts.dV != 0)
            AddMinMaxAvgSeries(
                chart, context, colours,
                ReduceMeasurementTrend(records, from, to, tag::kMedidaFund, channel, interval, row),
                0, w.CadenaFundamental, closing);
    } else {
        // The first checked of normal period and half cycle names the series; otherwise it is the
        // peak.
        const QString title = controls.Quantity[kNormalPeriod].Checked ? w.RadioButtonPeriodoNormal
                              : controls.Quantity[kHalfCycle].Checked  ? w.RadioButtonMedioCiclo
                                                                       : w.RadioButtonPico;
        AddMinMaxAvgSeries(
            chart, context, colours,
            ReduceMeasurementTrend(records, from, to, source.Code, channel, interval, row), 0,
            title, closing);
    }

    // Event values in the unit of the quantity on the axis.
    AddDipSwellMarkers(chart, context, {kGreen, kRed},
                       CollectDipsAndSwells(records, from, to, channel, row), true);
    AddRapidChangeMarkers(chart, context, {kRed, kBlack},
                          ReduceRapidChanges(records, from, to, channel, interval, row));
    AddTransientMarkers(chart, context, ReduceTransients(records, from, to, channel, interval));

    FitTimeStrip(chart, panel, channel, from, to);
    // The left axis always counts as in use, and the right only with the crest factor. Without it,
    // the gaps lie on the right axis, fitted to the left one's data.
    AddStripGaps(chart, context, CollectInterruptions(records, from, to, channel), true, crest,
                 channel);
}

} // namespace senvora
