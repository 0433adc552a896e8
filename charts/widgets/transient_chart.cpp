/*
 * Draws a single transient record as waveforms and handles its axes and title.
 * BuildTransientWaveform clears the chart and adds one line per present and shown channel.
 * Channels 4 and up are currents on the right axis, and the rest are voltages on the left. The
 * right axis is then set to the left one divided by the current factor k. The axis helpers read
 * and write the three ranges as plain spans, and ZoomedTransientAxes turns a pixel rectangle into
 * the spans that a zoom applies. SetChartTitle keeps an optional text row above the axis rect.
 */
#include "charts/widgets/transient_chart.h"

#include "charts/transient_scale.h"
#include "charts/widgets/chart_registry.h"
#include "charts/widgets/strip_legend.h"
#include "platform/format.h"

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>

namespace senvora {

namespace {

constexpr ColourRef kChannelColours[4] = {0xFF0000, 0x0000FF, 0x008000, 0x000000};

// The title is taken to be the element at row 0, column 0 only when the layout has more than one
// row. With just the axis rect there is none, and a non-text element gives null.
QCPTextElement* TitleElement(QCustomPlot& chart) {
    QCPLayoutGrid* layout = chart.plotLayout();
    if (layout->rowCount() > 1)
        return qobject_cast<QCPTextElement*>(layout->element(0, 0));
    return nullptr;
}

AxisSpan SpanOf(const QCPAxis& axis) {
    return {axis.range().lower, axis.range().upper};
}

// Pixels along the axis, in either order; the span runs from the lower value up.
AxisSpan SpanBetween(const QCPAxis& axis, int from, int to) {
    // On a value axis the top pixel maps to the higher value, so sorting makes the span run upward
    // either way. For example, pixels 10 and 110 give upper from 10 and lower from 110.
    const double a = axis.pixelToCoord(from);
    const double b = axis.pixelToCoord(to);
    return {std::min(a, b), std::max(a, b)};
}

} // namespace

TransientAxes TransientAxesOf(const QCustomPlot& chart) {
    return {SpanOf(*chart.xAxis), SpanOf(*chart.yAxis), SpanOf(*chart.yAxis2)};
}

void SetTransientAxes(QCustomPlot& chart, const TransientAxes& axes) {
    chart.xAxis->setRange(axes.Time.Lower, axes.Time.Upper);
    chart.yAxis->setRange(axes.Volts.Lower, axes.Volts.Upper);
    chart.yAxis2->setRange(axes.Amps.Lower, axes.Amps.Upper);
}

TransientAxes ZoomedTransientAxes(const QCustomPlot& chart, const QRect& zoom) {
    // Left plus width is one past QRect::right(), so the span covers the rectangle's full width.
    const int right = zoom.left() + zoom.width();
    const int bottom = zoom.top() + zoom.height();
    return {SpanBetween(*chart.xAxis, zoom.left(), right),
            SpanBetween(*chart.yAxis, zoom.top(), bottom),
            SpanBetween(*chart.yAxis2, zoom.top(), bottom)};
}

void SetChartTitle(QCustomPlot& chart, const QString& text) {
    QCPTextElement* title = TitleElement(chart);
    if (text.isEmpty()) {
        if (title != nullptr) {
            chart.plotLayout()->remove(title);
            // simplify removes the row that was left empty, so the layout is back to one row and
            // the next non-empty text adds the title again.
            chart.plotLayout()->simplify();
        }
        return;
    }
    if (title == nullptr) {
        // Inserting row 0 pushes the axis rect down to row 1, where TitleElement does not look.
        chart.plotLayout()->insertRow(0);
        title = new QCPTextElement(&chart, text);
        chart.plotLayout()->addElement(0, 0, title);
    }
    title->setText(text);
}

double BuildTransientWaveform(QCustomPlot& chart, const Transitorio& transient,
                              const TransientView& view) {
    ClearChart(chart);
    chart.xAxis->setTicker(QSharedPointer<QCPAxisTicker>(new QCPAxisTicker));
    ChartRegistry& registry = ChartRegistry::Of(chart);
    QCPRange volts;
    QCPRange amps;
    bool any_volts = false;
    bool any_amps = false;
    double largest_current = 0;
    for (int c = 0; c < kChannels; ++c) {
        const auto i = static_cast<std::size_t>(c);
        if (!transient.Present[i] || !view.Shown[i])
            continue;
        // Colours repeat every four channels, so channel 4 has channel 0's colour. Currents are
        // drawn 2 pixels wide.
        const bool current = c >= 4;
        ChartSeries& s = registry.AddGraph(SeriesKind::kLine, current ? chart.yAxis2 : chart.yAxis);
        ChartGraph& g = *s.Graph;
        g.setPen(QPen(ToQColor(kChannelColours[c % 4]), current ? 2 : 1));
        const QString& name = view.ChannelNames[i];
        // An unnamed channel is called by the caption, a space and its 1-based number.
        g.setName(name.isEmpty()
                      ? view.ChannelCaption + QStringLiteral(" ") + QString::number(c + 1)
                      : name);
        AddToLegend(g);
        const FloatSeries& samples = transient.Samples[i];
        QVector<QCPGraphData> points;
        points.reserve(static_cast<qsizetype>(samples.size()));
        double low = 0;
        double high = 0;
        bool first = true;
        for (std::size_t k = 0; k < samples.size(); ++k) {
            // A non-finite sample is skipped, but its index still sets the time of the points
            // after it. Low and high cover finite samples only.
            const double y = samples[k] * kTransientSampleScale;
            if (!std::isfinite(y))
                continue;
            points.push_back({TransientSampleTime(static_cast<int>(k), view.SampleRate), y});
            low = first ? y : std::min(low, y);
            high = first ? y : std::max(high, y);
            first = false;
        }
        g.data()->set(points, true);
        // A channel with no finite samples keeps its empty graph but does not widen either range.
        if (first)
            continue;
        QCPRange& range = current ? amps : volts;
        bool& any = current ? any_amps : any_volts;
        // Ranges of the same kind are merged over channels: the first sets the range and later
        // ones widen it.
        range = any ? QCPRange(std::min(range.lower, low), std::max(range.upper, high))
                    : QCPRange(low, high);
        any = true;
        if (current)
            largest_current = std::max({largest_current, high, std::fabs(low)});
    }
    chart.xAxis->rescale();
    double k = 1;
    if (any_volts) {
        chart.yAxis->setRange(volts.lower == volts.upper ? volts.lower - 1 : volts.lower,
                              volts.lower == volts.upper ? volts.upper + 1 : volts.upper);
        const double left =
            std::max(chart.yAxis->range().upper, std::fabs(chart.yAxis->range().lower));
        // For example, a left range of [-300, 250] gives left = 300. With k = 10, the right axis
        // becomes [-30, 25], so 0 A lies level with 0 V.
        k = TransientCurrentFactor(left, largest_current);
        chart.yAxis2->setRange(chart.yAxis->range().lower / k, chart.yAxis->range().upper / k);
    } else if (any_amps) {
        // Without voltages the currents take the chart on their own.
        chart.yAxis2->setRange(amps.lower == amps.upper ? amps.lower - 1 : amps.lower,
                               amps.lower == amps.upper ? amps.upper + 1 : amps.upper);
        // Currents alone share one range on both axes, and k stays 1.
        chart.yAxis->setRange(chart.yAxis2->range());
    } else {
        // With no finite data at all, the right axis copies whatever range the left axis already
        // has.
        chart.yAxis2->setRange(chart.yAxis->range());
    }
    chart.yAxis2->setVisible(true);
    chart.yAxis2->setTickLabels(true);
    chart.xAxis->setLabel(view.TimeTitle);
    chart.yAxis->setLabel(view.VoltsTitle);
    chart.yAxis2->setLabel(view.AmpsTitle);
    // The channel names stand above the waveforms, wrapped to the chart's width, never over a
    // wave's top or an axis.
    PlaceLegendAbove(chart);
    // The legend shows only when the registry holds at least one series.
    chart.legend->setVisible(registry.Count() > 0);

    const double ms = std::round(std::fmod(transient.Time * 86400000.0, 1000.0));
    SetChartTitle(chart, QStringLiteral(" ") +
                             FormatDateTime(QStringLiteral(" c "), transient.Time, view.Locale) +
                             QString::number(static_cast<int>(ms) % 1000) + QStringLiteral("ms"));
    return k;
}

} // namespace senvora
