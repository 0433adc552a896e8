/*
 * Adds the series of trend strips to a QCustomPlot: stair lines for reduced minimum, maximum and
 * average values, point markers for events, and rectangles labelled with their durations for gaps.
 * Every series is created through the chart's ChartRegistry, so later routines can see what is
 * already drawn. Stairs and markers get their points through FillColumns or Fill, which tell the
 * graph whether the keys are sorted instead of sorting them. Gap and transient routines read the
 * values of series already on the chart, and SetTimeAxisRange looks at the drawn markers, so each
 * of these must run after the data series it depends on.
 */
#include "charts/widgets/series.h"

#include "charts/display_step.h"
#include "charts/widgets/axis_tickers.h"
#include "platform/format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace senvora {

namespace {

constexpr ColourRef kSilver = 0xC0C0C0;
constexpr ColourRef kWhite = 0xFFFFFF;
constexpr ColourRef kBlue = 0xFF0000;

// The font shared by point marks and gap labels.
QFont MarkFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(7);
    return font;
}

// A stair line: each value holds until the next point.
ChartGraph& AddStairs(QCustomPlot& chart, ColourRef colour, int axis, const QString& title,
                      bool shown, DateTime closing) {
    // Registering the graph makes it visible to Count()/At(), which ChartValues, MarkersAtEnds and
    // AddTransientMarkers walk later.
    ChartSeries& s = ChartRegistry::Of(chart).AddGraph(SeriesKind::kLine, ValueAxisOf(chart, axis));
    ChartGraph& g = *s.Graph;
    g.setName(title);
    g.setPen(QPen(ToQColor(colour), 1));
    // With lsStepLeft each segment keeps the height of its left point until the next key.
    g.setLineStyle(QCPGraph::lsStepLeft);
    // Stairs are level and upright segments: drawn without antialiasing they stay one pixel
    // sharp, and the rasteriser takes its fast path for them.
    g.setAntialiased(false);
    g.setVisible(shown);
    // Extends the last stair past the last point by `closing`, so the last value has a width of
    // its own.
    g.SetClosingWidth(closing);
    // Hidden series stay out of the legend.
    if (shown)
        AddToLegend(g);
    return g;
}

// A graph drawn only as shapes of size 7 in the series colour, with no line; unlike stairs, it is
// never added to the legend.
ChartGraph& AddPoints(QCustomPlot& chart, ColourRef colour, int axis,
                      QCPScatterStyle::ScatterShape shape, bool shown) {
    ChartSeries& s =
        ChartRegistry::Of(chart).AddGraph(SeriesKind::kPoints, ValueAxisOf(chart, axis));
    ChartGraph& g = *s.Graph;
    g.setPen(QPen(ToQColor(colour), 1));
    g.setLineStyle(QCPGraph::lsNone);
    g.setScatterStyle(QCPScatterStyle(shape, ToQColor(colour), 7));
    g.setVisible(shown);
    g.SetMarkFont(MarkFont());
    g.SetArrowLength(4);
    return g;
}

// Points given in time order as the reductions deliver them; the chart needs its keys sorted.
void Fill(ChartGraph& g, QVector<QCPGraphData>& points) {
    // Only checks the order and passes the result on. Unsorted input is left to the graph as it
    // is.
    const bool sorted =
        std::is_sorted(points.begin(), points.end(), qcpLessThanSortKey<QCPGraphData>);
    g.SetPoints(points, sorted);
}

// The points of series that share their keys, made in one pass over a reduced list that
// `values` reads N values from per record; each graph gets its points with their range.
template <std::size_t N, class Record, class Values>
void FillColumns(const std::array<ChartGraph*, N>& graphs, const std::vector<Record>& list,
                 Values values) {
    // One buffer per column comes from registry.PointBuffer(n), already sized n, so the loop below
    // writes through raw pointers with no appends.
    const auto n = static_cast<qsizetype>(list.size());
    ChartRegistry& registry = ChartRegistry::Of(*graphs[0]->parentPlot());
    std::array<QVector<QCPGraphData>*, N> points{};
    std::array<QCPGraphData*, N> out{};
    std::array<AxisData, N> ranges;
    for (std::size_t k = 0; k < N; ++k) {
        points[k] = &registry.PointBuffer(n);
        out[k] = points[k]->data();
    }
    // The reductions deliver points in time order; the chart needs to know whether they are.
    bool sorted = true;
    // Starting at minus infinity lets the first key always pass. Equal keys still count as sorted,
    // so keys 1,2,2,3 give true, and 1,3,2 turn it false at the third.
    double previous = -std::numeric_limits<double>::infinity();
    for (qsizetype i = 0; i < n; ++i) {
        const Record& r = list[static_cast<std::size_t>(i)];
        const double key = r.Time;
        sorted = sorted && !(key < previous);
        previous = key;
        const std::array<double, N> v = values(r);
        for (std::size_t k = 0; k < N; ++k) {
            // The members are written in place: the point's constructor is out of line, a call
            // per point of a year of steps.
            out[k][i].key = key;
            out[k][i].value = v[k];
            // Each column collects its own value range, which goes to the graph with its points so
            // it needs no second scan.
            ranges[k].Add(v[k]);
        }
    }
    for (std::size_t k = 0; k < N; ++k)
        graphs[k]->SetPoints(*points[k], sorted, ranges[k]);
}

