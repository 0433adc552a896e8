/*
 * Builds the Power and Energy strips of one phase or of the total on a chart. Each builder resets
 * the strip first, then reduces each wanted quantity from the records and adds it as a series, and
 * assembles the axis titles from the strip title, the channel's unit prefix and the quantities
 * drawn. Only after that does it fit the time axis, and last it adds the interruption gaps and the
 * dip and swell markers. The power strip spreads its quantities over both vertical axes and
 * reports which axes carry checked ones; the energy strip uses the left axis only.
 */
#include "charts/widgets/power_energy_chart.h"

#include "charts/axis_titles.h"
#include "charts/display_step.h"
#include "charts/reduction.h"
#include "charts/widgets/graficos_panel.h"
#include "charts/widgets/series.h"
#include "charts/widgets/strip_setup.h"
#include "presentation/unit_prefix.h"

namespace senvora {

namespace {

constexpr ColourRef kGreen = 0x008000;
constexpr ColourRef kRed = 0x0000FF;

// The phase name, except that the fourth strip is the total whatever the phase naming.
QString StripTitle(int channel, const StripContext& context) {
    // Channel 3 takes entry 4 of the delta naming list as its title, or the fixed "Total" when
    // that list has four entries or fewer.
    const QStringList& delta = context.Words.Fases_Euro_Delta;
    if (channel == 3)
        return delta.size() > 4 ? delta[4] : QStringLiteral("Total");
    return PhaseName(channel, context.View->Header, context.Words);
}

// Used on an axis that carries no series in this strip: its label becomes a single space and its
// tick labels are hidden.
void BlankAxis(QCPAxis* axis) {
    axis->setLabel(QStringLiteral(" "));
    axis->setTickLabels(false);
}

} // namespace

// The table follows the PowerQuantity order, so a quantity indexes it directly; a quantity outside
// 0 to kPowerQuantities-1 gives '\0'.
char PowerCode(int quantity) {
    static constexpr char kCodes[kPowerQuantities] = {tag::kPActiva,         tag::kPReactiva,
                                                      tag::kSPower,          tag::kFactorPotencia,
                                                      tag::kDFactorPotencia, tag::kCosenoPhi};
    return quantity >= 0 && quantity < kPowerQuantities ? kCodes[quantity] : '\0';
}

AxesInUse BuildPowerStrip(QCustomPlot& chart, const StripContext& context, const PowerStrip& strip,
                          int channel, DateTime from, DateTime to, bool legend) {
    AxesInUse in_use;
    // When StripUsable rejects the strip, nothing is drawn and both axes are reported unused.
    if (!StripUsable(context, channel, 4))
        return in_use;
    const ChartRecords& records = *context.Records;
    const GraficosPanel& panel = *context.Panel;
    // The panel's first exponent row, indexed by channel, gives the unit prefix and the scaling
    // used for every quantity of this strip.
    const ExponentRow& row = panel.UnitExponent[0];
    const auto c = static_cast<std::size_t>(channel);
    const DateTime interval = context.View->Header.Interval;
    const DateTime closing = ChooseDisplayStep(to - from, interval);
    const auto& on = strip.Checked;
    // A quantity is drawn only when it is checked and its count is nonzero.
    auto drawn = [&](int q) {
        return on[static_cast<std::size_t>(q)] && strip.Counts[static_cast<std::size_t>(q)] != 0;
    };

    ResetStrip(chart, AxisLook::kGridAndLabels, AxisLook::kGridAndLabels);
    chart.legend->setVisible(legend);

    const QString title = StripTitle(channel, context);
    QString left = title + QStringLiteral(" (");
    QString right = title;
    const QString prefix = FormatUnitPrefix(row[c]);
    // kPowerActive to kPowerApparent are 0 to 2, so q indexes this table directly.
    static const char* const kUnits[3] = {"W", "VAR", "VA"};
    // For example, with title "L1", prefix "k" and active and apparent drawn, left becomes "L1 ("
    // then "L1 (kW", then gains "," because active is checked, and ends as "L1 (kW,kVA)".
    for (int q : {kPowerActive, kPowerReactive, kPowerApparent}) {
        if (!drawn(q))
            continue;
        // Powers are added with axis argument 0 and the factors below with 1, the same split as
        // the left and right labels.
        AddMinMaxAvgSeries(
            chart, context, strip.Colours[static_cast<std::size_t>(q)],
            ReduceMeasurementTrend(records, from, to, PowerCode(q), channel, interval, row), 0,
            strip.Captions[static_cast<std::size_t>(q)], closing);
        if ((q == kPowerReactive && on[kPowerActive]) ||
            (q == kPowerApparent && (on[kPowerActive] || on[kPowerReactive])))
            left += QStringLiteral(",");
        left += prefix + QString::fromLatin1(kUnits[q]);
    }
    left += QStringLiteral(")");
    // No space before the parenthesis here, so a right label reads, for example, "L1(PF,Cos Phi)".
    right += QStringLiteral("(");
    static const char* const kFactors[3] = {"PF", "DPF", "Cos Phi"};
    for (int q : {kPowerFactor, kDisplacementPowerFactor, kCosPhi}) {
        if (!drawn(q))
            continue;
        // The factors start at kPowerFactor, so the offset from it indexes kFactors.
        const QString name = QString::fromLatin1(kFactors[q - kPowerFactor]);
        AddMinMaxAvgSeries(
            chart, context, strip.Colours[static_cast<std::size_t>(q)],
            ReduceMeasurementTrend(records, from, to, PowerCode(q), channel, interval, row), 1,
            name, closing);
        if ((q == kDisplacementPowerFactor && on[kPowerFactor]) ||
            (q == kCosPhi && (on[kPowerFactor] || on[kDisplacementPowerFactor])))
            right += QStringLiteral(",");
        right += name;
    }
    right += QStringLiteral(")");
    chart.yAxis->setLabel(left);
    chart.yAxis2->setLabel(right);

    // Whether an axis is in use follows the checkboxes alone, not the counts.
    in_use.Left = on[kPowerActive] || on[kPowerReactive] || on[kPowerApparent];
    in_use.Right = on[kPowerFactor] || on[kDisplacementPowerFactor] || on[kCosPhi];
    // When only one axis is in use, the other is blanked; when both or neither are in use, both
    // keep their labels.
    if (in_use.Right && !in_use.Left)
        BlankAxis(chart.yAxis);
    else if (in_use.Left && !in_use.Right)
        BlankAxis(chart.yAxis2);

    FitTimeStrip(chart, panel, channel, from, to);

    // After the scaling: rectangles fit the data, and dips measured in volts must not
    // stretch a power axis.
    AddStripGaps(chart, context, CollectInterruptions(records, from, to, channel), in_use.Left,
                 in_use.Right, channel);
    AddDipSwellMarkers(chart, context, {kGreen, kRed},
                       CollectDipsAndSwells(records, from, to, 0, row), false);
    return in_use;
}

void BuildEnergyStrip(QCustomPlot& chart, const StripContext& context, const EnergyStrip& strip,
                      int channel, DateTime from, DateTime to, bool legend) {
    if (!StripUsable(context, channel, 4))
        return;
    const ChartRecords& records = *context.Records;
    const GraficosPanel& panel = *context.Panel;
    const ExponentRow& row = panel.UnitExponent[0];
    const auto c = static_cast<std::size_t>(channel);
    const DateTime interval = context.View->Header.Interval;
    // Aggregation applies only when it is enabled and its length is positive; the closing step is
    // then that length rather than one chosen from the span.
    const bool aggregate = strip.Aggregate && strip.Aggregation > 0;
    const DateTime closing = aggregate ? strip.Aggregation : ChooseDisplayStep(to - from, interval);

    // Only the left axis gets labels, because the energy lines all go on axis 0.
    ResetStrip(chart, AxisLook::kGridAndLabels, AxisLook::kGrid);
    chart.legend->setVisible(legend);

    // One line each: the second colour of the quantity's triple.
    auto add = [&](char code, ColourRef colour, const QString& caption) {
        const ColourTriple colours{colour, colour, colour};
        if (aggregate)
            AddMaxSeries(chart, context, colours,
                         AggregateEnergyTrend(records, from, to, code, channel, strip.Aggregation,
                                              row, ChartColumns(chart)),
                         0, caption, closing);
        else
            AddMaxSeries(chart, context, colours,
                         ReduceMeasurementTrend(records, from, to, code, channel, interval, row), 0,
                         caption, closing);
    };
    const QString prefix = FormatUnitPrefix(row[c]);
    QString left = StripTitle(channel, context);
    // With both quantities the label reads "L1 (kWh,kVARh)", with reactive only "L1 (kVARh)", and
    // with neither it is just the title.
    if (strip.Active) {
        add(tag::kEActiva, strip.ActiveColour, strip.ActiveCaption);
        left += QStringLiteral(" (") + prefix + QStringLiteral("Wh") +
                (strip.Reactive ? QStringLiteral(",") : QStringLiteral(")"));
    }
    if (strip.Reactive) {
        add(tag::kEReactiva, strip.ReactiveColour, strip.ReactiveCaption);
        if (!strip.Active)
            left += QStringLiteral(" (");
        left += prefix + QStringLiteral("VARh)");
    }
    chart.yAxis->setLabel(left);

    FitTimeStrip(chart, panel, channel, from, to);
    // The gaps are drawn on the left axis only, the single axis this strip uses.
    AddStripGaps(chart, context, CollectInterruptions(records, from, to, channel), true, false,
                 channel);
    AddDipSwellMarkers(chart, context, {kGreen, kRed},
                       CollectDipsAndSwells(records, from, to, 0, row), false);
}

} // namespace senvora
