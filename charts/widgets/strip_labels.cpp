#include "charts/widgets/strip_labels.h"

#include "charts/event_labels.h"
#include "charts/widgets/chart_registry.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace senvora {

namespace {

const char kLabelsLayer[] = "axes"; // above the series and the gap rectangles, below the legend
// A label's frame around its text: 2 pixels each side, 1 above and below.
constexpr double kFrameWidth = 4;
constexpr double kFrameHeight = 2;

// A mark whose label may be placed: inside the strip's width.
struct Spot {
    const ChartGraph* Graph;
    int Index;
    QPointF At;
    double Rank;
    std::size_t Order; // its place among the ranked marks
};

bool MarksOfStrip(const ChartGraph* graph) {
    return graph != nullptr && graph->MarksPlacedByStrip();
}

// The level the strip's trend lines keep on an axis: their mean value, 0 without lines. The
// lines keep their values' sum from when their points were set.
double LevelOn(const ChartRegistry& registry, const QCPAxis* axis) {
    double sum = 0;
    long long count = 0;
    for (int i = 0; i < registry.Count(); ++i) {
        const ChartSeries& s = registry.At(i);
        if (s.Kind != SeriesKind::kLine || s.Graph == nullptr || s.ValueAxis != axis)
            continue;
        const AxisData values = s.Values();
        sum += values.Sum;
        count += values.Count;
    }
    return count > 0 ? sum / static_cast<double>(count) : 0;
}

double RankOf(const ChartGraph& graph, double value, double level) {
    switch (graph.Rank()) {
    case ChartGraph::MarkRank::kBelowLevel:
        return level - value;
    case ChartGraph::MarkRank::kAboveLevel:
        return value - level;
    case ChartGraph::MarkRank::kMagnitude:
        return std::fabs(value);
    case ChartGraph::MarkRank::kFirst:
        break;
    }
    return std::numeric_limits<double>::infinity();
}

// The shown marks in the time axis's window, the most extreme first (of equals, the earlier);
// the axis's range finds them without visiting a year of points for a day's window. Which of
// them fall inside the strip's width is left to its pixels.
std::vector<RankedMark> RankedMarks(const ChartRegistry& registry) {
    std::vector<RankedMark> marks;
    for (int i = 0; i < registry.Count(); ++i) {
        const ChartSeries& s = registry.At(i);
        const ChartGraph* graph = s.Graph;
        if (!MarksOfStrip(graph) || !graph->MarksVisible() || !graph->visible() ||
            graph->data()->isEmpty())
            continue;
        const double level = LevelOn(registry, s.ValueAxis);
        const QCPRange keys = graph->keyAxis()->range();
        const auto first = graph->data()->constBegin();
        const auto end = graph->data()->findEnd(keys.upper);
        for (auto it = graph->data()->findBegin(keys.lower); it != end; ++it)
            if (std::isfinite(it->key) && std::isfinite(it->value))
                marks.push_back(
                    {graph, static_cast<int>(it - first), RankOf(*graph, it->value, level)});
    }
    std::stable_sort(marks.begin(), marks.end(),
                     [](const RankedMark& a, const RankedMark& b) { return a.Rank > b.Rank; });
    return marks;
}

// The ranked marks that lie inside the strip's width, in their order.
std::vector<Spot> SpotsOf(const std::vector<RankedMark>& marks, const QRectF& strip) {
    std::vector<Spot> spots;
    // A graph's points, asked for once per run of its marks: each asking shares them anew.
    const ChartGraph* graph = nullptr;
    QCPGraphDataContainer::const_iterator first;
    for (std::size_t order = 0; order < marks.size(); ++order) {
        const RankedMark& mark = marks[order];
        if (mark.Graph != graph) {
            graph = mark.Graph;
            first = graph->data()->constBegin();
        }
        const QCPGraphData& point = *(first + mark.Index);
        const QPointF at = mark.Graph->coordsToPixels(point.key, point.value);
        if (at.x() >= strip.left() && at.x() <= strip.right())
            spots.push_back({mark.Graph, mark.Index, at, mark.Rank, order});
    }
    return spots;
}

// A graph's mark font measured, its line height asked once for a crowd of marks.
struct MarkMetrics {
    QFontMetricsF Metrics;
    double LineHeight;

    explicit MarkMetrics(const QFont& font) : Metrics(font), LineHeight(Metrics.height()) {}
};

double BoxHeight(const MarkMetrics& metrics, qsizetype lines) {
    return metrics.LineHeight * static_cast<double>(lines) + kFrameHeight;
}

double GapOf(const ChartGraph& graph) {
    return std::max(0, graph.ArrowLength());
}

// The size of a label's box around its text, in its graph's font.
QSizeF LabelSize(const QString& text, const MarkMetrics& metrics) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    double width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.Metrics.horizontalAdvance(line));
    return QSizeF(width + kFrameWidth, BoxHeight(metrics, lines.size()));
}

bool SameFonts(const LabelPlacementKey& a, const LabelPlacementKey& b) {
    return std::equal(a.Series.begin(), a.Series.end(), b.Series.begin(), b.Series.end(),
                      [](const LabelPlacementKey::Marks& x, const LabelPlacementKey::Marks& y) {
                          return x.Font == y.Font;
                      });
}

} // namespace