// The single-column case: each record gives one value, wrapped as a one-element array.
template <class Record, class Value>
void FillFrom(ChartGraph& g, const std::vector<Record>& list, Value value) {
    FillColumns<1>({&g}, list, [&](const Record& r) { return std::array<double, 1>{value(r)}; });
}

// Minimum, maximum and average stairs titled title + " " + Min/Max/Avg, each shown as its
// switch says, filled from `values` of each point.
template <class Point, class Values>
void AddMinMaxAvgStairs(QCustomPlot& chart, const StripContext& context,
                        const ColourTriple& colours, int axis, const QString& title,
                        DateTime closing, const std::vector<Point>& points, Values values) {
    // The colours are read by position: [0] minimum, [1] maximum, [2] average. Each stair is
    // visible only if its switch in the data-set view is on.
    const Words& w = context.Words;
    const DataSetView& shown = *context.View;
    ChartGraph& low =
        AddStairs(chart, colours[0], axis, title + ' ' + w.CadenaMin, shown.ShowMin, closing);
    ChartGraph& high =
        AddStairs(chart, colours[1], axis, title + ' ' + w.CadenaMax, shown.ShowMax, closing);
    ChartGraph& average =
        AddStairs(chart, colours[2], axis, title + ' ' + w.CadenaAvg, shown.ShowAvg, closing);
    FillColumns<3>({&low, &high, &average}, points, values);
}

// The maximum stair alone, titled title + " " + Max.
template <class Point, class Value>
void AddMaxStairs(QCustomPlot& chart, const StripContext& context, const ColourTriple& colours,
                  int axis, const QString& title, DateTime closing,
                  const std::vector<Point>& points, Value value) {
    // Uses colours[1], the same slot the maximum takes in the three-stair form, so a maximum looks
    // alike in both forms.
    FillFrom(AddStairs(chart, colours[1], axis, title + ' ' + context.Words.CadenaMax,
                       context.View->ShowMax, closing),
             points, value);
}

// Lowest and highest values of the series now on the chart that have points.
AxisData ChartValues(QCustomPlot& chart) {
    // Readout and zoom series are left out. The result stays empty when no other series has
    // values.
    AxisData all;
    const ChartRegistry& registry = ChartRegistry::Of(chart);
    for (int i = 0; i < registry.Count(); ++i)
        if (registry.At(i).Kind != SeriesKind::kReadout && registry.At(i).Kind != SeriesKind::kZoom)
            all.Add(registry.At(i).Values());
    return all;
}

