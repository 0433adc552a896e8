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

// The level the strip's trend lines keep on an axis: their mean value, 0 without lines.
double LevelOn(const ChartRegistry& registry, const QCPAxis* axis) {
    double sum = 0;
    long long count = 0;
    for (int i = 0; i < registry.Count(); ++i) {
        const ChartSeries& s = registry.At(i);
        if (s.Kind != SeriesKind::kLine || s.Graph == nullptr || s.ValueAxis != axis)
            continue;
        for (auto it = s.Graph->data()->constBegin(); it != s.Graph->data()->constEnd(); ++it)
            if (std::isfinite(it->value)) {
                sum += it->value;
                ++count;
            }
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

std::vector<Mark> MarksOf(QCustomPlot& chart) {
    std::vector<Mark> marks;
    const ChartRegistry& registry = ChartRegistry::Of(chart);
    for (int i = 0; i < registry.Count(); ++i) {
        const ChartSeries& s = registry.At(i);
        const ChartGraph* graph = s.Graph;
        if (graph == nullptr || !graph->MarksPlacedByStrip() || !graph->MarksVisible() ||
            !graph->visible() || graph->data()->isEmpty())
            continue;
        const double level = LevelOn(registry, s.ValueAxis);
        const QFontMetricsF metrics(graph->MarkFont());
        int k = 0;
        for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it, ++k) {
            if (!std::isfinite(it->key) || !std::isfinite(it->value))
                continue;
            const QString text = graph->MarkText(k);
            const QStringList lines = text.split(QLatin1Char('\n'));
            double width = 0;
            for (const QString& line : lines)
                width = std::max(width, metrics.horizontalAdvance(line));
            EventLabel label;
            label.At = graph->coordsToPixels(it->key, it->value);
            label.Size =
                QSizeF(width + 4, metrics.height() * static_cast<double>(lines.size()) + 2);
            label.Gap = std::max(0, graph->ArrowLength());
            label.Rank = RankOf(*graph, it->value, level);
            marks.push_back({graph, text, label});
        }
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
    const std::vector<Mark> marks = MarksOf(chart);
    if (marks.empty())
        return;
    std::vector<EventLabel> labels;
    labels.reserve(marks.size());
    for (const Mark& m : marks)
        labels.push_back(m.Label);
    const QRectF strip = chart.axisRect()->rect();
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