LabelPlacementKey LabelPlacementKeyOf(QCustomPlot& chart) {
    LabelPlacementKey key;
    key.Plot = chart.axisRect()->rect();
    const ChartRegistry& registry = ChartRegistry::Of(chart);
    for (int i = 0; i < registry.Count(); ++i) {
        const ChartSeries& s = registry.At(i);
        const ChartGraph* graph = s.Graph;
        if (!MarksOfStrip(graph))
            continue;
        LabelPlacementKey::Marks marks;
        marks.Version = graph->MarksVersion();
        marks.Points = graph->data().data();
        marks.Count = graph->data()->size();
        marks.Shown = graph->MarksVisible() && graph->visible();
        marks.Keys = graph->keyAxis()->range();
        marks.Values = graph->valueAxis()->range();
        marks.Level = LevelOn(registry, s.ValueAxis);
        marks.Font = graph->MarkFont();
        marks.Arrow = graph->ArrowLength();
        marks.Rank = static_cast<int>(graph->Rank());
        key.Series.push_back(std::move(marks));
    }
    return key;
}

bool SameRanks(const LabelPlacementKey& a, const LabelPlacementKey& b) {
    return std::equal(a.Series.begin(), a.Series.end(), b.Series.begin(), b.Series.end(),
                      [](const LabelPlacementKey::Marks& x, const LabelPlacementKey::Marks& y) {
                          return x.Version == y.Version && x.Points == y.Points &&
                                 x.Count == y.Count && x.Shown == y.Shown && x.Keys == y.Keys &&
                                 x.Level == y.Level && x.Rank == y.Rank;
                      });
}

StripLabels& StripLabels::Of(QCustomPlot& chart) {
    if (auto* labels = chart.findChild<StripLabels*>(QString(), Qt::FindDirectChildrenOnly))
        return *labels;
    return *new StripLabels(chart);
}

StripLabels::StripLabels(QCustomPlot& chart)
    : QCPLayerable(&chart, QString::fromLatin1(kLabelsLayer)) {}

void StripLabels::applyDefaultAntialiasingHint(QCPPainter* painter) const {
    applyAntialiasingHint(painter, false, QCP::aeOther);
}

void StripLabels::Place(QCustomPlot& chart, const LabelPlacementKey& key) {
    ++placements_;
    labels_.clear();
    const QRectF strip = chart.axisRect()->rect();
    const bool same_marks = key_ && SameRanks(key, *key_);
    if (!same_marks)
        ranked_marks_ = RankedMarks(ChartRegistry::Of(chart));
    if (!same_marks || !SameFonts(key, *key_)) {
        measured_.clear();
        measured_.resize(ranked_marks_.size());
    }
    const std::vector<Spot> spots = SpotsOf(ranked_marks_, strip);
    // A crowd of marks shares a few fonts.
    std::vector<std::pair<const ChartGraph*, MarkMetrics>> fonts;
    const auto metrics_of = [&fonts](const ChartGraph& graph) -> const MarkMetrics& {
        for (const auto& [g, metrics] : fonts)
            if (g == &graph)
                return metrics;
        return fonts.emplace_back(&graph, MarkMetrics(graph.MarkFont())).second;
    };
    EventLabelPlacer placer(strip);
    for (const Spot& spot : spots) {
        const ChartGraph& graph = *spot.Graph;
        const MarkMetrics& metrics = metrics_of(graph);
        // A mark whose place is taken costs no text: its box's height and least width, the
        // frame alone, tell.
        if (placer.SurelyLeftOut(spot.At, GapOf(graph),
                                 BoxHeight(metrics, graph.MarkLineCount(spot.Index)), kFrameWidth))
            continue;
        std::optional<MeasuredText>& measured = measured_[spot.Order];
        if (!measured) {
            QString text = graph.MarkText(spot.Index);
            const QSizeF size = LabelSize(text, metrics);
            measured = MeasuredText{std::move(text), size};
        }
        EventLabel label;
        label.At = spot.At;
        label.Size = measured->Size;
        label.Gap = GapOf(graph);
        label.Rank = spot.Rank;
        if (const std::optional<QRectF> box = placer.Place(label))
            labels_.push_back({*box, measured->Text, &graph});
    }
}

void StripLabels::draw(QCPPainter* painter) {
    QCustomPlot& chart = *parentPlot();
    LabelPlacementKey key = LabelPlacementKeyOf(chart);
    if (!key_ || !(key == *key_)) {
        Place(chart, key);
        key_ = std::move(key);
    }
    drawn_.clear();
    for (const Label& label : labels_) {
        painter->setFont(label.Graph->MarkFont());
        painter->setPen(QPen(label.Graph->pen().color(), 0));
        painter->setBrush(Qt::white);
        painter->drawRect(label.Box);
        painter->setPen(Qt::black);
        painter->drawText(label.Box, Qt::AlignCenter, label.Text);
        drawn_.push_back(label.Box);
    }
}

void PlaceMarksTogether(QCustomPlot& chart) {
    const ChartRegistry& registry = ChartRegistry::Of(chart);
    bool any = false;
    for (int i = 0; i < registry.Count(); ++i) {
        ChartGraph* graph = registry.At(i).Graph;
        if (graph != nullptr && graph->MarksVisible()) {
            graph->SetMarksPlacedByStrip(true);
            any = true;
        }
    }
    if (any)
        StripLabels::Of(chart);
}

} // namespace senvora