// Labels go on a graph with no line and no shape. Marks are shown at rank kFirst with arrow length
// 0, so only the text is drawn, at each gap's middle.
void AddGapRectangles(QCustomPlot& chart, const StripContext& context,
                      const std::vector<Interrupcion>& list, int axis, double bottom, double top,
                      double label_y) {
    ChartRegistry& registry = ChartRegistry::Of(chart);
    ChartGraph& labels = *registry.AddGraph(SeriesKind::kLabels, ValueAxisOf(chart, axis)).Graph;
    labels.setLineStyle(QCPGraph::lsNone);
    labels.setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));
    labels.setPen(QPen(Qt::black));
    labels.SetMarksVisible(true);
    labels.SetMarkRank(ChartGraph::MarkRank::kFirst);
    labels.SetMarkFont(MarkFont());
    labels.SetArrowLength(0);
    std::vector<QString> texts;
    QVector<QCPGraphData> points;
    for (const Interrupcion& r : list) {
        // Each rectangle runs from the gap's start to start plus duration, between `top` and
        // `bottom`. It is white for kSinMedidas and silver otherwise.
        ChartSeries& rect = registry.AddRectangle(ValueAxisOf(chart, axis), r.Tag);
        rect.Rect->setPen(QPen(Qt::black));
        rect.Rect->setBrush(ToQColor(r.Tag == tag::kSinMedidas ? kWhite : kSilver));
        rect.Rect->topLeft->setCoords(r.Time, top);
        rect.Rect->bottomRight->setCoords(r.Time + r.Duration, bottom);
        points.append(QCPGraphData(r.Time + r.Duration / 2, label_y));
        texts.push_back(GapLabel(r.Duration, context.Locale));
    }
    // Labels follow their points, which the chart keeps sorted by time.
    std::vector<std::size_t> order(texts.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return points[a].key < points[b].key; });
    QVector<QCPGraphData> sorted_points;
    std::vector<QString> sorted_texts;
    for (std::size_t i : order) {
        sorted_points.append(points[static_cast<qsizetype>(i)]);
        sorted_texts.push_back(texts[i]);
    }
    // The points are now in key order, so they are passed as sorted.
    labels.SetPoints(sorted_points, true);
    labels.SetLabels(std::move(sorted_texts));
}

// Whether a series draws a marker within `room` of the lower or the upper end of [lower, upper]:
// a point's shape, or the dot of a line's only point in view.
void MarkersAtEnds(QCustomPlot& chart, double lower, double upper, double room, bool& at_lower,
                   bool& at_upper) {
    // Only visible graphs with at least one point inside [lower, upper] count, as bounded by
    // findBegin/findEnd without widening. A line series counts only when exactly one of its points
    // is in view. The flags are only ever set, so the caller starts them false.
    const ChartRegistry& registry = ChartRegistry::Of(chart);
    for (int i = 0; i < registry.Count(); ++i) {
        const ChartGraph* g = registry.At(i).Graph;
        if (g == nullptr || !g->visible())
            continue;
        const auto begin = g->data()->findBegin(lower, false);
        const auto end = g->data()->findEnd(upper, false);
        if (end - begin <= 0)
            continue;
        const bool lone = g->lineStyle() != QCPGraph::lsNone && end - begin == 1;
        if (g->scatterStyle().isNone() && !lone)
            continue;
        // For example, with lower 0 and room 0.5, a first key of 0.3 sets at_lower.
        at_lower = at_lower || begin->key < lower + room;
        at_upper = at_upper || (end - 1)->key > upper - room;
    }
}

} // namespace

void AddMinMaxAvgSeries(QCustomPlot& chart, const StripContext& context,
                        const ColourTriple& colours, std::vector<TrendPoint>&& list, int axis,
                        const QString& title, DateTime closing) {
    // Moving into a local empties the caller's vector and frees the records when the function
    // returns.
    const std::vector<TrendPoint> points = std::move(list);
    AddMinMaxAvgStairs(chart, context, colours, axis, title, closing, points,
                       [](const TrendPoint& p) {
                           return std::array<double, 3>{p.Min, p.Max, p.Avg};
                       });
}

void AddMaxSeries(QCustomPlot& chart, const StripContext& context, const ColourTriple& colours,
                  std::vector<TrendPoint>&& list, int axis, const QString& title,
                  DateTime closing) {
    const std::vector<TrendPoint> points = std::move(list);
    AddMaxStairs(chart, context, colours, axis, title, closing, points,
                 [](const TrendPoint& p) { return p.Max; });
}

void AddUnbalanceSeries(QCustomPlot& chart, const StripContext& context,
                        const ColourTriple& colours, std::vector<Desequilibrio>&& list, int axis,
                        const QString& title, DateTime closing) {
    const std::vector<Desequilibrio> records = std::move(list);
    AddMinMaxAvgStairs(chart, context, colours, axis, title, closing, records,
                       [](const Desequilibrio& u) {
                           return std::array<double, 3>{u.Min, u.Max, u.Avg};
                       });
}

// Takes each point's Max and is always shown, whatever the view's switches say.
void AddSingleValueSeries(QCustomPlot& chart, ColourRef colour, std::vector<TrendPoint>&& list,
                          int axis, const QString& title, DateTime closing) {
    const std::vector<TrendPoint> points = std::move(list);
    FillFrom(AddStairs(chart, colour, axis, title, true, closing), points,
             [](const TrendPoint& p) { return p.Max; });
}

