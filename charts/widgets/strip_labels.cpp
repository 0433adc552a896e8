#include "charts/widgets/strip_labels.h"

#include "charts/event_labels.h"
#include "charts/rank_order.h"
#include "charts/widgets/axis_pixels.h"
#include "charts/widgets/chart_registry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace senvora {

namespace {

const char kLabelsLayer[] = "axes"; // above the series and the gap rectangles, below the legend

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

// The shown marks in the time axis's window, in the strip's order of series and each series'
// order of points, into `marks` and their ranks into `ranks` (their room kept from one window to
// the next); the axis's range finds them without visiting a year of points for a day's window.
// Which of them fall inside the strip's width is left to its pixels.
void CollectMarks(const ChartRegistry& registry, std::vector<WindowMark>& marks,
                  std::vector<double>& ranks) {
    marks.clear();
    ranks.clear();
    for (int i = 0; i < registry.Count(); ++i) {
        const ChartSeries& s = registry.At(i);
        const ChartGraph* graph = s.Graph;
        if (!MarksOfStrip(graph) || !graph->MarksVisible() || !graph->visible() ||
            graph->data()->isEmpty())
            continue;
        const double level = LevelOn(registry, s.ValueAxis);
        const QCPRange keys = graph->keyAxis()->range();
        const auto first = graph->data()->constBegin();
        const auto begin = graph->data()->findBegin(keys.lower);
        const auto end = graph->data()->findEnd(keys.upper);
        marks.reserve(marks.size() + static_cast<std::size_t>(end - begin));
        ranks.reserve(marks.capacity());
        for (auto it = begin; it != end; ++it)
            if (std::isfinite(it->key) && std::isfinite(it->value)) {
                const double rank = RankOf(*graph, it->value, level);
                marks.push_back({graph, static_cast<int>(it - first), it->key, it->value});
                ranks.push_back(std::isnan(rank) ? -std::numeric_limits<double>::infinity() : rank);
            }
    }
}

// Where a graph's marks fall in the strip's pixels. Its axes are asked for once per run of its
// marks: each asking shares them anew, and a year has a hundred thousand marks.
class MarkPixels {
public:
    explicit MarkPixels(const ChartGraph& graph)
        : keys_(*graph.keyAxis()), values_(*graph.valueAxis()),
          upright_(graph.keyAxis()->orientation() == Qt::Vertical) {}

    // As the graph's coordsToPixels puts the mark's point. Marks come most extreme first, so
    // runs of them share a value: its pixel is kept from the mark before.
    QPointF At(const WindowMark& mark) {
        const double key = KeyAt(mark.Key);
        const double value = ValueAt(mark);
        return upright_ ? QPointF(value, key) : QPointF(key, value);
    }
    double KeyAt(double key) const { return keys_(key); }
    double ValueAt(const WindowMark& mark) {
        if (!last_value_ || *last_value_ != mark.Value) {
            last_value_ = mark.Value;
            value_pixel_ = values_(mark.Value);
        }
        return value_pixel_;
    }
    bool Upright() const { return upright_; }

private:
    AxisPixels keys_;
    AxisPixels values_;
    bool upright_; // time runs down the strip
    std::optional<double> last_value_;
    double value_pixel_ = 0;
};

double GapOf(const ChartGraph& graph) {
    return std::max(0, graph.ArrowLength());
}

// One placement of a strip's labels: the marks' pixels and texts, and the placer. A crowd of
// marks shares a few graphs and fonts.
class MarkPlacement {
public:
    MarkPlacement(const QRectF& strip, MarkTexts& texts)
        : placer_(strip), texts_(texts), width_(strip.width()) {}

    // Places the labels of marks [begin, end), which are in the order of their ranks and all of
    // one graph and one value, after those placed before them; tells `placed` the mark, box
    // and text of each that has room. `keys` are the marks' keys, read apart from the rest.
    template <typename Placed>
    void PlaceRun(const WindowMark* begin, const WindowMark* end, const double* keys,
                  Placed placed) {
        GraphOfMarks& graph = Of(*begin->Graph);
        // A long run of a graph's numbers along the strip: their boxes share their rows, and the
        // columns those rows have taken are told once for all of them.
        const bool run =
            graph.Numbers && !graph.Pixels.Upright() &&
            static_cast<double>(end - begin) * kMarksPerColumnOfARun >= width_ &&
            placer_.StartRun(graph.Pixels.ValueAt(*begin), graph.Gap, graph.NumberHeight);
        for (const WindowMark* mark = begin; mark != end; ++mark, ++keys) {
            if (run && placer_.RunColumnTaken(graph.Pixels.KeyAt(*keys)))
                continue;
            if (const auto label = Place(*mark))
                placed(*mark, label->first, *label->second);
        }
    }

