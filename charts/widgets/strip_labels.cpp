#include "charts/widgets/strip_labels.h"

#include "charts/event_labels.h"
#include "charts/widgets/chart_registry.h"

#include <QFontMetricsF>

#include <cmath>
#include <limits>

namespace senvora {

namespace {

const char kLabelsLayer[] = "axes"; // above the series and the gap rectangles, below the legend

struct Mark {
    const ChartGraph* Graph;
    QString Text;
    EventLabel Label;
};

// A point whose mark may be placed: inside the strip's width.
struct Spot {
    const ChartSeries* Series;
    int Index;
    QPointF At;
    double Value;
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

// The points of the shown marks that lie inside the strip's width; the time axis's range
// finds them without visiting a year of points for a day's window.
std::vector<Spot> SpotsOf(const ChartRegistry& registry, const QRectF& strip) {
    std::vector<Spot> spots;
    for (int i = 0; i < registry.Count(); ++i) {
        const ChartSeries& s = registry.At(i);
        const ChartGraph* graph = s.Graph;
        if (graph == nullptr || !graph->MarksPlacedByStrip() || !graph->MarksVisible() ||
            !graph->visible() || graph->data()->isEmpty())
            continue;
        const QCPRange keys = graph->keyAxis()->range();
        const auto first = graph->data()->constBegin();
        const auto end = graph->data()->findEnd(keys.upper);
        for (auto it = graph->data()->findBegin(keys.lower); it != end; ++it) {
            if (!std::isfinite(it->key) || !std::isfinite(it->value))
                continue;
            const QPointF at = graph->coordsToPixels(it->key, it->value);
            if (at.x() >= strip.left() && at.x() <= strip.right())
                spots.push_back({&s, static_cast<int>(it - first), at, it->value});
        }
    }
    return spots;
}

// The marks to place, with their texts and sizes; none when they are too many to read.
std::vector<Mark> MarksOf(QCustomPlot& chart, const QRectF& strip) {
    const ChartRegistry& registry = ChartRegistry::Of(chart);
    const std::vector<Spot> spots = SpotsOf(registry, strip);
    std::vector<Mark> marks;
    if (TooManyToLabel(spots.size(), strip))
        return marks;
    marks.reserve(spots.size());
    const QCPAxis* level_axis = nullptr;
    double level = 0;
    for (const Spot& spot : spots) {
        const ChartGraph& graph = *spot.Series->Graph;
        if (spot.Series->ValueAxis != level_axis) {
            level_axis = spot.Series->ValueAxis;
            level = LevelOn(registry, level_axis);
        }
        const QString text = graph.MarkText(spot.Index);
        const QStringList lines = text.split(QLatin1Char('\n'));
        const QFontMetricsF metrics(graph.MarkFont());
        double width = 0;
        for (const QString& line : lines)
            width = std::max(width, metrics.horizontalAdvance(line));
        EventLabel label;
        label.At = spot.At;
        label.Size = QSizeF(width + 4, metrics.height() * static_cast<double>(lines.size()) + 2);
        label.Gap = std::max(0, graph.ArrowLength());
        label.Rank = RankOf(graph, spot.Value, level);
        marks.push_back({&graph, text, label});
    }
    return marks;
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
    const std::vector<Mark> marks = MarksOf(chart, strip);
    if (marks.empty())
        return;
    std::vector<EventLabel> labels;
    labels.reserve(marks.size());
    for (const Mark& m : marks)
        labels.push_back(m.Label);
    const std::vector<std::optional<QRectF>> placed = PlaceEventLabels(labels, strip);
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (!placed[i])
            continue;
        const Mark& m = marks[i];
        painter->setFont(m.Graph->MarkFont());
        painter->setPen(QPen(m.Graph->pen().color(), 0));
        painter->setBrush(Qt::white);
        painter->drawRect(*placed[i]);
        painter->setPen(Qt::black);
        painter->drawText(*placed[i], Qt::AlignCenter, m.Text);
        drawn_.push_back(*placed[i]);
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