int ChartColumns(const QCustomPlot& chart) {
    // A chart is built before it is laid out, and printed at a size of its own: no fewer
    // columns than a wide screen's pixels.
    constexpr int kFewestPixels = 1024;
    // The width is never taken below 1024: a width of 600 gives 2048 columns and 1500 gives 3000.
    return 2 * std::max(chart.width(), kFewestPixels);
}

void AddDipSwellMarkers(QCustomPlot& chart, const StripContext& context, ColourPair colours,
                        std::vector<Dip>&& list, bool marks_visible) {
    // Dip and swell visibility follows the view's ShowEvents switch.
    const std::vector<Dip> records = std::move(list);
    const bool shown = context.View->ShowEvents;
    ChartGraph& dips =
        AddPoints(chart, colours.first, 0, QCPScatterStyle::ssTriangleInverted, shown);
    ChartGraph& swells = AddPoints(chart, colours.second, 0, QCPScatterStyle::ssTriangle, shown);
    // Dip marks rank below their level and swell marks above it.
    dips.SetMarkRank(ChartGraph::MarkRank::kBelowLevel);
    swells.SetMarkRank(ChartGraph::MarkRank::kAboveLevel);
    for (ChartGraph* g : {&dips, &swells}) {
        g->SetMarksVisible(marks_visible);
        // When marks are hidden, the shapes are cleared as well. The graphs still receive their
        // points.
        if (!marks_visible)
            g->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));
    }
    QVector<QCPGraphData> dip_points;
    QVector<QCPGraphData> swell_points;
    // A year's window holds hundreds of thousands: each list is made at its size at once.
    const auto swell_count = std::count_if(records.begin(), records.end(),
                                           [](const Dip& d) { return d.Tag == tag::kPico; });
    swell_points.reserve(swell_count);
    dip_points.reserve(static_cast<qsizetype>(records.size()) - swell_count);
    for (const Dip& d : records)
        (d.Tag == tag::kPico ? swell_points : dip_points).append(QCPGraphData(d.Time, d.Value));
    // Each list is checked for order on its own.
    Fill(dips, dip_points);
    Fill(swells, swell_points);
}

void AddRapidChangeMarkers(QCustomPlot& chart, const StripContext& context, ColourPair colours,
                           std::vector<VRT>&& list) {
    const std::vector<VRT> records = std::move(list);
    const bool shown = context.View->ShowEvents;
    ChartGraph& crosses = AddPoints(chart, colours.first, 0, QCPScatterStyle::ssPlus, shown);
    ChartGraph& diagonal = AddPoints(chart, colours.second, 0, QCPScatterStyle::ssCross, shown);
    crosses.SetMarksVisible(true);
    diagonal.SetMarksVisible(true);
    // Each cross sits at its record's time and Value.
    FillFrom(crosses, records, [](const VRT& v) { return v.Value; });
}

void AddTransientMarkers(QCustomPlot& chart, const StripContext& context,
                         std::vector<Transitorio>&& list) {
    const std::vector<Transitorio> records = std::move(list);
    // The lowest value of the series already drawn, on the axis of the series that has it.
    const ChartRegistry& registry = ChartRegistry::Of(chart);
    // Finds the smallest minimum among the non-readout, non-zoom series and the axis that series
    // uses (1 for yAxis2). The strict < keeps the first one on a tie.
    double y = std::numeric_limits<double>::infinity();
    int axis = 0;
    for (int i = 0; i < registry.Count(); ++i) {
        const ChartSeries& s = registry.At(i);
        if (s.Kind == SeriesKind::kReadout || s.Kind == SeriesKind::kZoom)
            continue;
        const AxisData values = s.Values();
        if (!values.Empty() && values.Minimum < y) {
            y = values.Minimum;
            axis = s.ValueAxis == chart.yAxis2 ? 1 : 0;
        }
    }
    // With no values on the chart the diamonds sit at 0 on the left axis.
    if (!std::isfinite(y))
        y = 0;
    ChartGraph& diamonds =
        AddPoints(chart, kBlue, axis, QCPScatterStyle::ssDiamond, context.View->ShowEvents);
    // Replaces the default shape with a black outline and a blue fill.
    diamonds.setScatterStyle(
        QCPScatterStyle(QCPScatterStyle::ssDiamond, QPen(Qt::black), QBrush(ToQColor(kBlue)), 7));
    // Every diamond takes the same height y; the record supplies only its time.
    FillFrom(diamonds, records, [y](const Transitorio&) { return y; });
}

