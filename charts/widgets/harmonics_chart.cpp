/*
 * Builds the two kinds of harmonics strip on a QCustomPlot: a histogram of each chosen order over
 * the time window, and the time evolution of the chosen orders and of the THD. Both builders first
 * check the channel, then go through Prepare, which binds or unbinds the panel's mouse tracking,
 * resets the axes, removes leftover QCPBars and titles the left axis with HarmonicsLeftTitle. The
 * histogram draws mean bars with green downward triangles for minima and red upward ones for
 * maxima, then fits the left axis unless the panel fixes it. The evolution draws one stepped line
 * per order and shows its legend only on the page's first shown strip.
 */
#include "charts/widgets/harmonics_chart.h"

#include "charts/axis_titles.h"
#include "charts/display_step.h"
#include "charts/widgets/axis_tickers.h"
#include "charts/widgets/graficos_panel.h"
#include "charts/widgets/series.h"
#include "charts/widgets/strip_setup.h"
#include "charts/widgets/strip_style.h"

#include <qcustomplot.h>

#include <algorithm>

namespace senvora {

namespace {

constexpr ColourRef kBlue = 0xFF0000;
constexpr ColourRef kRed = 0x0000FF;
constexpr ColourRef kGreen = 0x008000;

// The histogram's bars are plottables of their own, outside the chart's series list; the
// clearing of either view takes them away.
void RemoveBars(QCustomPlot& chart) {
    // Walks backwards so that removing plottable i leaves the indices still to be visited
    // unchanged.
    for (int i = chart.plottableCount() - 1; i >= 0; --i)
        if (qobject_cast<QCPBars*>(chart.plottable(i)) != nullptr)
            chart.removePlottable(i);
}

// Clears either view's series and sets the left axis up; with a panel, binds the read-out and
// the zoom (tracking) or takes them away.
void Prepare(QCustomPlot& chart, const StripContext& context, const HarmonicsStrip& strip,
             int channel, GraficosPanel* mouse_panel, bool tracking) {
    // Without a panel the strip's mouse bindings are left as they are.
    if (mouse_panel != nullptr)
        BindStripTracking(*mouse_panel, chart, tracking);
    ResetStrip(chart, AxisLook::kGridAndLabels, AxisLook::kBare);
    RemoveBars(chart);
    chart.yAxis->setLabel(HarmonicsLeftTitle(context, strip, channel));
}

ChartGraph& AddTriangles(QCustomPlot& chart, ColourRef colour, QCPScatterStyle::ScatterShape shape,
                         const QVector<QCPGraphData>& points) {
    // The triangles are registered in the chart's registry as a point series on the left axis,
    // while the bars are held by the chart alone.
    ChartGraph& g = *ChartRegistry::Of(chart).AddGraph(SeriesKind::kPoints, chart.yAxis).Graph;
    g.setPen(QPen(ToQColor(colour), 1));
    // No connecting line: only 8-pixel markers show, filled and outlined in one colour.
    g.setLineStyle(QCPGraph::lsNone);
    g.setScatterStyle(QCPScatterStyle(shape, ToQColor(colour), ToQColor(colour), 8));
    // The points arrive in ascending x because the bars they come from were sorted first.
    g.SetPoints(points, true);
    return g;
}

// Every strip of a page shows the same orders in the same colours, so the page has one legend,
// on its first shown strip: one set of entries however many strips are shown, which leaves each
// plot its share of the page. A chart outside the page (on paper) shows its own.
bool IsPageLegendStrip(const QCustomPlot& chart, const StripContext& context) {
    const GraficosPanel* panel = context.Panel;
    // A chart with no panel, or one its panel does not hold (StripOf gives a negative index),
    // shows its own legend.
    const int strip = panel != nullptr ? panel->StripOf(&chart) : -1;
    if (strip < 0)
        return true;
    // Any shown strip before this one carries the legend instead: for strip 2, with strip 0 hidden
    // and strip 1 shown, this returns false; with both hidden it returns true.
    for (int i = 0; i < strip; ++i)
        if (panel->ShownStrip(i))
            return false;
    return true;
}

} // namespace

QString HarmonicsLeftTitle(const StripContext& context, const HarmonicsStrip& strip, int channel) {
    QString unit;
    // The Power Harmonics page is always in watts; otherwise channels 0 to 3 are voltages and 4
    // and up are currents.
    if (strip.Page == HarmonicsPage::kPowerHarmonics)
        unit = QStringLiteral(" (W)");
    else
        unit = channel < 4 ? QStringLiteral(" (V)") : QStringLiteral(" (A)");
    // Without a view the phase name is left out, so channel 5 gives the percentage word followed
    // by " (A)" alone.
    const QString phase = context.View != nullptr
                              ? PhaseName(channel, context.View->Header, context.Words)
                              : QString();
    return context.Words.CadenaPorcentaje + phase + unit;
}

void BuildHarmonicsHistogramStrip(QCustomPlot& chart, const StripContext& context,
                                  const HarmonicsStrip& strip, int channel, DateTime from,
                                  DateTime to, GraficosPanel* mouse_panel) {
    // An unusable channel returns before Prepare, so the chart keeps whatever it last showed.
    if (!StripUsable(context, channel, kChannels))
        return;
    const auto c = static_cast<std::size_t>(channel);
    Prepare(chart, context, strip, channel, mouse_panel, false);
    chart.xAxis->setLabel(context.Words.CadenaRangoArmonico);
    // Neither bars nor triangles carry order names, so the legend stays hidden.
    chart.legend->setVisible(false);

    const HarmonicsHistogram histogram =
        ComputeHarmonicsHistogram(*context.Records, strip.Page, strip.Selection.Interharmonics,
                                  context.View->Header.Tipo, channel, from, to);
    std::vector<HistogramBar> bars = HistogramBars(histogram, strip.Selection);
    // Bars and ticks are given in ascending x.
    std::sort(bars.begin(), bars.end(),
              [](const HistogramBar& a, const HistogramBar& b) { return a.X < b.X; });

    auto ticker = QSharedPointer<CategoryTicker>::create();
    QVector<double> keys;
    QVector<double> means;
    QVector<QCPGraphData> lowest;
    QVector<QCPGraphData> highest;
    AxisData values;
    values.Add(0); // the bars stand on zero
    for (const HistogramBar& bar : bars) {
        // Every bar gets its tick label, even one with no samples, so the categories keep their
        // places; only bars with a count add plotted data and scale values.
        ticker->addTick(bar.X, bar.Label);
        if (bar.Count == 0)
            continue;
        keys.append(bar.X);
        means.append(bar.Mean);
        lowest.append(QCPGraphData(bar.X, bar.Minimum));
        highest.append(QCPGraphData(bar.X, bar.Maximum));
        values.Add(bar.Minimum);
        values.Add(bar.Maximum);
    }
    chart.xAxis->setTicker(ticker);
    FitLabelsOf(*chart.xAxis);
    // With no bars the range still spans kOrderBoxes + 2 units; otherwise one unit of margin lies
    // on each side, so bars at x 1 to 25 give the range 0 to 26.
    if (bars.empty())
        chart.xAxis->setRange(0, kOrderBoxes + 2);
    else
        chart.xAxis->setRange(bars.front().X - 1, bars.back().X + 1);
    // When every bar is empty, the axis and ticks stay set up, but nothing is plotted and the left
    // axis is not rescaled.
    if (keys.isEmpty())
        return;

    const QColor colour = ToQColor(channel < 4 ? kBlue : kRed);
    // The chart takes the new bars as its own plottable, and RemoveBars drops them on the next
    // build.
    auto* mean_bars = new QCPBars(chart.xAxis, chart.yAxis);
    // A width below one key unit leaves a gap between neighbouring orders.
    mean_bars->setWidth(0.55);
    mean_bars->setBrush(colour);
    mean_bars->setPen(QPen(colour));
    mean_bars->setData(keys, means, true);
    // Added after the bars, the triangles are drawn over them.
    AddTriangles(chart, kGreen, QCPScatterStyle::ssTriangleInverted, lowest);
    AddTriangles(chart, kRed, QCPScatterStyle::ssTriangle, highest);

    // Unlike IsPageLegendStrip, this dereferences context.Panel without a check, so a histogram
    // strip needs the page's panel.
    const GraficosPanel& panel = *context.Panel;
    if (!panel.LeftAxisFixed[c]) {
        // Only the left axis is fitted, to zero and every minimum and maximum, so the right side
        // gets empty data.
        const BothAxesScale both = ComputeBothAxes(values, AxisData{}, MarkerRoom(*chart.yAxis));
        SetAxisRange(chart.yAxis, both.Left.Minimum, both.Left.Maximum, both.Left.Step);
    }
}

void BuildHarmonicsEvolutionStrip(QCustomPlot& chart, const StripContext& context,
                                  const HarmonicsStrip& strip, int channel, DateTime from,
                                  DateTime to, GraficosPanel* mouse_panel) {
    if (!StripUsable(context, channel, kChannels))
        return;
    Prepare(chart, context, strip, channel, mouse_panel, true);
    chart.xAxis->setLabel(QString());

    // The step depends on the window's length and the recording interval; the same step groups the
    // records and is given to each line as its closing width.
    const DateTime step = ChooseDisplayStep(to - from, context.View->Header.Interval);
    const HarmonicsEvolution evolution =
        ComputeHarmonicsEvolution(*context.Records, strip.Page, strip.Selection,
                                  context.View->Header.Tipo, channel, from, to, step);
    ChartRegistry& registry = ChartRegistry::Of(chart);
    for (const EvolutionLine& line : evolution.Lines) {
        ChartGraph& g = *registry.AddGraph(SeriesKind::kLine, chart.yAxis).Graph;
        // A negative order marks the THD line, which takes the colour of order 0; THD and odd
        // orders get a 2-pixel pen, so order 3 has width 2 and order 4 has width 1.
        const bool thd = line.Order < 0;
        g.setName(thd ? QStringLiteral("THD %") : strip.Order + QString::number(line.Order));
        const int width = thd || line.Order % 2 == 1 ? 2 : 1;
        g.setPen(QPen(ToQColor(HarmonicOrderColour(thd ? 0 : line.Order)), width));
        // Each value holds flat until the next point's time.
        g.setLineStyle(QCPGraph::lsStepLeft);
        g.SetClosingWidth(step);
        AddToLegend(g);
        QVector<QCPGraphData> points;
        points.reserve(static_cast<qsizetype>(line.Points.size()));
        for (const TimeValue& p : line.Points)
            points.append(QCPGraphData(p.Time, p.Value));
        g.SetPoints(points, true);
    }
    // Only this choice is strip-dependent; every strip still adds its lines to its own legend.
    chart.legend->setVisible(IsPageLegendStrip(chart, context));
    SetTimeAxisRange(chart, from, to);
    // A Harmonics window without a record keeps its vertical scales.
    if (!evolution.AnyRecord && strip.Page == HarmonicsPage::kHarmonics)
        return;
    ScaleUnfixedAxes(chart, *context.Panel, channel);
}

} // namespace senvora
