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

// A point whose mark may be placed: inside the strip's width.
struct Spot {
    const ChartGraph* Graph;
    int Index;
    QPointF At;
    double Rank;
};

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

// The points of the shown marks that lie inside the strip's width, the most extreme first (of
// equals, the earlier); the time axis's range finds them without visiting a year of points for a
// day's window.
std::vector<Spot> SpotsOf(const ChartRegistry& registry, const QRectF& strip) {
    std::vector<Spot> spots;
    for (int i = 0; i < registry.Count(); ++i) {
        const ChartSeries& s = registry.At(i);
        const ChartGraph* graph = s.Graph;
        if (graph == nullptr || !graph->MarksPlacedByStrip() || !graph->MarksVisible() ||
            !graph->visible() || graph->data()->isEmpty())
            continue;
        const double level = LevelOn(registry, s.ValueAxis);
        const QCPRange keys = graph->keyAxis()->range();
        const auto first = graph->data()->constBegin();
        const auto end = graph->data()->findEnd(keys.upper);
        for (auto it = graph->data()->findBegin(keys.lower); it != end; ++it) {
            if (!std::isfinite(it->key) || !std::isfinite(it->value))
                continue;
            const QPointF at = graph->coordsToPixels(it->key, it->value);
            if (at.x() >= strip.left() && at.x() <= strip.right())
                spots.push_back(
                    {graph, static_cast<int>(it - first), at, RankOf(*graph, it->value, level)});
        }
    }
    std::stable_sort(spots.begin(), spots.end(),
                     [](const Spot& a, const Spot& b) { return a.Rank > b.Rank; });
    return spots;
}

// A mark's label with the size of its text in its graph's font.
EventLabel LabelOf(const Spot& spot, const QString& text, const QFontMetricsF& metrics) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    double width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    EventLabel label;
    label.At = spot.At;
    label.Size = QSizeF(width + 4, metrics.height() * static_cast<double>(lines.size()) + 2);
    label.Gap = std::max(0, spot.Graph->ArrowLength());
    label.Rank = spot.Rank;
    return label;
}

} // namespace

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

void StripLabels::draw(QCPPainter* painter) {
    drawn_.clear();
    QCustomPlot& chart = *parentPlot();
    const QRectF strip = chart.axisRect()->rect();
    const std::vector<Spot> spots = SpotsOf(ChartRegistry::Of(chart), strip);
    // A mark's text is made only when its turn comes; a crowd of marks shares a few fonts.
    std::vector<std::pair<const ChartGraph*, QFontMetricsF>> fonts;
    const auto metrics_of = [&fonts](const ChartGraph& graph) -> const QFontMetricsF& {
        for (const auto& [g, metrics] : fonts)
            if (g == &graph)
                return metrics;
        return fonts.emplace_back(&graph, QFontMetricsF(graph.MarkFont())).second;
    };
    std::vector<QRectF> taken;
    for (const Spot& spot : spots) {
        const ChartGraph& graph = *spot.Graph;
        const QString text = graph.MarkText(spot.Index);
        const std::optional<QRectF> box =
            PlaceEventLabel(LabelOf(spot, text, metrics_of(graph)), strip, taken);
        if (!box)
            continue;
        painter->setFont(graph.MarkFont());
        painter->setPen(QPen(graph.pen().color(), 0));
        painter->setBrush(Qt::white);
        painter->drawRect(*box);
        painter->setPen(Qt::black);
        painter->drawText(*box, Qt::AlignCenter, text);
        drawn_.push_back(*box);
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