    // Places the mark's label after those placed before it; its box and text when it has room.
    // A mark outside the strip's width, or whose place is taken, costs no text: its box's height
    // and the least width its characters take tell.
    std::optional<std::pair<QRectF, const MeasuredText*>> Place(const WindowMark& mark) {
        GraphOfMarks& graph = Of(*mark.Graph);
        const QPointF at = graph.Pixels.At(mark);
        const double height = graph.Numbers
                                  ? graph.NumberHeight
                                  : graph.Texts->BoxHeight(mark.Graph->MarkLineCount(mark.Index));
        if (placer_.ColumnTaken(at, graph.Gap, height) ||
            placer_.SurelyLeftOut(at, graph.Gap, height,
                                  graph.Texts->LeastWidth(*mark.Graph, mark.Value)))
            return std::nullopt;
        const MeasuredText& measured = graph.Texts->Of(*mark.Graph, mark.Index, mark.Value);
        EventLabel label;
        label.At = at;
        label.Size = measured.Size;
        label.Gap = graph.Gap;
        if (const std::optional<QRectF> box = placer_.Place(label))
            return std::make_pair(*box, &measured);
        return std::nullopt;
    }

private:
    struct GraphOfMarks {
        const ChartGraph* Graph;
        MarkPixels Pixels;
        MarkTextShelf* Texts;
        double Gap;
        bool Numbers; // its marks are its values, each a line
        double NumberHeight;
    };
    GraphOfMarks& Of(const ChartGraph& graph) {
        if (current_ < graphs_.size() && graphs_[current_].Graph == &graph)
            return graphs_[current_];
        for (current_ = 0; current_ < graphs_.size(); ++current_)
            if (graphs_[current_].Graph == &graph)
                return graphs_[current_];
        MarkTextShelf& texts = texts_.ShelfOf(graph);
        return graphs_.emplace_back(GraphOfMarks{&graph, MarkPixels(graph), &texts, GapOf(graph),
                                                 graph.Labels().empty(), texts.BoxHeight(1)});
    }

    // Telling a run's columns at once costs about what asking for one mark in sixteen of them
    // does.
    static constexpr double kMarksPerColumnOfARun = 16;

    EventLabelPlacer placer_;
    MarkTexts& texts_;
    double width_;
    std::vector<GraphOfMarks> graphs_;
    std::size_t current_ = 0;
};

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
    if (!key_ || !SameRanks(key, *key_)) {
        CollectMarks(ChartRegistry::Of(chart), collected_, ranks_);
        OrderMostExtremeFirst(ranks_, order_);
        ranked_marks_.clear();
        ranked_keys_.clear();
        for (const std::uint32_t i : order_) {
            ranked_marks_.push_back(collected_[i]);
            ranked_keys_.push_back(collected_[i].Key);
        }
        // The runs of marks of one graph and one value, one after another in that order.
        run_ends_.clear();
        const std::size_t count = ranked_marks_.size();
        for (std::size_t begin = 0; begin < count;) {
            const WindowMark& first = ranked_marks_[begin];
            std::size_t end = begin + 1;
            while (end < count && ranked_marks_[end].Graph == first.Graph &&
                   ranked_marks_[end].Value == first.Value)
                ++end;
            run_ends_.push_back(static_cast<std::uint32_t>(end));
            begin = end;
        }
    }
    MarkPlacement placement(chart.axisRect()->rect(), texts_);
    std::size_t begin = 0;
    for (const std::uint32_t end : run_ends_) {
        placement.PlaceRun(ranked_marks_.data() + begin, ranked_marks_.data() + end,
                           ranked_keys_.data() + begin,
                           [this](const WindowMark& mark, QRectF box, const MeasuredText& text) {
                               labels_.push_back({box, text.Text, mark.Graph});
                           });
        begin = end;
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
    drawn_texts_.clear();
    for (const Label& label : labels_) {
        painter->setFont(label.Graph->MarkFont());
        painter->setPen(QPen(label.Graph->pen().color(), 0));
        painter->setBrush(Qt::white);
        painter->drawRect(label.Box);
        painter->setPen(Qt::black);
        painter->drawText(label.Box, Qt::AlignCenter, label.Text);
        drawn_.push_back(label.Box);
        drawn_texts_.push_back(label.Text);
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