void AddGapShapes(QCustomPlot& chart, const StripContext& context,
                  std::vector<Interrupcion>&& list) {
    const std::vector<Interrupcion> records = std::move(list);
    const AxisData values = ChartValues(chart);
    double bottom = values.Minimum;
    double top = values.Maximum;
    // With no data on the chart the rectangles span 0 to 1.
    if (values.Empty()) {
        bottom = 0;
        top = 1;
    }
    // The rectangles stop short of the data's top, and the labels sit at that edge: bottom 10 and
    // top 60 give 10 + 50 × 0.98 = 59.
    const double upper = bottom + (top - bottom) * 0.98;
    AddGapRectangles(chart, context, records, 0, bottom, upper, upper);
}

void AddGapShapesOnAxis(QCustomPlot& chart, const StripContext& context,
                        std::vector<Interrupcion>&& list, int axis, bool axis_fixed) {
    const std::vector<Interrupcion> records = std::move(list);
    // `axis` is the free axis and the other one carries the data. The free axis is made visible so
    // the rectangles have a scale.
    QCPAxis* free_axis = ValueAxisOf(chart, axis);
    QCPAxis* data_axis = ValueAxisOf(chart, axis == 1 ? 0 : 1);
    free_axis->setVisible(true);
    QCPRange range = data_axis->range();
    // A range the user fixed is kept. Otherwise the free axis copies the data axis's range, and
    // its tick step if the data axis has a NumberTicker (0 if not).
    if (axis_fixed) {
        range = free_axis->range();
    } else {
        double step = 0;
        if (auto* ticker = dynamic_cast<NumberTicker*>(data_axis->ticker().data()))
            step = ticker->Step();
        SetAxisRange(free_axis, range.lower, range.upper, step);
    }
    // For a range 0..100: top = 90 and bottom = 0 + 90 × 0.025 = 2.25. The labels sit at the top.
    const double top = range.upper - range.size() * 0.1;
    const double bottom = range.lower + (top - range.lower) * 0.025;
    AddGapRectangles(chart, context, records, axis, bottom, top, top);
}

QString GapLabel(DateTime duration, const QLocale& locale) {
    // The duration is in days. Its absolute value is turned into seconds and rounded to
    // milliseconds: 0.03 days gives 2592 s, shown as "43m:12s".
    const double seconds_total = std::round(std::abs(duration) * 86400.0 * 1000.0) / 1000.0;
    if (seconds_total < 3600) {
        const auto whole = static_cast<long long>(seconds_total);
        return QStringLiteral("%1m:%2s").arg(whole / 60).arg(whole % 60);
    }
    // From an hour on, whole days lead and the remaining fraction of a day is formatted with the
    // locale's long time. So 1.5 days gives "1d " followed by the time for 0.5.
    const double days = std::floor(std::abs(duration));
    const QString time = FormatDateTime(QStringLiteral("tt"), std::abs(duration) - days, locale);
    if (days >= 1)
        return QStringLiteral("%1d ").arg(static_cast<long long>(days)) + time;
    return time;
}

void SetTimeAxisFormat(QCustomPlot& chart, DateTime width) {
    const TimeAxisFormat format = ChooseTimeAxisFormat(width);
    // An existing DayTicker is reused; otherwise a new one is installed. After setTicker the axis
    // holds the shared pointer, so the raw pointer stays valid.
    auto* ticker = dynamic_cast<DayTicker*>(chart.xAxis->ticker().data());
    if (ticker == nullptr) {
        auto fresh = QSharedPointer<DayTicker>::create();
        ticker = fresh.data();
        chart.xAxis->setTicker(fresh);
    }
    FitLabelsOf(*chart.xAxis);
    ticker->SetLocale(QLocale());
    ticker->SetFormat(format.Pattern, format.Increment);
}

void SetTimeAxisRange(QCustomPlot& chart, DateTime from, DateTime to) {
    const TimeSpan shown = ShownTimeSpan(from, to);
    SetTimeAxisFormat(chart, shown.Upper - shown.Lower);
    // A marker on an end of the window would be cut in half by the frame: that end moves out
    // by the marker's half.
    const DateTime room = MarkerRoom(*chart.xAxis) * (shown.Upper - shown.Lower);
    bool at_lower = false;
    bool at_upper = false;
    // A room that is not finite leaves both ends where they are.
    if (std::isfinite(room))
        MarkersAtEnds(chart, shown.Lower, shown.Upper, room, at_lower, at_upper);
    chart.xAxis->setRange(shown.Lower - (at_lower ? room : 0), shown.Upper + (at_upper ? room : 0));
}

} // namespace senvora
